#include "x11/target_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "x11/x_properties.h"

namespace pokona {

namespace {
constexpr char kTitle[] = "ポコナスクリーンセーバー";
constexpr int kOwnWidth = 1280;
constexpr int kOwnHeight = 720;
}  // namespace

std::optional<Window> WindowNumber(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    if (*digits == '\0' || *digits == '-' || *digits == '+' || *digits == ' ') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long number = std::strtoull(digits, &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || number == 0 || number > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<Window>(number);
}

namespace {

// The virtual root a desktop keeps over the root window (a child of the root
// with the __SWM_VROOT property naming it), else the root.
Window VirtualRoot(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom vroot = XInternAtom(display, "__SWM_VROOT", False);
    Window rootReturn = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = root;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == root; ++i)
            if (const auto named = SingleIdProperty(display, children[i], vroot, XA_WINDOW))
                found = static_cast<Window>(*named);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

std::optional<Window> XScreenSaverWindow() {
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    return named ? WindowNumber(named) : std::nullopt;
}

Window RootTarget(Display* display) { return XScreenSaverWindow().value_or(VirtualRoot(display)); }

DesktopSource DesktopFor(Display* display, Window window) {
    // XScreenSaver's own window covers the desktop already: only the picture
    // it keeps of it will do. The root and a virtual root show the desktop
    // itself until the saver draws over it.
    if (XScreenSaverWindow() == window) return DesktopSource::Offered;
    if (window == DefaultRootWindow(display) || window == VirtualRoot(display)) return DesktopSource::Root;
    return DesktopSource::Offered;
}

Window CreateOwnWindow(Display* display, Atom* deleteAtom) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, screen);
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, kOwnWidth, kOwnHeight, 0,
                                        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    XTextProperty name{};
    char* title = const_cast<char*>(kTitle);
    if (Xutf8TextListToTextProperty(display, &title, 1, XUTF8StringStyle, &name) == Success) {
        XSetWMName(display, window, &name);
        XSetWMIconName(display, window, &name);
        XFree(name.value);
    }
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kTitle), static_cast<int>(std::strlen(kTitle)));
    XClassHint hint{const_cast<char*>("pokona"), const_cast<char*>("Pokona")};
    XSetClassHint(display, window, &hint);
    *deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, deleteAtom, 1);
    return window;
}

}  // namespace pokona
