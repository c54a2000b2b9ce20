// The spacing of the real saver's presents: pokona.scr's own loop (the
// display's refresh where DWM waits for one, else the high-resolution timer
// until the time the scene host gives) run for a while with the default
// scene or, with the argument 1000, 1000 colourful fish; the gaps between
// the presents that reach the window, their median, 99th percentile and
// largest, and how many are over one and a half pass intervals (a pass
// left out: a visible hitch). Run under Wine with a display:
//   build/win/wine-run build/win/bench/wine/pokona_pass_spacing_bench.exe [1000] [seconds]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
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

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    bool thousand = false;
    double seconds = 10;
    for (wchar_t* word = commandLine; *word;) {
        while (*word == L' ') ++word;
        if (!*word) break;
        const double value = std::wcstod(word, nullptr);
        if (value == 1000) thousand = true;
        else if (value > 0) seconds = value;
        while (*word && *word != L' ') ++word;
    }
    std::map<std::string, std::string> scene{{"SOUND", "0"}};
    if (thousand) scene.insert({{"KAZU", "999"}, {"OOKISA", "30"}, {"MANBOUSUGATA", "1"}});
    pokona::BenchSettings settings(scene);
    pokona::SaverRandom random;
    pokona::SystemClock clock;
    pokona::MessageBoxSink messages;
    pokona::SaverWindow saver(instance, settings, random, clock, messages);
    if (!saver.Prepare()) return 1;

    // The gaps are read after each pass, when the loop asks whether to end.
    std::vector<double> presents;
    std::uint64_t seen = saver.Presents();
    const double start = Seconds();
    saver.RunUntil([&] {
        const double now = Seconds();
        if (saver.Presents() != seen) {
            seen = saver.Presents();
            presents.push_back(now);
        }
        return now - start >= seconds;
    });
    ShowCursor(TRUE);
    if (presents.size() < 3) {
        std::printf("too few presents (%zu) to measure\n", presents.size());
        return 1;
    }
    std::vector<double> gaps;
    for (std::size_t i = 2; i < presents.size(); ++i) gaps.push_back((presents[i] - presents[i - 1]) * 1000);
    const int refreshHz = GetDeviceCaps(GetDC(nullptr), VREFRESH);
    // The host's rule: at most 60 passes a second, each on a refresh.
    const double hz = refreshHz > 1 ? refreshHz : 60;
    const double intervalMs = 1000.0 / hz * std::max(1.0, std::ceil(hz / 60.0 - 1e-9));
    const auto hitches = std::count_if(gaps.begin(), gaps.end(), [&](double gap) { return gap > 1.5 * intervalMs; });
    const pokona::ImageView image = saver.WindowImage();
    std::printf("screen %d x %d, %s, %.0f s; the display reports %d Hz, a pass every %.2f ms\n", image.width,
                image.height, thousand ? "1000 colourful fish and the clock" : "the default scene (one fish and the clock)",
                seconds, refreshHz, intervalMs);
    std::printf("presents: %zu (%.1f a second)\n", presents.size(),
                static_cast<double>(presents.size() - 1) / (presents.back() - presents.front()));
    std::printf("gap between presents: median %.2f ms, 99th percentile %.2f ms, largest %.2f ms\n",
                Percentile(gaps, 0.5), Percentile(gaps, 0.99), *std::max_element(gaps.begin(), gaps.end()));
    std::printf("gaps over 1.5 pass intervals: %lld of %zu (%.2f %%)\n", static_cast<long long>(hitches), gaps.size(),
                100.0 * static_cast<double>(hitches) / static_cast<double>(gaps.size()));
    std::fflush(stdout);
    return 0;
}
