/*
 * Finds which idle protocol the compositor offers and asks it for a notification after the given
 * seconds without input on the display's default seat. Each time the compositor reports the seat
 * idle, the stored callback runs. ChooseIdleProtocol prefers ext-idle-notify-v1. The constructor
 * binds the chosen global and adds a static listener whose data is this object. The destructor
 * destroys whatever was bound, and resume events do nothing here.
 */
#include "wayland/idle_wait.h"

#include <gdk/gdkwayland.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "wayland/wayland_globals.h"

namespace pokona {

IdleProtocol ChooseIdleProtocol(const std::vector<std::string>& globals) {
    // Matches the protocol's interface name against the offered strings, so the order of globals
    // and any duplicate names make no difference.
    const auto offered = [&](const wl_interface& interface) {
        return std::find(globals.begin(), globals.end(), interface.name) != globals.end();
    };
    // Checked first, so it wins when both are offered: globals {"org_kde_kwin_idle",
    // "ext_idle_notifier_v1"} give ExtIdleNotify.
    if (offered(ext_idle_notifier_v1_interface)) return IdleProtocol::ExtIdleNotify;
    if (offered(org_kde_kwin_idle_interface)) return IdleProtocol::KdeIdle;
    return IdleProtocol::None;
}

IdleWait::IdleWait(GdkDisplay* display, int seconds, std::function<void()> idle) : onIdle_(std::move(idle)) {
    // Off Wayland nothing is bound, so Ready() stays false and the caller reports it.
    if (!GDK_IS_WAYLAND_DISPLAY(display)) return;
    wl_display* wayland = gdk_wayland_display_get_wl_display(display);
    wl_seat* seat = gdk_wayland_seat_get_wl_seat(gdk_display_get_default_seat(display));
    if (!seat) return;
    // The protocols take milliseconds: 300 seconds become 300000.
    const auto milliseconds = static_cast<std::uint32_t>(seconds) * 1000u;
    switch (ChooseIdleProtocol(GlobalInterfaces(wayland))) {
        case IdleProtocol::ExtIdleNotify: {
            notifier_ = reinterpret_cast<ext_idle_notifier_v1*>(BindGlobal(wayland, ext_idle_notifier_v1_interface, 1));
            if (!notifier_) return;
            notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, milliseconds, seat);
            // The listener table is static because it must outlive the proxy; the per-object part
            // is the this passed as data.
            static const ext_idle_notification_v1_listener listener = {OnExtIdled, OnExtResumed};
            ext_idle_notification_v1_add_listener(notification_, &listener, this);
            break;
        }
        case IdleProtocol::KdeIdle: {
            idle_ = reinterpret_cast<org_kde_kwin_idle*>(BindGlobal(wayland, org_kde_kwin_idle_interface, 1));
            if (!idle_) return;
            timeout_ = org_kde_kwin_idle_get_idle_timeout(idle_, seat, milliseconds);
            static const org_kde_kwin_idle_timeout_listener listener = {OnKdeIdle, OnKdeResumed};
            org_kde_kwin_idle_timeout_add_listener(timeout_, &listener, this);
            break;
        }
        case IdleProtocol::None: break;
    }
}

IdleWait::~IdleWait() {
    if (notification_) ext_idle_notification_v1_destroy(notification_);
    if (notifier_) ext_idle_notifier_v1_destroy(notifier_);
    // The KDE timeout object is ended through its release request, not a destroy.
    if (timeout_) org_kde_kwin_idle_timeout_release(timeout_);
    if (idle_) org_kde_kwin_idle_destroy(idle_);
}

void IdleWait::OnExtIdled(void* self, ext_idle_notification_v1*) { static_cast<IdleWait*>(self)->onIdle_(); }
void IdleWait::OnKdeIdle(void* self, org_kde_kwin_idle_timeout*) { static_cast<IdleWait*>(self)->onIdle_(); }

// The input after the idle time: the saver's own rules say whether it ends.
void IdleWait::OnExtResumed(void*, ext_idle_notification_v1*) {}
void IdleWait::OnKdeResumed(void*, org_kde_kwin_idle_timeout*) {}

}  // namespace pokona
