// The program's message boxes: titled "ポコナSS", a single OK button, no icon.
#pragma once

#include <windows.h>

#include <string>

#include "core/messages.h"

namespace pokona {

// A modal box titled "ポコナSS" with a single OK button and no icon.
class MessageBoxSink final : public MessageSink {
public:
    void ShowMessage(const std::string& text) override;
};

// The same box over a window of the program: owned by it, so that it lies
// above it however high that window stands (a topmost, full-screen saver
// included), and in front with the keyboard. The owner is left enabled, so
// its own input handlers keep running while the box is open.
void ShowMessageOver(HWND owner, const std::string& text);

}  // namespace pokona
