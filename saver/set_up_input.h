// Which input while the saver's scene is set up ends the saver. The saver
// has no window then, so the platform watches the keyboard and the mouse
// buttons for it and hands every change to this rule.
#pragma once

#include <bitset>

namespace pokona {

// A key or mouse-button press ends the saver; nothing else does:
// - a release, a wheel turn or a movement (the first mouse move only shows
//   where the pointer is);
// - a key or button that was already down when the watch began, and the
//   repeated downs of a key held down (only a key that was up can be pressed);
// - input while a set-up message is open: it belongs to the message, and so
//   does the release of what closed it.
class SetUpPresses {
public:
    // Input codes: the platform's key and button numbers, 0 to kCodes - 1.
    static constexpr int kCodes = 256;

    // The codes that are down as the watch begins.
    explicit SetUpPresses(const std::bitset<kCodes>& downAtStart = {}) : down_(downAtStart) {}

    void Down(int code);
    void Up(int code);
    // While a message raised during set-up is open.
    void MessageOpen(bool open) { messageOpen_ = open; }

    // True once any press that ends the saver has come.
    bool Pressed() const { return pressed_; }

private:
    static bool Valid(int code) { return code >= 0 && code < kCodes; }

    std::bitset<kCodes> down_;
    bool messageOpen_ = false;
    bool pressed_ = false;
};

}  // namespace pokona
