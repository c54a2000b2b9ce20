// Watches the keyboard and the mouse buttons while the saver's scene is set
// up, when the saver has no window of its own to hear them. Low-level hooks
// see each key and button as it goes down or up, whatever window it is
// going to; they run on a thread of their own that does nothing but pump,
// so a long set-up (a large picture, a desktop capture, a message box) never
// delays the user's input and never lets Windows drop a hook for answering
// late. SaverPresses decides which of that input ends the saver.
#pragma once

#include <windows.h>

#include <mutex>
#include <thread>

#include "saver/saver_presses.h"

namespace pokona {

class SetUpInputWatch {
public:
    // Starts watching; returns once the hooks are in place.
    SetUpInputWatch();
    ~SetUpInputWatch();
    SetUpInputWatch(const SetUpInputWatch&) = delete;
    SetUpInputWatch& operator=(const SetUpInputWatch&) = delete;

    // While a message raised during set-up is open, its input is its own.
    void MessageOpen(bool open);
    // True once a press that ends the saver has come.
    bool Pressed();
    // What was seen, for the window that hears the input next: the keys
    // still down, so that their repeats do not end the saver there either.
    SaverPresses Presses();
    // Takes the hooks out and ends the thread; what was seen stays.
    void Stop();

private:
    void Watch();
    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
    void Seen(int inputCode, bool down);

    std::mutex lock_;
    SaverPresses presses_;
    DWORD threadId_ = 0;
    std::thread thread_;
};

}  // namespace pokona
