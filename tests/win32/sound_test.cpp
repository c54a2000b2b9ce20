// The wave sounds: which file or built-in sound a name plays, and the
// program's own copies, which must be the very files the build made.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "saver/sound_names.h"
#include "tests/support/folders.h"
#include "win32/resource.h"
#include "win32/system/sound.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

using testing::TempFolder;
using testing::WindowsPathOf;

void MakeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(path);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::vector<char> ReadWholeFile(const std::string& unixPath) {
    std::ifstream in(std::filesystem::path(WindowsPathOf(unixPath)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program folder and a current folder of their own, both empty at first,
// so that neither the tests' own folders nor the build's wave files are seen.
class FindSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetCurrentDirectoryW(MAX_PATH, previous_);
        ASSERT_TRUE(SetCurrentDirectoryW(current_.Path().c_str()));
        if (!testing::CanHoldJapaneseNames(program_.Path())) GTEST_SKIP() << "no Japanese file names here";
    }
    void TearDown() override { SetCurrentDirectoryW(previous_); }

    TempFolder program_, current_;
    wchar_t previous_[MAX_PATH]{};
};

TEST_F(FindSoundTest, WithNoFileAnywhereEachSoundIsTheProgramsOwnCopy) {
    for (int n = 1; n <= kSoundCount; ++n) {
        const SoundSource sound = FindSound(SoundFileName(n), program_.Path());
        EXPECT_EQ(sound.resource, IDR_SOUND_FIRST + n - 1) << SoundFileName(n);
    }
}

TEST_F(FindSoundTest, AFileBesideTheProgramWinsOverTheOwnCopyAndTheCurrentFolder) {
    const std::wstring name = Widen(SoundFileName(2));
    MakeFile(program_ / name, "RIFF");
    MakeFile(current_ / name, "RIFF");
    EXPECT_EQ(FindSound(SoundFileName(2), program_.Path()), (SoundSource{program_ / name, 0}));
    // The other sounds still have no file.
    EXPECT_EQ(FindSound(SoundFileName(1), program_.Path()).resource, IDR_SOUND_FIRST);
}

TEST_F(FindSoundTest, AFileWhereThePlatformLooksIsPlayedByItsBareName) {
    const std::wstring name = Widen(SoundFileName(3));
    MakeFile(current_ / name, "RIFF");
    EXPECT_EQ(FindSound(SoundFileName(3), program_.Path()), (SoundSource{name, 0}));
}

TEST_F(FindSoundTest, OtherNamesAndPathsGoToThePlatformAsTheyStand) {
    EXPECT_EQ(FindSound("other.wav", program_.Path()), (SoundSource{L"other.wav", 0}));
    const std::wstring path = program_ / Widen(SoundFileName(1));  // a path, and no file there
    EXPECT_EQ(FindSound(Narrow(path), program_.Path()), (SoundSource{path, 0}));
}

TEST(OwnSounds, PokonaScrCarriesEachWaveFileOfTheBuildAsItsSoundResource) {
    HMODULE scr = LoadLibraryExW(WindowsPathOf(POKONA_SCR).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(scr, nullptr);
    for (int n = 1; n <= kSoundCount; ++n) {
        const std::vector<char> file = ReadWholeFile(std::string(POKONA_SOUND_FOLDER) + "/" + SoundFileName(n));
        ASSERT_GT(file.size(), 44u) << SoundFileName(n);
        HRSRC found = FindResourceW(scr, MAKEINTRESOURCEW(IDR_SOUND_FIRST + n - 1), L"WAVE");
        ASSERT_NE(found, nullptr) << "sound " << n;
        const char* data = static_cast<const char*>(LockResource(LoadResource(scr, found)));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::vector<char>(data, data + SizeofResource(scr, found)), file) << "sound " << n;
    }
    FreeLibrary(scr);
}

}  // namespace
}  // namespace pokona
