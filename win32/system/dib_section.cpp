#include "win32/system/dib_section.h"

#include <algorithm>

#include "win32/system/scoped_handles.h"

namespace pokona {

BITMAPINFO TopDownDibInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void DropAlpha(Image& image) {
    std::uint32_t* pixel = image.Data();
    std::uint32_t* const end = pixel + static_cast<std::size_t>(image.Width()) * image.Height();
    for (; pixel != end; ++pixel) *pixel &= 0x00FFFFFF;
}

Image BitmapPixels(HDC dc, HBITMAP bitmap, int width, int height) {
    Image image(width, height);
    BITMAPINFO info = TopDownDibInfo(width, height);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), image.Data(), &info, DIB_RGB_COLORS);
    DropAlpha(image);
    return image;
}

DibImage::~DibImage() { Release(); }

void DibImage::Release() {
    if (dc_) {
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    oldBitmap_ = nullptr;
    view_ = {};
}

bool DibImage::Create(int width, int height) {
    Release();
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info = TopDownDibInfo(width, height);
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(ScopedWindowDc(nullptr));
    if (dc_) bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) {
        Release();
        return false;
    }
    oldBitmap_ = SelectObject(dc_, bitmap_);
    view_ = {static_cast<std::uint32_t*>(bits), width, height, width};
    // Black until the first frame is drawn into it.
    std::fill(view_.pixels, view_.pixels + static_cast<std::size_t>(width) * height, 0u);
    return true;
}

}  // namespace pokona
