// X errors for a request that may fail without ending the program (a window
// that may be gone, a shared segment the server may refuse): the request is
// sent with errors caught, and the answer says whether the server reported
// one.
#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace pokona {

// Sends what request sends and waits for the server's answer to it. True
// when the server reported no error for it; the error handler before it is
// in force again afterwards.
bool WithoutXError(Display* display, const std::function<void()>& request);

}  // namespace pokona
