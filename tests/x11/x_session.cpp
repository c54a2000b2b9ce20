/*
 * Starts throwaway X servers and a program under test on them, then reads back what the program
 * did. VirtualDisplay picks a free display number, spawns Xvfb or a nested Xephyr on it and opens
 * a connection. Program runs its binary with DISPLAY set to that display's name, sends its
 * standard error to a temporary file, and polls it with waitpid while recording peak memory.
 * MakeWindow and WindowPixels create windows and read their pixels. ScratchFolder holds input
 * files, and each class's destructor stops or removes what it created.
 */
#include "x_session.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

// Read by EnvironmentWith to copy the parent's environment.
extern char** environ;

namespace pokona::testing {

namespace {

// Starts args[0], searched on PATH, with exactly the given environment. Standard output goes to
// /dev/null and standard error to errorFile, created or truncated with mode 0600. Returns -1 if
// the spawn fails, and the caller must reap the child.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& errorFile) {
    // The pointers point into the caller's strings, so those strings must outlive the spawn. Each
    // array ends with the null that exec requires.
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The environment with these variables set over it.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // An entry is dropped when its name, the text before the first '=', is overridden. With
        // extra {DISPLAY: ":41"}, "DISPLAY=:0" is dropped and "DISPLAY=:41" is appended below.
        if (!extra.contains(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto& [name, value] : extra) environment.push_back(name + "=" + value);
    return environment;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A window looked at before it is mapped, or after the program ended, is no
// failure of the test's own: the look simply finds nothing.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// The condition is tried before the clock, so even a zero time gets one try. Polls every 50 ms and
// returns whether the condition held before the deadline passed.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

VirtualDisplay::VirtualDisplay(int width, int height, int depth, std::vector<std::string> serverOptions) {
    // 640, 480 and 24 give "640x480x24" for screen 0.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    Start(
        [&](const std::string& name) {
            // -ac lets any client connect without authorisation; -nolisten tcp keeps the server to
            // its local socket.
            std::vector<std::string> args{"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp", "-ac"};
            args.insert(args.end(), serverOptions.begin(), serverOptions.end());
            return args;
        },
        {});
}

// The nested server opens as a window on host, which it reaches through DISPLAY.
VirtualDisplay::VirtualDisplay(const VirtualDisplay& host, std::vector<std::string> xephyrOptions) {
    Start(
        [&](const std::string& name) {
            std::vector<std::string> args{"Xephyr", name, "-nolisten", "tcp", "-ac"};
            args.insert(args.end(), xephyrOptions.begin(), xephyrOptions.end());
            return args;
        },
        {{"DISPLAY", host.Name()}});
}

void VirtualDisplay::Start(const std::function<std::vector<std::string>(const std::string& name)>& command,
                           const std::map<std::string, std::string>& environment) {
    // Tries numbers 40 to 199, skipping any whose lock file or socket already exists, and stops at
    // the first one where a connection opens.
    for (int n = 40; n < 200 && !display_; ++n) {
        if (Exists("/tmp/.X" + std::to_string(n) + "-lock") || Exists("/tmp/.X11-unix/X" + std::to_string(n)))
            continue;
        name_ = ":" + std::to_string(n);
        server_ = Spawn(command(name_), EnvironmentWith(environment), "/dev/null");
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        // Ours once the lock names our server: another test that started a
        // server on the same number at the same moment may have won it.
        auto lockHolder = [&] {
            std::ifstream file(lock);
            long pid = 0;
            return file >> pid ? static_cast<pid_t>(pid) : pid_t{-1};
        };
        const bool up = WaitFor(
            [&] {
                int status = 0;
                // A server that exits during the wait lost the number; setting server_ to -1 ends
                // the wait early so the loop moves on.
                if (waitpid(server_, &status, WNOHANG) == server_) {  // another server took the number
                    server_ = -1;
                    return true;
                }
                return Exists(socket) && lockHolder() == server_;
            },
            std::chrono::seconds(10));
        if (up && server_ > 0) display_ = XOpenDisplay(name_.c_str());
        // A server that never became ready within 10 s, or refused the connection, is stopped and
        // reaped before the next number is tried.
        if (!display_ && server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = -1;
        }
    }
    if (!display_) throw std::runtime_error("no virtual display could be started");
    // The handler is process-wide and is set only once a display is open.
    XSetErrorHandler(IgnoreError);
}

VirtualDisplay::~VirtualDisplay() {
    XCloseDisplay(display_);
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

Program::Program(const VirtualDisplay& display, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& environment) {
    // mkstemp reserves a unique name; the descriptor is closed because Spawn reopens the path with
    // O_TRUNC.
    char pattern[] = "/tmp/pokona-stderr-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    errorFile_ = pattern;
    std::vector<std::string> argv{POKONA_X11_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::map<std::string, std::string> extra = environment;
    // try_emplace keeps any DISPLAY the caller passed, so a test can aim the program elsewhere.
    extra.try_emplace("DISPLAY", display.Name());
    pid_ = Spawn(argv, EnvironmentWith(extra), errorFile_);
}

Program::~Program() {
    // A reaped child is not killed, since its pid may already belong to another process.
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    unlink(errorFile_.c_str());
}

// Samples memory before reaping, because /proc entries vanish once the child is reaped. After
// reaping, every later call returns false and status_ keeps the exit status.
bool Program::Running() {
    if (pid_ <= 0 || reaped_) return false;
    // The peak so far, while the process is there to be asked.
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) peakKilobytes_ = std::max(peakKilobytes_, std::stol(line.substr(6)));
    if (waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
}

std::optional<int> Program::ExitWithin(std::chrono::milliseconds time) {
    WaitFor([&] { return !Running(); }, time);
    // Empty when the process is still running after time, or when a signal ended it rather than an
    // exit.
    if (!reaped_ || !WIFEXITED(status_)) return std::nullopt;
    return WEXITSTATUS(status_);
}

// Polls every 2 ms and returns how long after the call the process was first seen gone, for finer
// timing than WaitFor's 50 ms.
std::optional<std::chrono::milliseconds> Program::EndWithin(std::chrono::milliseconds time) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (!Running()) return waited;
        if (waited > time) return std::nullopt;
        usleep(2000);
    }
}

std::string Program::StandardError() const {
    std::ifstream file(errorFile_);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Window MakeWindow(Display* display, int width, int height) {
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, BlackPixel(display, screen));
    XMapWindow(display, window);
    // XSync makes the server handle the create and map requests before the window is returned.
    XSync(display, False);
    return window;
}

// Each pixel comes back as 0xRRGGBB. If XGetImage fails, the Image is returned at the window's
// size without being filled.
Image WindowPixels(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    Image pixels(attributes.width, attributes.height);
    if (!image) return pixels;
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !((mask >> shift) & 1)) ++shift;
        const unsigned long most = mask >> shift;
        return most ? static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / most) : 0u;
    };
    const Visual* visual = attributes.visual;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.At(x, y) = (channel(p, visual->red_mask) << 16) | (channel(p, visual->green_mask) << 8) |
                              channel(p, visual->blue_mask);
        }
    XDestroyImage(image);
    return pixels;
}

ScratchFolder::ScratchFolder() {
    char pattern[] = "/tmp/pokona-test-XXXXXX";
    path_ = mkdtemp(pattern);
}

// Removes the folder along with every file written into it.
ScratchFolder::~ScratchFolder() { std::filesystem::remove_all(path_); }

std::string ScratchFolder::File(const std::string& name, const std::string& bytes) const {
    const std::string path = path_ + "/" + name;
    // Binary mode writes the bytes unchanged and overwrites any file of that name.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace pokona::testing
