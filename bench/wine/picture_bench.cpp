// Time and memory of the picture loader for photos of three sizes: a small
// one, a 6000 x 4000 camera photo and one of 8192 x 8192 (the most a picture
// may have), each a JPEG made here by Windows Imaging Component, or with
// "bmp" each a 24-bit bitmap written here (decoders never scale bitmaps), or
// with "8192" and "bmp 8192" only the largest of them, in a process of its
// own, so that its peak is its own. Each is
// measured with every row decoded (its size without its pixels; the chooser's
// caption now takes the size from the view's decode), and loaded as the
// chooser's view shows it (145 x 105 pixels) and as
// the saver shows it on a 1920 x 1080 monitor; the figures are the median
// of five loads, the pixels the loader gave, and the process's peak working
// set after the loads of that photo (the photos go from small to large, so
// each peak belongs to the largest so far). Run under Wine:
//   build/win/wine-run build/win/bench/wine/pokona_picture_bench.exe [bmp] [8192]
#include <windows.h>
#include <psapi.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "win32/system/picture_file.h"

namespace {

double Seconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double PeakWorkingSetMb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// A width x height JPEG of soft gradients, written with the system's encoder.
bool WriteJpeg(IWICImagingFactory* factory, const std::wstring& path, UINT width, UINT height) {
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    bool ok = SUCCEEDED(factory->CreateStream(&stream)) &&
              SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
              SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder)) &&
              SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
              SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
              SUCCEEDED(frame->SetSize(width, height));
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ok = ok && SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat24bppBGR;
    const UINT stride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> rows(static_cast<std::size_t>(stride) * 256);
    for (UINT y = 0; ok && y < height; y += 256) {
        const UINT count = std::min<UINT>(256, height - y);
        for (UINT r = 0; r < count; ++r)
            for (UINT x = 0; x < width; ++x) {
                BYTE* p = rows.data() + static_cast<std::size_t>(r) * stride + 3 * x;
                p[0] = static_cast<BYTE>(x * 255 / width);
                p[1] = static_cast<BYTE>((y + r) * 255 / height);
                p[2] = static_cast<BYTE>((x + y + r) / 7);
            }
        ok = SUCCEEDED(frame->WritePixels(count, stride, stride * count, rows.data()));
    }
    ok = ok && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    if (frame) frame->Release();
    if (encoder) encoder->Release();
    if (stream) stream->Release();
    return ok;
}

// A width x height 24-bit bitmap of the same soft gradients, written row by
// row.
bool WriteBitmap(const std::wstring& path, UINT width, UINT height) {
    const UINT stride = (width * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = static_cast<LONG>(width);
    info.biHeight = static_cast<LONG>(height);
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = stride * height;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) && WriteFile(out, &info, sizeof info, &written, nullptr);
    std::vector<BYTE> row(stride);
    for (UINT r = 0; ok && r < height; ++r) {
        const UINT y = height - 1 - r;  // stored bottom-up
        for (UINT x = 0; x < width; ++x) {
            row[3 * x] = static_cast<BYTE>(x * 255 / width);
            row[3 * x + 1] = static_cast<BYTE>(y * 255 / height);
            row[3 * x + 2] = static_cast<BYTE>((x + y) / 7);
        }
        ok = WriteFile(out, row.data(), stride, &written, nullptr) && written == stride;
    }
    CloseHandle(out);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool bitmaps = false, largestOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"bmp") bitmaps = true;
        if (std::wstring(argv[i]) == L"8192") largestOnly = true;
    }
    const char* kind = bitmaps ? "BMP " : "JPEG";
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory)))) {
        std::printf("no imaging factory\n");
        return 1;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    struct Photo {
        UINT width, height;
    } photos[] = {{640, 480}, {6000, 4000}, {8192, 8192}};
    struct Shown {
        const char* name;
        pokona::PixelSize size;
    } shown[] = {{"chooser view 145 x 105", {145, 105}}, {"monitor 1920 x 1080", {1920, 1080}}};
    std::printf("peak working set before any load: %.0f MB\n", PeakWorkingSetMb());
    for (const Photo& photo : photos) {
        if (largestOnly && photo.width != 8192) continue;
        const std::wstring path = std::wstring(temp) + L"pokona-bench-" + std::to_wstring(photo.width) + L"x" +
                                  std::to_wstring(photo.height) + (bitmaps ? L".bmp" : L".jpg");
        if (!(bitmaps ? WriteBitmap(path, photo.width, photo.height)
                      : WriteJpeg(factory, path, photo.width, photo.height))) {
            std::printf("could not write a %u x %u %s\n", photo.width, photo.height, kind);
            return 1;
        }
        std::vector<double> sizeTimes;
        for (int run = 0; run < 5; ++run) {
            const double start = Seconds();
            // The size with every row decoded.
            const bool measured =
                pokona::PictureFileSize(path, pokona::kMaxPicturePixels, pokona::PixelCheck::EveryRowDecodes)
                    .has_value();
            sizeTimes.push_back(Seconds() - start);
            if (!measured) {
                std::printf("the loader could not measure the %u x %u %s\n", photo.width, photo.height, kind);
                return 1;
            }
        }
        std::printf("%5u x %-5u %s, %-22s: %.3f s\n", photo.width, photo.height, kind, "size for the caption",
                    Median(sizeTimes));
        for (const Shown& s : shown) {
            std::vector<double> times;
            pokona::PixelSize decoded;
            for (int run = 0; run < 5; ++run) {
                const double start = Seconds();
                std::optional<pokona::DecodedPicture> picture = pokona::DecodePictureFile(path, s.size);
                times.push_back(Seconds() - start);
                if (!picture) {
                    std::printf("the loader refused the %u x %u %s\n", photo.width, photo.height, kind);
                    return 1;
                }
                decoded = {picture->pixels.Width(), picture->pixels.Height()};
            }
            std::printf("%5u x %-5u %s, %-22s: %.3f s, decoded at %d x %d\n", photo.width, photo.height, kind, s.name,
                        Median(times), decoded.width, decoded.height);
        }
        std::printf("peak working set after the %u x %u loads: %.0f MB\n", photo.width, photo.height,
                    PeakWorkingSetMb());
        DeleteFileW(path.c_str());
    }
    factory->Release();
    CoUninitialize();
    return 0;
}
