#include "win32/system/message_box.h"

#include "win32/system/text.h"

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

}  // namespace pokona
