// The controls of the dialog windows, as the models hold them.
//
// Two halves:
// - layout: what a window and each of its controls look like when they are
//   created (caption, place and size in twips, font, parent), kept by each
//   model as a table whose rows bind the state they show, so that the state's
//   type tells the control's kind; the Win32 view creates its windows from it
//   (twips x DPI / 1440 = pixels);
// - state: what a control holds while the dialog is loaded (a selection, a
//   value, an enabled state, a caption) and the handler that runs when that
//   changes.
//
// Setting a value from code runs the same handler as the user's action, and
// only when the value really changes; unselecting an option group runs
// nothing. The view forwards each user action to the matching member
// function and redraws from the state afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/picture_header.h"
#include "settings/palette.h"

namespace pokona {

// ---------------------------------------------------------------- layout

class Label;
class Button;
class CheckBox;
class OptionGroup;
class ScrollBar;
class ListControl;
class DriveList;
class FileList;
class DirectoryList;
class ImageBox;
class PictureHolder;
class TabControl;
class StyledLabel;
class Timer;

// The two controls that hold no state: a label whose caption never changes,
// and the frame that holds option buttons.
struct PlainLabel {};
struct GroupFrame {};
inline constexpr PlainLabel kLabel{};
inline constexpr GroupFrame kFrame{};

// One button of an option group.
struct OptionButton {
    OptionGroup* group = nullptr;
    int index = 0;
};

// What a control of the table is, told by the state it shows: a ScrollBar
// is a horizontal scroll bar, an OptionButton one button of its group, a
// ListControl a list box, a DriveList the drive list, a StyledLabel a label
// whose look changes at run time, an ImageBox the picture view that
// stretches its picture, a PictureHolder the holder that sizes itself to its
// picture, a Timer a timer without a window.
using ControlState = std::variant<PlainLabel, GroupFrame, Label*, Button*, CheckBox*, OptionButton, ScrollBar*,
                                  ListControl*, DriveList*, FileList*, DirectoryList*, ImageBox*, PictureHolder*,
                                  TabControl*, StyledLabel*, Timer*>;

struct FontSpec {
    std::string_view name;
    double points = 9;
    bool bold = false;
    bool italic = false;
};

inline constexpr FontSpec kMsGothic9{"ＭＳ ゴシック", 9};
inline constexpr FontSpec kMsPGothic9{"ＭＳ Ｐゴシック", 9};

// Style flags of a control, or-ed together.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kRightAligned = 1u << 0,
    kTransparent = 1u << 1,   // label drawn without a background
    kBorder = 1u << 2,        // single-line (label) or sunken (holder) border
    kWordWrap = 1u << 3,
    kInvisible = 1u << 4,     // never shown (the measuring holder)
    kAutoSize = 1u << 5,      // sizes itself to its text or picture
    kDefaultButton = 1u << 6, // Enter presses it
};

// One control as it is created, bound to the model's state that it shows.
// Places are in twips from the parent's top-left corner: the window's client
// area when parent is empty, the tab container (tab strip included) for a
// control on a tab, the group frame for an option button. The table lists
// controls from the top of the z-order down: a control overlapping a later
// one lies above it.
struct ControlLayout {
    // A control that shows a member of the model, which it binds.
    template <class State>
        requires requires(State* bound) { ControlState(std::in_place_type<State*>, bound); }
    ControlLayout(std::string_view name, State& state, std::string_view caption, int x, int y, int width, int height,
                  std::string_view parent = {}, int tab = -1, FontSpec font = kMsGothic9, unsigned style = kStyleNone)
        : ControlLayout(name, ControlState(std::in_place_type<State*>, &state), caption, x, y, width, height, parent,
                        tab, font, style) {}
    // A plain label, a frame, or one button of an option group.
    ControlLayout(std::string_view name, ControlState state, std::string_view caption, int x, int y, int width,
                  int height, std::string_view parent = {}, int tab = -1, FontSpec font = kMsGothic9,
                  unsigned style = kStyleNone)
        : name(name), state(state), caption(caption), x(x), y(y), width(width), height(height), parent(parent),
          tab(tab), font(font), style(style) {}

    // Whether the control is of the kind that state type T tells.
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(state);
    }

    std::string_view name;     // "HScroll1", "Option1(0)"
    ControlState state;
    std::string_view caption;  // the caption at design
    int x, y, width, height;
    std::string_view parent;   // "" for the window, else a frame or "SSTab1"
    int tab;                   // the tab it stands on, -1 when not on a tab
    FontSpec font;
    unsigned style;
};

enum class WindowBorder {
    FixedDialog,  // fixed dialog frame, caption, close box
    FixedSingle,  // fixed single-line frame, caption, close box
    None,         // no border, no caption (full screen)
};

struct WindowLayout {
    std::string_view caption;
    int width = 0, height = 0;  // outer size in twips
    FontSpec font = kMsGothic9;
    WindowBorder border = WindowBorder::FixedDialog;
    bool showInTaskbar = false;
    bool maximised = false;
    // Placed at the screen's centre by the window system when first shown,
    // rather than by the load steps.
    bool centreWhenShown = false;
    // The window's ground colour; empty for the platform's own dialog colour.
    // Only the credits screen has one of its own.
    std::optional<Rgb> background = std::nullopt;
};

// The window facts that a model keeps: caption, outer size and, once a load
// step has centred it, its position, all in twips.
struct WindowState {
    std::string caption;
    int width = 0;
    int height = 0;
    std::optional<int> left;
    std::optional<int> top;
};

// ----------------------------------------------------------------- state

class Label {
public:
    explicit Label(std::string caption = {}) : caption_(std::move(caption)) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

private:
    std::string caption_;
};

class Button {
public:
    explicit Button(bool enabled = true) : enabled_(enabled) {}
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // The user pressed it (mouse, space, or Enter for the default button).
    // A disabled button ignores it.
    void Click();

    std::function<void()> onClick;

private:
    bool enabled_;
};

// 0 unchecked, 1 checked, 2 grey.
class CheckBox {
public:
    explicit CheckBox(int value = 0) : value_(value) {}
    int Value() const { return value_; }
    // From code: runs onClick when the value changes. Values other than 0,
    // 1 and 2 are not taken.
    void SetValue(int value);
    // The user's click: a checked box becomes unchecked, an unchecked or grey
    // one checked; runs onClick.
    void Click();

    std::function<void()> onClick;

private:
    int value_;
};

// Option buttons that exclude one another (a control array, or the buttons
// of one frame), by index.
class OptionGroup {
public:
    explicit OptionGroup(int count, std::optional<int> selected = std::nullopt)
        : count_(count), selected_(selected) {}
    int Count() const { return count_; }
    std::optional<int> Selected() const { return selected_; }
    bool IsSelected(int index) const { return selected_ == index; }
    // From code or by the user's click: runs onClick(index) when that button
    // was not selected. An index without a button is not taken.
    void Select(int index);
    // All buttons unselected; runs nothing.
    void ClearSelection() { selected_.reset(); }
    // The button of that index, for the control table.
    OptionButton operator[](int index) { return OptionButton{this, index}; }

    std::function<void(int index)> onClick;

private:
    int count_;
    std::optional<int> selected_;
};

// A horizontal scroll bar. A value from code is clamped into min..max.
class ScrollBar {
public:
    ScrollBar(int min, int max, int smallChange, int largeChange, int value)
        : min_(min), max_(max), smallChange_(smallChange), largeChange_(largeChange), value_(value) {}
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }

    // From code, or the user's Home/End: runs onChange when the value changes.
    void SetValue(int value);
    // The user's arrow clicks and clicks on the track.
    void LineLeft() { SetValue(value_ - smallChange_); }
    void LineRight() { SetValue(value_ + smallChange_); }
    void PageLeft() { SetValue(value_ - largeChange_); }
    void PageRight() { SetValue(value_ + largeChange_); }
    // The user drags the thumb: the value follows it and onScroll runs.
    void ThumbTrack(int position);
    // The user lets the thumb go: runs onChange when the value differs from
    // the one before the drag.
    void ThumbPosition(int position);
    // A key press while it has the focus: runs onKeyPress.
    void KeyPress();

    std::function<void()> onChange;
    std::function<void()> onScroll;
    std::function<void()> onKeyPress;

private:
    int Clamp(int value) const;

    int min_, max_, smallChange_, largeChange_, value_;
    std::optional<int> valueBeforeDrag_;
};

// A single-selection list of text rows.
class ListControl {
public:
    const std::vector<std::string>& Rows() const { return rows_; }
    void AddRow(std::string text) { rows_.push_back(std::move(text)); }
    // Removes every row and the selection; runs nothing.
    void Clear();
    std::optional<int> Selected() const { return selected_; }
    // The selected row's text, empty when none is selected.
    std::string SelectedText() const;
    // From code or by the user (mouse or arrow keys): runs onClick when the
    // selection changes. A row that does not exist is not taken.
    void Select(int row);
    // The user double-clicked the selected row: runs onDoubleClick.
    void DoubleClick();

    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

private:
    std::vector<std::string> rows_;
    std::optional<int> selected_;
};

// Adds the sixteen palette colours' texts as rows, so row n is colour n: the
// colour list of the colour dialog and of the clock font dialog.
void FillColourList(ListControl& list);

// The drive list: a list of the drives, shown as a drop-down list.
class DriveList : public ListControl {};

// The file list: rows of file names in one folder.
class FileList : public ListControl {
public:
    const std::string& Folder() const { return folder_; }
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    // The user picked a row: runs onClick as Select does, and also when the
    // row was selected already (the file is taken afresh).
    void Pick(int row);

private:
    std::string folder_;
};

// One row of the directory list: the open folders from the root down to the
// current one, then the current folder's subfolders.
struct FolderRow {
    std::string name;  // "C:\" for the root, else the folder's own name
    std::string path;  // full path, what opening the row sets
    int depth = 0;     // indent level, the root 0
    bool open = false; // an ancestor or the current folder
};

class DirectoryList {
public:
    const std::string& Path() const { return path_; }
    // From code or by the user opening a row: runs onChange when the folder
    // changes.
    void SetPath(std::string path);
    const std::vector<FolderRow>& Rows() const { return rows_; }
    void SetRows(std::vector<FolderRow> rows) { rows_ = std::move(rows); }
    // The user opened (double-clicked) a row.
    void OpenRow(int row);

    std::function<void()> onChange;

private:
    std::string path_;
    std::vector<FolderRow> rows_;
};

// The image view control: the picture file it shows, empty when blank.
// Every SetPicture loads the file again, also the same one.
//
// A picture can also be asked for before it is shown: Request hands the
// path to the view, which decodes it at its size meanwhile (the window
// answers all the while) and tells the outcome through Decoded: the
// picture's own size, or nothing when its pixels cannot be decoded. A newer
// request supersedes an older one, whose outcome is never told; an empty
// path asks for nothing. A picture set after its outcome is shown from that
// decode.
class ImageBox {
public:
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string path) {
        picture_ = std::move(path);
        ++loads_;
    }
    // How many times a picture was loaded: a view reads the file again when
    // this changes.
    int Loads() const { return loads_; }

    const std::string& Requested() const { return requested_; }
    void Request(std::string path) {
        requested_ = std::move(path);
        ++requests_;
    }
    // How many requests were made: a view starts a decode when this changes.
    int Requests() const { return requests_; }
    // The view's answer to the request for path.
    void Decoded(const std::string& path, std::optional<PixelSize> size) {
        if (onDecoded) onDecoded(path, size);
    }
    std::function<void(const std::string& path, std::optional<PixelSize> size)> onDecoded;

private:
    std::string picture_;
    int loads_ = 0;
    std::string requested_;
    int requests_ = 0;
};

// A picture holder that sizes itself to its picture (border included).
class PictureHolder {
public:
    PictureHolder(int widthTwips, int heightTwips) : width_(widthTwips), height_(heightTwips) {}
    const std::string& Picture() const { return picture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetPicture(std::string path, int widthTwips, int heightTwips);
    // The picture goes, the size stays.
    void ClearPicture() { picture_.clear(); }

private:
    std::string picture_;
    int width_, height_;
};

// The tabbed container: its tab captions and the tab in front.
class TabControl {
public:
    explicit TabControl(std::vector<std::string> tabs) : tabs_(std::move(tabs)) {}
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int Current() const { return current_; }
    void SetCurrent(int tab);

private:
    std::vector<std::string> tabs_;
    int current_ = 0;
};

// A label whose look changes at run time: text, font, style, colour.
class StyledLabel {
public:
    StyledLabel(std::string caption, std::string fontName, double points, bool bold, bool italic, Rgb colour)
        : caption(std::move(caption)), fontName(std::move(fontName)), points(points), bold(bold), italic(italic),
          colour(colour) {}
    std::string caption;
    std::string fontName;
    double points;
    bool bold;
    bool italic;
    Rgb colour;
    // Place and size in twips once code has moved it (an auto-sized label).
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};

class Timer {
public:
    explicit Timer(int intervalMs, bool enabled = true) : interval_(intervalMs), enabled_(enabled) {}
    int Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // The interval has passed: runs onTick while enabled.
    void Tick();

    std::function<void()> onTick;

private:
    int interval_;
    bool enabled_;
};

}  // namespace pokona
