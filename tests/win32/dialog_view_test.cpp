// The dialog windows on the real platform: made from the models' tables,
// shown modally by the presenter, driven the way the user's input reaches
// them (notifications, keys through the modal loop), with the models' state
// and the settings written checked afterwards.
//
// A modal dialog runs its own message loop, so each test hands the steps of
// the user's part to a thread timer that runs them, one per tick, inside
// that loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/application.h"
#include "dialogs/clock_format_dialog.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/settings_dialog.h"
#include "saver/display.h"
#include "tests/support/dpi_change.h"
#include "tests/support/folders.h"
#include "tests/unit/fakes.h"
#include "win32/dialogs/dialog_adapters.h"
#include "win32/dialogs/dialog_presenter.h"
#include "win32/system/file_system.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

using testing::TempFolder;
using testing::WindowsPathOf;
using Writes = std::vector<std::pair<std::string, std::string>>;

// Runs the steps one per timer tick while a modal loop runs; once they are
// done it closes whatever dialog is still in front, so that a test that goes
// wrong ends instead of waiting for a user.
class UserScript {
public:
    explicit UserScript(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        running_ = this;
        timer_ = SetTimer(nullptr, 0, 40, Tick);
    }
    ~UserScript() {
        KillTimer(nullptr, timer_);
        running_ = nullptr;
    }
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;

    bool Finished() const { return next_ >= steps_.size(); }

    // Called by a step whose moment has not come yet (a picture still being
    // decoded meanwhile): it runs again at the next tick, for ten seconds at
    // most, and then the script goes on.
    static void Again() {
        if (running_ && running_->again_++ < 250) --running_->next_;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        UserScript* script = running_;
        if (!script) return;
        if (script->next_ < script->steps_.size()) {
            const std::size_t step = script->next_++;
            script->steps_[step]();
            if (script->next_ > step) script->again_ = 0;
        } else if (HWND front = GetActiveWindow()) {
            PostMessageW(front, WM_CLOSE, 0, 0);
        }
    }

    inline static UserScript* running_ = nullptr;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    int again_ = 0;
    UINT_PTR timer_ = 0;
};

// The dialogs on the real presenter and window system, over fakes for what
// lies outside the windows (settings, clock, help), or the real file
// system where a test says so.
class DialogViewTest : public ::testing::Test {
protected:
    DialogViewTest() {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&controls);
        dialogsSwitched_.clear();
        controlsSwitched_.clear();
    }

    DialogView& ViewOf(DialogId id) {
        DialogModel* model = app_.Loaded(id);
        EXPECT_NE(model, nullptr);
        DialogView* view = presenter_.ViewOf(*model);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    // A control's place in its window's client area, in pixels.
    static RECT PlaceOf(HWND control) {
        RECT place;
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    static int Pixels(HWND window, int twips) { return MulDiv(twips, static_cast<int>(GetDpiForWindow(window)), 1440); }

    // Makes folder the program's folder, and the 640 x 480 quadrants a
    // picture there, in a folder of its own made for it.
    ::testing::AssertionResult ProgramFolderWithPictureAt(const TempFolder& folder, const std::wstring& picture) {
        if (!CreateDirectoryW(picture.substr(0, picture.find_last_of(L'\\')).c_str(), nullptr))
            return ::testing::AssertionFailure() << "the picture's folder could not be made";
        if (!CopyFileW(WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/quadrants-640x480.bmp").c_str(),
                       picture.c_str(), FALSE))
            return ::testing::AssertionFailure() << "the picture could not be copied";
        program_.folder = Narrow(folder.Path());
        return ::testing::AssertionSuccess();
    }

    testing::DialogSettings settings_;
    testing::RecordedMessages messages_;
    testing::FixedClock clock_{testing::At(2001, 10, 18, 4, 13, 5, 7)};
    Win32Screen screen_;
    testing::FixedProgramFolder program_;
    Win32FileSystem files_;
    testing::FontNames fonts_;
    testing::FixedTextSize text_;
    testing::RecordedHelp help_;
    // Windows' own re-layout on a DPI change, as the views switch it off
    // (Wine 8 has neither switch): each call recorded.
    struct Switched {
        HWND window;
        unsigned mask;
        unsigned values;
    };
    inline static std::vector<Switched> dialogsSwitched_, controlsSwitched_;
    static BOOL WINAPI SwitchDialog(HWND window, DIALOG_DPI_CHANGE_BEHAVIORS mask, DIALOG_DPI_CHANGE_BEHAVIORS values) {
        dialogsSwitched_.push_back({window, static_cast<unsigned>(mask), static_cast<unsigned>(values)});
        return TRUE;
    }
    static BOOL WINAPI SwitchControl(HWND window, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS mask,
                                     DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS values) {
        controlsSwitched_.push_back({window, static_cast<unsigned>(mask), static_cast<unsigned>(values)});
        return TRUE;
    }
    Win32DialogPresenter presenter_{GetModuleHandleW(nullptr), nullptr, nullptr,
                                    DialogDpiBehaviour(SwitchDialog, SwitchControl)};
    Win32EventPump events_{presenter_};
    DialogPlatform platform_{settings_, messages_, clock_, screen_, program_,
                             files_,    fonts_,    events_, text_,  help_,    presenter_};
    Application app_{platform_};
};

TEST_F(DialogViewTest, SettingsDialogFollowsItsTableAndTheUsersInputUntilEnterPressesOk) {
    Form2* form = nullptr;
    HWND window = nullptr;
    auto control = [&](const char* name) { return ViewOf(DialogIdOf<Form2>).ControlWindow(name); };
    UserScript user({
        [&] {
            form = &app_.Dialog<Form2>();
            window = ViewOf(DialogIdOf<Form2>).Window();
            // Places add up: the tab container, the frame, the option.
            RECT option = PlaceOf(control("Option1(1)"));
            EXPECT_EQ(option.left, Pixels(window, 240 + 360 + 1200));
            EXPECT_EQ(option.top, Pixels(window, 240 + 600 + 360));
            EXPECT_EQ(option.right - option.left, Pixels(window, 240 + 360 + 1200 + 855) - option.left);
            RECT ok = PlaceOf(control("Command1"));
            EXPECT_EQ(ok.left, Pixels(window, 480));
            EXPECT_EQ(ok.top, Pixels(window, 4560));
            // Only the tab in front shows its controls.
            EXPECT_TRUE(IsWindowVisible(control("Command3")));
            EXPECT_FALSE(IsWindowVisible(control("HScroll1")));
            EXPECT_TRUE(IsWindowVisible(control("Command1")));
            EXPECT_FALSE(IsWindowEnabled(control("Command3")));
            EXPECT_TRUE(IsWindowEnabled(control("Command6")));
        },
        [&] {
            // The user picks "絵": the picture button is enabled instead.
            SendMessageW(control("Option1(1)"), BM_CLICK, 0, 0);
            EXPECT_EQ(form->Option1.Selected(), 1);
            EXPECT_EQ(SendMessageW(control("Option1(1)"), BM_GETCHECK, 0, 0), BST_CHECKED);
            EXPECT_EQ(SendMessageW(control("Option1(0)"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
            EXPECT_TRUE(IsWindowEnabled(control("Command3")));
            EXPECT_FALSE(IsWindowEnabled(control("Command6")));
        },
        [&] {
            // The second tab comes to the front.
            HWND tabs = control("SSTab1");
            SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
            NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
            SendMessageW(window, WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
            EXPECT_EQ(form->SSTab1.Current(), 1);
            EXPECT_TRUE(IsWindowVisible(control("HScroll1")));
            EXPECT_FALSE(IsWindowVisible(control("Command3")));
        },
        [&] {
            // A click on the fish count's track, then a drag of its thumb.
            HWND count = control("HScroll1");
            SendMessageW(window, WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(count));
            EXPECT_EQ(form->HScroll1.Value(), 50);
            EXPECT_EQ(form->Label2.Caption(), "51匹");
            EXPECT_EQ(GetScrollPos(count, SB_CTL), 50);
            SendMessageW(window, WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(count));
            EXPECT_EQ(form->Label2.Caption(), "1000匹");
            SendMessageW(window, WM_HSCROLL, SB_LEFT, reinterpret_cast<LPARAM>(count));
            EXPECT_EQ(form->Label2.Caption(), "0匹");
            SendMessageW(window, WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(count));
        },
        [&] {
            // Escape means nothing here: the dialog stays.
            SetFocus(control("HScroll1"));
            PostMessageW(control("HScroll1"), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [&] {
            EXPECT_FALSE(form->Closed());
            EXPECT_TRUE(IsWindowVisible(window));
            // Enter presses the default button, OK.
            PostMessageW(control("HScroll1"), WM_KEYDOWN, VK_RETURN, 0);
        },
    });
    app_.ShowModal(DialogIdOf<Form2>);

    EXPECT_TRUE(user.Finished());
    EXPECT_FALSE(app_.IsLoaded(DialogIdOf<Form2>));
    EXPECT_EQ(settings_.writes, (Writes{{"HAIKEI", "4"},
                                        {"KAZU", "49"},
                                        {"OOKISA", "30"},
                                        {"SOUND", "0"},
                                        {"DERUICHI", "0"},
                                        {"SWIMSPEED", "100"},
                                        {"TOKEIWOHYOUJISURUKA", "0"},
                                        {"MANBOUSUGATA", "0"},
                                        {"FILEMEI", "\\Windows\\花見.bmp"}}));
    EXPECT_EQ(help_.calls, std::vector<std::string>{"Quit C:\\Pokona\\ポコナ.hlp"});
}

TEST_F(DialogViewTest, CloseBoxClosesTheSettingsDialogWithoutWriting) {
    UserScript user({
        [&] {
            SendMessageW(ViewOf(DialogIdOf<Form2>).ControlWindow("Option1(2)"), BM_CLICK, 0, 0);
            PostMessageW(ViewOf(DialogIdOf<Form2>).Window(), WM_CLOSE, 0, 0);
        },
    });
    app_.ShowModal(DialogIdOf<Form2>);
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(settings_.writes.empty());
    EXPECT_EQ(help_.calls, std::vector<std::string>{"Quit C:\\Pokona\\ポコナ.hlp"});
}

// The colour of a pixel of a window's client area as it is drawn.
std::uint32_t PixelOf(HWND window, int x, int y) {
    UpdateWindow(window);
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

int RowOf(HWND list, const wchar_t* text) {
    return static_cast<int>(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text)));
}

TEST_F(DialogViewTest, PictureChooserBrowsesARealFolderAndHandsThePickedPictureBack) {
    TempFolder folder;
    const std::wstring picture = folder / L"sub\\Quad.BMP";
    ASSERT_TRUE(ProgramFolderWithPictureAt(folder, picture));

    FormPicView* chooser = nullptr;
    auto control = [&](const char* name) { return ViewOf(DialogIdOf<FormPicView>).ControlWindow(name); };
    UserScript user({
        [&] {
            chooser = &app_.Dialog<FormPicView>();
            // The folder list starts at the program's folder; its files
            // hold no picture.
            HWND folders = control("Dir1");
            const int sub = RowOf(folders, L"sub");
            ASSERT_GE(sub, 0);
            EXPECT_EQ(SendMessageW(control("File1"), LB_GETCOUNT, 0, 0), 0);
            EXPECT_EQ(SendMessageW(control("Drive1"), CB_GETCOUNT, 0, 0),
                      static_cast<LRESULT>(files_.Drives().size()));
            // The user opens "sub" with a double click.
            SendMessageW(folders, LB_SETCURSEL, static_cast<WPARAM>(sub), 0);
            SendMessageW(ViewOf(DialogIdOf<FormPicView>).Window(), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(folders), LBN_DBLCLK), reinterpret_cast<LPARAM>(folders));
            EXPECT_EQ(chooser->Dir1.Path(), Narrow(folder / L"sub"));
        },
        [&] {
            HWND list = control("File1");
            ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
            EXPECT_EQ(RowOf(list, L"Quad.BMP"), 0);
            // The user picks it: the candidate, decoded meanwhile, the
            // caption giving the holder's first size until then.
            SendMessageW(list, LB_SETCURSEL, 0, 0);
            SendMessageW(ViewOf(DialogIdOf<FormPicView>).Window(), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            EXPECT_EQ(chooser->Label1.Caption(), Narrow(picture));
            EXPECT_EQ(chooser->Label2.Caption(), "イメージ 57 X 65");
        },
        [&] {
            // Once decoded: previewed and measured.
            if (chooser->Label2.Caption() != "イメージ 644 X 484") return UserScript::Again();
            EXPECT_EQ(chooser->Image1.Picture(), Narrow(picture));
        },
        [&] {
            // The picture fills the image view's 145 x 105 pixel box, red at
            // its top left and magenta at its bottom right.
            HWND window = ViewOf(DialogIdOf<FormPicView>).Window();
            const int left = Pixels(window, 3840), top = Pixels(window, 360);
            const int right = Pixels(window, 3840 + 2175), bottom = Pixels(window, 360 + 1575);
            EXPECT_EQ(PixelOf(window, left + 3, top + 3), 0xFF0000u);
            EXPECT_EQ(PixelOf(window, right - 4, bottom - 4), 0xFF00FFu);
            SendMessageW(control("Command1"), BM_CLICK, 0, 0);
        },
    });
    app_.ShowModal(DialogIdOf<FormPicView>);

    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(app_.PendingPictureFile, Narrow(picture));
    EXPECT_EQ(settings_.writes, (Writes{{"IMAGEPREVIEWCHECK", "1"}}));
}

// ------------------------------------------------------------- keyboard

bool HasTabStop(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) != 0; }

// The option buttons of a dialog, by the group they belong to, in table order.
std::map<const OptionGroup*, std::vector<std::pair<HWND, int>>> OptionGroups(const DialogView& view) {
    std::map<const OptionGroup*, std::vector<std::pair<HWND, int>>> groups;
    for (const ControlLayout& row : view.Model().ControlTable()) {
        if (auto* option = std::get_if<OptionButton>(&row.state))
            groups[option->group].emplace_back(view.ControlWindow(row.name), option->index);
    }
    return groups;
}

struct StoredChoice {
    const char* name;
    DialogId dialog;
    const char* key;
    const char* value;
};
void PrintTo(const StoredChoice& c, std::ostream* os) { *os << c.name; }

class OptionGroupFocusTest : public DialogViewTest, public ::testing::WithParamInterface<StoredChoice> {};

// Windows clicks an unchecked option button that receives the focus, unless
// told not to: no group may carry its tab stop, or the first focus, on an
// unchecked option, and a click the button reports by itself must not choose.
TEST_P(OptionGroupFocusTest, TabStopsStandOnTheCheckedOptionsAndTheFocusChoosesNothing) {
    const StoredChoice& c = GetParam();
    settings_.values[c.key] = c.value;
    UserScript user({
        [&] {
            DialogView& view = ViewOf(c.dialog);
            HWND focus = GetFocus();
            std::map<const OptionGroup*, std::optional<int>> chosen;
            for (const auto& [group, options] : OptionGroups(view)) {
                chosen[group] = group->Selected();
                int stops = 0;
                for (const auto& [window, index] : options) {
                    ASSERT_NE(window, nullptr);
                    if (!HasTabStop(window)) continue;
                    ++stops;
                    // On the checked option; with none checked, on the first.
                    EXPECT_EQ(index, group->Selected().value_or(options.front().second));
                    EXPECT_EQ(SendMessageW(window, BM_GETCHECK, 0, 0), group->Selected() ? BST_CHECKED : BST_UNCHECKED);
                }
                EXPECT_EQ(stops, 1);
                for (const auto& [window, index] : options)
                    if (!group->IsSelected(index)) {
                        EXPECT_NE(focus, window) << "the first focus is on an unchecked option";
                    }
            }
            EXPECT_TRUE(IsChild(view.Window(), focus));
            // Each unchecked option gets the focus and reports a click as
            // Windows' button does then: the choices stay.
            for (const auto& [group, options] : OptionGroups(view)) {
                for (const auto& [window, index] : options) {
                    if (group->IsSelected(index)) continue;
                    SetFocus(window);
                    SendMessageW(view.Window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(window));
                }
            }
            for (const auto& [group, selected] : chosen) EXPECT_EQ(group->Selected(), selected);
        },
    });
    app_.ShowModal(c.dialog);
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(settings_.writes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    StoredValues, OptionGroupFocusTest,
    ::testing::Values(StoredChoice{"Picture", DialogIdOf<Form2>, "HAIKEI", "4"},
                      StoredChoice{"AsItWas", DialogIdOf<Form2>, "HAIKEI", "5"},
                      StoredChoice{"NoBackgroundOption", DialogIdOf<Form2>, "HAIKEI", "7"},
                      StoredChoice{"Right", DialogIdOf<Form2>, "DERUICHI", "0"},
                      StoredChoice{"Left", DialogIdOf<Form2>, "DERUICHI", "2"},
                      StoredChoice{"ThirtyHours", DialogIdOf<FormClockConfig>, "TOKEI", "2"},
                      StoredChoice{"NoSeconds", DialogIdOf<FormClockConfig>, "BYOUHYOUJI", "1"}),
    [](const ::testing::TestParamInfo<StoredChoice>& info) { return std::string(info.param.name); });

TEST_F(DialogViewTest, ArrowKeysMoveTheChoiceThroughAGroupInScreenOrderAsAClickWould) {
    Form2* form = nullptr;
    auto control = [&](const char* name) { return ViewOf(DialogIdOf<Form2>).ControlWindow(name); };
    auto press = [&](UINT key) { PostMessageW(GetFocus(), WM_KEYDOWN, key, 0); };
    UserScript user({
        [&] {
            form = &app_.Dialog<Form2>();
            EXPECT_EQ(GetFocus(), control("Option1(0)"));
            press(VK_RIGHT);
        },
        [&] {
            EXPECT_EQ(form->Option1.Selected(), 1);
            EXPECT_EQ(GetFocus(), control("Option1(1)"));
            EXPECT_TRUE(HasTabStop(control("Option1(1)")));
            EXPECT_FALSE(HasTabStop(control("Option1(0)")));
            EXPECT_TRUE(IsWindowEnabled(control("Command3")));
            EXPECT_FALSE(IsWindowEnabled(control("Command6")));
            press(VK_UP);
        },
        [&] { press(VK_LEFT); },
        [&] {
            // Past the first option: the last.
            EXPECT_EQ(form->Option1.Selected(), 2);
            EXPECT_EQ(SendMessageW(control("Option1(2)"), BM_GETCHECK, 0, 0), BST_CHECKED);
            EXPECT_FALSE(IsWindowEnabled(control("Command3")));
            EXPECT_FALSE(IsWindowEnabled(control("Command6")));
            press(VK_DOWN);
        },
        [&] {
            EXPECT_EQ(form->Option1.Selected(), 0);
            EXPECT_TRUE(IsWindowEnabled(control("Command6")));
            // The directions stand left to right as 2, 0, 1, 3.
            HWND tabs = control("SSTab1");
            SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
            NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
            SendMessageW(ViewOf(DialogIdOf<Form2>).Window(), WM_NOTIFY, change.idFrom,
                         reinterpret_cast<LPARAM>(&change));
            SetFocus(control("Option3(0)"));
            press(VK_RIGHT);
        },
        [&] {
            EXPECT_EQ(form->Option3.Selected(), 1);
            press(VK_RIGHT);
        },
        [&] {
            EXPECT_EQ(form->Option3.Selected(), 3);
            press(VK_RIGHT);
        },
        [&] {
            EXPECT_EQ(form->Option3.Selected(), 2);
            EXPECT_EQ(GetFocus(), control("Option3(2)"));
            PostMessageW(ViewOf(DialogIdOf<Form2>).Window(), WM_CLOSE, 0, 0);
        },
    });
    app_.ShowModal(DialogIdOf<Form2>);
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(settings_.writes.empty());
}

// A 32-bit bitmap file of one colour.
void WriteBitmap(const std::wstring& path, int width, int height, std::uint32_t colour) {
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, colour);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size() * 4);
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(out);
    ASSERT_EQ(written, bytes.size());
}

TEST_F(DialogViewTest, PictureChooserOpensRowsWithEnterAndReloadsThePictureWhenThePreviewIsCheckedAgain) {
    TempFolder folder;
    const std::wstring picture = folder / L"sub\\Quad.BMP";
    ASSERT_TRUE(ProgramFolderWithPictureAt(folder, picture));

    FormPicView* chooser = nullptr;
    auto control = [&](const char* name) { return ViewOf(DialogIdOf<FormPicView>).ControlWindow(name); };
    auto imageCentre = [&] {
        HWND window = ViewOf(DialogIdOf<FormPicView>).Window();
        return PixelOf(window, Pixels(window, 3840 + 2175 / 2), Pixels(window, 360 + 1575 / 2));
    };
    UserScript user({
        [&] {
            chooser = &app_.Dialog<FormPicView>();
            HWND folders = control("Dir1");
            SetFocus(folders);
            SendMessageW(folders, LB_SETCURSEL, static_cast<WPARAM>(RowOf(folders, L"sub")), 0);
            PostMessageW(folders, WM_KEYDOWN, VK_RETURN, 0);
        },
        [&] {
            EXPECT_EQ(chooser->Dir1.Path(), Narrow(folder / L"sub"));
            EXPECT_FALSE(chooser->Closed());
            HWND list = control("File1");
            SetFocus(list);
            PostMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
        },
        [&] {
            EXPECT_EQ(chooser->Label1.Caption(), Narrow(picture));
            if (chooser->Label2.Caption() != "イメージ 644 X 484") return UserScript::Again();
            // Another picture under the same name, then the preview switched
            // off and on: the new one is read.
            WriteBitmap(picture, 10, 8, 0x0000FF);
            SendMessageW(control("Check1"), BM_CLICK, 0, 0);
            EXPECT_EQ(chooser->Label2.Caption(), "イメージ ");
            SendMessageW(control("Check1"), BM_CLICK, 0, 0);
        },
        [&] {
            if (chooser->Label2.Caption() != "イメージ 14 X 12") return UserScript::Again();
            EXPECT_EQ(imageCentre(), 0x0000FFu);
            // The same file picked again is read again too.
            WriteBitmap(picture, 20, 8, 0x00FF00);
            SetFocus(control("File1"));
            SendMessageW(control("File1"), LB_SETCURSEL, 0, 0);
            SendMessageW(ViewOf(DialogIdOf<FormPicView>).Window(), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(control("File1")), LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(control("File1")));
        },
        [&] {
            if (chooser->Label2.Caption() != "イメージ 24 X 12") return UserScript::Again();
            EXPECT_EQ(imageCentre(), 0x00FF00u);
            // Enter on the file: as a double click, which is OK.
            PostMessageW(control("File1"), WM_KEYDOWN, VK_RETURN, 0);
        },
    });
    app_.ShowModal(DialogIdOf<FormPicView>);

    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(app_.PendingPictureFile, Narrow(picture));
    EXPECT_EQ(settings_.writes, (Writes{{"IMAGEPREVIEWCHECK", "1"}}));
}

// ------------------------------------------------------------------ DPI

using testing::WindowSize;

TEST_F(DialogViewTest, EveryDialogAndEachOfItsControlsLeaveTheirDpiLayoutToTheView) {
    for (std::size_t index = 0; index < Dialogs::kCount; ++index) {
        SCOPED_TRACE(index);
        DialogView& view = ViewOf(app_.Dialog(DialogId{index}).Id());
        auto switched = [](const std::vector<Switched>& calls, HWND window) {
            for (const Switched& call : calls)
                if (call.window == window) return std::optional<Switched>(call);
            return std::optional<Switched>();
        };
        const auto dialog = switched(dialogsSwitched_, view.Window());
        ASSERT_TRUE(dialog) << "the dialog manager's re-layout stays on";
        EXPECT_EQ(dialog->mask, static_cast<unsigned>(DDC_DISABLE_ALL));
        EXPECT_EQ(dialog->values, static_cast<unsigned>(DDC_DISABLE_ALL));
        for (const ControlLayout& row : view.Model().ControlTable()) {
            HWND window = view.ControlWindow(row.name);
            if (!window) continue;
            const auto control = switched(controlsSwitched_, window);
            ASSERT_TRUE(control) << row.name << " keeps the dialog manager's fonts and places";
            constexpr unsigned kOwnLayout = DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT;
            EXPECT_EQ(control->mask, kOwnLayout) << row.name;
            EXPECT_EQ(control->values, kOwnLayout) << row.name;
        }
    }
}

struct DpiCase {
    const char* name;
    DialogId dialog;
};
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

class DialogDpiChangeTest : public DialogViewTest, public ::testing::WithParamInterface<DpiCase> {};

// Windows asks a per-monitor aware window for its size at a new DPI
// (WM_GETDPISCALEDSIZE) and then tells it the DPI has changed
// (WM_DPICHANGED) when it reaches a monitor of another DPI; Wine 8 never
// does, so the test asks and tells, to half as much again and back. The
// window takes exactly the size it answered, every control stands where its
// row puts it at that DPI, in the font of that DPI, inside the window, and
// the window comes back to the size it had.
TEST_P(DialogDpiChangeTest, AnswersTheSizeItsLayoutGivesAndTakesItWithItsControlsThereAndBack) {
    const DialogId id = GetParam().dialog;
    UserScript user({
        [&] {
            DialogView& view = ViewOf(id);
            HWND window = view.Window();
            const int start = view.Dpi();
            const SIZE before = WindowSize(window);
            for (int dpi : {start * 3 / 2, start}) {
                SCOPED_TRACE(dpi);
                testing::ExpectDpiChangeTakesItsAnswer(window, dpi, start, before);
                EXPECT_EQ(view.Dpi(), dpi);
                RECT client;
                GetClientRect(window, &client);
                for (const ControlLayout& row : view.Model().ControlTable()) {
                    HWND control = view.ControlWindow(row.name);
                    if (!control) continue;
                    const RECT place = PlaceOf(control);
                    EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right &&
                                place.bottom <= client.bottom)
                        << row.name << " is cut off: " << place.right << " x " << place.bottom << " in "
                        << client.right << " x " << client.bottom;
                    if (row.parent.empty()) {
                        EXPECT_EQ(place.left, PixelsFromTwips(row.x, dpi)) << row.name;
                        EXPECT_EQ(place.top, PixelsFromTwips(row.y, dpi)) << row.name;
                    }
                    if (auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))) {
                        LOGFONTW shown{};
                        GetObjectW(font, sizeof shown, &shown);
                        EXPECT_EQ(shown.lfHeight, -FontPixelHeight(row.font.points, dpi)) << row.name;
                    }
                }
            }
        },
    });
    app_.ShowModal(id);
    EXPECT_TRUE(user.Finished());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogDpiChangeTest,
                         ::testing::Values(DpiCase{"Settings", DialogIdOf<Form2>},
                                           DpiCase{"Colour", DialogIdOf<FormColorBox>},
                                           DpiCase{"Picture", DialogIdOf<FormPicView>},
                                           DpiCase{"ClockFormat", DialogIdOf<FormClockConfig>},
                                           DpiCase{"ClockFont", DialogIdOf<FontDialog>}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona
