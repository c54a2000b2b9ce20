// The window's pixels in buffers of the program's own: a subsurface over the
// whole window, fed from a few shared-memory buffers that are handed to the
// compositor and reused once it hands them back. A present copies into a
// free buffer only what changed since that buffer was last shown, so its
// cost follows the damage whatever the compositor does with the buffers
// (GTK's own painting makes a new buffer of the window's size, and copies
// the last frame into it, whenever the compositor still holds the last
// one). The subsurface takes no input: the window under it gets it all.
#pragma once

#include <gdk/gdkwayland.h>
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/image.h"
#include "core/rect.h"

namespace pokona {

class SurfaceBuffers {
public:
    // Over the window's surface; Ready() says whether it could be made.
    explicit SurfaceBuffers(GdkWindow* window);
    ~SurfaceBuffers();
    SurfaceBuffers(const SurfaceBuffers&) = delete;
    SurfaceBuffers& operator=(const SurfaceBuffers&) = delete;

    bool Ready() const { return surface_ != nullptr; }
    // Buffers of width x height pixels at the window's scale, shown with
    // their top-left corner at (left, top) pixels of the window; the next
    // present shows the whole image. False when they cannot be made.
    bool Resize(int width, int height, int scale, int left, int top);
    // Shows these rectangles of the image (of the size given to Resize).
    void Present(const ImageView& image, const std::vector<Rect>& rects);

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        std::uint32_t* pixels = nullptr;
        std::size_t bytes = 0;
        bool busy = false;  // the compositor holds it
        bool whole = true;  // everything is to be copied into it
        std::vector<Rect> missed;  // what changed since it was last written
    };
    static void Released(void* data, wl_buffer* buffer);
    Buffer* FreeBuffer();
    bool MakeBuffer(Buffer& buffer);
    void Drop(Buffer& buffer);
    void DropAll();
    void MakeSurface();
    void DropSurface();

    wl_shm* shm_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_surface* parent_ = nullptr;
    wl_surface* surface_ = nullptr;
    wl_subsurface* subsurface_ = nullptr;
    int width_ = 0, height_ = 0, scale_ = 1;
    std::vector<std::unique_ptr<Buffer>> buffers_;  // at most kMaxBuffers, at stable addresses
    std::vector<Rect> pendingDamage_;  // changed since the last commit
};

}  // namespace pokona
