// The one picture loader of the saver, the preview and the picture chooser,
// through Windows Imaging Component.
#pragma once

#include <windows.h>
#include <wincodec.h>

#include <functional>
#include <optional>
#include <string>

#include "core/image.h"
#include "core/picture_header.h"

namespace pokona {

// Only a regular file on a disk is a picture: a device name (AUX, COM1, NUL,
// also with a folder and an extension), a pipe or a folder is refused at
// once, without a read that could wait. The file's own header is read first
// (ReadPictureHeader): a file that is no bitmap, JPEG, GIF, PNG or icon, or
// whose header claims more than maxPixels, is refused before any decoder
// sees it, exactly like a file that cannot be loaded.
//
// Decodes the file's first frame (the first of an animated GIF) into 32-bit
// pixels; transparent pixels come out black. Where the decoder can scale
// while it decodes (a JPEG decoder on Windows), the pixels are decoded at
// the smallest size it offers that is nowhere below the size shown (0 x 0:
// not known), which spares time and memory for a photo far larger than the
// screen. Otherwise, where the picture is larger than the size shown, its
// rows are reduced to the size shown (core/picture_reduction.h) a band at a
// time as they are copied, so its full-size pixels are never held at once;
// a picture shown as large or larger comes at its own size. goOn is asked
// before each band: once it says no, the decode is given up and gives
// nothing (a newer choice made it useless). A JPEG whose Exif data says
// how its stored picture is turned to stand upright
// (core/picture_orientation.h) comes out turned, its pixels and its size
// alike, and the size shown is taken as the upright picture's. Nothing when
// the file is missing, unreadable, not a picture or larger than maxPixels.
std::optional<DecodedPicture> DecodePictureFile(const std::wstring& path, PixelSize shown = {},
                                                long long maxPixels = kMaxPicturePixels,
                                                const std::function<bool()>& goOn = {});

// The width and height in pixels of the file's first frame as
// DecodePictureFile gives it (turned upright by its Exif orientation);
// nothing when DecodePictureFile would refuse the file before decoding it.
// HeaderOnly reads the size without decoding the pixels; EveryRowDecodes
// also decodes every row, a band at a time into one band's memory, and
// gives nothing for a file whose header is whole but whose pixels are cut
// short or broken.
enum class PixelCheck { HeaderOnly, EveryRowDecodes };
std::optional<PixelSize> PictureFileSize(const std::wstring& path, long long maxPixels = kMaxPicturePixels,
                                         PixelCheck check = PixelCheck::HeaderOnly);

// The interface of decoders that scale while they decode
// (IWICBitmapSourceTransform, whose IID this is), declared here because the
// cross compiler's wincodec.h does not declare it; the methods stand in its
// vtable order.
struct DecodingScaler : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                                 WICPixelFormatGUID* format, WICBitmapTransformOptions transform,
                                                 UINT stride, UINT bufferSize, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
inline constexpr IID kDecodingScalerIid = {
    0x3B16811B, 0x6A43, 0x4ec9, {0xB7, 0x13, 0x3D, 0x5A, 0x0C, 0x13, 0xB9, 0x40}};

// The pixels of a decoded frame of the given size, decoded at a smaller
// size where the frame offers DecodingScaler and the size shown allows, else
// reduced band by band where it is shown smaller, as DecodePictureFile does.
// Nothing when the frame cannot be decoded or goOn says no.
std::optional<DecodedPicture> DecodeFrame(IWICImagingFactory* factory, IWICBitmapSource* frame, PixelSize size,
                                          PixelSize shown, const std::function<bool()>& goOn = {});

}  // namespace pokona
