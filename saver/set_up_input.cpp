#include "saver/set_up_input.h"

namespace pokona {

void SetUpPresses::Down(int code) {
    if (!Valid(code) || down_.test(code)) return;  // held: a repeat, not a press
    down_.set(code);
    if (!messageOpen_) pressed_ = true;
}

void SetUpPresses::Up(int code) {
    if (Valid(code)) down_.reset(code);
}

}  // namespace pokona
