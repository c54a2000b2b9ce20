// A global of the compositor that GDK does not hand out, bound on GDK's own
// connection.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pokona {

// The global of that interface, bound at the given version (or the
// compositor's, if lower); null when the compositor has none. Asked for on a
// queue of its own, so that GDK's events wait meanwhile; the object then
// belongs to the default queue, which GDK reads, so that its events (and
// those of the objects made from it) come with GDK's.
wl_proxy* BindGlobal(wl_display* display, const wl_interface& interface, std::uint32_t version);

// The interface names of the globals the compositor offers now, asked for
// in the same way.
std::vector<std::string> GlobalInterfaces(wl_display* display);

}  // namespace pokona
