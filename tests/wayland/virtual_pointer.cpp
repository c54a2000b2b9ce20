// A pointer for the tests' headless compositor, which has none of its own:
// a virtual pointer (wlroots' virtual-pointer protocol) on the default seat
// that makes the moves and clicks given on the command line, half a second
// apart, so that each reaches the clients as an event of its own:
//   virtual_pointer move DX DY | click ...
// The protocol is two requests of two interfaces; its tables are written
// here, since no package ships its description.
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

extern const wl_interface kVirtualPointer;

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}, {"destroy", "", nullptr}};
const wl_interface kManager = {"zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};

const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message kPointerRequests[] = {
    {"motion", "uff", kNoTypes}, {"motion_absolute", "uuuuu", kNoTypes}, {"button", "uuu", kNoTypes},
    {"axis", "uuf", kNoTypes},   {"frame", "", nullptr},                 {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes}, {"axis_discrete", "uufi", kNoTypes}, {"destroy", "", nullptr}};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0, nullptr};

enum PointerRequest { kMotion = 0, kButton = 2, kFrame = 4 };
constexpr std::uint32_t kLeftButton = 0x110;  // BTN_LEFT

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat)
        globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, kManager.name) == 0)
        globals.manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManager, 1));
}
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

std::uint32_t Milliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

}  // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual_pointer: no compositor\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::fprintf(stderr, "virtual_pointer: the compositor has no virtual pointers\n");
        return 1;
    }
    wl_proxy* pointer = wl_proxy_marshal_constructor(globals.manager, 0, &kVirtualPointer, globals.seat, nullptr);
    wl_display_roundtrip(display);
    // The clients hear of the new pointer and bind it before it moves.
    Pause();
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "move" && i + 2 < argc) {
            const double dx = std::atof(argv[i + 1]), dy = std::atof(argv[i + 2]);
            i += 2;
            wl_proxy_marshal(pointer, kMotion, Milliseconds(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
        } else if (word == "click") {
            wl_proxy_marshal(pointer, kButton, Milliseconds(), kLeftButton, 1u);
            wl_proxy_marshal(pointer, kFrame);
            wl_proxy_marshal(pointer, kButton, Milliseconds(), kLeftButton, 0u);
        } else {
            std::fprintf(stderr, "virtual_pointer: move DX DY | click ...\n");
            return 2;
        }
        wl_proxy_marshal(pointer, kFrame);
        wl_display_roundtrip(display);
        Pause();
    }
    wl_display_disconnect(display);
    return 0;
}
