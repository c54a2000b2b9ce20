// Passes per second of the saver's real Win32 pass (frame, clock, present)
// beside a bare present of the whole image, in one run, for the default
// scene (one fish and the clock) or, with the argument 1000, for 1000
// colourful fish. The wait for the display's refresh is left out, so the
// figures show what one pass costs. Run under Wine with a display:
//   build/win/wine-run build/win/bench/wine/pokona_pass_bench.exe [1000]
// The bare present and the pass alternate over several rounds; each figure
// is the ratio of their medians.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <vector>

#include "bench/bench_settings.h"
#include "saver/random.h"
#include "win32/saver/saver_window.h"
#include "win32/system/local_clock.h"
#include "win32/system/message_box.h"

namespace {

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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    const bool thousand = std::wcsstr(commandLine, L"1000") != nullptr;
    std::map<std::string, std::string> scene{{"SOUND", "0"}};
    if (thousand) scene.insert({{"KAZU", "999"}, {"OOKISA", "30"}, {"MANBOUSUGATA", "1"}});
    pokona::BenchSettings settings(scene);
    pokona::SaverRandom random;
    pokona::SystemClock clock;
    pokona::MessageBoxSink messages;
    pokona::SaverWindow saver(instance, settings, random, clock, messages);
    if (!saver.Prepare()) return 1;
    for (int i = 0; i < 20; ++i) {  // warm up
        saver.Pass();
        saver.LetEventsRun();
    }
    // Under Wine a present lands in the window's surface, and the surface
    // reaches the X server when the program next handles its messages; that
    // handling costs the same in every pass whatever was drawn. So the
    // figures are given both ways: the steps alone, and each with the
    // message handling after it.
    std::vector<double> bare, pass, bareEvents, passEvents;
    for (int round = 0; round < 5; ++round) {
        bare.push_back(Rate([&] { saver.PresentAll(); }, 0.5));
        pass.push_back(Rate([&] { saver.Pass(); }, 0.5));
        bareEvents.push_back(Rate([&] { saver.PresentAll(); saver.LetEventsRun(); }, 1.0));
        passEvents.push_back(Rate([&] { saver.Pass(); saver.LetEventsRun(); }, 1.0));
    }
    const pokona::ImageView image = saver.WindowImage();
    std::printf("screen %d x %d, %s; medians of 5 rounds\n", image.width, image.height,
                thousand ? "1000 colourful fish and the clock" : "the default scene (one fish and the clock)");
    std::printf("bare present of the whole image: %.1f per second; with the messages handled: %.1f\n", Median(bare),
                Median(bareEvents));
    std::printf("saver pass (frame, clock, present): %.1f per second; with the messages handled: %.1f\n",
                Median(pass), Median(passEvents));
    std::printf("a pass costs %.3f bare presents; %.3f with the messages handled after each\n",
                Median(bare) / Median(pass), Median(bareEvents) / Median(passEvents));
    std::fflush(stdout);
    ShowCursor(TRUE);
    return 0;
}
