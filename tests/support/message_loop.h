// The message loop of a test's own windows, run while the test waits.
#pragma once

#include <windows.h>

namespace pokona::testing {

// Dispatches the messages waiting for this thread's windows.
inline void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace pokona::testing
