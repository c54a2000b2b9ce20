// The scene as a window of ours shows it: the scene driver with what it needs
// from Windows (the window image, a 32-bit top-down DIB section that the core
// draws into, dib_section.h; the art from the program's resources; the
// picture loader; the clock's font and printing; presenting; the sounds) and
// the wait for the next pass. The saver window and the Control Panel's
// preview are SceneSurfaces that add their window, their monitors, their
// screen capture and their input.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/image.h"
#include "saver/form1.h"
#include "saver/pacing.h"
#include "saver/scene_driver.h"
#include "win32/saver/dib_section.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

// Copies the given rectangles of the image's DC to the window's DC.
void PresentRects(HDC window, HDC image, const std::vector<Rect>& rects);

// Answers WM_PAINT from the complete image: the invalid part is shown from it
// at once.
void PaintFromImage(HWND window, HDC image);

// The art picture with this index (see ArtIndexRight) from the resources.
Image LoadArtResource(HINSTANCE instance, int index);

// The clock's font at the given dots per inch; the caller deletes it.
HFONT CreateClockFont(const ClockAppearance& look, int dpi);

// Sets the clock's colour in dc, with a transparent ground (its font is
// selected by the caller).
void ApplyClockLook(HDC dc, const ClockAppearance& look);

// Prints a line of the clock into dc (its font, colour and ground applied)
// and returns the height of one line of the font in pixels.
int PrintClockLine(HDC dc, int xPx, int yPx, const std::string& text);
// Every pixel that printing the line may paint: its advance box, plus room
// for italic and antialiased glyphs that reach beyond it on either side.
Rect ClockLineBox(HDC dc, int xPx, int yPx, const std::string& text);

// Paces a loop at the display's refresh, thinned to the passes that
// PassPacer allows (at most 60 a second, one per refresh on a slower
// display). A refresh is waited for with DwmFlush where composition is on
// and the call really waits; otherwise it is the rest of one refresh
// interval at the display's reported rate (60 Hz when it reports none),
// during which pending messages wake the wait and are handed to
// letEventsRun at once.
class RefreshPacer {
public:
    RefreshPacer();
    // Returns when the next pass is due. False when the wait ended with the
    // queue empty, so the caller need not look at it again.
    bool WaitForNextPass(const std::function<void()>& letEventsRun);

private:
    // DWM's next refresh, or where the timer keeps the rhythm the next
    // refresh that has a pass; false when the wait ended with the queue empty.
    bool WaitForRefresh(const std::function<void()>& letEventsRun);
    double Seconds(LONGLONG ticks) const { return static_cast<double>(ticks) / static_cast<double>(frequency_); }

    PassPacer passes_;
    RefreshRhythm rhythm_;
    bool dwmWaits_ = true;
    LONGLONG frequency_ = 1;
};

class SceneSurface : public SaverPlatform, public ClockPrinter, public SceneOutput {
public:
    // The driver shows the scene's messages through messages; sound says
    // whether the scene plays its sounds.
    SceneSurface(HINSTANCE instance, SettingsStore& settings, RandomSource& random, Clock& clock,
                 MessageSink& messages, SceneDriver::Sound sound);
    SceneSurface(const SceneSurface&) = delete;
    SceneSurface& operator=(const SceneSurface&) = delete;

    // SaverPlatform: the monitors and the screen capture are the window's own.
    int Dpi() override { return dpi_; }
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override;
    Image LoadArt(int index) override;

    // ClockPrinter: into the window image, in the clock's font and colour.
    int PrintLine(int xPx, int yPx, const std::string& text) override;
    Rect LineBox(int xPx, int yPx, const std::string& text) override;

    // SceneOutput
    ImageView WindowImage() override { return image_; }
    // The changed rectangles (the whole image when that is cheaper, as the
    // frame decides) copied to the window.
    void Present(const std::vector<Rect>& rects) override;
    void PlayWave(const std::string& name) override;

    // The whole image, as a bare present for the benchmark to compare with.
    void PresentAll();
    // What the last pass changed and presented.
    const std::vector<Rect>& ChangedRects() { return driver_.ChangedRects(); }
    // The window as a repaint request leaves it: the next pass draws and
    // presents everything.
    void RedrawAll() { driver_.RedrawAll(); }

protected:
    ~SceneSurface() override = default;

    SceneDriver& Driver() { return driver_; }
    HINSTANCE Instance() const { return instance_; }
    // The window image at the stage's size; false when there is too little
    // memory for it.
    bool CreateImage(int width, int height);
    // The window that the scene is presented in; its class keeps a DC of its
    // own (CS_OWNDC), which presenting uses.
    void PresentIn(HWND window);
    // The clock's font and colour from the settings, applied to the image.
    void ApplyClockAppearance();
    // Answers WM_PAINT: the invalid part is shown from the complete image at
    // once, and the next pass draws and presents everything afresh.
    void PaintWindow(HWND window);
    // Returns when the next pass is due, letting messages run meanwhile;
    // false when the wait ended with the queue empty.
    bool WaitForNextPass(const std::function<void()>& letEventsRun) { return pacer_.WaitForNextPass(letEventsRun); }

private:
    HINSTANCE instance_;
    int dpi_;  // the primary monitor's, for the stage and the clock font
    SceneDriver driver_;
    DibImage surface_;
    ImageView image_;
    HDC windowDc_ = nullptr;  // the window's own DC
    // Declared in this order so that the font is put out of the image's DC
    // before it is deleted, and both before the DC goes.
    ScopedGdiObject<HFONT> clockFont_;
    ScopedSelection clockFontInImage_;
    RefreshPacer pacer_;
};

}  // namespace pokona
