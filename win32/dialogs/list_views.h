// The list controls of a dialog: a list of text rows, the drive list (a
// drop-down list), the file list and the owner-drawn folder list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/dialogs/dialog_control.h"

namespace pokona {

// A list box of text rows, one selected.
class ListBoxView : public DialogControl {
public:
    ListBoxView(DialogView& view, const ControlLayout& layout, int id, ListControl& list)
        : DialogControl(view, layout, id), list_(list) {}
    void Create(RECT place) override;
    void Refresh() override;
    void Command(int code) override;

protected:
    // The messages of the window class: a list box's, or a combo box's.
    struct Messages {
        UINT reset, add, getSelection, setSelection;
    };
    ListBoxView(DialogView& view, const ControlLayout& layout, int id, ListControl& list, Messages messages)
        : DialogControl(view, layout, id), list_(list), messages_(messages) {}
    int Selection() const { return static_cast<int>(SendMessageW(window_, messages_.getSelection, 0, 0)); }

    ListControl& list_;

private:
    Messages messages_{LB_RESETCONTENT, LB_ADDSTRING, LB_GETCURSEL, LB_SETCURSEL};
    std::optional<std::vector<std::string>> shown_;  // the rows the window holds
};

// The drive list: a drop-down list whose open part shows eight rows.
class DriveListView final : public ListBoxView {
public:
    DriveListView(DialogView& view, const ControlLayout& layout, int id, DriveList& list)
        : ListBoxView(view, layout, id, list, {CB_RESETCONTENT, CB_ADDSTRING, CB_GETCURSEL, CB_SETCURSEL}) {}
    void Create(RECT place) override;
    void Command(int code) override;
    // The closed list's box: as high as the list shows itself, which its
    // font decides (at another DPI, in proportion).
    std::optional<RECT> Box(RECT place, int dpi) const override;

private:
    int WindowHeight() const override;
};

// The file list: a click takes the file (also the one selected already), and
// Enter on a row acts as a double click on it.
class FileListView final : public ListBoxView {
public:
    FileListView(DialogView& view, const ControlLayout& layout, int id, FileList& files)
        : ListBoxView(view, layout, id, files), files_(files) {}
    void Command(int code) override;

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    FileList& files_;
};

// The folder list: the open folders from the root down, indented, each with a
// small folder picture; a double click or Enter on a row opens it.
class FolderListView final : public DialogControl {
public:
    FolderListView(DialogView& view, const ControlLayout& layout, int id, DirectoryList& folders)
        : DialogControl(view, layout, id), folders_(folders) {}
    void Create(RECT place) override;
    void LayOut(RECT place) override;
    void Refresh() override;
    void Command(int code) override;
    void Measure(MEASUREITEMSTRUCT& item) override;
    void Draw(const DRAWITEMSTRUCT& item) override;

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

    DirectoryList& folders_;
    std::optional<std::vector<FolderRow>> shown_;  // the rows the window holds
};

}  // namespace pokona
