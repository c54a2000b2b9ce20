#include "linux/end_signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cmath>

#include "linux/platform.h"

namespace pokona {

EndSignals::EndSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    descriptor_ = signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK);
}

EndSignals::~EndSignals() {
    if (descriptor_ >= 0) close(descriptor_);
}

bool EndSignals::CameBefore(std::optional<double> until) const {
    pollfd watched{descriptor_, POLLIN, 0};
    const nfds_t count = descriptor_ >= 0 ? 1 : 0;
    if (!until) return poll(&watched, count, -1) > 0;
    for (double now = SteadySeconds(); now < *until; now = SteadySeconds()) {
        const int ms = static_cast<int>(std::ceil((*until - now) * 1000));
        if (poll(&watched, count, ms) > 0) return true;
    }
    return false;
}

}  // namespace pokona
