#include "wayland/surface_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "wayland/wayland_globals.h"

namespace pokona {

namespace {

// Three: one the compositor shows, one it may still hold from the frame
// before, and one to draw into.
constexpr std::size_t kMaxBuffers = 3;
// More changed rectangles than this waiting to be sent (while every buffer
// is held): the whole image is damaged instead.
constexpr std::size_t kMaxMissed = 256;

}  // namespace

SurfaceBuffers::SurfaceBuffers(GdkWindow* window, std::function<void()> refresh) : refresh_(std::move(refresh)) {
    GdkDisplay* gdkDisplay = gdk_window_get_display(window);
    if (!GDK_IS_WAYLAND_DISPLAY(gdkDisplay) || !GDK_IS_WAYLAND_WINDOW(window)) return;
    wl_display* display = gdk_wayland_display_get_wl_display(gdkDisplay);
    wl_surface* parent = gdk_wayland_window_get_wl_surface(window);
    if (!display || !parent) return;
    compositor_ = reinterpret_cast<wl_compositor*>(
        BindGlobal(display, wl_compositor_interface, WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION));
    shm_ = reinterpret_cast<wl_shm*>(BindGlobal(display, wl_shm_interface, 1));
    subcompositor_ = reinterpret_cast<wl_subcompositor*>(BindGlobal(display, wl_subcompositor_interface, 1));
    if (!compositor_ || !shm_ || !subcompositor_) return;
    parent_ = parent;
    MakeSurface();
}

void SurfaceBuffers::MakeSurface() {
    DropSurface();
    surface_ = wl_compositor_create_surface(compositor_);
    subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, surface_, parent_);
    // Its frames are shown as they come, not with the window's.
    wl_subsurface_set_desync(subsurface_);
    wl_region* none = wl_compositor_create_region(compositor_);
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
}

void SurfaceBuffers::DropSurface() {
    if (refreshAsked_) wl_callback_destroy(refreshAsked_);
    refreshAsked_ = nullptr;
    if (subsurface_) wl_subsurface_destroy(subsurface_);
    if (surface_) wl_surface_destroy(surface_);
    subsurface_ = nullptr;
    surface_ = nullptr;
}

SurfaceBuffers::~SurfaceBuffers() {
    DropAll();
    DropSurface();
    if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
}

void SurfaceBuffers::Drop(Buffer& buffer) {
    if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
    if (buffer.pixels) munmap(buffer.pixels, buffer.bytes);
    buffer = Buffer{};
}

void SurfaceBuffers::DropAll() {
    for (const auto& buffer : buffers_) Drop(*buffer);
    buffers_.clear();
}

bool SurfaceBuffers::Resize(int width, int height, int scale, int left, int top) {
    if (!Ready()) return false;
    DropAll();
    // A subsurface of a new size afresh: a compositor may keep showing only
    // the old size's area of one that grows (sway does, over a layer
    // surface), and a new one is shown whole. It appears with the window's
    // next commit.
    if (width_ != 0 && (width != width_ || height != height_ || scale != scale_)) MakeSurface();
    width_ = width;
    height_ = height;
    scale_ = scale;
    wl_surface_set_buffer_scale(surface_, scale);
    wl_subsurface_set_position(subsurface_, left / scale, top / scale);
    pendingDamage_.assign(1, Rect{0, 0, width, height});
    buffers_.push_back(std::make_unique<Buffer>());
    return MakeBuffer(*buffers_.back());
}

bool SurfaceBuffers::MakeBuffer(Buffer& buffer) {
    const int stride = width_ * 4;
    buffer.bytes = static_cast<std::size_t>(stride) * height_;
    const int fd = memfd_create("pokona-buffer", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(buffer.bytes)) != 0) {
        close(fd);
        return false;
    }
    void* pixels = mmap(nullptr, buffer.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return false;
    }
    buffer.pixels = static_cast<std::uint32_t*>(pixels);
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(buffer.bytes));
    // XRGB8888 is the core's 0x00RRGGBB pixel in little-endian memory.
    buffer.buffer = wl_shm_pool_create_buffer(pool, 0, width_, height_, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener listener = {Released};
    wl_buffer_add_listener(buffer.buffer, &listener, &buffer);
    // A new buffer holds nothing yet: all of the image is to be copied.
    buffer.missed.Reset(width_, height_);
    buffer.missed.Mark({0, 0, width_, height_});
    return true;
}

void SurfaceBuffers::Released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }

void SurfaceBuffers::AskRefresh() {
    if (refreshAsked_) return;
    refreshAsked_ = wl_surface_frame(surface_);
    static const wl_callback_listener listener = {Refreshed};
    wl_callback_add_listener(refreshAsked_, &listener, this);
}

void SurfaceBuffers::Refreshed(void* data, wl_callback* callback, std::uint32_t) {
    auto& buffers = *static_cast<SurfaceBuffers*>(data);
    wl_callback_destroy(callback);
    buffers.refreshAsked_ = nullptr;
    buffers.refresh_();
    // A refresh with nothing to show (no pass before it, or a pass that
    // changed nothing, or every buffer held) still waits for the next one:
    // a commit of nothing new but the request, which the compositor answers
    // at its next refresh without drawing anything again.
    if (!buffers.refreshAsked_) {
        buffers.AskRefresh();
        wl_surface_commit(buffers.surface_);
    }
}

SurfaceBuffers::Buffer* SurfaceBuffers::FreeBuffer() {
    for (const auto& buffer : buffers_)
        if (!buffer->busy && buffer->buffer) return buffer.get();
    if (buffers_.size() >= kMaxBuffers) return nullptr;
    auto buffer = std::make_unique<Buffer>();
    if (!MakeBuffer(*buffer)) {
        Drop(*buffer);
        return nullptr;
    }
    buffers_.push_back(std::move(buffer));
    return buffers_.back().get();
}

void SurfaceBuffers::Present(const ImageView& image, const std::vector<Rect>& rects) {
    if (!Ready() || buffers_.empty() || image.width != width_ || image.height != height_) return;
    pendingDamage_.insert(pendingDamage_.end(), rects.begin(), rects.end());
    if (pendingDamage_.size() > kMaxMissed) pendingDamage_.assign(1, Rect{0, 0, width_, height_});
    for (const auto& buffer : buffers_)
        for (const Rect& rect : rects) buffer->missed.Mark(rect);
}

void SurfaceBuffers::Show(const ImageView& image) {
    if (!Ready() || pendingDamage_.empty() || image.width != width_ || image.height != height_) return;
    // Every buffer is held: what changed waits in each one's cells, and in
    // the damage still to be sent, for the next refresh.
    Buffer* buffer = FreeBuffer();
    if (!buffer) return;
    // What this buffer missed, each cell once however many passes changed it.
    for (int row = 0; row < buffer->missed.CellRows(); ++row) {
        const int top = buffer->missed.RowTop(row), bottom = buffer->missed.RowBottom(row);
        buffer->missed.ForEachRun(row, [&](int left, int right) {
            for (int y = top; y < bottom; ++y)
                std::memcpy(buffer->pixels + static_cast<std::ptrdiff_t>(y) * width_ + left, image.Row(y) + left,
                            static_cast<std::size_t>(right - left) * 4);
        });
    }
    buffer->missed.Clear();
    wl_surface_attach(surface_, buffer->buffer, 0, 0);
    // What differs from what the compositor shows: everything changed
    // since the last commit.
    const Rect all{0, 0, width_, height_};
    const bool inBufferPixels = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >=
                                WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
    for (const Rect& changed : pendingDamage_) {
        const Rect rect = Intersection(changed, all);
        if (rect.Empty()) continue;
        if (inBufferPixels) {
            wl_surface_damage_buffer(surface_, rect.left, rect.top, rect.Width(), rect.Height());
            continue;
        }
        // In the surface's own (logical) pixels, rounded out.
        const int left = rect.left / scale_, top = rect.top / scale_;
        wl_surface_damage(surface_, left, top, (rect.right + scale_ - 1) / scale_ - left,
                          (rect.bottom + scale_ - 1) / scale_ - top);
    }
    pendingDamage_.clear();
    buffer->busy = true;
    AskRefresh();
    wl_surface_commit(surface_);
}

}  // namespace pokona
