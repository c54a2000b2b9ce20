#include "saver/saver_presses.h"

namespace pokona {

void SaverPresses::Down(int code) {
    if (!Valid(code)) return;
    Down(code, down_.test(code));
}

void SaverPresses::Down(int code, bool wasDown) {
    if (!Valid(code)) return;
    down_.set(code);
    if (!wasDown && !messageOpen_) pressed_ = true;  // held: a repeat, not a press
}

void SaverPresses::Up(int code) {
    if (Valid(code)) down_.reset(code);
}

}  // namespace pokona
