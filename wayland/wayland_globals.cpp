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
    if (wanted.bound || std::strcmp(interface, wanted.interface->name) != 0) return;
    wanted.bound = static_cast<wl_proxy*>(
        wl_registry_bind(registry, name, wanted.interface, std::min(version, wanted.version)));
}
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

}  // namespace

wl_proxy* BindGlobal(wl_display* display, const wl_interface& interface, std::uint32_t version) {
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    Wanted wanted{&interface, version};
    wl_registry_add_listener(registry, &kRegistryListener, &wanted);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapped);
    if (wanted.bound) wl_proxy_set_queue(wanted.bound, nullptr);
    wl_event_queue_destroy(queue);
    return wanted.bound;
}

}  // namespace pokona
