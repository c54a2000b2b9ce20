#include "x11/presented_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <new>

#include "x11/x_errors.h"

namespace pokona {

PresentedImage::PresentedImage(Display* display, Window window, Visual* visual, int depth)
    : display_(display),
      window_(window),
      visual_(visual),
      depth_(depth),
      format_(PixelFormat::Of(visual, depth)),
      sameAsCore_(format_.SameAsCore(display)),
      gc_(XCreateGC(display, window, 0, nullptr)),
      shmOffered_(XShmQueryExtension(display) == True),
      completionEvent_(shmOffered_ ? XShmGetEventBase(display) + ShmCompletion : -1) {}

PresentedImage::~PresentedImage() {
    Release();
    XFreeGC(display_, gc_);
}

void PresentedImage::Release() {
    if (shared_) {
        // Once the server has answered, it has read every put and let the
        // segment go; a completion still on its way is passed over.
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        XEvent completion;
        while (XCheckTypedEvent(display_, completionEvent_, &completion)) {
        }
        awaitingCompletion_ = false;
        shmdt(segment_.shmaddr);
        shared_->data = nullptr;
        XDestroyImage(shared_);
        shared_ = nullptr;
    }
    own_ = Image();
    view_ = {};
}

bool PresentedImage::CreateShared(int width, int height) {
    XImage* image = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return false;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    segment_.shmaddr = image->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    bool attached = false;
    if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
        attached = WithoutXError(display_, [&] { XShmAttach(display_, &segment_); });
    }
    // Marked for removal now: it goes when both sides have let it go,
    // however the program ends.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        shmOffered_ = false;  // not tried again
        return false;
    }
    shared_ = image;
    view_ = {reinterpret_cast<std::uint32_t*>(image->data), width, height, image->bytes_per_line / 4};
    return true;
}

bool PresentedImage::Resize(int width, int height) {
    Release();
    if (width <= 0 || height <= 0) return false;
    if (sameAsCore_ && shmOffered_ && CreateShared(width, height)) return true;
    try {
        own_ = Image(width, height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    view_ = own_.View();
    return true;
}

void PresentedImage::ClearAround(const Rect& kept, int width, int height) {
    const Rect around[] = {{0, 0, width, kept.top},
                           {0, kept.bottom, width, height},
                           {0, kept.top, kept.left, kept.bottom},
                           {kept.right, kept.top, width, kept.bottom}};
    XSetForeground(display_, gc_, 0);  // black in every TrueColor visual
    for (const Rect& r : around)
        if (!r.Empty())
            XFillRectangle(display_, window_, gc_, r.left, r.top, static_cast<unsigned>(r.Width()),
                           static_cast<unsigned>(r.Height()));
    XFlush(display_);
}

void PresentedImage::Present(const std::vector<Rect>& rects) {
    const Rect whole{0, 0, view_.width, view_.height};
    // The server reads the puts in order: the completion of the last tells
    // that it has read them all.
    const Rect* last = nullptr;
    for (const Rect& given : rects)
        if (!Intersection(given, whole).Empty()) last = &given;
    for (const Rect& given : rects) {
        const Rect r = Intersection(given, whole);
        if (r.Empty()) continue;
        if (shared_) {
            XShmPutImage(display_, window_, gc_, shared_, r.left, r.top, left_ + r.left, top_ + r.top, static_cast<unsigned>(r.Width()),
                         static_cast<unsigned>(r.Height()), &given == last ? True : False);
            awaitingCompletion_ = true;
        } else if (sameAsCore_) {
            XImage* lent = LendImage(display_, visual_, depth_, view_, r);
            if (lent)
                XPutImage(display_, window_, gc_, lent, 0, 0, left_ + r.left, top_ + r.top,
                          static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
            DestroyLentImage(lent);
        } else {
            XImage* converted = ConvertedImage(display_, visual_, format_, view_, r);
            if (!converted) continue;
            XPutImage(display_, window_, gc_, converted, 0, 0, left_ + r.left, top_ + r.top, static_cast<unsigned>(r.Width()),
                      static_cast<unsigned>(r.Height()));
            XDestroyImage(converted);
        }
    }
    // XPutImage has copied its pixels into the requests already.
    XFlush(display_);
}

namespace {
Bool IsEventOfType(Display*, XEvent* event, XPointer type) {
    return event->type == *reinterpret_cast<int*>(type) ? True : False;
}
}  // namespace

void PresentedImage::AwaitPresented() {
    if (!awaitingCompletion_) return;
    XEvent event;
    XIfEvent(display_, &event, IsEventOfType, reinterpret_cast<XPointer>(&completionEvent_));
    awaitingCompletion_ = false;
}

bool PresentedImage::TakeEvent(const XEvent& event) {
    if (event.type != completionEvent_) return false;
    awaitingCompletion_ = false;
    return true;
}

}  // namespace pokona
