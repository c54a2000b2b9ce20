// The choice of --idle's protocol among the globals a compositor offers,
// by the names compositors announce them with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wayland/idle_wait.h"

namespace pokona {
namespace {

struct Offer {
    const char* compositor;
    std::vector<std::string> globals;
    IdleProtocol chosen;
};

TEST(IdleProtocol, StandardOneWhereverOfferedKdesWhereOnlyThat) {
    const std::vector<std::string> common = {"wl_compositor", "wl_shm", "wl_seat", "zwlr_layer_shell_v1"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> globals = common;
        globals.insert(globals.end(), more.begin(), more.end());
        return globals;
    };
    const Offer offers[] = {
        {"sway 1.7: KDE's only", with({"org_kde_kwin_idle"}), IdleProtocol::KdeIdle},
        {"both, KDE's announced first", with({"org_kde_kwin_idle", "ext_idle_notifier_v1"}),
         IdleProtocol::ExtIdleNotify},
        {"both, the standard one first", with({"ext_idle_notifier_v1", "org_kde_kwin_idle"}),
         IdleProtocol::ExtIdleNotify},
        {"the standard one only", with({"ext_idle_notifier_v1"}), IdleProtocol::ExtIdleNotify},
        {"neither (GNOME)", with({"zwp_idle_inhibit_manager_v1"}), IdleProtocol::None},
        {"nothing at all", {}, IdleProtocol::None},
        {"names that only begin alike", with({"ext_idle_notifier_v10", "org_kde_kwin_idle_timeout"}),
         IdleProtocol::None},
    };
    for (const Offer& offer : offers)
        EXPECT_EQ(ChooseIdleProtocol(offer.globals), offer.chosen) << offer.compositor;
}

}  // namespace
}  // namespace pokona
