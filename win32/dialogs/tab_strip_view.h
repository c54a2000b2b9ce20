// The tab container of a dialog: its strip of tabs and the body on which the
// controls of the tab in front stand.
#pragma once

#include "win32/dialogs/dialog_control.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

// It lies at the bottom of the z-order. Its body, painted off screen, holds
// the labels of the tab in front; a pattern brush of the body is the ground
// of the controls that stand on it.
class TabStripView final : public DialogControl {
public:
    TabStripView(DialogView& view, const ControlLayout& layout, int id, TabControl& tabs)
        : DialogControl(view, layout, id), tabs_(tabs) {}
    void Create(RECT place) override;
    void Refresh() override;
    void Notify(const NMHDR& header) override;

    int Current() const { return tabs_.Current(); }
    // Brings the tab step places on to the front (wrapping), in the model.
    void Turn(int step);
    // The body's ground for a control that stands on it, aligned to the
    // control; nullptr before the body has been drawn.
    HBRUSH GroundFor(const DialogControl& control, HDC dc) const;
    // Draws the body anew for the pattern brush (after a change of size,
    // theme or colours).
    void MakeGround();

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

    TabControl& tabs_;
    int shownTab_ = -1;
    // The pattern first, so that the brush made from it goes before it.
    ScopedGdiObject<HBITMAP> pattern_;
    ScopedGdiObject<HBRUSH> ground_;
};

}  // namespace pokona
