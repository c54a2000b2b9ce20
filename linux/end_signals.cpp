/*
 * Blocks SIGTERM and SIGINT and reads them through a signalfd on a watcher thread, which ends the
 * process as soon as one arrives. A pipe lets the destructor wake the thread and join it. The two
 * sleep helpers only wait, because the ending happens on that thread.
 */
#include "linux/end_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>

#include "linux/platform.h"

namespace pokona {

EndSignals::EndSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    // The signals must be blocked before signalfd is made, so that they queue on the descriptor
    // instead of taking their default action.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    descriptor_ = signalfd(-1, &ending, SFD_CLOEXEC);
    if (descriptor_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) return;
    watcher_ = std::thread([this] {
        pollfd watched[2] = {{descriptor_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            if (poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            // _exit skips atexit handlers and static destructors, so nothing runs alongside the
            // main thread while the process ends.
            if (watched[0].revents & POLLIN) _exit(0);
            if (watched[1].revents) return;
        }
    });
}

EndSignals::~EndSignals() {
    if (watcher_.joinable()) {
        const char stop = 0;
        // Join only once the stop byte is written; without it the thread would never wake.
        if (write(stop_[1], &stop, 1) == 1) watcher_.join();
        else watcher_.detach();
    }
    for (int fd : {descriptor_, stop_[0], stop_[1]})
        if (fd >= 0) close(fd);
}

void SleepUntil(double until) {
    for (double now = SteadySeconds(); now < until; now = SteadySeconds()) {
        const double left = until - now;
        // For example, 1.25 s left gives {1, 250000000}. The loop checks the clock again because
        // nanosleep can return early.
        timespec wait{static_cast<time_t>(left), static_cast<long>(std::fmod(left, 1.0) * 1e9)};
        nanosleep(&wait, nullptr);
    }
}

void SleepForEver() {
    for (;;) pause();
}

}  // namespace pokona
