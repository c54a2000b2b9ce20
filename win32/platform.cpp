#include "win32/platform.h"

#include <windows.h>
#include <mmsystem.h>
#include <wincodec.h>

#include "saver/sound_names.h"
#include "win32/resource.h"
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
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { Reset(); }
    void Reset() {
        if (p) p->Release();
        p = nullptr;
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};
}  // namespace

namespace {
// The first frame of a picture file through Windows Imaging Component, with
// its size; COM is initialised for as long as it lives.
struct FirstFrame {
    explicit FirstFrame(const std::wstring& path) : init(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {
        open = !path.empty() &&
               SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
               SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                            WICDecodeMetadataCacheOnDemand, &decoder)) &&
               SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
               width > 0 && height > 0;
    }
    ~FirstFrame() {
        frame.Reset();
        decoder.Reset();
        factory.Reset();
        if (SUCCEEDED(init)) CoUninitialize();
    }

    HRESULT init;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    bool open = false;
};
}  // namespace

std::optional<Image> DecodePictureFile(const std::wstring& path, long long maxPixels) {
    FirstFrame picture(path);
    if (!picture.open || static_cast<long long>(picture.width) * picture.height > maxPixels) return std::nullopt;
    ComPtr<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, picture.frame.p, &converted))) return std::nullopt;
    Image image(static_cast<int>(picture.width), static_cast<int>(picture.height));
    const UINT stride = picture.width * 4;
    if (FAILED(converted->CopyPixels(nullptr, stride, stride * picture.height, reinterpret_cast<BYTE*>(image.Data()))))
        return std::nullopt;
    // Premultiplied: a transparent pixel is black once alpha is dropped.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.At(x, y) &= 0x00FFFFFF;
    return image;
}

std::optional<std::pair<int, int>> PictureFileSize(const std::wstring& path) {
    FirstFrame picture(path);
    if (!picture.open) return std::nullopt;
    return std::pair{static_cast<int>(picture.width), static_cast<int>(picture.height)};
}

SoundSource FindSound(const std::string& fileName, const std::wstring& programFolder) {
    const std::wstring name = Widen(fileName);
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return {name};
    std::wstring local = programFolder;
    if (!local.empty() && local.back() != L'\\') local += L'\\';
    local += name;
    if (GetFileAttributesW(local.c_str()) != INVALID_FILE_ATTRIBUTES) return {local};
    // The search that the platform's sound routines make for a bare name.
    wchar_t found[MAX_PATH];
    if (SearchPathW(nullptr, name.c_str(), nullptr, MAX_PATH, found, nullptr) != 0) return {name};
    for (int n = 1; n <= kSoundCount; ++n)
        if (fileName == SoundFileName(n)) return {name, IDR_SOUND_FIRST + n - 1};
    return {name};
}

void PlaySoundFile(const std::string& fileName, unsigned flags) {
    const SoundSource sound = FindSound(fileName, ProgramFolder());
    if (sound.resource != 0)
        PlaySoundW(MAKEINTRESOURCEW(sound.resource), GetModuleHandleW(nullptr), SND_RESOURCE | flags);
    else
        sndPlaySoundW(sound.file.c_str(), flags);
}

}  // namespace pokona
