#include "win32/platform.h"

#include <windows.h>
#include <mmsystem.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "saver/file_path.h"
#include "saver/picture_header.h"
#include "saver/sound_names.h"
#include "win32/dib_section.h"
#include "win32/file_system.h"
#include "win32/resource.h"
#include "win32/text.h"

namespace pokona {

void MessageBoxSink::ShowMessage(const std::string& text) {
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(kApplicationTitle).c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

namespace {
// Enables again the owner of a window of this thread that comes to the
// front while the box is shown: the box's owner, which a modal box disables
// while it is open.
LRESULT CALLBACK KeepOwnerEnabled(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        HWND owner = GetWindow(box, GW_OWNER);
        if (owner && !IsWindowEnabled(owner)) EnableWindow(owner, TRUE);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void ShowMessageOver(HWND owner, const std::string& text) {
    HHOOK hook = SetWindowsHookExW(WH_CBT, KeepOwnerEnabled, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, Widen(text).c_str(), Widen(kApplicationTitle).c_str(), MB_OK | MB_TOPMOST | MB_SETFOREGROUND);
    if (hook) UnhookWindowsHookEx(hook);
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

// The most of a file read to find its picture's size: JPEG segments before
// the frame header (metadata, colour profiles) rarely take more than a few
// tens of kilobytes; a file that needs more is not taken.
constexpr std::size_t kMostHeaderBytes = 16 * 1024 * 1024;
constexpr std::size_t kFirstHeaderBytes = 4096;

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

// True when the file's own header names a bitmap, JPEG, GIF, PNG or icon of
// at most maxPixels. Only its first bytes are read, and nothing is decoded,
// so a small file that claims a huge picture costs nothing. Reads from the
// start of the file and leaves the file position anywhere.
bool HeaderWithinCap(HANDLE file, long long maxPixels) {
    PictureHeader header;
    std::vector<std::uint8_t> bytes;
    std::size_t wanted = kFirstHeaderBytes;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(wanted);
        DWORD read = 0;
        const bool ok = ReadFile(file, bytes.data() + had, static_cast<DWORD>(wanted - had), &read, nullptr);
        bytes.resize(had + (ok ? read : 0));
        header = ReadPictureHeader(bytes);
        // The end of the file, or a header that needs more than is ever read.
        if (header.outcome != PictureHeader::Outcome::NeedMoreBytes || !ok || read == 0 ||
            header.bytesNeeded > kMostHeaderBytes)
            break;
        // Read on in growing steps, so that a header of many segments takes
        // few reads.
        wanted = std::min(kMostHeaderBytes, std::max(header.bytesNeeded, 2 * bytes.size()));
    }
    return header.outcome == PictureHeader::Outcome::Measured &&
           PictureWithinCap(header.width, header.height, maxPixels);
}

// The first frame of a picture file through Windows Imaging Component, with
// its size; COM is initialised for as long as it lives. A file whose header
// is no picture or claims more than maxPixels is not given to a decoder at
// all: some decoders decode the whole frame as soon as it is opened. The
// header is read and the picture decoded through one handle, so no other
// file can be put in its place between the two.
struct FirstFrame {
    FirstFrame(const std::wstring& path, long long maxPixels)
        : init(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)), file(OpenPictureFile(path)) {
        LARGE_INTEGER start{};
        open = file != INVALID_HANDLE_VALUE && HeaderWithinCap(file, maxPixels) &&
               SetFilePointerEx(file, start, nullptr, FILE_BEGIN) &&
               SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
               SUCCEEDED(factory->CreateDecoderFromFileHandle(reinterpret_cast<ULONG_PTR>(file), nullptr,
                                                              WICDecodeMetadataCacheOnDemand, &decoder)) &&
               SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
               width > 0 && height > 0;
    }
    ~FirstFrame() {
        frame.Reset();
        decoder.Reset();
        factory.Reset();
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        if (SUCCEEDED(init)) CoUninitialize();
    }

    HRESULT init;
    HANDLE file;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    bool open = false;
};
}  // namespace

std::optional<Image> DecodePictureFile(const std::wstring& path, long long maxPixels) {
    FirstFrame picture(path, maxPixels);
    if (!picture.open || static_cast<long long>(picture.width) * picture.height > maxPixels) return std::nullopt;
    ComPtr<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, picture.frame.p, &converted))) return std::nullopt;
    Image image(static_cast<int>(picture.width), static_cast<int>(picture.height));
    const UINT stride = picture.width * 4;
    if (FAILED(converted->CopyPixels(nullptr, stride, stride * picture.height, reinterpret_cast<BYTE*>(image.Data()))))
        return std::nullopt;
    // Premultiplied: a transparent pixel is black once alpha is dropped.
    DropAlpha(image);
    return image;
}

std::optional<std::pair<int, int>> PictureFileSize(const std::wstring& path, long long maxPixels) {
    FirstFrame picture(path, maxPixels);
    if (!picture.open || static_cast<long long>(picture.width) * picture.height > maxPixels) return std::nullopt;
    return std::pair{static_cast<int>(picture.width), static_cast<int>(picture.height)};
}

SoundSource FindSound(const std::string& fileName, const std::wstring& programFolder) {
    const std::wstring name = Widen(fileName);
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return {name};
    if (!programFolder.empty()) {
        const std::wstring local = Widen(JoinFolderAndFile(Narrow(programFolder), fileName));
        if (FileExists(local)) return {local};
    }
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
