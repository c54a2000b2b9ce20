// The program on a Western Windows (code page 1252, which has no Japanese
// characters): the settings file is UTF-16LE, so the Japanese default picture
// path, a Japanese picture path and a Japanese font name survive the settings
// dialog's OK, and the saver shows the picture.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"

namespace pokona::e2e {
namespace {

bool EndsAfterOk(SaverProcess& process, HWND dialog) {
    HWND ok = FindButton(dialog, L"OK");
    if (!ok) return false;
    ClickOn(ok);
    return process.WaitForExit(kExitTimeoutMs);
}

TEST(WesternCodePage, OkOnAnEmptyProfileMakesAUtf16FileWithTheJapaneseDefaultPath) {
    ASSERT_EQ(GetACP(), 1252u) << "this program runs with the Western code page";
    SaverProcess settings;
    HWND dialog = StartSettingsDialog(settings, {});
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(EndsAfterOk(settings, dialog));
    EXPECT_TRUE(SettingsFileIsUtf16(settings));
    EXPECT_EQ(StoredSettings(settings), kDefaultsWritten);
}

TEST(WesternCodePage, AJapanesePictureAndFontSurviveOkAndTheSaverShowsThePicture) {
    SaverProcess saver;
    if (!testing::CanHoldJapaneseNames(saver.AppData()))
        GTEST_SKIP() << "this Wine cannot make files with Japanese names";
    const std::wstring picture = saver.AppData() + L"\\絵\\花見.bmp";
    CreateDirectoryW((saver.AppData() + L"\\絵").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(testing::WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/quadrants-640x480.bmp").c_str(),
                          picture.c_str(), FALSE));
    // As the picture chooser and the font dialog left them.
    MakeUtf16SettingsFile(saver);
    HWND dialog = StartSettingsDialog(
        saver, BareBackground({{L"HAIKEI", L"4"}, {L"FILEMEI", picture}, {L"TOKEIFONT", L"ＭＳ ゴシック"}}));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(EndsAfterOk(saver, dialog));
    const Stored stored = StoredSettings(saver);
    EXPECT_EQ(stored.at(L"FILEMEI"), picture);
    EXPECT_EQ(stored.at(L"TOKEIFONT"), L"ＭＳ ゴシック");
    EXPECT_TRUE(SettingsFileIsUtf16(saver));

    ASSERT_TRUE(saver.Start(L" /s"));
    ASSERT_NE(saver.WaitForWindow(kSaverClass, kStartTimeoutMs), nullptr);
    // The four quadrants: red, lime / white, magenta.
    const int w = ScreenWidth(), h = ScreenHeight();
    EXPECT_TRUE(WaitUntil(
        [&] {
            const Screenshot shot = CaptureScreen();
            return shot.At(w / 4, h / 4) == 0xFF0000u && shot.At(3 * w / 4, h / 4) == 0x00FF00u &&
                   shot.At(w / 4, 3 * h / 4) == 0xFFFFFFu && shot.At(3 * w / 4, 3 * h / 4) == 0xFF00FFu;
        },
        kStartTimeoutMs))
        << "the picture under its Japanese path is not shown";
    EndWithKey(saver);
}

}  // namespace
}  // namespace pokona::e2e
