// Which key and button input ends the saver, from the moment it starts:
// while its scene is set up (when it has no window yet, and the platform
// watches the keyboard and the mouse buttons for it) and after, in its
// window. The platform hands every change to this rule.
#pragma once

#include <bitset>

namespace pokona {

// A key or mouse-button press ends the saver; nothing else does:
// - a release, a wheel turn or a movement (the first mouse move only shows
//   where the pointer is);
// - a key or button that was already down when the watch began, and the
//   repeated downs of a key held down (only a key that was up can be
//   pressed), however long it is held: a key held since before the start
//   never ends the saver, until it is let go and pressed again;
// - input while a set-up message is open: it belongs to the message, and so
//   does the release of what closed it.
class SaverPresses {
public:
    // Input codes: the platform's key and button numbers, 0 to kCodes - 1.
    static constexpr int kCodes = 256;

    // The codes that are down as the watch begins.
    explicit SaverPresses(const std::bitset<kCodes>& downAtStart = {}) : down_(downAtStart) {}

    // A down as the watch sees it: a repeat when the code is down already.
    void Down(int code);
    // A down as the platform reports it, with the key's state just before
    // (a window's key message carries it): the platform's word decides
    // whether it is a repeat, since a window does not see every release.
    void Down(int code, bool wasDown);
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
