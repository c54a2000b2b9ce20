// The one window procedure of our window classes whose every window belongs
// to one object of ours, and the registration of such a class.
#pragma once

#include <windows.h>

namespace pokona {

// The object comes as the create parameter of CreateWindowExW; from
// WM_NCCREATE on, each message of the window goes to its
// HandleMessage(window, message, wParam, lParam).
template <typename Owner>
LRESULT CALLBACK OwnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner) return owner->HandleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Registers a window class of ours whose windows belong to Owner objects,
// with the arrow cursor; a class left registered by an earlier window of
// this process serves. False when the class cannot be had.
template <typename Owner>
bool RegisterOwnedWindowClass(HINSTANCE instance, const wchar_t* name, UINT style, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = OwnedWindowProc<Owner>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace pokona
