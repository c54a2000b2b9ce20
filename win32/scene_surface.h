// What the saver window and the Control Panel's preview both need to show the
// scene: the window image (a 32-bit top-down DIB section that the core draws
// into, win32/dib_section.h), the art from the program's resources, the
// clock's font, and the wait for the next pass.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "saver/form1.h"
#include "saver/image.h"
#include "saver/pacing.h"
#include "win32/dib_section.h"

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

// Selects the clock's font and colour into dc, with a transparent ground.
void ApplyClockLook(HDC dc, HFONT font, const ClockAppearance& look);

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
    // One refresh; false when the wait ended with the queue empty.
    bool WaitForRefresh(const std::function<void()>& letEventsRun);
    double Seconds(LONGLONG ticks) const { return static_cast<double>(ticks) / static_cast<double>(frequency_); }

    PassPacer passes_;
    bool dwmWaits_ = true;
    LONGLONG frequency_ = 1;
    LONGLONG nextRefresh_ = 0;
    LONGLONG refreshInterval_ = 1;
};

}  // namespace pokona
