// The window image the core draws every frame into, and presenting its
// changed rectangles in the window: through MIT-SHM where the server offers
// it (the server reads the pixels straight out of memory shared with it),
// otherwise with XPutImage; converted pixel by pixel only for a visual
// whose pixels are not kept as the core's 0x00RRGGBB.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <vector>

#include "core/image.h"
#include "core/rect.h"
#include "x11/x_pixels.h"

namespace pokona {

class PresentedImage {
public:
    PresentedImage(Display* display, Window window, Visual* visual, int depth);
    ~PresentedImage();
    PresentedImage(const PresentedImage&) = delete;
    PresentedImage& operator=(const PresentedImage&) = delete;

    // An image of this size (its pixels undefined); false when there is too
    // little memory for it.
    bool Resize(int width, int height);
    ImageView View() const { return view_; }
    // Where the image's top-left pixel goes in the window (0, 0 unless the
    // image is smaller than the window and placed in it).
    void PlaceAt(int left, int top) {
        left_ = left;
        top_ = top;
    }
    // Paints the window black outside the rectangle, in a window of
    // width x height.
    void ClearAround(const Rect& kept, int width, int height);
    // Shows these rectangles of the image in the window: the requests are
    // sent, and the program goes on while the server reads the pixels.
    void Present(const std::vector<Rect>& rects);
    // Returns once the server has read what was last presented, so the
    // next frame may draw over it: at once with no shared image, or when
    // the server's completion of the last shared put has come (it has as a
    // rule, long before the next frame).
    void AwaitPresented();
    // True when the event is the completion of the last shared put, which
    // the image then takes as read.
    bool TakeEvent(const XEvent& event);

private:
    bool CreateShared(int width, int height);
    void Release();

    Display* display_;
    Window window_;
    Visual* visual_;
    int depth_;
    int left_ = 0, top_ = 0;
    PixelFormat format_;
    bool sameAsCore_;
    GC gc_;
    bool shmOffered_;
    int completionEvent_;
    bool awaitingCompletion_ = false;
    XImage* shared_ = nullptr;
    XShmSegmentInfo segment_{};
    Image own_;  // the pixels when they are not shared
    ImageView view_;
};

}  // namespace pokona
