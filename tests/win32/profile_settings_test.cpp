// The settings store on the real profile routines: a per-user CONTROL.INI in a
// folder of its own, in UTF-16LE, and the files of an earlier installation
// that it falls back to (the VirtualStore copy, then the Windows directory's).
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "tests/support/folders.h"
#include "tests/support/settings_file.h"
#include "win32/system/profile_settings.h"
#include "win32/system/text.h"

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
          virtualStore_(root_ / L"VirtualStore"),
          userFile_(UserSettingsFile(appData_)),
          legacyFile_(windows_ + L"\\CONTROL.INI"),
          virtualStoreFile_(virtualStore_ + L"\\CONTROL.INI"),
          store_(userFile_, {virtualStoreFile_, legacyFile_}) {
        CreateDirectoryW(appData_.c_str(), nullptr);
        CreateDirectoryW(windows_.c_str(), nullptr);
        CreateDirectoryW(virtualStore_.c_str(), nullptr);
    }

    // An earlier installation's value, in the Windows directory's file.
    void WriteLegacy(const wchar_t* key, const wchar_t* value) {
        ASSERT_TRUE(WritePrivateProfileStringW(kSettingsSection, key, value, legacyFile_.c_str()));
    }
    // The same in the VirtualStore copy that Windows redirected it to.
    void WriteVirtualStore(const wchar_t* key, const wchar_t* value) {
        ASSERT_TRUE(WritePrivateProfileStringW(kSettingsSection, key, value, virtualStoreFile_.c_str()));
    }
    // The per-user file's text, when it is UTF-16LE with its byte-order mark.
    std::wstring UserFileText() const {
        const std::string bytes = FileBytes(userFile_);
        EXPECT_TRUE(bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') << "not a UTF-16LE file";
        std::wstring text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }

    TempFolder root_;
    std::wstring appData_;
    std::wstring windows_;
    std::wstring virtualStore_;
    std::wstring userFile_;
    std::wstring legacyFile_;
    std::wstring virtualStoreFile_;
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
    EXPECT_NE(UserFileText().find(L"FILEMEI="), std::wstring::npos);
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
    EXPECT_NE(UserFileText().find(L"KAZU=-1\r\n"), std::wstring::npos);
}

// The file is UTF-16LE, so a character that the system's code page lacks
// (Hangul on the Japanese code page) is kept as well as a Japanese one.
TEST_F(ProfileSettingsTest, TheUserFileIsUtf16AndKeepsEveryCharacter) {
    store_.WriteSetting("FILEMEI", "\\Windows\\花見.bmp");
    store_.WriteSetting("TOKEIFONT", "바탕 明朝");
    EXPECT_EQ(store_.ReadSetting("FILEMEI", ""), "\\Windows\\花見.bmp");
    EXPECT_EQ(store_.ReadSetting("TOKEIFONT", ""), "바탕 明朝");
    const std::wstring text = UserFileText();
    EXPECT_NE(text.find(L"[Screen Saver.POKONASS]\r\n"), std::wstring::npos) << Narrow(text);
    EXPECT_NE(text.find(L"FILEMEI=\\Windows\\花見.bmp\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"TOKEIFONT=바탕 明朝\r\n"), std::wstring::npos);
}

// An ANSI per-user file, as earlier builds made it, is read as it stands;
// the first write turns it into UTF-16LE with everything it held.
TEST_F(ProfileSettingsTest, AnAnsiUserFileIsReadAndTurnedIntoUtf16ByTheFirstWrite) {
    ASSERT_EQ(GetACP(), 932u) << "the tests run with the Japanese code page";
    CreateDirectoryW((appData_ + L"\\Pokona").c_str(), nullptr);
    {
        HANDLE file = CreateFileW(userFile_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // A comment, another program's section, and ours with 花見 in code page 932.
        const std::string ansi = "; kept\r\n[Other]\r\nA=1\r\n[Screen Saver.POKONASS]\r\n"
                                 "FILEMEI=C:\\\x89\xd4\x8c\xa9.bmp\r\nKAZU=4\r\n";
        DWORD written = 0;
        WriteFile(file, ansi.data(), static_cast<DWORD>(ansi.size()), &written, nullptr);
        CloseHandle(file);
    }
    EXPECT_EQ(store_.ReadSetting("FILEMEI", ""), "C:\\花見.bmp");

    store_.WriteSetting("SOUND", 3);

    const std::wstring text = UserFileText();
    for (const wchar_t* line : {L"; kept\r\n", L"[Other]\r\nA=1\r\n", L"FILEMEI=C:\\花見.bmp\r\n", L"KAZU=4\r\n",
                                L"SOUND=3\r\n"})
        EXPECT_NE(text.find(line), std::wstring::npos) << Narrow(line) << " is not in\n" << Narrow(text);
    EXPECT_EQ(store_.ReadSetting("FILEMEI", ""), "C:\\花見.bmp");
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "4");
    EXPECT_EQ(GetPrivateProfileIntW(L"Other", L"A", 0, userFile_.c_str()), 1u);
    EXPECT_FALSE(Exists(userFile_ + L".new"));
}

TEST_F(ProfileSettingsTest, SecondWriteReplacesTheFirst) {
    store_.WriteSetting("KAZU", 3);
    store_.WriteSetting("KAZU", 7);
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "7");
    EXPECT_EQ(Occurrences(Narrow(UserFileText()), "KAZU="), 1u);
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

// The earlier program's writes to the Windows directory went to the user's
// VirtualStore copy: that copy wins while it holds the section, and it is
// never written either.
TEST_F(ProfileSettingsTest, TheVirtualStoreCopyWinsWhenItHoldsTheSection) {
    WriteLegacy(L"HAIKEI", L"4");
    WriteLegacy(L"KAZU", L"9");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4") << "a VirtualStore copy without the section does not count";

    ASSERT_TRUE(WritePrivateProfileStringW(L"Other", L"A", L"1", virtualStoreFile_.c_str()));
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4") << "only our section counts";

    WriteVirtualStore(L"HAIKEI", L"5");
    WriteVirtualStore(L"FILEMEI", L"C:\\絵\\海.jpg");
    const std::string virtualStoreBefore = FileBytes(virtualStoreFile_);
    const std::string legacyBefore = FileBytes(legacyFile_);
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "5");
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "0") << "the two sections are not mixed";

    store_.WriteSetting("SOUND", 2);
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "5");
    EXPECT_EQ(store_.ReadSetting("FILEMEI", ""), "C:\\絵\\海.jpg");
    EXPECT_EQ(store_.ReadSetting("SOUND", "0"), "2");
    EXPECT_EQ(FileBytes(virtualStoreFile_), virtualStoreBefore);
    EXPECT_EQ(FileBytes(legacyFile_), legacyBefore);
}

TEST_F(ProfileSettingsTest, RemovedKeyReadsAsTheDefaultAndOthersStay) {
    store_.WriteSetting("KAZU", 5);
    store_.WriteSetting("HAIKEI", 4);
    ASSERT_TRUE(store_.Save({SettingWrite::Removal(keys::KAZU)}));
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "0");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
    EXPECT_EQ(UserFileText().find(L"KAZU"), std::wstring::npos);
    EXPECT_TRUE(store_.Save({SettingWrite::Removal(keys::SOUND)}));  // removing an absent key is harmless
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
}

TEST_F(ProfileSettingsTest, RemovingACarriedOverKeyHidesTheEarlierValue) {
    WriteLegacy(L"KAZU", L"5");
    WriteLegacy(L"HAIKEI", L"4");
    ASSERT_TRUE(store_.Save({SettingWrite::Removal(keys::KAZU)}));
    EXPECT_EQ(store_.ReadSetting("KAZU", "0"), "0");
    EXPECT_EQ(store_.ReadSetting("HAIKEI", "6"), "4");
    EXPECT_NE(FileBytes(legacyFile_).find("KAZU=5"), std::string::npos);
}

// A file of these bytes, made anew.
void MakeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string AsUtf16Le(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string AsAnsi(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// A value as the profile routines read it, however long.
std::wstring ProfileValue(const std::wstring& file, const std::wstring& key) {
    std::wstring value(4096, L'\0');
    const DWORD n = GetPrivateProfileStringW(kSettingsSection, key.c_str(), L"<absent>", value.data(), 4096, file.c_str());
    value.resize(n);
    return value;
}

// One save (two values and a removal) against the real file system: it
// lands whole, with everything else the file held, or, where the file
// system refuses it, not at all, the file keeping every byte. Read-only is
// the Windows attribute, set through the platform as a user would; a folder
// that cannot be written is one that cannot be made, a file standing in its
// place (a Unix mode would not stop a test run as root). A section carried
// over from an earlier installation keeps all of its keys, in either
// encoding, however far it goes past the 32,767 characters that the profile
// routines hand out of a section.
TEST(ProfileSettingsSave, LandsWholeOrNotAtAllAndCarriesOverASectionOfAnySize) {
    enum class Encoding { Ansi, Utf16Le };
    // The user's own file before the save, and the earlier installation's.
    const std::wstring kept = L"; kept\r\n[Other]\r\nA=1\r\n[Screen Saver.POKONASS]\r\nHAIKEI=4\r\nTOKEIFONT=ＭＳ 明朝\r\n";
    std::wstring bigSection = L"[Screen Saver.POKONASS]\r\n";
    std::vector<std::pair<std::wstring, std::wstring>> bigKeys;
    for (int i = 0; i < 150; ++i)
        bigKeys.emplace_back(L"LONGKEY" + std::to_wstring(i), std::wstring(250, L'a' + i % 26) + L"海");
    for (const auto& [key, value] : std::initializer_list<std::pair<std::wstring, std::wstring>>{
             {L"HAIKEI", L"4"}, {L"OOKISA", L"120"}, {L"SOUND", L"20"}, {L"TOKEIFONT", L"ＭＳ 明朝"},
             {L"SWIMSPEED", L"300"}})
        bigKeys.emplace_back(key, value);
    for (const auto& [key, value] : bigKeys) bigSection += key + L"=" + value + L"\r\n";
    ASSERT_GT(bigSection.size(), 32767u + 5000u);

    struct Case {
        const char* name;
        std::optional<Encoding> userFile;  // nothing: there is none yet
        bool readOnly;
        bool folderBlocked;
        std::optional<Encoding> earlierFile;  // the big section, while there is no user file
        bool saves;
    } cases[] = {
        {"a writable UTF-16LE file", Encoding::Utf16Le, false, false, std::nullopt, true},
        {"a writable ANSI file, which becomes UTF-16LE", Encoding::Ansi, false, false, std::nullopt, true},
        {"a read-only ANSI file", Encoding::Ansi, true, false, std::nullopt, false},
        {"a read-only UTF-16LE file", Encoding::Utf16Le, true, false, std::nullopt, false},
        {"a settings folder that cannot be written", std::nullopt, false, true, std::nullopt, false},
        {"the big section carried over from an ANSI file", std::nullopt, false, false, Encoding::Ansi, true},
        {"the big section carried over from a UTF-16LE file", std::nullopt, false, false, Encoding::Utf16Le, true},
    };
    ASSERT_EQ(GetACP(), 932u) << "the tests run with the Japanese code page";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const std::wstring appData = root / L"AppData";
        const std::wstring earlier = root / L"CONTROL.INI";
        const std::wstring userFile = UserSettingsFile(appData);
        CreateDirectoryW(appData.c_str(), nullptr);
        if (c.userFile) {
            CreateDirectoryW((appData + L"\\Pokona").c_str(), nullptr);
            MakeFile(userFile, *c.userFile == Encoding::Ansi ? AsAnsi(kept) : AsUtf16Le(kept));
        }
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesW(userFile.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        if (c.folderBlocked) MakeFile(appData + L"\\Pokona", "not a folder");
        if (c.earlierFile) MakeFile(earlier, *c.earlierFile == Encoding::Ansi ? AsAnsi(bigSection) : AsUtf16Le(bigSection));
        const std::string before = FileBytes(userFile);
        ProfileSettings store(userFile, {earlier});

        EXPECT_EQ(store.Save({{keys::KAZU, 7}, {keys::FILEMEI, "C:\\絵\\夏.jpg"}, SettingWrite::Removal(keys::HAIKEI)}),
                  c.saves);

        EXPECT_FALSE(Exists(userFile + L".new")) << "the file made beside it stays behind";
        if (!c.saves) {
            EXPECT_EQ(FileBytes(userFile), before) << "the file was changed";
            EXPECT_EQ(Exists(userFile), c.userFile.has_value());
        } else {
            EXPECT_EQ(store.ReadSetting("KAZU", "0"), "7");
            EXPECT_EQ(store.ReadSetting("FILEMEI", ""), "C:\\絵\\夏.jpg");
            EXPECT_EQ(store.ReadSetting("HAIKEI", "6"), "6");
            EXPECT_EQ(store.ReadSetting("TOKEIFONT", ""), "ＭＳ 明朝");
            const std::string bytes = FileBytes(userFile);
            EXPECT_TRUE(bytes.starts_with("\xFF\xFE")) << "not a UTF-16LE file";
            if (c.userFile) {
                EXPECT_EQ(GetPrivateProfileIntW(L"Other", L"A", 0, userFile.c_str()), 1u);
                EXPECT_NE(bytes.find(AsUtf16Le(L"; kept").substr(2)), std::string::npos);
            }
            if (c.earlierFile) {
                int lost = 0;
                for (const auto& [key, value] : bigKeys)
                    if (key != L"HAIKEI" && ProfileValue(userFile, key) != value) ++lost;
                EXPECT_EQ(lost, 0) << "keys of the earlier section lost or cut";
                EXPECT_EQ(store.ReadSetting("SWIMSPEED", "100"), "300");
                EXPECT_EQ(store.ReadSetting("SOUND", "0"), "20");
            }
        }
        SetFileAttributesW(userFile.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// An environment variable set for the test's length.
class EnvironmentVariable {
public:
    EnvironmentVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
        wchar_t saved[MAX_PATH] = L"";
        had_ = GetEnvironmentVariableW(name, saved, MAX_PATH) > 0;
        saved_ = saved;
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~EnvironmentVariable() { SetEnvironmentVariableW(name_, had_ ? saved_.c_str() : nullptr); }

private:
    const wchar_t* name_;
    bool had_ = false;
    std::wstring saved_;
};

TEST(ProfileSettingsForCurrentUser, LivesInTheApplicationDataFolderAndReadsTheVirtualStoreNamedByTheEnvironment) {
    TempFolder appData;
    TempFolder localAppData;
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring folder = std::wstring(windows).substr(2);  // without the drive
    const std::wstring virtualStore = localAppData.Path() + L"\\VirtualStore" + folder;
    CreateDirectoryW((localAppData.Path() + L"\\VirtualStore").c_str(), nullptr);
    CreateDirectoryW(virtualStore.c_str(), nullptr);
    ASSERT_TRUE(WritePrivateProfileStringW(kSettingsSection, L"HAIKEI", L"3", (virtualStore + L"\\CONTROL.INI").c_str()));

    EnvironmentVariable roaming(L"APPDATA", appData.Path());
    EnvironmentVariable local(L"LOCALAPPDATA", localAppData.Path());
    ProfileSettings store = ProfileSettings::ForCurrentUser();
    EXPECT_EQ(store.ReadSetting("HAIKEI", "6"), "3");
    store.WriteSetting("KAZU", 12);

    EXPECT_EQ(store.UserFile(), UserSettingsFile(appData.Path()));
    EXPECT_EQ(GetPrivateProfileIntW(kSettingsSection, L"KAZU", 0, UserSettingsFile(appData.Path()).c_str()), 12u);
    EXPECT_EQ(GetPrivateProfileIntW(kSettingsSection, L"HAIKEI", 0, UserSettingsFile(appData.Path()).c_str()), 3u);
}

}  // namespace
}  // namespace pokona
