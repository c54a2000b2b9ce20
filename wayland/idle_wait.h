// The seat's idle time as the compositor tells it: a call each time nobody
// has touched the seat for a time. Through ext-idle-notify-v1, the standard
// protocol, where the compositor offers it, otherwise through KDE's idle
// protocol (which sway 1.7 and KWin have).
#pragma once

#include <gdk/gdk.h>

#include <functional>
#include <string>
#include <vector>

struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace pokona {

// The protocols that tell the seat's idle time.
enum class IdleProtocol {
    None,           // the compositor offers neither
    ExtIdleNotify,  // ext-idle-notify-v1
    KdeIdle,        // KDE's idle protocol
};

// The protocol to watch the seat with, among the globals the compositor
// offers (their interface names): ext-idle-notify-v1 wherever it is offered,
// KDE's where only that is.
IdleProtocol ChooseIdleProtocol(const std::vector<std::string>& globals);

class IdleWait {
public:
    // Watches the display's default seat for `seconds` without input.
    // Ready() is false when the compositor has no idle protocol.
    IdleWait(GdkDisplay* display, int seconds, std::function<void()> idle);
    ~IdleWait();
    IdleWait(const IdleWait&) = delete;
    IdleWait& operator=(const IdleWait&) = delete;

    bool Ready() const { return notification_ != nullptr || timeout_ != nullptr; }

private:
    static void OnExtIdled(void* self, ext_idle_notification_v1*);
    static void OnExtResumed(void* self, ext_idle_notification_v1*);
    static void OnKdeIdle(void* self, org_kde_kwin_idle_timeout*);
    static void OnKdeResumed(void* self, org_kde_kwin_idle_timeout*);

    ext_idle_notifier_v1* notifier_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle* idle_ = nullptr;
    org_kde_kwin_idle_timeout* timeout_ = nullptr;
    std::function<void()> onIdle_;
};

}  // namespace pokona
