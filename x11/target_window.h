// The window the saver draws into: one that XScreenSaver (or anyone) names,
// the desktop's root, or a window of the program's own.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "x11/x_scene.h"

namespace pokona {

// A window number as given on the command line: decimal, or hexadecimal
// after "0x". Nothing for any other text.
std::optional<Window> WindowNumber(const std::string& text);

// The window XScreenSaver names in $XSCREENSAVER_WINDOW, if any: its own
// window over a monitor, or its settings program's preview.
std::optional<Window> XScreenSaverWindow();

// The window that "--root" draws into: the one XScreenSaver names in
// $XSCREENSAVER_WINDOW, else the virtual root that a desktop keeps over the
// root (a child of the root with the __SWM_VROOT property), else the root.
Window RootTarget(Display* display);

// Where the desktop as it was comes from for a window drawn into.
DesktopSource DesktopFor(Display* display, Window window);

// The program's own window: 1280 x 720, titled "ポコナスクリーンセーバー",
// asking the window manager to tell it when it is to close
// (WM_DELETE_WINDOW, returned through deleteAtom). Not yet shown.
Window CreateOwnWindow(Display* display, Atom* deleteAtom);

}  // namespace pokona
