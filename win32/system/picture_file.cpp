#include "win32/system/picture_file.h"

#include <algorithm>
#include <functional>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/picture_orientation.h"
#include "core/picture_reduction.h"
#include "win32/system/dib_section.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

namespace {

// A picture is taken only from a regular file on a disk. The path is opened
// without reading anything, and the handle must be a disk file: a device (a
// name such as AUX, CON, NUL or COM1, which Windows maps to a device even
// with a folder and an extension), a pipe or a console can make a read wait
// for ever, and a folder is no picture. INVALID_HANDLE_VALUE for anything
// else; the caller closes what it gets.
HANDLE OpenPictureFile(const std::wstring& path) {
    if (path.empty()) return INVALID_HANDLE_VALUE;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// The next bytes of the file; 0 at its end or on a failure.
std::size_t ReadNext(HANDLE file, std::uint8_t* into, std::size_t count) {
    DWORD read = 0;
    return ReadFile(file, into, static_cast<DWORD>(count), &read, nullptr) ? read : 0;
}

bool Rewind(HANDLE file) {
    LARGE_INTEGER start{};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN);
}

// The file's header judged by the core's rule (HeaderWithinCap), read
// from the start of the file; leaves the file position anywhere.
bool FileHeaderWithinCap(HANDLE file, long long maxPixels) {
    return HeaderWithinCap([file](std::uint8_t* into, std::size_t count) { return ReadNext(file, into, count); },
                           maxPixels);
}

// The file read through its handle as a stream, for the decoder. Handing the
// handle to the imaging factory itself lets it map the whole file into
// memory (Wine does), which for a large bitmap costs as much again as the
// decoder's own copy of its pixels; read through ReadFile, the file is only
// in memory as far as the decoder keeps it. The handle stays the caller's.
class HandleStream final : public IStream {
public:
    explicit HandleStream(HANDLE file) : file_(file) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE Read(void* into, ULONG count, ULONG* read) override {
        DWORD got = 0;
        const BOOL ok = ReadFile(file_, into, count, &got, nullptr);
        if (read) *read = got;
        return !ok ? HRESULT_FROM_WIN32(GetLastError()) : got < count ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        LARGE_INTEGER now{};
        if (!SetFilePointerEx(file_, move, &now, origin)) return HRESULT_FROM_WIN32(GetLastError());
        if (position) position->QuadPart = static_cast<ULONGLONG>(now.QuadPart);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
        if (!stat) return STG_E_INVALIDPOINTER;
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file_, &size)) return HRESULT_FROM_WIN32(GetLastError());
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
        stat->grfMode = STGM_READ;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    ~HandleStream() = default;
    HANDLE file_;
    LONG references_ = 1;
};

// The first frame of a picture file through Windows Imaging Component, with
// its stored size and how its Exif data turns it upright (the decoders give
// the stored pixels); COM is initialised for as long as it lives. A file
// whose header is no picture or claims more than maxPixels is not given to a
// decoder at all: some decoders decode the whole frame as soon as it is
// opened. The header and the orientation are read and the picture decoded
// through one handle (the decoder reads it as a HandleStream), so no other
// file can be put in its place between them.
struct FirstFrame {
    FirstFrame(const std::wstring& path, long long maxPixels)
        : init(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)), file(OpenPictureFile(path)) {
        if (file == INVALID_HANDLE_VALUE || !FileHeaderWithinCap(file, maxPixels) || !Rewind(file)) return;
        orientation =
            ReadFileOrientation([this](std::uint8_t* into, std::size_t count) { return ReadNext(file, into, count); });
        stream.p = new HandleStream(file);
        open = Rewind(file) &&
               SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
               SUCCEEDED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                                          &decoder)) &&
               SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
               width > 0 && height > 0;
    }
    ~FirstFrame() {
        frame.Reset();
        decoder.Reset();
        stream.Reset();
        factory.Reset();
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        if (SUCCEEDED(init)) CoUninitialize();
    }

    HRESULT init;
    HANDLE file;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    PictureOrientation orientation = PictureOrientation::AsStored;
    UINT width = 0, height = 0;  // stored
    bool open = false;

    PixelSize StoredSize() const { return {static_cast<int>(width), static_cast<int>(height)}; }
};
}  // namespace

namespace {

// The frame's rows as 32-bit pixels, however the frame holds them, a band
// of rows at a time into the memory that into gives for each band, so that
// a converter that works through a copy of the rows asked for in the frame's
// own format needs a band's worth of memory rather than a whole picture's.
// False when a band cannot be decoded, or into gives no memory for it (the
// decode is given up).
constexpr UINT kBandRows = 256;
bool CopyBands(IWICBitmapSource* source, UINT width, UINT height, const std::function<BYTE*(UINT top)>& into) {
    ComPtr<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, source, &converted))) return false;
    const UINT stride = width * 4;
    for (UINT top = 0; top < height; top += kBandRows) {
        const UINT rows = std::min(kBandRows, height - top);
        const WICRect band{0, static_cast<INT>(top), static_cast<INT>(width), static_cast<INT>(rows)};
        BYTE* memory = into(top);
        if (!memory || FAILED(converted->CopyPixels(&band, stride, stride * rows, memory))) return false;
    }
    return true;
}

// The frame's pixels as 32-bit pixels.
std::optional<Image> PixelsOf(IWICBitmapSource* source, UINT width, UINT height) {
    Image image(static_cast<int>(width), static_cast<int>(height));
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (!CopyBands(source, width, height,
                   [&](UINT top) { return reinterpret_cast<BYTE*>(image.Data()) + stride * top; }))
        return std::nullopt;
    // Premultiplied: a transparent pixel is black once alpha is dropped.
    DropAlpha(image);
    return image;
}

// The frame's pixels reduced to the size given (core/picture_reduction.h)
// a band of rows at a time: each band is copied into one band's memory and
// reduced into the result, so the full-size pixels are never held at once.
std::optional<Image> ReducedPixelsOf(IWICBitmapSource* source, UINT width, UINT height, PixelSize to,
                                     const std::function<bool()>& goOn) {
    const std::size_t stride = static_cast<std::size_t>(width);
    std::vector<std::uint32_t> band(stride * std::min(kBandRows, height));
    PictureReduction reduction({static_cast<int>(width), static_cast<int>(height)}, to);
    UINT next = 0;
    const bool copied = CopyBands(source, width, height, [&](UINT top) -> BYTE* {
        // The band before is reduced before the next is copied over it.
        if (top > next) reduction.TakeRows(band.data(), static_cast<int>(top - next), static_cast<std::ptrdiff_t>(stride));
        next = top;
        return goOn() ? reinterpret_cast<BYTE*>(band.data()) : nullptr;
    });
    if (!copied) return std::nullopt;
    reduction.TakeRows(band.data(), static_cast<int>(height - next), static_cast<std::ptrdiff_t>(stride));
    return reduction.Take();
}

// The frame decoded at a size its decoder scales to while decoding, in the
// decoder's nearest pixel format, then converted as at full size.
std::optional<Image> ScaledPixelsOf(IWICImagingFactory* factory, IWICBitmapSource* frame, DecodingScaler* scaler,
                                    PixelSize at) {
    WICPixelFormatGUID format{};
    ComPtr<IWICComponentInfo> info;
    ComPtr<IWICPixelFormatInfo> formatInfo;
    UINT bitsPerPixel = 0;
    if (FAILED(frame->GetPixelFormat(&format)) || FAILED(scaler->GetClosestPixelFormat(&format)) ||
        FAILED(factory->CreateComponentInfo(format, &info)) ||
        FAILED(info->QueryInterface(IID_IWICPixelFormatInfo, reinterpret_cast<void**>(&formatInfo))) ||
        FAILED(formatInfo->GetBitsPerPixel(&bitsPerPixel)) || bitsPerPixel == 0)
        return std::nullopt;
    const UINT width = static_cast<UINT>(at.width), height = static_cast<UINT>(at.height);
    const UINT stride = (width * bitsPerPixel + 31) / 32 * 4;
    std::vector<BYTE> buffer(static_cast<std::size_t>(stride) * height);
    ComPtr<IWICBitmap> scaled;
    if (FAILED(scaler->CopyPixels(nullptr, width, height, &format, WICBitmapTransformRotate0, stride,
                                  static_cast<UINT>(buffer.size()), buffer.data())) ||
        FAILED(factory->CreateBitmapFromMemory(width, height, format, stride, static_cast<UINT>(buffer.size()),
                                               buffer.data(), &scaled)))
        return std::nullopt;
    return PixelsOf(scaled.p, width, height);
}

}  // namespace

std::optional<DecodedPicture> DecodeFrame(IWICImagingFactory* factory, IWICBitmapSource* frame, PixelSize size,
                                          PixelSize shown, const std::function<bool()>& goOn) {
    const std::function<bool()> going = goOn ? goOn : [] { return true; };
    ComPtr<DecodingScaler> scaler;
    if (SUCCEEDED(frame->QueryInterface(kDecodingScalerIid, reinterpret_cast<void**>(&scaler)))) {
        const PixelSize at = DecodeSize(size, shown, [&](PixelSize ask) {
            UINT width = static_cast<UINT>(ask.width), height = static_cast<UINT>(ask.height);
            if (FAILED(scaler->GetClosestSize(&width, &height))) return size;
            return PixelSize{static_cast<int>(width), static_cast<int>(height)};
        });
        // A scaled decode that fails is tried again as a decoder that
        // cannot scale.
        if (at != size)
            if (std::optional<Image> pixels = ScaledPixelsOf(factory, frame, scaler.p, at))
                return DecodedPicture{std::move(*pixels), size};
    }
    if (!going()) return std::nullopt;
    // Reduced to the size shown as the rows are copied, where it is shown
    // smaller; whole otherwise.
    const PixelSize reduced = ReducedSize(size, shown);
    std::optional<Image> pixels =
        reduced != size
            ? ReducedPixelsOf(frame, static_cast<UINT>(size.width), static_cast<UINT>(size.height), reduced, going)
            : PixelsOf(frame, static_cast<UINT>(size.width), static_cast<UINT>(size.height));
    if (!pixels) return std::nullopt;
    return DecodedPicture{std::move(*pixels), size};
}

std::optional<DecodedPicture> DecodePictureFile(const std::wstring& path, PixelSize shown, long long maxPixels,
                                                const std::function<bool()>& goOn) {
    FirstFrame picture(path, maxPixels);
    if (!picture.open || static_cast<long long>(picture.width) * picture.height > maxPixels) return std::nullopt;
    // The decoder scales the stored picture, so the size shown is asked for
    // in its terms, and what it gives is turned upright.
    std::optional<DecodedPicture> stored = DecodeFrame(picture.factory.p, picture.frame.p, picture.StoredSize(),
                                                       OrientedSize(shown, picture.orientation), goOn);
    if (!stored) return std::nullopt;
    return OrientPicture(std::move(*stored), picture.orientation);
}

std::optional<PixelSize> PictureFileSize(const std::wstring& path, long long maxPixels, PixelCheck check) {
    FirstFrame picture(path, maxPixels);
    if (!picture.open || static_cast<long long>(picture.width) * picture.height > maxPixels) return std::nullopt;
    if (check == PixelCheck::EveryRowDecodes) {
        // One band's memory, whatever the picture's size.
        std::vector<BYTE> band(static_cast<std::size_t>(picture.width) * 4 * std::min(kBandRows, picture.height));
        if (!CopyBands(picture.frame.p, picture.width, picture.height, [&](UINT) { return band.data(); }))
            return std::nullopt;
    }
    return OrientedSize(picture.StoredSize(), picture.orientation);
}

}  // namespace pokona
