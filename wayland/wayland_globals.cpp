/*
 * Binds one compositor global, or lists all their names, by reading the registry once on a private
 * queue. ReadRegistry points a display wrapper at that queue, gets a registry through it, and
 * waits out one roundtrip. It then destroys the registry, the wrapper and the queue, in that
 * order. The binding listener takes the first global whose interface name matches and moves it to
 * the default queue; the listing listener keeps every name.
 */
#include "wayland/wayland_globals.h"

#include <algorithm>
#include <cstring>

namespace pokona {

namespace {

struct Wanted {
    const wl_interface* interface;
    std::uint32_t version;
    wl_proxy* bound = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
    auto& wanted = *static_cast<Wanted*>(data);
    // Once one is bound, later globals of the same interface are skipped, so the first announced
    // wins. The version is the lower of the two: wanted 4 and offered 3 binds at 3.
    if (wanted.bound || std::strcmp(interface, wanted.interface->name) != 0) return;
    wanted.bound = static_cast<wl_proxy*>(
        wl_registry_bind(registry, name, wanted.interface, std::min(version, wanted.version)));
    // Made on the registry's own queue: GDK's from now on, before that
    // queue goes.
    wl_proxy_set_queue(wanted.bound, nullptr);
}
// Removals are ignored: the registry only lives through the roundtrip.
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

void Listed(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
}
const wl_registry_listener kListingListener = {Listed, GlobalRemove};

// Reads the registry's globals with listener and data on a queue of its own.
void ReadRegistry(wl_display* display, const wl_registry_listener& listener, void* data) {
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_registry_add_listener(registry, &listener, data);
    // The compositor sends every global event before answering the roundtrip's sync, so the
    // listener has seen them all when this returns.
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapped);
    wl_event_queue_destroy(queue);
}

}  // namespace

wl_proxy* BindGlobal(wl_display* display, const wl_interface& interface, std::uint32_t version) {
    Wanted wanted{&interface, version};
    ReadRegistry(display, kRegistryListener, &wanted);
    return wanted.bound;
}

std::vector<std::string> GlobalInterfaces(wl_display* display) {
    std::vector<std::string> interfaces;
    ReadRegistry(display, kListingListener, &interfaces);
    return interfaces;
}

}  // namespace pokona
