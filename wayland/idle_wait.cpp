#include "wayland/idle_wait.h"

#include <gdk/gdkwayland.h>

#include <cstdint>

#include "idle-client-protocol.h"
#include "wayland/wayland_globals.h"

namespace pokona {

IdleWait::IdleWait(GdkDisplay* display, int seconds, std::function<void()> idle) : onIdle_(std::move(idle)) {
    if (!GDK_IS_WAYLAND_DISPLAY(display)) return;
    wl_seat* seat = gdk_wayland_seat_get_wl_seat(gdk_display_get_default_seat(display));
    idle_ = reinterpret_cast<org_kde_kwin_idle*>(
        BindGlobal(gdk_wayland_display_get_wl_display(display), org_kde_kwin_idle_interface, 1));
    if (!idle_ || !seat) return;
    timeout_ = org_kde_kwin_idle_get_idle_timeout(idle_, seat, static_cast<std::uint32_t>(seconds) * 1000u);
    static const org_kde_kwin_idle_timeout_listener listener = {OnIdle, OnResumed};
    org_kde_kwin_idle_timeout_add_listener(timeout_, &listener, this);
}

IdleWait::~IdleWait() {
    if (timeout_) org_kde_kwin_idle_timeout_release(timeout_);
    if (idle_) org_kde_kwin_idle_destroy(idle_);
}

void IdleWait::OnIdle(void* self, org_kde_kwin_idle_timeout*) { static_cast<IdleWait*>(self)->onIdle_(); }

// The input after the idle time: the saver's own rules say whether it ends.
void IdleWait::OnResumed(void*, org_kde_kwin_idle_timeout*) {}

}  // namespace pokona
