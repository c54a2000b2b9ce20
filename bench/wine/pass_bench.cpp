// Passes per second of the saver's real Win32 pass (frame, clock, present)
// with 1000 fish, beside a bare present of the same image, in one run. The
// wait for the display's refresh is left out, so the figures show what one
// pass costs. Prints both rates and their ratio.
#include <windows.h>

#include <cstdio>
#include <map>

#include "saver/random.h"
#include "win32/platform.h"
#include "win32/saver_window.h"

namespace {

class BenchSettings : public pokona::SettingsStore {
public:
    std::string ReadSetting(const std::string& key, const std::string& defaultText) override {
        static const std::map<std::string, std::string> values{
            {"KAZU", "999"}, {"OOKISA", "30"}, {"MANBOUSUGATA", "1"}, {"SOUND", "0"}};
        auto it = values.find(key);
        return it == values.end() ? defaultText : it->second;
    }
    void WriteSetting(const std::string&, const std::string&) override {}
};

double Seconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Step>
double Rate(Step step, double seconds) {
    int passes = 0;
    const double start = Seconds();
    double now = start;
    while (now - start < seconds) {
        step();
        ++passes;
        now = Seconds();
    }
    return passes / (now - start);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    BenchSettings settings;
    pokona::SaverRandom random;
    pokona::SystemClock clock;
    pokona::MessageBoxSink messages;
    pokona::SaverWindow saver(instance, settings, random, clock, messages);
    saver.Prepare();
    for (int i = 0; i < 20; ++i) saver.Pass();  // warm up
    const double bare = Rate([&] { saver.Present(); saver.LetEventsRun(); }, 3.0);
    const double full = Rate([&] { saver.Pass(); saver.LetEventsRun(); }, 3.0);
    std::printf("bare present: %.1f passes/s\nsaver pass (1000 fish, clock, present): %.1f passes/s\n"
                "a pass costs %.2f bare presents\n", bare, full, bare / full);
    std::fflush(stdout);
    ShowCursor(TRUE);
    return 0;
}
