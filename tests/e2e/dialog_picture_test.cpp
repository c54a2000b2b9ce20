// The background picture chooser that the settings dialog's "絵の選択"
// opens: it lists the pictures of the program's folder, previews the one
// picked with its size, and hands its path to the settings dialog, whose own
// OK stores it; the chooser itself stores only its preview switch.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/large_bitmap.h"
#include "tests/win32/lying_picture.h"

namespace pokona::e2e {
namespace {

constexpr wchar_t kChooserTitle[] = L"背景の絵を選んでください";
constexpr wchar_t kStoredPicture[] = L"C:\\old.bmp";  // no such file
constexpr DWORD kReactMs = 5000;

const TextFont kDialogFont{L"ＭＳ ゴシック", 9};

struct Picture {
    const wchar_t* name;
    int width, height;
    std::uint32_t colour;
};
const Picture kSmall{L"small.bmp", 100, 80, 0xC828A0};
const Picture kWide{L"wide.bmp", 50, 20, 0x1EA03C};

// A plain 24-bit bitmap file of one colour.
bool WriteBitmap(const std::wstring& path, const Picture& picture) {
    const int stride = (picture.width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = picture.width;
    info.biHeight = picture.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(stride * picture.height);
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    std::string row(static_cast<std::size_t>(stride), '\0');
    for (int x = 0; x < picture.width; ++x) {
        row[static_cast<std::size_t>(x) * 3] = static_cast<char>(picture.colour & 0xFF);
        row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(picture.colour >> 8 & 0xFF);
        row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(picture.colour >> 16 & 0xFF);
    }
    for (int y = 0; y < picture.height; ++y) bytes += row;
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(handle);
    return ok;
}

// A copy of pokona.scr in a folder of its own with a short path, next to
// two pictures and a file that is no picture. The chooser opens on the
// program's folder.
class ProgramWithPictures {
public:
    ProgramWithPictures() {
        for (unsigned n = GetTickCount() % 100000;; ++n) {
            folder_ = L"C:\\pk" + std::to_wstring(n);
            if (CreateDirectoryW(folder_.c_str(), nullptr)) break;
        }
        ready_ = CopyFileW(ProgramPath().c_str(), Program().c_str(), FALSE) && WriteBitmap(PathOf(kSmall), kSmall) &&
                 WriteBitmap(PathOf(kWide), kWide);
        HANDLE text = CreateFileW((folder_ + L"\\note.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (text != INVALID_HANDLE_VALUE) CloseHandle(text);
    }
    ~ProgramWithPictures() { testing::RemoveFolder(folder_); }
    ProgramWithPictures(const ProgramWithPictures&) = delete;
    ProgramWithPictures& operator=(const ProgramWithPictures&) = delete;

    bool Ready() const { return ready_; }
    std::wstring Program() const { return folder_ + L"\\pokona.scr"; }
    std::wstring PathOf(const Picture& picture) const { return folder_ + L"\\" + picture.name; }

private:
    std::wstring folder_;
    bool ready_ = false;
};

// The chooser's controls: the folder list above the file list, the size
// caption and the path label painted on the window itself.
struct Chooser {
    explicit Chooser(HWND dialog) : window(dialog) {
        const std::vector<HWND> lists = Controls(dialog, L"ListBox");
        if (lists.size() == 2) files = lists[1];
        preview = FindButton(dialog, L"イメージ表示をする");
        ok = FindButton(dialog, L"OK");
        cancel = FindButton(dialog, L"ｷｬﾝｾﾙ");
    }
    bool Complete() const { return files && preview && ok && cancel; }

    // Places on the window's client area, in twips, as the dialog lays
    // them out: the size caption down to the image view that it overlaps,
    // the path label inside its border.
    RECT Area(int left, int top, int right, int bottom) const {
        const RECT client = ClientOnScreen(window);
        return RECT{client.left + Pixels(left), client.top + Pixels(top), client.left + Pixels(right),
                    client.top + Pixels(bottom)};
    }
    RECT SizeCaption() const { return Area(3840, 120, 6015, 360); }
    RECT PathLabel() const {
        RECT r = Area(120, 3840, 6015, 4215);
        InflateRect(&r, -3, -3);
        return r;
    }
    RECT ImageView() const { return Area(3840, 360, 6015, 1935); }

    HWND window;
    HWND files = nullptr, preview = nullptr, ok = nullptr, cancel = nullptr;
};

// The region shows expected rather than any of the others.
::testing::AssertionResult Shows(const RECT& region, const std::wstring& expected,
                                 const std::vector<std::wstring>& others) {
    std::vector<std::wstring> candidates{expected};
    candidates.insert(candidates.end(), others.begin(), others.end());
    std::string account;
    if (WaitForControlText(region, candidates, 0, kDialogFont, kReactMs, &account))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << account;
}

std::wstring SizeText(int width, int height) {
    return L"イメージ " + std::to_wstring(width) + L" X " + std::to_wstring(height);
}

int RowOf(HWND list, const std::wstring& text) {
    const std::vector<std::wstring> rows = ListRows(list);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text) return static_cast<int>(i);
    return -1;
}

enum class ChooserEnd { Ok, Cancel, CloseBox, DoubleClick };
enum class SettingsEnd { Ok, CloseBox };

struct PictureCase {
    const char* name;
    bool previewOff;  // the preview switch clicked off before the end
    ChooserEnd chooserEnd;
    SettingsEnd settingsEnd;
    bool pathHandedBack;                    // FILEMEI becomes the picked file
    std::optional<std::wstring> switchSet;  // IMAGEPREVIEWCHECK written by the chooser
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class DialogPictureChooser : public ::testing::TestWithParam<PictureCase> {};

TEST_P(DialogPictureChooser, PreviewsThePickedPictureAndHandsItsPathToTheSettingsDialog) {
    const PictureCase& c = GetParam();
    ProgramWithPictures program;
    ASSERT_TRUE(program.Ready());
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, {{L"FILEMEI", kStoredPicture}}, program.Program());
    ASSERT_NE(settings, nullptr);

    HWND choose = FindButton(settings, L"絵の選択");
    EXPECT_FALSE(Enabled(choose));
    ClickOn(FindButton(settings, L"絵"));
    ASSERT_TRUE(WaitUntil([&] { return Enabled(choose); }, kReactMs)) << "絵 did not enable 絵の選択";
    HWND window = OpenWith(saver, choose, kChooserTitle);
    ASSERT_NE(window, nullptr);
    Chooser chooser(window);
    ASSERT_TRUE(chooser.Complete());
    EXPECT_FALSE(Enabled(settings)) << "the settings dialog takes no input while the chooser is open";

    // It opens on the stored path, which cannot be loaded: the caption
    // gives the measuring holder's first size.
    EXPECT_TRUE(Checked(chooser.preview));
    EXPECT_TRUE(Shows(chooser.PathLabel(), kStoredPicture, {program.PathOf(kSmall)})) << "path at opening";
    EXPECT_TRUE(Shows(chooser.SizeCaption(), SizeText(57, 65), {SizeText(104, 84), L"イメージ"})) << "size at opening";
    std::vector<std::wstring> rows = ListRows(chooser.files);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"small.bmp", L"wide.bmp"})) << "the pictures of the program's folder";

    // Picking a file previews it: the size with the holder's border of two
    // pixels on each side, the path, and the picture itself.
    const Picture& picked = c.chooserEnd == ChooserEnd::DoubleClick ? kWide : kSmall;
    const int row = RowOf(chooser.files, picked.name);
    ASSERT_GE(row, 0);
    ClickListRow(chooser.files, row);
    EXPECT_TRUE(Shows(chooser.SizeCaption(), SizeText(picked.width + 4, picked.height + 4),
                      {SizeText(picked.width, picked.height), SizeText(57, 65)}))
        << "size of the picked picture";
    EXPECT_TRUE(Shows(chooser.PathLabel(), program.PathOf(picked), {kStoredPicture}));
    const RECT view = chooser.ImageView();
    const Box viewBox{view.left, view.top, view.right - 1, view.bottom - 1};
    const long viewPixels = static_cast<long>(viewBox.Width()) * viewBox.Height();
    EXPECT_TRUE(
        WaitUntil([&] { return CountIn(CaptureScreen(), viewBox, picked.colour) * 10 > viewPixels * 9; }, kReactMs))
        << "the image view does not show the picture";

    if (c.previewOff) {
        ClickOn(chooser.preview);
        EXPECT_TRUE(WaitUntil([&] { return !Checked(chooser.preview); }, kReactMs));
        EXPECT_TRUE(Shows(chooser.SizeCaption(), L"イメージ", {SizeText(picked.width + 4, picked.height + 4)}))
            << "the caption loses its figures";
        EXPECT_GT(CountIn(CaptureScreen(), viewBox, picked.colour) * 10, viewPixels * 9)
            << "the image view keeps the last picture";
    }

    switch (c.chooserEnd) {
        case ChooserEnd::Ok:
            ClickOn(chooser.ok);
            break;
        case ChooserEnd::Cancel:
            ClickOn(chooser.cancel);
            break;
        case ChooserEnd::CloseBox:
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
        case ChooserEnd::DoubleClick:
            DoubleClickListRow(chooser.files, row);
            break;
    }
    ASSERT_TRUE(WaitUntil([&] { return DialogGone(saver, kChooserTitle) && Enabled(settings); }, kReactMs))
        << "the chooser did not close, or the settings dialog did not take input again";

    // The chooser stores its switch at once, and never the path.
    Stored expected{{L"FILEMEI", kStoredPicture}};
    if (c.switchSet) expected[L"IMAGEPREVIEWCHECK"] = *c.switchSet;
    EXPECT_EQ(StoredSettings(saver), expected);

    if (c.settingsEnd == SettingsEnd::Ok) {
        ClickOn(FindButton(settings, L"OK"));
        expected = With(kDefaultsWritten,
                        {{L"HAIKEI", L"4"}, {L"FILEMEI", c.pathHandedBack ? program.PathOf(picked) : kStoredPicture}});
        if (c.switchSet) expected[L"IMAGEPREVIEWCHECK"] = *c.switchSet;
    } else {
        PostMessageW(settings, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(saver.WaitForExit(kExitTimeoutMs));
    EXPECT_EQ(StoredSettings(saver), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogPictureChooser,
    ::testing::Values(
        PictureCase{"OkThenSettingsOk", false, ChooserEnd::Ok, SettingsEnd::Ok, true, L"1"},
        PictureCase{"OkThenSettingsCloseBox", false, ChooserEnd::Ok, SettingsEnd::CloseBox, false, L"1"},
        PictureCase{"PreviewOffOkThenSettingsOk", true, ChooserEnd::Ok, SettingsEnd::Ok, true, L"0"},
        PictureCase{"DoubleClickThenSettingsOk", false, ChooserEnd::DoubleClick, SettingsEnd::Ok, true, L"1"},
        PictureCase{"CancelThenSettingsOk", true, ChooserEnd::Cancel, SettingsEnd::Ok, false, std::nullopt},
        PictureCase{"CloseBoxThenSettingsOk", false, ChooserEnd::CloseBox, SettingsEnd::Ok, false, std::nullopt}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// A picture that takes seconds to decode under Wine (a bitmap of 8192 x
// 8192 pixels) is decoded meanwhile: the chooser answers all the while, and
// the caption gives the picture's size once it is ready.
TEST(DialogPictureChooserLarge, AnswersWhileTheLargePictureDecodes) {
    ProgramWithPictures program;
    ASSERT_TRUE(program.Ready());
    const Picture large{L"large.bmp", 8192, 8192, 0};
    ASSERT_TRUE(testing::WriteLargeBitmap(program.PathOf(large), large.width, large.height));
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, {{L"FILEMEI", kStoredPicture}}, program.Program());
    ASSERT_NE(settings, nullptr);
    HWND choose = FindButton(settings, L"絵の選択");
    ClickOn(FindButton(settings, L"絵"));
    ASSERT_TRUE(WaitUntil([&] { return Enabled(choose); }, kReactMs));
    HWND window = OpenWith(saver, choose, kChooserTitle);
    ASSERT_NE(window, nullptr);
    Chooser chooser(window);
    ASSERT_TRUE(chooser.Complete());

    const int row = RowOf(chooser.files, large.name);
    ASSERT_GE(row, 0);
    ClickListRow(chooser.files, row);
    // The decode takes longer than this: each question is answered within
    // 200 ms while it runs.
    const DWORD start = GetTickCount();
    int answered = 0;
    while (GetTickCount() - start < 1500) {
        DWORD_PTR result = 0;
        EXPECT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &result), 0)
            << "the chooser did not answer within 200 ms, " << GetTickCount() - start << " ms after the pick";
        ++answered;
        Sleep(50);
    }
    EXPECT_GT(answered, 5);
    EXPECT_TRUE(Shows(chooser.PathLabel(), program.PathOf(large), {kStoredPicture}));
    std::string account;
    EXPECT_TRUE(WaitForControlText(chooser.SizeCaption(), {SizeText(8196, 8196), SizeText(57, 65)}, 0, kDialogFont,
                                   60000, &account))
        << "the size of the large picture did not appear: " << account;

    ClickOn(chooser.cancel);
    ASSERT_TRUE(WaitUntil([&] { return DialogGone(saver, kChooserTitle); }, kReactMs));
    PostMessageW(settings, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.WaitForExit(kExitTimeoutMs));
}

// Pictures that are refused at once, like a picture that cannot be loaded:
// the chooser opens on them with the measuring holder's first size. One
// whose header claims 30000 x 30000 pixels is judged by that header alone; a
// device name (even with a folder and an extension) is no file, and nothing
// is read from the device.
struct RefusedCase {
    const char* name;
    std::function<std::wstring(ProgramWithPictures&)> path;  // empty after a failure
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class DialogPictureChooserRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DialogPictureChooserRefused, OpensAtOnceOnTheRefusedPicture) {
    ProgramWithPictures program;
    ASSERT_TRUE(program.Ready());
    const std::wstring refused = GetParam().path(program);
    ASSERT_FALSE(refused.empty());
    SaverProcess saver;
    HWND settings = StartSettingsDialog(saver, {{L"FILEMEI", refused}}, program.Program());
    ASSERT_NE(settings, nullptr);
    HWND choose = FindButton(settings, L"絵の選択");
    ClickOn(FindButton(settings, L"絵"));
    ASSERT_TRUE(WaitUntil([&] { return Enabled(choose); }, kReactMs));

    const DWORD start = GetTickCount();
    HWND window = OpenWith(saver, choose, kChooserTitle);
    ASSERT_NE(window, nullptr);
    Chooser chooser(window);
    EXPECT_TRUE(Shows(chooser.SizeCaption(), SizeText(57, 65), {SizeText(30004, 30004), L"イメージ"}));
    EXPECT_LT(GetTickCount() - start, kReactMs) << "the chooser stalled on the picture";
    EXPECT_TRUE(Shows(chooser.PathLabel(), refused, {kStoredPicture})) << "it is still the candidate";
    ClickOn(chooser.cancel);
    ASSERT_TRUE(WaitUntil([&] { return DialogGone(saver, kChooserTitle); }, kReactMs));
    PostMessageW(settings, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.WaitForExit(kExitTimeoutMs));
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogPictureChooserRefused,
    ::testing::Values(RefusedCase{"ClaimsTooManyPixels",
                                  [](ProgramWithPictures& program) {
                                      const std::wstring lying = program.PathOf(Picture{L"huge.jpg", 30000, 30000, 0});
                                      const bool made = testing::CopyJpegClaimingSize(
                                          testing::WindowsPathOf(std::string(POKONA_TEST_PICTURES) +
                                                                 "/quadrants-400x300.jpg"),
                                          lying, 30000, 30000);
                                      return made ? lying : std::wstring();
                                  }},
                      RefusedCase{"DeviceNameWithFolderAndExtension",
                                  [](ProgramWithPictures&) { return std::wstring(L"C:\\pics\\COM1.jpg"); }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona::e2e
