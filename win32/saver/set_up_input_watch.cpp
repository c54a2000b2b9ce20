#include "win32/saver/set_up_input_watch.h"

#include <future>

namespace pokona {

namespace {

// A low-level hook procedure gets no context of its own; it always runs on
// the thread that set it, and that thread belongs to one watch.
thread_local SetUpInputWatch* watchOfThisThread = nullptr;

// The keys down as the watch begins. Mouse buttons are left out: they never
// repeat, so one held at the start can only be let go, and the hooks report
// buttons as the user's mapping has them while the key state reports them
// as the hardware has them.
std::bitset<SaverPresses::kCodes> KeysDownNow() {
    std::bitset<SaverPresses::kCodes> down;
    for (int key = 0; key < SaverPresses::kCodes; ++key) {
        if (key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON || key == VK_XBUTTON1 || key == VK_XBUTTON2)
            continue;
        if (GetAsyncKeyState(key) & 0x8000) down.set(key);
    }
    return down;
}

}  // namespace

SetUpInputWatch::SetUpInputWatch() {
    std::promise<void> ready;
    thread_ = std::thread([this, &ready] {
        watchOfThisThread = this;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for the quit message
        threadId_ = GetCurrentThreadId();
        HINSTANCE module = GetModuleHandleW(nullptr);
        HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, module, 0);
        HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, MouseHook, module, 0);
        {
            // Taken after the hooks are in: a key that goes down in between
            // is seen by both and counted once, as held.
            std::lock_guard<std::mutex> guard(lock_);
            presses_ = SaverPresses(KeysDownNow());
        }
        ready.set_value();
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
        if (keyboard) UnhookWindowsHookEx(keyboard);
        if (mouse) UnhookWindowsHookEx(mouse);
    });
    ready.get_future().wait();
}

SetUpInputWatch::~SetUpInputWatch() { Stop(); }

void SetUpInputWatch::Stop() {
    if (!thread_.joinable()) return;
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

void SetUpInputWatch::MessageOpen(bool open) {
    std::lock_guard<std::mutex> guard(lock_);
    presses_.MessageOpen(open);
}

bool SetUpInputWatch::Pressed() {
    std::lock_guard<std::mutex> guard(lock_);
    return presses_.Pressed();
}

SaverPresses SetUpInputWatch::Presses() {
    std::lock_guard<std::mutex> guard(lock_);
    return presses_;
}

void SetUpInputWatch::Seen(int inputCode, bool down) {
    std::lock_guard<std::mutex> guard(lock_);
    if (down)
        presses_.Down(inputCode);
    else
        presses_.Up(inputCode);
}

LRESULT CALLBACK SetUpInputWatch::KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && watchOfThisThread) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
        watchOfThisThread->Seen(static_cast<int>(key->vkCode), down);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK SetUpInputWatch::MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && watchOfThisThread) {
        const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        const int xButton = HIWORD(mouse->mouseData) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2;
        switch (wParam) {  // movements and the wheel are no presses
            case WM_LBUTTONDOWN: watchOfThisThread->Seen(VK_LBUTTON, true); break;
            case WM_LBUTTONUP: watchOfThisThread->Seen(VK_LBUTTON, false); break;
            case WM_RBUTTONDOWN: watchOfThisThread->Seen(VK_RBUTTON, true); break;
            case WM_RBUTTONUP: watchOfThisThread->Seen(VK_RBUTTON, false); break;
            case WM_MBUTTONDOWN: watchOfThisThread->Seen(VK_MBUTTON, true); break;
            case WM_MBUTTONUP: watchOfThisThread->Seen(VK_MBUTTON, false); break;
            case WM_XBUTTONDOWN: watchOfThisThread->Seen(xButton, true); break;
            case WM_XBUTTONUP: watchOfThisThread->Seen(xButton, false); break;
            default: break;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace pokona
