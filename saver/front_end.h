// What a front end gives the scene: the whole contract between the core and
// a program that shows the scene (the Windows saver window and its preview,
// the X11 program, and any other). The scene host (saver/scene_host.h) asks
// for these in a fixed order; a front end answers them and owns nothing of
// the scene's rules.
//
//   SaverPlatform  where the stage is and what fills it: monitors, dots per
//                  inch, pictures, the screen as it was, the art
//   SceneOutput    an image of W x H to draw into, presenting its changed
//                  rectangles, and sound
//   ClockPrinter   this clock look, then printing the clock's lines into the
//                  image and saying which pixels a line may cover
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/picture_header.h"
#include "core/rect.h"
#include "settings/palette.h"

namespace pokona {

class SaverPlatform {
public:
    virtual ~SaverPlatform() = default;
    // Every monitor in virtual-screen pixels, the primary first; at least one.
    virtual std::vector<Rect> Monitors() = 0;
    // The primary monitor's dots per inch as the platform reports it.
    virtual int Dpi() = 0;
    // The decoded picture, or nothing when it cannot be loaded or its header
    // claims more than kMaxPicturePixels. It is shown at no more than the
    // given size, so a decoder that can scale while it decodes may give it at
    // that size or more instead of its own.
    virtual std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) = 0;
    // The same picture asked for without waiting: true when the platform
    // takes the request and decodes it meanwhile (set-up then shows the
    // plain colour, and the front end hands the result to
    // SceneHost::PictureReady once it has it); false, as by default, when
    // set-up is to decode it at once through LoadPicture. A newer request
    // supersedes an older one, whose result is not handed on.
    virtual bool RequestPicture(const std::string& /*path*/, PixelSize /*shown*/) { return false; }
    // The screen's pixels as they are now over the given rectangle of the
    // virtual screen; an empty image where the platform has none to give
    // (the scene then shows its plain colour).
    virtual Image CaptureScreen(const Rect& area) = 0;
    // The sixteen art pictures, kArtWidth x kArtHeight, by the indices of
    // saver/art_layout.h.
    virtual Image LoadArt(int index) = 0;
};

// Where the scene goes: the window's off-screen image, the window itself,
// and the loudspeaker.
class SceneOutput {
public:
    virtual ~SceneOutput() = default;
    // An image of width x height pixels (the stage's size) that every frame
    // is drawn into from now on, in place of any before it; its pixels are
    // undefined until the first frame. False when there is too little memory
    // for it (there is no image then).
    virtual bool MakeImage(int width, int height) = 0;
    // The image every frame is drawn into.
    virtual ImageView WindowImage() = 0;
    // Shows these rectangles of the image in the window.
    virtual void Present(const std::vector<Rect>& rects) = 0;
    // Plays a wave sound without waiting for it to end.
    virtual void PlayWave(const std::string& name) = 0;
};

// The clock's look: its size in points, colour, face, bold and italic.
struct ClockAppearance {
    double points = 50;
    Rgb colour{255, 255, 255};
    std::string font;
    bool bold = true;
    bool italic = true;
};

// A line of the clock printed once into images of its own, which the scene
// then lays over the window image wherever it redraws under the line, as it
// lays a fish, without asking the printer again. Per colour channel, what
// shows is ink + under x cover / 255: ink is what the text adds, cover how
// much of the pixel under it still shows (255 where the text is not, 0
// where it is solid).
struct PrintedClockLine {
    // Where the line lies, within the window image; ink and cover are its
    // size (empty when nothing of the line is in the image).
    Rect box;
    Image ink;
    Image cover;
    // The height of one line of the clock font in pixels.
    int lineHeight = 0;
};

// Prints a line of the clock into the window image at a pixel position and
// returns the height of one line of the clock font in pixels. LineBox gives
// every pixel that printing the text there may change, so that the frame can
// tell what lies under the clock and wipe the text out again.
//
// A printer whose printing is dear (one that prints through a display
// server) says PrintsApart and gives each line as a PrintedClockLine
// instead: the scene then asks for a line only when its text changes.
class ClockPrinter {
public:
    virtual ~ClockPrinter() = default;
    // The look every line is printed in from now on, its points at dpi dots
    // per inch, into the image the output made last. Set after every new
    // image and before the first line is printed into it.
    virtual void SetLook(const ClockAppearance& look, int dpi) = 0;
    virtual int PrintLine(int xPx, int yPx, const std::string& text) = 0;
    virtual Rect LineBox(int xPx, int yPx, const std::string& text) = 0;
    // Whether the scene takes every line through PrintLineApart; the same
    // answer for the printer's whole life.
    virtual bool PrintsApart() const { return false; }
    // The line at a pixel position of the window image, printed apart;
    // asked only of a printer that PrintsApart.
    virtual PrintedClockLine PrintLineApart(int /*xPx*/, int /*yPx*/, const std::string& /*text*/) { return {}; }
};

}  // namespace pokona
