#include "win32/system/message_pump.h"

namespace pokona {

std::optional<int> LetPendingMessagesRun(const std::function<bool(MSG&)>& takeFirst) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
        if (takeFirst && takeFirst(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return std::nullopt;
}

}  // namespace pokona
