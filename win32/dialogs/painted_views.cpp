#include "win32/dialogs/painted_views.h"

#include "win32/dialogs/dialog_adapters.h"
#include "win32/dialogs/dialog_view.h"
#include "win32/system/dib_section.h"
#include "win32/system/gdi_text.h"

namespace pokona {

namespace {

bool SameLook(const StyledLabel& a, const StyledLabel& b) {
    return a.caption == b.caption && a.fontName == b.fontName && a.points == b.points && a.bold == b.bold &&
           a.italic == b.italic && a.colour == b.colour && a.left == b.left && a.top == b.top &&
           a.width == b.width && a.height == b.height && a.visible == b.visible;
}

}  // namespace

// ------------------------------------------------------------------ label

void LabelView::Refresh() {
    std::wstring text = DisplayText(label_ ? label_->Caption() : std::string(layout_.caption));
    if (shown_ == text) return;
    shown_ = std::move(text);
    view_.InvalidatePainted(*this, place_);
}

void LabelView::Paint(HDC dc) {
    RECT box = place_;
    if (!IsOn(layout_, kTransparent)) FillRect(dc, &box, view_.Ground());
    if (IsOn(layout_, kBorder)) {
        DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        InflateRect(&box, -view_.Pixels(15), -view_.Pixels(15));
    }
    const ScopedSelection selected(dc, view_.FontFor(layout_.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const std::wstring text = DisplayText(label_ ? label_->Caption() : std::string(layout_.caption));
    // Text that does not fit the width goes on to the next line, a long path
    // broken inside its words.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              (IsOn(layout_, kRightAligned) ? DT_RIGHT : DT_LEFT) | DT_TOP | DT_NOPREFIX | DT_WORDBREAK |
                  DT_EDITCONTROL);
}

std::optional<RECT> LabelView::Box(RECT place, int /*dpi*/) const {
    if (!IsOn(layout_, kBorder)) return std::nullopt;
    return place;
}

// ----------------------------------------------------------- styled label

void StyledLabelView::LayOut(RECT place) {
    place_ = place;
    // The font and the place are made afresh at the next refresh.
    font_.Reset();
    shown_.reset();
}

void StyledLabelView::Refresh() {
    const StyledLabel& look = label_;
    if (shown_ && SameLook(*shown_, look)) return;
    const bool fontChanged = !shown_ || !font_ || shown_->fontName != look.fontName || shown_->points != look.points ||
                             shown_->bold != look.bold || shown_->italic != look.italic;
    if (fontChanged) {
        font_.Reset(CreatePointFont(look.fontName, look.points, look.bold, look.italic, view_.Dpi()));
    }
    const RECT before = place_;
    // A label that code has placed (an auto-sized one) stands where the model
    // says; any other where the table has it.
    if (look.width > 0 || look.height > 0) {
        place_ = RECT{view_.Pixels(look.left), view_.Pixels(look.top), view_.Pixels(look.left + look.width),
                      view_.Pixels(look.top + look.height)};
    }
    shown_ = look;
    view_.InvalidatePainted(*this, before);
    view_.InvalidatePainted(*this, place_);
}

void StyledLabelView::Paint(HDC dc) {
    if (!shown_ || !shown_->visible || !font_) return;
    const StyledLabel& look = *shown_;
    RECT box = place_;
    const bool autoSize = IsOn(layout_, kAutoSize);
    if (!IsOn(layout_, kTransparent)) FillRect(dc, &box, view_.Ground());
    const ScopedSelection selected(dc, font_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(look.colour.r, look.colour.g, look.colour.b));
    const std::wstring text = DisplayText(look.caption);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_NOPREFIX | (autoSize ? 0 : DT_WORDBREAK));
}

// ------------------------------------------------------ stretched picture

StretchedPictureView::~StretchedPictureView() {
    // Nothing is posted to a dialog whose view goes; the worker gives up a
    // decode under way and its thread is joined.
    worker_.TellWindow(nullptr, 0);
}

void StretchedPictureView::Create(RECT place) {
    DialogControl::Create(place);
    worker_.TellWindow(view_.Window(), kPictureDecoded);
}

void StretchedPictureView::Ask(const std::string& path) {
    asked_ = path;
    if (path.empty())
        worker_.Forget();
    else
        worker_.Decode(path, Shown());
}

void StretchedPictureView::Refresh() {
    if (requests_ != picture_.Requests()) {
        requests_ = picture_.Requests();
        askedByModel_ = !picture_.Requested().empty();
        Ask(picture_.Requested());
    }
    if (path_ == picture_.Picture() && loads_ == picture_.Loads()) return;
    path_ = picture_.Picture();
    loads_ = picture_.Loads();
    decoded_.reset();
    if (ready_ && readyPath_ == *path_) {
        // The outcome told to the model: decoded once, shown now.
        decoded_ = std::move(ready_);
        ready_.reset();
    } else if (!path_->empty()) {
        decoded_ = LoadPreviewPicture(*path_, Shown());
    }
    view_.InvalidatePainted(*this, place_);
}

void StretchedPictureView::PictureDecoded(WPARAM number) {
    auto outcome = worker_.Take(number);
    if (!outcome) return;  // superseded, or taken already
    std::optional<DecodedPicture> picture = std::move(*outcome);
    if (!askedByModel_) {
        // The picture shown, decoded again for its larger place.
        if (picture && path_ == asked_) {
            decoded_ = std::move(picture);
            view_.InvalidatePainted(*this, place_);
        }
        return;
    }
    askedByModel_ = false;
    std::optional<PixelSize> size;
    if (picture) size = picture->size;
    readyPath_ = asked_;
    ready_ = std::move(picture);
    const std::string path = asked_;
    picture_.Decoded(path, size);
}

void StretchedPictureView::LayOut(RECT place) {
    DialogControl::LayOut(place);
    // An outcome not yet shown was decoded for the old place.
    ready_.reset();
    if (askedByModel_) {
        // The model's request under way, decoded for the new place instead.
        Ask(asked_);
    } else if (decoded_ &&
               (decoded_->pixels.Width() < decoded_->size.width || decoded_->pixels.Height() < decoded_->size.height) &&
               (decoded_->pixels.Width() < place.right - place.left ||
                decoded_->pixels.Height() < place.bottom - place.top)) {
        // A picture decoded at fewer pixels than it has, and now shown larger
        // than that (at a higher DPI), is decoded again for its new place
        // meanwhile, shown as it was until then.
        Ask(*path_);
    }
}

void StretchedPictureView::Paint(HDC dc) {
    if (!decoded_ || decoded_->pixels.Empty()) return;
    const Image& image = decoded_->pixels;
    BITMAPINFO info = TopDownDibInfo(image.Width(), image.Height());
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, place_.left, place_.top, place_.right - place_.left, place_.bottom - place_.top, 0, 0,
                  image.Width(), image.Height(), image.Data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace pokona
