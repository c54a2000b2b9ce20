#include "win32/platform.h"

#include <windows.h>
#include <mmsystem.h>
#include <wincodec.h>

#include "win32/text.h"

namespace pokona {

void MessageBoxSink::ShowMessage(const std::string& text) {
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(kApplicationTitle).c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

LocalTime SystemClock::Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    LocalTime now;
    now.year = t.wYear;
    now.month = t.wMonth;
    now.day = t.wDay;
    now.hour = t.wHour;
    now.minute = t.wMinute;
    now.second = t.wSecond;
    now.millisecond = t.wMilliseconds;
    now.weekday = t.wDayOfWeek;
    return now;
}

namespace {
template <typename T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};
}  // namespace

std::optional<Image> DecodePictureFile(const std::wstring& path, long long maxPixels) {
    if (path.empty()) return std::nullopt;
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<Image> result;
    {
        ComPtr<IWICImagingFactory> factory;
        ComPtr<IWICBitmapDecoder> decoder;
        ComPtr<IWICBitmapFrameDecode> frame;
        ComPtr<IWICBitmapSource> converted;
        UINT width = 0, height = 0;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                         WICDecodeMetadataCacheOnDemand, &decoder)) &&
            SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) && width > 0 &&
            height > 0 && static_cast<long long>(width) * height <= maxPixels &&
            SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.p, &converted))) {
            Image image(static_cast<int>(width), static_cast<int>(height));
            if (SUCCEEDED(converted->CopyPixels(nullptr, width * 4, width * height * 4,
                                                reinterpret_cast<BYTE*>(image.Data())))) {
                // Premultiplied: a transparent pixel is black once alpha is dropped.
                for (int y = 0; y < image.Height(); ++y)
                    for (int x = 0; x < image.Width(); ++x) image.At(x, y) &= 0x00FFFFFF;
                result = std::move(image);
            }
        }
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return result;
}

std::optional<std::pair<int, int>> PictureFileSize(const std::wstring& path) {
    if (path.empty()) return std::nullopt;
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<std::pair<int, int>> result;
    {
        ComPtr<IWICImagingFactory> factory;
        ComPtr<IWICBitmapDecoder> decoder;
        ComPtr<IWICBitmapFrameDecode> frame;
        UINT width = 0, height = 0;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                         WICDecodeMetadataCacheOnDemand, &decoder)) &&
            SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) && width > 0 &&
            height > 0) {
            result = std::pair{static_cast<int>(width), static_cast<int>(height)};
        }
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return result;
}

void PlaySoundFile(const std::string& fileName, unsigned flags) {
    std::wstring name = Widen(fileName);
    if (name.find_first_of(L"\\/:") == std::wstring::npos) {
        std::wstring local = ProgramFolder();
        if (!local.empty() && local.back() != L'\\') local += L'\\';
        local += name;
        if (GetFileAttributesW(local.c_str()) != INVALID_FILE_ATTRIBUTES) name = local;
    }
    sndPlaySoundW(name.c_str(), flags);
}

}  // namespace pokona
