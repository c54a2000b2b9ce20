// The seat's idle time as the compositor tells it, through KDE's idle
// protocol (which sway and KWin have): a call each time nobody has touched
// the seat for a time.
#pragma once

#include <gdk/gdk.h>

#include <functional>

struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace pokona {

class IdleWait {
public:
    // Watches the display's default seat for `seconds` without input.
    // Ready() is false when the compositor has no idle protocol.
    IdleWait(GdkDisplay* display, int seconds, std::function<void()> idle);
    ~IdleWait();
    IdleWait(const IdleWait&) = delete;
    IdleWait& operator=(const IdleWait&) = delete;

    bool Ready() const { return timeout_ != nullptr; }

private:
    static void OnIdle(void* self, org_kde_kwin_idle_timeout*);
    static void OnResumed(void* self, org_kde_kwin_idle_timeout*);

    org_kde_kwin_idle* idle_ = nullptr;
    org_kde_kwin_idle_timeout* timeout_ = nullptr;
    std::function<void()> onIdle_;
};

}  // namespace pokona
