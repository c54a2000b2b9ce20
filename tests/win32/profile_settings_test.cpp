// The settings store on the real profile routines: a per-user CONTROL.INI in a
// folder of its own, and the Windows-directory CONTROL.INI of an earlier
// installation that it falls back to.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/folders.h"
#include "tests/support/settings_file.h"
#include "win32/profile_settings.h"

namespace pokona {
namespace {

using testing::Exists;
using testing::FileBytes;
using testing::kSettingsSection;
using testing::TempFolder;
using testing::UserSettingsFile;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class ProfileSettingsTest : public ::testing::Test {
protected:
    ProfileSettingsTest()
        : appData_(root_ / L"AppData"),
          windows_(root_ / L"Windows"),
          userFile_(UserSettingsFile(appData_)),
          legacyFile_(windows_ + L"\\CONTROL.INI"),
          store_(userFile_, legacyFile_) {
        CreateDirectoryW(appData_.c_str(), nullptr);
        CreateDirectoryW(windows_.c_str(), nullptr);
    }

    // An earlier installation's value, in the Windows directory's file.
    void WriteLegacy(const wchar_t* key, const wchar_t* value) {
        ASSERT_TRUE(WritePrivateProfileStringW(kSettingsSection, key, value, legacyFile_.c_str()));
    }

    TempFolder root_;
    std::wstring appData_;
    std::wstring windows_;
    std::wstring userFile_;
    std::wstring legacyFile_;
    ProfileSettings store_;
};

TEST_F(ProfileSettingsTest, AbsentKeyGivesTheReadersOwnDefault) {
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "6");  // no file at all
    EXPECT_FALSE(Exists(userFile_)) << "reading must not create the file";

    store_.WriteSetting("KAZU", "3");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "6");  // file and section, not the key
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "4"), "4");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", ""), "");
}

TEST_F(ProfileSettingsTest, EmptyValueReadsAsEmptyTextNotTheDefault) {
    store_.WriteSetting("FILEMEI", "");
    EXPECT_EQ(store_.ReadSetting("FILEMEI", "\\Windows\\花見.bmp"), "");
    EXPECT_NE(FileBytes(userFile_).find("FILEMEI="), std::string::npos);
}

TEST_F(ProfileSettingsTest, LongValueReadsAsItsFirst255Bytes) {
    const std::string a = "a", kana = "あ";  // one byte and two bytes in code page 932
    struct Case {
        std::string stored;
        std::string read;
    } cases[] = {
        {Repeat(a, 300), Repeat(a, 255)},
        {Repeat(a, 255), Repeat(a, 255)},
        {Repeat(kana, 200), Repeat(kana, 127)},         // 254 bytes; one more would be 256
        {a + Repeat(kana, 200), a + Repeat(kana, 127)},  // 255 bytes exactly
    };
    for (const Case& c : cases) {
        store_.WriteSetting("FILEMEI", c.stored);
        EXPECT_EQ(store_.ReadSetting("FILEMEI", "x"), c.read) << "stored " << c.stored.size() << " UTF-8 bytes";
    }
}

TEST_F(ProfileSettingsTest, MinusOneIsStoredAsPlainDecimalAndReadsBack) {
    store_.WriteSetting("KAZU", -1);
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "-1");
    EXPECT_NE(FileBytes(userFile_).find("KAZU=-1\r\n"), std::string::npos) << FileBytes(userFile_);
}

TEST_F(ProfileSettingsTest, JapanesePathRoundTripsAndIsKeptInCodePage932) {
    ASSERT_EQ(GetACP(), 932u) << "the tests run with the Japanese code page";
    store_.WriteSetting("FILEMEI", "\\Windows\\花見.bmp");
    EXPECT_EQ(store_.ReadSetting("FILEMEI", ""), "\\Windows\\花見.bmp");
    EXPECT_NE(FileBytes(userFile_).find("FILEMEI=\\Windows\\\x89\xd4\x8c\xa9.bmp"), std::string::npos);
}

TEST_F(ProfileSettingsTest, SecondWriteReplacesTheFirst) {
    store_.WriteSetting("KAZU", 3);
    store_.WriteSetting("KAZU", 7);
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "7");
    EXPECT_EQ(Occurrences(FileBytes(userFile_), "KAZU="), 1u);
}

TEST_F(ProfileSettingsTest, FirstWriteMakesTheFolderAndTheFile) {
    ASSERT_FALSE(Exists(appData_ + L"\\Pokona"));
    store_.WriteSetting("HAIKEI", 5);
    EXPECT_TRUE(Exists(userFile_));
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "5");
    EXPECT_FALSE(Exists(legacyFile_)) << "nothing is ever written to the Windows directory";
}

TEST_F(ProfileSettingsTest, ReadsTheWindowsDirectoryFileWhileTheUserFileIsAbsent) {
    WriteLegacy(L"HAIKEI", L"4");
    WriteLegacy(L"FILEMEI", L"C:\\絵\\海.jpg");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
    EXPECT_EQ(store_.ReadSetting("FILEMEI", ""), "C:\\絵\\海.jpg");
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "0");
    EXPECT_FALSE(Exists(userFile_));
}

TEST_F(ProfileSettingsTest, FirstWriteCarriesTheEarlierSectionOverAndLeavesItAlone) {
    WriteLegacy(L"HAIKEI", L"4");
    WriteLegacy(L"KAZU", L"9");
    WriteLegacy(L"TOKEIFONT", L"ＭＳ ゴシック");
    const std::string legacyBefore = FileBytes(legacyFile_);

    store_.WriteSetting("KAZU", 2);

    EXPECT_TRUE(Exists(userFile_));
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "2");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
    EXPECT_EQ(store_.ReadSetting("TOKEIFONT", ""), "ＭＳ ゴシック");
    EXPECT_EQ(FileBytes(legacyFile_), legacyBefore);

    // From now on the user's file alone counts.
    WriteLegacy(L"HAIKEI", L"5");
    WriteLegacy(L"SOUND", L"20");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
    EXPECT_EQ(store_.ReadSetting("SOUND", "0"), "0");
}

TEST_F(ProfileSettingsTest, RemovedKeyReadsAsTheDefaultAndOthersStay) {
    store_.WriteSetting("KAZU", 5);
    store_.WriteSetting("HAIKEI", 4);
    store_.RemoveSetting("KAZU");
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "0");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
    EXPECT_EQ(FileBytes(userFile_).find("KAZU"), std::string::npos);
    store_.RemoveSetting("SOUND");  // removing an absent key is harmless
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
}

TEST_F(ProfileSettingsTest, RemovingACarriedOverKeyHidesTheEarlierValue) {
    WriteLegacy(L"KAZU", L"5");
    WriteLegacy(L"HAIKEI", L"4");
    store_.RemoveSetting("KAZU");
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "0");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
    EXPECT_NE(FileBytes(legacyFile_).find("KAZU=5"), std::string::npos);
}

TEST(ProfileSettingsForCurrentUser, LivesInTheApplicationDataFolderNamedByTheEnvironment) {
    TempFolder appData;
    wchar_t saved[MAX_PATH] = L"";
    const bool had = GetEnvironmentVariableW(L"APPDATA", saved, MAX_PATH) > 0;
    SetEnvironmentVariableW(L"APPDATA", appData.Path().c_str());
    ProfileSettings store = ProfileSettings::ForCurrentUser();
    store.WriteSetting("KAZU", 12);
    SetEnvironmentVariableW(L"APPDATA", had ? saved : nullptr);

    EXPECT_EQ(store.UserFile(), UserSettingsFile(appData.Path()));
    EXPECT_EQ(GetPrivateProfileIntW(kSettingsSection, L"KAZU", 0, UserSettingsFile(appData.Path()).c_str()), 12u);
}

}  // namespace
}  // namespace pokona
