// What the saver window and the Control Panel's preview both need to show the
// scene: the window image (a 32-bit top-down DIB section that the core draws
// into, win32/dib_section.h), the art from the program's resources, the
// clock's font, and the wait for the display's next refresh.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "saver/form1.h"
#include "saver/image.h"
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

// Paces a loop at the display's refresh: DwmFlush where composition is on
// and the call really waits; otherwise the rest of one refresh interval at
// the display's reported rate (60 Hz when it reports none), during which
// pending messages wake the wait and are handed to letEventsRun at once.
// Returns false when the wait ended with the queue empty, so the caller need
// not look at it again.
class RefreshPacer {
public:
    RefreshPacer();
    bool WaitForNextRefresh(const std::function<void()>& letEventsRun);

private:
    bool dwmWaits_ = true;
    LONGLONG frequency_ = 1;
    LONGLONG nextRefresh_ = 0;
    LONGLONG refreshInterval_ = 1;
};

}  // namespace pokona
