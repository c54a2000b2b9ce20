// What the end-to-end tests of the X11 program share: a virtual X display of
// their own, the real pokona started on it, and the pixels it shows.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/image.h"

namespace pokona::testing {

// An Xvfb of the given size on the first display number from 40 up that no
// other server holds (a lost race for it tries the next).
class VirtualDisplay {
public:
    // depth: bits per pixel of the screen; serverOptions go to Xvfb as well
    // ("-extension", "MIT-SHM" for a server without shared memory).
    VirtualDisplay(int width, int height, int depth = 24, std::vector<std::string> serverOptions = {});
    // An Xephyr in a window on host, with these options (its screens, its
    // extensions), for servers that Xvfb cannot be: Xinerama's heads.
    VirtualDisplay(const VirtualDisplay& host, std::vector<std::string> xephyrOptions);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Name() const { return name_; }
    Display* X() const { return display_; }

private:
    void Start(const std::function<std::vector<std::string>(const std::string& name)>& command,
               const std::map<std::string, std::string>& environment);

    pid_t server_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// The program under test, started on the display with these arguments and
// extra environment (DISPLAY names the display unless the environment
// names another); its standard error goes to a file of its own.
class Program {
public:
    Program(const VirtualDisplay& display, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& environment = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return pid_; }
    // The exit status once it has ended within the time; nothing if it is
    // still running then (or was ended by a signal).
    std::optional<int> ExitWithin(std::chrono::milliseconds time);
    bool Running();
    // How long it took to end, looked at every 2 ms, once it has ended (by
    // itself or by a signal) within the time; nothing if it still runs.
    std::optional<std::chrono::milliseconds> EndWithin(std::chrono::milliseconds time);
    // The most memory it held at once, in kilobytes, as its VmHWM said at
    // the last look by Running (EndWithin looks every 2 ms). Not getrusage:
    // a child spawned by this process starts with this process's peak.
    long PeakKilobytes() const { return peakKilobytes_; }
    std::string StandardError() const;

private:
    pid_t pid_ = -1;
    std::string errorFile_;
    bool reaped_ = false;
    int status_ = 0;
    long peakKilobytes_ = 0;
};

// A mapped window of the test's own, with a black ground.
Window MakeWindow(Display* display, int width, int height);

// The window's pixels now, as 0x00RRGGBB whatever the visual (a channel of
// fewer bits is scaled to 0-255).
Image WindowPixels(Display* display, Window window);

// Waits up to the time for the condition, looking every 50 ms.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds time);

// A scratch folder of the test's own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

}  // namespace pokona::testing
