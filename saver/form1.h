// Form1, the saver window's state and rules: scene set-up, frame drawing,
// fish choices, the clock overlay, the sound chance and the mouse-move rule.
// A front end owns the real window and hands this object what it needs of
// the platform through the contract of saver/front_end.h; the scene host
// (saver/scene_host.h) runs it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/image.h"
#include "core/messages.h"
#include "core/picture_header.h"
#include "saver/art_layout.h"
#include "saver/clock_layer.h"
#include "saver/clock_settings.h"
#include "saver/composite_rows.h"
#include "saver/compositing.h"
#include "saver/damage.h"
#include "saver/frame_bands.h"
#include "saver/display.h"
#include "saver/front_end.h"
#include "saver/preview_scale.h"
#include "saver/random.h"
#include "saver/saver_limits.h"
#include "settings/palette.h"
#include "settings/settings_store.h"

namespace pokona {

namespace testing {
class Form1TestSeam;
}  // namespace testing

// The saver's settings as LoadSaverSettings reads them at each set-up; the
// clock's are read each at its own moment (clock_settings.h).
struct SaverSettings {
    std::int16_t BackgroundMode = 0;
    std::int16_t LastFishIndex = 0;
    std::int16_t FishWidth = 30;
    std::int16_t FishHeight = 37;
    std::string PictureFile;
    std::int16_t SoundLevel = 0;
    std::int16_t BackgroundColour = 9;
    std::int16_t DirectionMode = 1;
    std::int16_t SwimSpeed = 100;
    std::int16_t ColourMode = 0;
    ClockSettings Clock;
};

// Where the saver draws, set up by InitScene.
struct SaverStage {
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;
    // Twips, held wider than 16 bits so screens beyond 2184 pixels fit.
    std::int32_t StageWidth = 0;
    double WindowWidthTwips = 0;
    double WindowHeightTwips = 0;
    // The stage: the bounding box of every monitor, which the saver window
    // covers. Its top-left corner in virtual-screen pixels, and its size.
    int StageLeftPx = 0;
    int StageTopPx = 0;
    int ScreenWidthPx = 0;
    int ScreenHeightPx = 0;
    // Each monitor in stage pixels, the primary first. Parts of the stage
    // that no monitor shows are drawn like the rest and never seen.
    std::vector<Rect> Monitors;
};

// Per-fish state, fixed from one set-up to the next; entries 0 to LastFishIndex are in use.
struct FishSchool {
    std::array<float, kFishSlots> FishX{};
    std::array<float, kFishSlots> FishY{};
    std::array<float, kFishSlots> FishV{};
    std::array<std::int16_t, kFishSlots> FishColour{};
};

class Form1 {
public:
    Form1(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages, SaverPlatform& platform);

    // Scene set-up, before the window is shown: once per run on Windows; the
    // Linux program sets the scene up again when its window changes size.
    void InitScene();
    // The scene's scale: 1 for the saver; a preview sets its own (see
    // preview_scale.h) before InitScene, and the fish size, their stride and
    // the clock follow it.
    void SetSceneScale(double scale) { sceneScale_ = scale; }

    // One frame: background, then every fish moved and drawn, into window.
    // Only the work that can change a pixel is done: the background is put
    // back where the last frame drew, and every fish is drawn where it is
    // now, so window ends up exactly as a full redraw would leave it. The
    // first frame, a new window image, a new background and RedrawAll draw
    // everything.
    void DrawFrame(ImageView window);
    // The picture that set-up asked for without waiting
    // (SaverPlatform::RequestPicture), decoded, or nothing when it could not
    // be: it replaces the plain colour shown meanwhile. True when the
    // background changed (the next frame then draws everything); false when
    // no picture is awaited or this one cannot be used, which leaves the
    // plain colour.
    bool PictureReady(std::optional<DecodedPicture> picture);
    // The date and time over the frame, into the image of the last DrawFrame.
    // The text is printed again only when it changes or something under it
    // was redrawn; by a printer that prints apart, only when it changes.
    void DrawClock(ClockPrinter& printer);
    // The same, and then the frame rate's lines (PassRate) over the frame,
    // at the bottom left of the primary monitor, printed by ratePrinter (no
    // lines: none shown), again only when they change or something under
    // them was redrawn.
    void DrawClockAndPassRate(ClockPrinter& printer, ClockPrinter& ratePrinter,
                              const std::vector<std::string>& rateLines);
    // The next frame draws (and presents) the whole window: its contents
    // were lost or must be shown afresh.
    void RedrawAll() { bands_.RedrawAll(); }
    // What the last frame and clock changed in the window image, as few
    // rectangles; the whole window when that is cheaper to present.
    const std::vector<Rect>& ChangedRects() { return bands_.ChangedRects(); }
    // Colour, font, bold and italic, read when the scene host hands the
    // look to the front end, once the window is shown; the size is the one
    // set up by InitScene.
    ClockAppearance ReadClockAppearance();

    // The sound chance of one loop pass: the wave file to start, if any.
    std::optional<std::string> SoundChance();

    // The mouse-move rule with the pointer at (x, y) twips: true when the
    // move is real and the saver must end.
    bool MouseMoveEnds(double x, double y);
    // The same rule with the pointer at (x, y) pixels of the stage's
    // coordinates (the window's, or the virtual screen's), turned into twips
    // at the stage's twips per pixel: what every front end hears.
    bool PointerMoveEnds(double xPx, double yPx) {
        return MouseMoveEnds(xPx * stage_.TwipsPerPixelX, yPx * stage_.TwipsPerPixelY);
    }

    // Where the saver draws: the stage and its monitors.
    const SaverStage& Stage() const { return stage_; }

private:
    // Tests read what set-up and the frames made, place fish where a case
    // needs them, and make one fish choice at a time.
    friend class testing::Form1TestSeam;

    // The text over the frame: the clock, then the frame rate, printed in
    // that order; each with its printer (nullptr: not shown) and its lines.
    enum OverlayIndex { kClockOverlay, kRateOverlay, kOverlays };
    using OverlayPrinters = std::array<ClockPrinter*, kOverlays>;
    using OverlayLines = std::array<std::vector<std::string>, kOverlays>;

    void LoadSaverSettings();

    // The fish choices that set-up and the frame make: a direction, a new
    // velocity and a colouring, each drawn from the saver's random generator.
    int SwimDirection();
    double NewVelocity();
    std::int16_t MakeManboColor();

    // The steps of a frame (see DrawFrame).
    void MoveFish();
    void PlaceFish();
    void WatchOverlays(bool all);
    void PlanRestore();
    // Marks every overlay under something that goes back (and under a fish
    // of this frame, or else under a band that goes back whole): its box
    // goes back whole, and it is printed again. Repeated, since its box may
    // lie under another overlay's.
    void DirtyOverlaysUnder(bool fish);
    // The clock's lines now: the date, unless it is hidden, and the time;
    // none while the clock is hidden.
    std::vector<std::string> ClockLines();
    // The overlays' lines printed with their printers (nullptr: none shown).
    void DrawOverlays(ClockPrinter* clockPrinter, ClockPrinter* ratePrinter, std::vector<std::string> rateLines);
    // The lines of overlay i at their places, each printed by print(xPx,
    // yPx, text), which returns the line's height: the clock's from the top
    // left of the primary monitor down, the frame rate's from its bottom
    // left up.
    template <typename PrintLine>
    void PlaceLines(int i, ClockPrinter& printer, const std::vector<std::string>& lines, PrintLine print);
    void PrintInPlace(const OverlayPrinters& printers, OverlayLines& lines);
    void PrintApart(const OverlayPrinters& printers, OverlayLines& lines);
    // Every overlay's layer over the rectangle, in order.
    void LayOverlays(Rect r) const;
    Rect FishRect(int i) const;
    // The background and the fish over the rectangle of the last frame's
    // image, without the overlays.
    void RedrawUnder(Rect r);

    void PaintBackground();
    // The picture stretched onto each monitor of the background; false when
    // there is none to use (the background is left as it is).
    bool PaintPicture(std::optional<DecodedPicture>& picture);
    // The desktop as it was into a new background: from the capture kept
    // in previous where the monitors it showed are still there, the plain
    // colour elsewhere. False when there is no capture to keep.
    bool KeepDesk(const Image& previous, ColourIndex plain);
    // The stage and its monitors on the virtual screen.
    Rect StageOnScreen() const;
    std::vector<Rect> MonitorsOnScreen() const;
    void ScaleArt();
    void FillPlain(ColourIndex index);

    SaverSettings read_;
    double sceneScale_ = 1.0;
    SaverStage stage_;
    FishSchool fish_;

    // The mouse-move rule; positions in twips, wider than 16 bits.
    bool firstMouseMove_ = false;
    std::int32_t lastMouseX_ = 0;
    std::int32_t lastMouseY_ = 0;

    // The clock's margin at the scene's scale, set up by InitScene.
    int clockMarginPx_ = kClockMarginPx;

    // The surfaces, named after the classic program's picture boxes as
    // follows: background_ Picture5, rightSprites_ Picture11, leftSprites_
    // Picture16, rightMask_ Picture12, leftMask_ Picture17. The background
    // has the stage's size; sprites and masks are scaled to FishWidth x
    // FishHeight, one sprite per colouring.
    Image background_;
    // The background's one colour when it has only one (a plain background),
    // so that frames fill with it rather than copy.
    std::optional<std::uint32_t> plainBackground_;
    // Set-up asked for the picture without waiting and it has not come yet.
    bool picturePending_ = false;
    // The desktop as it was, once captured: the background holds it, and
    // these say where it lay on the virtual screen and which monitors it
    // showed. A scene set up again (the monitors changed) keeps it where
    // those monitors still are, since the screen now shows the saver.
    bool backgroundIsDesk_ = false;
    Rect deskArea_;
    std::vector<Rect> deskMonitors_;
    std::array<Image, kColourings> rightSprites_;
    std::array<Image, kColourings> leftSprites_;
    Image rightMask_;
    Image leftMask_;

    // Where each fish is drawn in the current frame, and through which
    // mask and sprite.
    std::vector<FishSprite> sprites_ = std::vector<FishSprite>(kFishSlots);
    // One facing's mask and sprites as frames draw them: padded at the right
    // to whole groups of eight pixels with columns that change nothing, and
    // per row the columns that drawing a fish changes, widened to whole
    // groups, so that rows are worked in whole vector steps.
    struct FacingSprites {
        Image mask;
        std::array<Image, kColourings> sprites;
        std::vector<RowSpan> spans;
    };
    static FacingSprites DrawnFacing(Image& mask, std::array<Image, kColourings>& sprites);
    FacingSprites drawRight_;
    FacingSprites drawLeft_;
    // The facing a fish is drawn with: right when it swims right.
    FacingSprites& FacingOf(int i) { return fish_.FishV[i] > 0 ? drawRight_ : drawLeft_; }
    // The sprite rows, the fastest form this processor runs.
    CompositeRows compositeRows_ = BestCompositeRows();
    // The frame's bands and damage: what goes back and what changed.
    FrameBands bands_;
    // Text printed over the frame, as last printed: its lines and every
    // pixel they may cover; dirty when that box was redrawn under it, so it
    // must be printed again. Where nothing is under it, its box holds the
    // background and the overlays' text alone. Printed apart, its lines are
    // kept as images (layer), which the frame lays again itself wherever it
    // redrew under them; it is then dirty only after a frame that drew
    // everything.
    struct Overlay {
        bool dirty = true;
        Rect box;
        std::vector<std::string> lines;
        ClockLayer layer;
    };
    std::array<Overlay, kOverlays> overlays_;
    // Whether the overlays were last printed apart (every printer given
    // prints apart).
    bool overlaysApart_ = false;

    SettingsStore& settings_;
    RandomSource& random_;
    Clock& clock_;
    // The saver's messages (3002, 3003), each shown once per run.
    MessagesShownOnce messages_;
    SaverPlatform& platform_;
};

}  // namespace pokona
