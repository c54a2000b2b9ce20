// The controls of a dialog that have no window of their own and are painted
// by the surface they stand on (the dialog, or the tab container's body):
// labels, so that overlapping labels both show their text as labels without
// a background should, labels whose look changes at run time, and the
// picture view that stretches its picture to its box.
#pragma once

#include <optional>
#include <string>

#include "core/image.h"
#include "core/picture_header.h"
#include "win32/dialogs/dialog_control.h"
#include "win32/system/picture_worker.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

// A label in the table's font; its caption is the model's, or the table's
// for a label that never changes.
class LabelView final : public DialogControl {
public:
    LabelView(DialogView& view, const ControlLayout& layout, int id, Label* label)
        : DialogControl(view, layout, id), label_(label) {}
    void Refresh() override;
    void Paint(HDC dc) override;
    // A bordered label's box must fit in the window.
    std::optional<RECT> Box(RECT place, int dpi) const override;

private:
    Label* label_;  // nullptr for a label that never changes
    std::optional<std::wstring> shown_;
};

// A label whose text, font, style, colour and, once code has moved it, place
// change at run time.
class StyledLabelView final : public DialogControl {
public:
    StyledLabelView(DialogView& view, const ControlLayout& layout, int id, StyledLabel& label)
        : DialogControl(view, layout, id), label_(label) {}
    void LayOut(RECT place) override;
    void Refresh() override;
    void Paint(HDC dc) override;

private:
    StyledLabel& label_;
    std::optional<StyledLabel> shown_;
    ScopedGdiObject<HFONT> font_;
};

// The picture stretched to the view's box, proportions not kept. A picture
// the model asks for is decoded at the view's size on a worker thread, so
// that the dialog answers meanwhile; the view keeps showing what it showed
// until the model sets the picture once told the outcome. A picture set
// without being asked for is read again each time it is loaded.
class StretchedPictureView final : public DialogControl {
public:
    StretchedPictureView(DialogView& view, const ControlLayout& layout, int id, ImageBox& picture)
        : DialogControl(view, layout, id), picture_(picture) {}
    ~StretchedPictureView() override;
    void Create(RECT place) override;
    void LayOut(RECT place) override;
    void Refresh() override;
    void Paint(HDC dc) override;
    void PictureDecoded(WPARAM number) override;

private:
    PixelSize Shown() const { return PixelSize{place_.right - place_.left, place_.bottom - place_.top}; }
    void Ask(const std::string& path);

    ImageBox& picture_;
    std::optional<std::string> path_;
    int loads_ = 0;
    std::optional<DecodedPicture> decoded_;

    PictureWorker worker_;
    int requests_ = 0;
    std::string asked_;        // the path under way on the worker
    bool askedByModel_ = false;  // told to the model once decoded (or not a new size of what is shown)
    std::string readyPath_;    // the last outcome told to the model, kept until shown
    std::optional<DecodedPicture> ready_;
};

}  // namespace pokona
