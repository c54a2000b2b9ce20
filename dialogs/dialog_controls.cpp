#include "dialogs/dialog_controls.h"

#include <algorithm>

namespace pokona {

namespace {
void Run(const std::function<void()>& handler) {
    if (handler) handler();
}
}  // namespace

void Button::Click() {
    if (enabled_) Run(onClick);
}

void CheckBox::SetValue(int value) {
    if (value < 0 || value > 2 || value == value_) return;
    value_ = value;
    Run(onClick);
}

void CheckBox::Click() {
    value_ = value_ == 1 ? 0 : 1;
    Run(onClick);
}

void OptionGroup::Select(int index) {
    if (index < 0 || index >= count_ || selected_ == index) return;
    selected_ = index;
    if (onClick) onClick(index);
}

int ScrollBar::Clamp(int value) const { return std::clamp(value, min_, max_); }

void ScrollBar::SetValue(int value) {
    valueBeforeDrag_.reset();
    value = Clamp(value);
    if (value == value_) return;
    value_ = value;
    Run(onChange);
}

void ScrollBar::ThumbTrack(int position) {
    if (!valueBeforeDrag_) valueBeforeDrag_ = value_;
    value_ = Clamp(position);
    Run(onScroll);
}

void ScrollBar::ThumbPosition(int position) {
    int before = valueBeforeDrag_.value_or(value_);
    valueBeforeDrag_.reset();
    value_ = Clamp(position);
    if (value_ != before) Run(onChange);
}

void ScrollBar::KeyPress() { Run(onKeyPress); }

void ListControl::Clear() {
    rows_.clear();
    selected_.reset();
}

std::string ListControl::SelectedText() const {
    return selected_ ? rows_[static_cast<std::size_t>(*selected_)] : std::string();
}

void ListControl::Select(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || selected_ == row) return;
    selected_ = row;
    Run(onClick);
}

void ListControl::DoubleClick() {
    if (selected_) Run(onDoubleClick);
}

void FillColourList(ListControl& list) {
    std::vector<std::string> names;
    FillColourList(names);
    for (auto& name : names) list.AddRow(std::move(name));
}

void FileList::Pick(int row) {
    if (row >= 0 && Selected() == row) {
        Run(onClick);
        return;
    }
    Select(row);
}

void DirectoryList::SetPath(std::string path) {
    if (path == path_) return;
    path_ = std::move(path);
    Run(onChange);
}

void DirectoryList::OpenRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    SetPath(rows_[static_cast<std::size_t>(row)].path);
}

void PictureHolder::SetPicture(std::string path, int widthTwips, int heightTwips) {
    picture_ = std::move(path);
    width_ = widthTwips;
    height_ = heightTwips;
}

void TabControl::SetCurrent(int tab) {
    if (tab >= 0 && tab < static_cast<int>(tabs_.size())) current_ = tab;
}

void Timer::Tick() {
    if (enabled_) Run(onTick);
}

}  // namespace pokona
