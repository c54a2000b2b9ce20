#include "x11/x_errors.h"

namespace pokona {

namespace {
// Xlib's error handler is a plain function that can carry nothing: the one
// flag it sets lives here, read only inside WithoutXError.
bool errorSeen = false;
int NoteError(Display*, XErrorEvent*) {
    errorSeen = true;
    return 0;
}
}  // namespace

bool WithoutXError(Display* display, const std::function<void()>& request) {
    // Errors of requests sent before are not this one's.
    XSync(display, False);
    errorSeen = false;
    const XErrorHandler earlier = XSetErrorHandler(NoteError);
    request();
    XSync(display, False);
    XSetErrorHandler(earlier);
    return !errorSeen;
}

}  // namespace pokona
