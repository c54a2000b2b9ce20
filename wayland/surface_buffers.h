// The window's pixels in buffers of the program's own: a subsurface over the
// whole window, fed from a few shared-memory buffers that are handed to the
// compositor and reused once it hands them back. A present copies into a
// free buffer only what changed since that buffer was last shown, so its
// cost follows the damage whatever the compositor does with the buffers
// (GTK's own painting makes a new buffer of the window's size, and copies
// the last frame into it, whenever the compositor still holds the last
// one). The subsurface takes no input: the window under it gets it all.
//
// The subsurface's frame callbacks pace the passes: the compositor calls
// back at each of its refreshes that shows the subsurface, and at no other
// time, so nothing is drawn while no output shows it (an output that is off,
// a surface that is hidden). At each, what the pass before drew is shown
// first and the pass drawn after it: the compositor gives the buffer it
// held back while the pass is drawn, so one wake takes both.
#pragma once

#include <gdk/gdkwayland.h>
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/image.h"
#include "core/rect.h"
#include "saver/damage.h"

namespace pokona {

class SurfaceBuffers {
public:
    // Over the window's surface; Ready() says whether it could be made.
    // refresh is called at each refresh of the compositor's that shows the
    // subsurface, once it has been shown (Show).
    SurfaceBuffers(GdkWindow* window, std::function<void()> refresh);
    ~SurfaceBuffers();
    SurfaceBuffers(const SurfaceBuffers&) = delete;
    SurfaceBuffers& operator=(const SurfaceBuffers&) = delete;

    bool Ready() const { return surface_ != nullptr; }
    // Buffers of width x height pixels at the window's scale, shown with
    // their top-left corner at (left, top) pixels of the window; the next
    // present shows the whole image. False when they cannot be made.
    bool Resize(int width, int height, int scale, int left, int top);
    // These rectangles of the image (of the size given to Resize) changed:
    // the next Show shows them.
    void Present(const ImageView& image, const std::vector<Rect>& rects);
    // Shows what changed since the last Show (nothing when nothing did),
    // and asks for the refresh after.
    void Show(const ImageView& image);

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        std::uint32_t* pixels = nullptr;
        std::size_t bytes = 0;
        bool busy = false;  // the compositor holds it
        // What changed since it was last written, on the scene's own grid
        // of cells, so that what several passes changed is copied once.
        DamageGrid missed;
    };
    static void Released(void* data, wl_buffer* buffer);
    static void Refreshed(void* data, wl_callback* callback, std::uint32_t milliseconds);
    // Asks for a callback at the compositor's next refresh that shows the
    // subsurface; the next commit sends the request.
    void AskRefresh();
    Buffer* FreeBuffer();
    bool MakeBuffer(Buffer& buffer);
    void Drop(Buffer& buffer);
    void DropAll();
    void MakeSurface();
    void DropSurface();

    std::function<void()> refresh_;
    wl_shm* shm_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    // The program's own, at version 4 where the compositor has it, so that
    // damage is given in the buffer's pixels.
    wl_compositor* compositor_ = nullptr;
    wl_surface* parent_ = nullptr;
    wl_surface* surface_ = nullptr;
    wl_subsurface* subsurface_ = nullptr;
    wl_callback* refreshAsked_ = nullptr;  // the frame callback waited for
    int width_ = 0, height_ = 0, scale_ = 1;
    std::vector<std::unique_ptr<Buffer>> buffers_;  // at most kMaxBuffers, at stable addresses
    std::vector<Rect> pendingDamage_;  // changed since the last commit
};

}  // namespace pokona
