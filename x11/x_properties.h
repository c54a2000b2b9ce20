// Reading a window's properties.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace pokona {

// The single 32-bit value (a window or a pixmap, by the type) of the
// window's property; nothing when the window has no such property, or one
// of another type, format or length.
std::optional<unsigned long> SingleIdProperty(Display* display, Window window, Atom property, Atom type);

}  // namespace pokona
