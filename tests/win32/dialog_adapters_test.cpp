// The dialogs' platform adapters on the real platform routines: the file
// system on a folder tree of the test's own, the screen fonts, the screen's
// twips, text measuring and picture sizes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "dialogs/picture_chooser.h"
#include "tests/support/folders.h"
#include "tests/support/fonts.h"
#include "win32/dialogs/dialog_adapters.h"
#include "win32/system/file_system.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

using testing::TempFolder;
using testing::WindowsPathOf;

// Creates an empty file at path, replacing any file already there, with the given attributes
// (hidden, for one). The handle is closed at once because only the directory entry is needed.
void MakeFile(const std::wstring& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(path);
    CloseHandle(file);
}

// CreateDirectoryW takes no attributes, so any attributes are set afterwards; the default of zero
// leaves the folder as created.
void MakeFolder(const std::wstring& path, DWORD attributes = 0) {
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << Narrow(path);
    if (attributes) SetFileAttributesW(path.c_str(), attributes);
}

// Lower-cases byte by byte. The cast to unsigned char keeps bytes above 127 out of the negative
// range that std::tolower does not accept.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A folder tree with folders and files in mixed letter case, pictures among
// other files, and hidden entries.
class FileSystemTest : public ::testing::Test {
protected:
    // japanese_ records whether the temporary folder's volume takes Japanese names; the 花見 folder,
    // and the expectations that list it, exist only then. fake.bmp.txt and gif carry a picture
    // extension without ending in one.
    void SetUp() override {
        japanese_ = testing::CanHoldJapaneseNames(tree_.Path());
        MakeFolder(tree_ / L"b_sub");
        MakeFolder(tree_ / L"A_sub");
        MakeFolder(tree_ / L"hidden_sub", FILE_ATTRIBUTE_HIDDEN);
        if (japanese_) MakeFolder(tree_ / L"花見");
        for (const wchar_t* name : {L"Fish.BMP", L"sea.jpeg", L"a.Gif", L"icon.ICO", L"photo.JPG", L"notes.txt",
                                    L"fake.bmp.txt", L"gif"})
            MakeFile(tree_ / name);
        // Hidden, so no listing may show it even though its extension is a picture's.
        MakeFile(tree_ / L"secret.bmp", FILE_ATTRIBUTE_HIDDEN);
        // One level down: the top folder's file list must not include it.
        MakeFile(tree_ / L"A_sub\\inner.bmp");
    }

    std::string Folder() const { return Narrow(tree_.Path()); }

    TempFolder tree_;
    bool japanese_ = false;
    Win32FileSystem files_;
};

// hidden_sub is left out, and A_sub comes before b_sub without regard to letter case. The same
// list is expected with a trailing backslash.
TEST_F(FileSystemTest, SubFoldersAreTheVisibleFoldersSortedWithoutLetterCase) {
    std::vector<std::string> expected{"A_sub", "b_sub"};
    if (japanese_) expected.push_back("花見");
    EXPECT_EQ(files_.SubFolders(Folder()), expected);
    EXPECT_EQ(files_.SubFolders(Folder() + "\\"), expected) << "a folder given with its separator";
}

// Five of the eight visible files pass. fake.bmp.txt ends in .txt, gif has no dot, and the hidden
// secret.bmp never reaches the filter. The order is the one Files gives.
TEST_F(FileSystemTest, PictureFilterTakesEveryExtensionInAnyLetterCase) {
    std::vector<std::string> pictures;
    for (const std::string& name : files_.Files(Folder()))
        if (IsPictureFileName(name)) pictures.push_back(name);
    EXPECT_EQ(pictures, (std::vector<std::string>{"a.Gif", "Fish.BMP", "icon.ICO", "photo.JPG", "sea.jpeg"}));
}

// The files come sorted without letter case, which puts "a.Gif" before "fake.bmp.txt" before
// "Fish.BMP". Each name keeps its own case, and folders and hidden files are left out.
TEST_F(FileSystemTest, FilesAreTheVisibleFilesWithTheirOwnNames) {
    EXPECT_EQ(files_.Files(Folder()), (std::vector<std::string>{"a.Gif", "fake.bmp.txt", "Fish.BMP", "gif",
                                                                 "icon.ICO", "notes.txt", "photo.JPG", "sea.jpeg"}));
    EXPECT_EQ(files_.Files(Folder() + "\\A_sub"), std::vector<std::string>{"inner.bmp"});
}

// A missing folder and an empty path give empty lists rather than an error.
TEST_F(FileSystemTest, MissingFolderHasNothing) {
    EXPECT_TRUE(files_.SubFolders(Folder() + "\\missing").empty());
    EXPECT_TRUE(files_.Files(Folder() + "\\missing").empty());
    EXPECT_TRUE(files_.Files("").empty());
}

// Windows keeps a current folder for each drive. Moving the process into A_sub makes that folder
// the current folder of the tree's drive.
TEST_F(FileSystemTest, DriveCurrentFolderFollowsTheProcesssFolderOnThatDrive) {
    const std::string drive = DriveOf(Folder());
    ASSERT_FALSE(drive.empty());
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(SetCurrentDirectoryW((tree_ / L"A_sub").c_str()));
    auto folder = files_.DriveCurrentFolder(drive);
    EXPECT_EQ(files_.CurrentDrive(), drive);
    // The process folder is put back before the ASSERT below, so a failure does not leave the
    // process inside the tree that TempFolder removes. The paths are compared lower-cased because
    // the letter case returned may differ.
    SetCurrentDirectoryW(before);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(Lower(*folder), Lower(Folder() + "\\A_sub"));
}

// Every entry has the form "X:". The system drive, taken from GetWindowsDirectoryW, and the
// current drive must both be among the entries.
TEST(FileSystemDrives, ListedDrivesIncludeTheCurrentOneAndTheSystemDrive) {
    Win32FileSystem files;
    std::vector<std::string> drives = files.Drives();
    ASSERT_FALSE(drives.empty());
    for (const std::string& drive : drives) EXPECT_TRUE(drive.size() == 2 && drive[1] == ':') << drive;
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::string systemDrive = DriveOf(Narrow(windows));
    EXPECT_NE(std::find(drives.begin(), drives.end(), systemDrive), drives.end());
    EXPECT_NE(std::find(drives.begin(), drives.end(), files.CurrentDrive()), drives.end());

    auto root = files.DriveCurrentFolder(systemDrive);
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(DriveOf(*root), systemDrive);
    EXPECT_FALSE(files.SubFolders(systemDrive + "\\").empty()) << "the system drive's root has folders";
}

// Walks down from Z to D and checks only the first letter not in use. If all of those letters are
// taken, the test is skipped.
TEST(FileSystemDrives, DriveThatDoesNotExistCannotBeOpened) {
    Win32FileSystem files;
    std::vector<std::string> drives = files.Drives();
    for (char letter = 'Z'; letter >= 'D'; --letter) {
        std::string drive = std::string(1, letter) + ":";
        if (std::find(drives.begin(), drives.end(), drive) != drives.end()) continue;
        EXPECT_FALSE(files.DriveCurrentFolder(drive).has_value()) << drive;
        return;
    }
    GTEST_SKIP() << "every drive letter is in use";
}

// Duplicates are found by sorting a copy and looking for equal neighbours. Every installed face
// with the Shift-JIS character set must appear, and an index out of range, above or below, gives
// "".
TEST(FontCatalog, ListsEveryFaceOnceWithTheJapaneseFacesAmongThem) {
    Win32FontCatalog fonts;
    const int count = fonts.ScreenFontCount();
    ASSERT_GT(count, 0);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(fonts.ScreenFontName(i));
    for (const std::string& name : names) EXPECT_FALSE(name.empty());
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a face is listed twice";

    const std::vector<std::wstring> japanese = testing::ListedFaces(SHIFTJIS_CHARSET);
    ASSERT_FALSE(japanese.empty()) << "no Japanese font is installed";
    for (const std::wstring& face : japanese)
        EXPECT_NE(std::find(names.begin(), names.end(), Narrow(face)), names.end()) << Narrow(face);
    EXPECT_EQ(fonts.ScreenFontName(count), "");
    EXPECT_EQ(fonts.ScreenFontName(-1), "");
}

// Horizontal logical dots per inch of the whole screen's device context.
int SystemDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Twips per pixel are rounded to a whole number: at 96 dpi, (1440 + 48) / 96 = 15. A
// 1920-pixel-wide screen is then 28800 twips.
TEST(Screen, TwipsArePixelsTimesTheWholeTwipsPerPixel) {
    Win32Screen screen;
    const int perPixel = (1440 + SystemDpi() / 2) / SystemDpi();
    EXPECT_EQ(screen.TwipsPerPixelX(), perPixel);
    EXPECT_EQ(screen.TwipsPerPixelY(), perPixel);
    EXPECT_EQ(screen.WidthTwips(), GetSystemMetrics(SM_CXSCREEN) * perPixel);
    EXPECT_EQ(screen.HeightTwips(), GetSystemMetrics(SM_CYSCREEN) * perPixel);
}

TEST(TextMeasurer, LinesBreakAtCarriageReturnsAndGrowWithTheText) {
    Win32TextMeasurer text;
    Win32Screen screen;
    const FontSpec font{"ＭＳ 明朝", 15.75};
    const SizeTwips one = text.MeasureText("ポコナ", font);
    const SizeTwips longer = text.MeasureText("ポコナスクリーンセーバー", font);
    const SizeTwips two = text.MeasureText("ポコナ\rポコナ", font);
    const SizeTwips larger = text.MeasureText("ポコナ", FontSpec{"ＭＳ 明朝", 31.5});

    // 15.75 points is 21 pixels of em height at 96 dots per inch: a line
    // is at least that high, and three full-width characters are wider than
    // two ems.
    const int pixel = screen.TwipsPerPixelY();
    // MulDiv rounds: at 120 dpi, 21 * 120 / 96 = 26.25 becomes 26 pixels, times 12 twips per pixel
    // gives 312.
    const int em = MulDiv(21, SystemDpi(), 96) * pixel;
    EXPECT_GE(one.height, em);
    EXPECT_GE(one.width, 2 * em);
    // Twelve characters against three: more than three times as wide.
    EXPECT_GT(longer.width, 3 * one.width);
    EXPECT_EQ(longer.height, one.height);
    // "\r" starts a second line: its width is the widest line's, and its height is two lines.
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(two.height, 2 * one.height);
    // Doubling the point size must give more than one and a half times the height, which leaves
    // room for rounding.
    EXPECT_GT(larger.height, one.height * 3 / 2);
    // Measurement is in whole pixels, so both results are multiples of the twips per pixel.
    EXPECT_EQ(one.width % screen.TwipsPerPixelX(), 0);
    EXPECT_EQ(one.height % pixel, 0);
}

struct PictureCase {
    const char* file;
    int width;
    int height;
};

// The chooser's caption takes the picture's own size from the decode made
// for its image view, also where the pixels come smaller than that.
class PreviewPictureTest : public ::testing::TestWithParam<PictureCase> {};

// The 145 x 105 box is the view's size. The expected size is the file's own, even where the
// picture is larger than the box, and for the animated GIF it is the first frame's.
TEST_P(PreviewPictureTest, GivesTheFirstFramesOwnSize) {
    const std::string path = Narrow(WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/" + GetParam().file));
    auto picture = LoadPreviewPicture(path, PixelSize{145, 105});
    ASSERT_TRUE(picture.has_value()) << path;
    EXPECT_EQ(picture->size.width, GetParam().width);
    EXPECT_EQ(picture->size.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Formats, PreviewPictureTest,
                         ::testing::Values(PictureCase{"quadrants-640x480.bmp", 640, 480},
                                           PictureCase{"quadrants-400x300.jpg", 400, 300},
                                           PictureCase{"quadrants-200x150-animated.gif", 200, 150},
                                           PictureCase{"quadrants-64x64.ico", 64, 64},
                                           PictureCase{"quadrants-320x240.png", 320, 240}));

// An empty file with a .bmp name, a missing file and an empty path each give no picture.
TEST(PreviewPicture, MissingFileOrOtherDataHasNoPicture) {
    TempFolder folder;
    MakeFile(folder / L"empty.bmp");
    EXPECT_FALSE(LoadPreviewPicture(Narrow(folder / L"empty.bmp"), PixelSize{145, 105}).has_value());
    EXPECT_FALSE(LoadPreviewPicture(Narrow(folder / L"missing.jpg"), PixelSize{145, 105}).has_value());
    EXPECT_FALSE(LoadPreviewPicture("", PixelSize{145, 105}).has_value());
}

}  // namespace
}  // namespace pokona
