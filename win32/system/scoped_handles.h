// Windows' handles that come in pairs, each held by a small owner that gives
// it back: a window's DC got and released, a memory DC made and deleted, an
// object selected into a DC and the one it replaced put back, a GDI object deleted, a COM interface
// released. None can be copied. A selection and a GDI object can be moved, so
// that a function can make one and hand it back; a window's DC, a memory DC
// and a COM interface cannot, and each stays in the scope that made it.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <utility>

namespace pokona {

// GetDC for a window (nullptr: the screen) and ReleaseDC.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;

    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// CreateCompatibleDC (nullptr: like the screen) and DeleteDC.
class ScopedMemoryDc {
public:
    explicit ScopedMemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~ScopedMemoryDc() {
        if (dc_) DeleteDC(dc_);
    }
    ScopedMemoryDc(const ScopedMemoryDc&) = delete;
    ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;

    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// SelectObject, and the object it replaced selected again at the end.
class ScopedSelection {
public:
    ScopedSelection() = default;
    ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), replaced_(object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelection() { Restore(); }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ScopedSelection(ScopedSelection&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), replaced_(std::exchange(other.replaced_, nullptr)) {}
    ScopedSelection& operator=(ScopedSelection&& other) noexcept {
        if (this != &other) {
            Restore();
            dc_ = std::exchange(other.dc_, nullptr);
            replaced_ = std::exchange(other.replaced_, nullptr);
        }
        return *this;
    }

private:
    void Restore() {
        if (dc_ && replaced_) SelectObject(dc_, replaced_);
        dc_ = nullptr;
        replaced_ = nullptr;
    }
    HDC dc_ = nullptr;
    HGDIOBJ replaced_ = nullptr;
};

// A GDI object of ours (a font, a bitmap, a brush), deleted at the end. It
// must no longer be selected into a DC by then: a ScopedSelection declared
// after it puts it out first.
template <typename Handle>
class ScopedGdiObject {
public:
    ScopedGdiObject() = default;
    explicit ScopedGdiObject(Handle object) : object_(object) {}
    ~ScopedGdiObject() { Reset(); }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
    ScopedGdiObject(ScopedGdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.object_, nullptr));
        return *this;
    }

    Handle Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void Reset(Handle object = nullptr) {
        if (object_) DeleteObject(object_);
        object_ = object;
    }

private:
    Handle object_ = nullptr;
};

// A COM interface pointer, released at the end. &pointer hands the slot to a
// call that fills it (it must be empty then).
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    void Reset() {
        if (p) p->Release();
        p = nullptr;
    }
    Interface** operator&() { return &p; }
    Interface* operator->() const { return p; }
    Interface* Get() const { return p; }

    Interface* p = nullptr;
};

}  // namespace pokona
