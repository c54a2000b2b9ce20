// 32-bit top-down device-independent bitmaps: the layout (0x00RRGGBB rows
// from the top) of every pixel buffer that the program and GDI share.
#pragma once

#include <windows.h>

#include "core/image.h"

namespace pokona {

// The header of a 32-bit top-down DIB of width x height pixels.
BITMAPINFO TopDownDibInfo(int width, int height);

// Clears the byte above the colour, which GDI and the picture decoder may
// leave set, so that the pixels are plain 0x00RRGGBB.
void DropAlpha(Image& image);

// A bitmap's pixels as 32-bit top-down 0x00RRGGBB.
Image BitmapPixels(HDC dc, HBITMAP bitmap, int width, int height);

// A black width x height DIB section selected into a memory DC of its own.
class DibImage {
public:
    DibImage() = default;
    ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // False when GDI cannot make it (a size beyond what memory holds, say):
    // nothing is held then, and Dc() and View() stay empty.
    bool Create(int width, int height);
    HDC Dc() const { return dc_; }
    const ImageView& View() const { return view_; }

private:
    void Release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    ImageView view_;
};

}  // namespace pokona
