// The scene as a window of ours shows it: the Windows half of the scene's
// contract (saver/front_end.h) and the wait between passes. The window image
// is a 32-bit top-down DIB section that the core draws into and GDI prints
// the clock into (GdiClock); the art comes from the program's resources;
// presenting copies the changed rectangles to the window. The saver window
// and the Control Panel's preview are SceneSurfaces that add their window,
// their monitors, their screen capture and their input; the scene host runs
// the scene for both.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/image.h"
#include "saver/front_end.h"
#include "saver/scene_host.h"
#include "win32/saver/gdi_clock.h"
#include "win32/system/dib_section.h"

namespace pokona {

// Copies the given rectangles of the image's DC to the window's DC.
void PresentRects(HDC window, HDC image, const std::vector<Rect>& rects);

// Answers WM_PAINT from the complete image: the invalid part is shown from it
// at once.
void PaintFromImage(HWND window, HDC image);

// The art picture with this index (see ArtIndexRight) from the resources.
Image LoadArtResource(HINSTANCE instance, int index);

class SceneSurface : public SaverPlatform, public SceneOutput {
public:
    // The host shows the scene's messages through messages; sound says
    // whether the scene plays its sounds.
    SceneSurface(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages,
                 SceneDriver::Sound sound);
    SceneSurface(const SceneSurface&) = delete;
    SceneSurface& operator=(const SceneSurface&) = delete;

    // SaverPlatform: the monitors and the screen capture are the window's own.
    int Dpi() override { return dpi_; }
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    Image LoadArt(int index) override;

    // SceneOutput
    bool MakeImage(int width, int height) override;
    ImageView WindowImage() override { return surface_.View(); }
    // The changed rectangles (the whole image when that is cheaper, as the
    // frame decides) copied to the window.
    void Present(const std::vector<Rect>& rects) override;
    void PlayWave(const std::string& name) override;

    // One pass without its wait for the display (sound chance, frame,
    // clock, present), for the tests and the pass-rate benchmark.
    void Pass() { host_.Pass(); }
    // One pass unless nobody can see the scene; everything on the first
    // pass after a rest. True when a pass was drawn.
    bool PassUnlessResting() { return host_.PassUnlessResting(); }
    // The whole image, as a bare present for the benchmark to compare with.
    void PresentAll();
    // What the last pass changed and presented.
    const std::vector<Rect>& ChangedRects() { return host_.ChangedRects(); }
    // The window as a repaint request leaves it: the next pass draws and
    // presents everything.
    void RedrawAll() { host_.RedrawAll(); }
    // How many presents have reached the window: the pass-spacing benchmark
    // times the gaps between them.
    std::uint64_t Presents() const { return presents_; }

protected:
    ~SceneSurface() override;

    SceneHost& Host() { return host_; }
    HINSTANCE Instance() const { return instance_; }
    // The monitors changed: the primary monitor's DPI and the display's
    // refresh rate are read again, for the scene that is set up next.
    void DisplayChanged();
    // The window that the scene is presented in; its class keeps a DC of its
    // own (CS_OWNDC), which presenting uses.
    void PresentIn(HWND window);
    // Answers WM_PAINT: the invalid part is shown from the complete image at
    // once, and the next pass draws and presents everything afresh.
    void PaintWindow(HWND window);
    // Runs the passes until ended() is true, each when the host says it is
    // due, letting messages run through letEventsRun meanwhile: at the
    // display's refresh while DWM waits for one (CompositorRhythm judges its
    // waits), else on a high-resolution timer until the time the host gives,
    // at once for any message; while the scene rests, until a message comes.
    void RunPasses(const std::function<bool()>& ended, const std::function<void()>& letEventsRun);

private:
    // DWM's next refresh; false when DWM did not wait for one.
    bool WaitForDwmRefresh();
    // Until the moment at seconds, letting each message run as it comes.
    void SleepUntil(double seconds, const std::function<void()>& letEventsRun);
    double Now() const;

    HINSTANCE instance_;
    int dpi_;  // the primary monitor's, for the stage and the clock font
    std::uint64_t presents_ = 0;
    LONGLONG frequency_ = 1;
    CompositorRhythm compositor_;
    // A timer that wakes within a fraction of a millisecond, where the
    // system has one; else the process's timer resolution is raised to a
    // millisecond while the scene runs.
    HANDLE timer_ = nullptr;
    bool periodRaised_ = false;
    DibImage surface_;
    GdiClock clock_{surface_};
    HDC windowDc_ = nullptr;  // the window's own DC
    SceneHost host_;
};

}  // namespace pokona
