// 32-bit pixel images (0x00RRGGBB, top-down rows), the surfaces that the saver
// copies and composites. Each front end owns its window and points an
// ImageView at the window's off-screen image (the Windows saver at its DIB
// section, the X11 program at the image it sends to the X server); the core
// owns the other surfaces as Image.
#pragma once

#include <cstdint>
#include <vector>

namespace pokona {

struct ImageView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels per row

    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    std::uint32_t& At(int x, int y) const { return Row(y)[x]; }
};

class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    std::uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    std::uint32_t* Data() { return pixels_.data(); }
    const std::uint32_t* Data() const { return pixels_.data(); }
    ImageView View() { return {pixels_.data(), width_, height_, width_}; }
    void Fill(std::uint32_t pixel) { pixels_.assign(pixels_.size(), pixel); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace pokona
