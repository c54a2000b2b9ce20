// Scene set-up: everything the saver loop needs, prepared once while the
// saver window is still hidden.
#include <algorithm>
#include <cmath>

#include "core/clock_text.h"
#include "saver/compositing.h"
#include "saver/form1.h"
#include "settings/background_mode.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr SettingReader kSaver = SettingReader::Saver;
}  // namespace

Form1::Form1(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages,
             SaverPlatform& platform)
    : settings_(settings), random_(random), clock_(clock), messages_(messages), platform_(platform) {}

void Form1::InitScene() {
    random_.Seed(static_cast<float>(clock_.Now().SecondsSinceMidnight()));
    firstMouseMove_ = true;
    stage_.TwipsPerPixelX = stage_.TwipsPerPixelY = TwipsPerPixel(platform_.Dpi());
    // The stage is the bounding box of every monitor, and each monitor is
    // kept in the stage's own coordinates. On one monitor the stage is that
    // monitor's screen.
    stage_.Monitors = platform_.Monitors();
    const Rect stage = BoundingBox(stage_.Monitors);
    stage_.StageLeftPx = stage.left;
    stage_.StageTopPx = stage.top;
    stage_.ScreenWidthPx = stage.Width();
    stage_.ScreenHeightPx = stage.Height();
    for (Rect& monitor : stage_.Monitors) {
        monitor = RectOfSize(monitor.left - stage.left, monitor.top - stage.top, monitor.Width(), monitor.Height());
    }
    // The window lies over the whole stage, measured in twips.
    stage_.WindowWidthTwips = static_cast<double>(stage_.ScreenWidthPx) * stage_.TwipsPerPixelX;
    stage_.WindowHeightTwips = static_cast<double>(stage_.ScreenHeightPx) * stage_.TwipsPerPixelY;
    stage_.StageWidth = static_cast<std::int32_t>(stage_.WindowWidthTwips);

    LoadSaverSettings();

    ReadClockSize(settings_, sceneScale_, read_.Clock);
    clockMarginPx_ = ScaledClockMargin(kClockMarginPx, sceneScale_);

    PaintBackground();
    plainBackground_ = SoleColour(background_.View());

    const double placeWidth = stage_.WindowWidthTwips / stage_.TwipsPerPixelX - read_.FishWidth;
    const double placeHeight = stage_.WindowHeightTwips / stage_.TwipsPerPixelY;
    for (int i = 0; i <= read_.LastFishIndex; ++i) {
        fish_.FishX[i] = static_cast<float>(std::floor(random_.Next() * placeWidth));
        fish_.FishY[i] = static_cast<float>(std::floor(random_.Next() * placeHeight));
        fish_.FishV[i] = static_cast<float>(NewVelocity());
    }
    for (int i = 0; i <= read_.LastFishIndex; ++i) fish_.FishColour[i] = MakeManboColor();

    // Pixels off twips, as classically: the fish turn where they always did.
    stage_.StageWidth -= read_.FishWidth;
    ScaleArt();

    // Room for the frame's band lists, so that frames allocate nothing.
    bands_.Reserve(stage_.ScreenHeightPx, read_.LastFishIndex + 1, read_.FishHeight);
}

void Form1::LoadSaverSettings() {
    // The clock's keys are read in their places among the scene's
    // (clock_settings.h).
    read_.BackgroundMode = ReadInt16Setting(settings_, keys::HAIKEI, kSaver);
    ReadClockDial(settings_, read_.Clock);
    // The fish arrays end at index 1000: a hand-edited count beyond them is
    // held to them. The width is held to its range by the key's rule.
    read_.LastFishIndex = std::clamp<std::int16_t>(ReadInt16Setting(settings_, keys::KAZU, kSaver), -1, kFishSlots - 1);
    read_.FishWidth = ScaledFishWidth(ReadInt16Setting(settings_, keys::OOKISA, kSaver), sceneScale_);
    read_.FishHeight = static_cast<std::int16_t>(std::floor(read_.FishWidth * 1.25));
    read_.PictureFile = ReadTextSetting(settings_, keys::FILEMEI, kSaver);
    read_.SoundLevel = ReadInt16Setting(settings_, keys::SOUND, kSaver);
    read_.BackgroundColour = ReadInt16Setting(settings_, keys::HAIKEIQBCOLOR, kSaver);
    read_.DirectionMode = ReadInt16Setting(settings_, keys::DERUICHI, kSaver);
    read_.SwimSpeed = ReadInt16Setting(settings_, keys::SWIMSPEED, kSaver);
    ReadClockSeconds(settings_, read_.Clock);
    read_.ColourMode = ReadInt16Setting(settings_, keys::MANBOUSUGATA, kSaver);
    ReadClockWeekday(settings_, read_.Clock);
}

void Form1::FillPlain(ColourIndex index) { background_.Fill(ToPixel(PaletteColour(index))); }

Rect Form1::StageOnScreen() const {
    return RectOfSize(stage_.StageLeftPx, stage_.StageTopPx, stage_.ScreenWidthPx, stage_.ScreenHeightPx);
}

std::vector<Rect> Form1::MonitorsOnScreen() const {
    std::vector<Rect> monitors;
    for (const Rect& monitor : stage_.Monitors)
        monitors.push_back(RectOfSize(monitor.left + stage_.StageLeftPx, monitor.top + stage_.StageTopPx,
                                      monitor.Width(), monitor.Height()));
    return monitors;
}

bool Form1::KeepDesk(const Image& previous, ColourIndex plain) {
    if (previous.Empty()) return false;
    FillPlain(plain);
    const Rect area = StageOnScreen();
    std::vector<Rect> monitors = MonitorsOnScreen();
    // Pixel for pixel where a monitor of then and one of now overlap, on the
    // virtual screen: a monitor that is still there shows the same desk.
    for (const Rect& now : monitors) {
        for (const Rect& then : deskMonitors_) {
            const Rect both = Intersection(Intersection(now, then), deskArea_);
            for (int y = both.top; y < both.bottom; ++y)
                for (int x = both.left; x < both.right; ++x)
                    background_.At(x - area.left, y - area.top) = previous.At(x - deskArea_.left, y - deskArea_.top);
        }
    }
    deskArea_ = area;
    deskMonitors_ = std::move(monitors);
    backgroundIsDesk_ = true;
    return true;
}

void Form1::PaintBackground() {
    // A new background: the next frame lays all of it down.
    bands_.RedrawAll();
    const Image previous = backgroundIsDesk_ ? std::move(background_) : Image();
    backgroundIsDesk_ = false;
    picturePending_ = false;
    background_ = Image(stage_.ScreenWidthPx, stage_.ScreenHeightPx, kBlack);
    // BackgroundColour is a colour index: the key's rule gave its default
    // for any index without a colour.
    const ColourIndex plain = read_.BackgroundColour;
    switch (static_cast<BackgroundMode>(read_.BackgroundMode)) {
        case BackgroundMode::FixedBlue: FillPlain(9); break;
        case BackgroundMode::FixedBlack: FillPlain(0); break;
        case BackgroundMode::FixedGreen: FillPlain(2); break;
        case BackgroundMode::FixedGrey: FillPlain(8); break;
        case BackgroundMode::Picture: {
            // Each monitor shows the whole picture: the largest of them is
            // the most it is shown at.
            PixelSize shown;
            for (const Rect& monitor : stage_.Monitors) {
                shown.width = std::max(shown.width, monitor.Width());
                shown.height = std::max(shown.height, monitor.Height());
            }
            // A platform that decodes meanwhile gets the request; the plain
            // colour shows until the picture comes (PictureReady).
            if (platform_.RequestPicture(read_.PictureFile, shown)) {
                picturePending_ = true;
                FillPlain(plain);
                break;
            }
            // A picture that cannot be used gives the plain colour instead.
            std::optional<DecodedPicture> picture = platform_.LoadPicture(read_.PictureFile, shown);
            if (!PaintPicture(picture)) FillPlain(plain);
            break;
        }
        case BackgroundMode::ScreenAsItWas: {
            // Set up again: the screen now shows the saver, so the desk
            // is the one captured before.
            if (KeepDesk(previous, plain)) break;
            // Buffer pixel (x, y) holds stage pixel (x, y) from 1 on; the
            // top row and the left column stay black.
            const Rect area = StageOnScreen();
            Image screen = platform_.CaptureScreen(area);
            // A platform that has no image of the screen gives the plain
            // colour, as a picture that cannot be loaded does.
            if (screen.Empty()) {
                FillPlain(plain);
                break;
            }
            const int w = std::min(screen.Width(), stage_.ScreenWidthPx);
            const int h = std::min(screen.Height(), stage_.ScreenHeightPx);
            for (int y = 1; y < h; ++y)
                for (int x = 1; x < w; ++x) background_.At(x, y) = screen.At(x, y);
            backgroundIsDesk_ = true;
            deskArea_ = area;
            deskMonitors_ = MonitorsOnScreen();
            break;
        }
        case BackgroundMode::PlainColour: FillPlain(plain); break;
        default: break;  // no background: the buffer keeps its black ground
    }
}

bool Form1::PaintPicture(std::optional<DecodedPicture>& picture) {
    // The loader has held the picture's header to the cap already.
    if (!picture || picture->pixels.Empty()) return false;
    // The loader is two pixels larger than the picture, so the stretch takes
    // a black margin of two pixels at the right and bottom with it. Each
    // monitor shows the whole picture.
    ImageView buffer = background_.View();
    for (const Rect& monitor : stage_.Monitors) {
        if (monitor.Empty()) continue;
        const int width = monitor.Width(), height = monitor.Height();
        ImageView target{buffer.Row(monitor.top) + monitor.left, width, height, buffer.stride};
        StretchNearest(target, width, height, picture->pixels.View(), picture->size, picture->size.width + 2,
                       picture->size.height + 2, kBlack);
    }
    return true;
}

bool Form1::PictureReady(std::optional<DecodedPicture> picture) {
    if (!picturePending_) return false;
    picturePending_ = false;
    if (!picture || picture->pixels.Empty()) return false;
    // The plain colour shown meanwhile goes; the picture's margins and what
    // no monitor shows are black, as at set-up.
    background_.Fill(kBlack);
    PaintPicture(picture);
    plainBackground_ = SoleColour(background_.View());
    bands_.RedrawAll();
    return true;
}

void Form1::ScaleArt() {
    auto scaled = [&](int artIndex, std::uint32_t ground) {
        Image art = platform_.LoadArt(artIndex);
        return ScaleArtPicture(art.View(), read_.FishWidth, read_.FishHeight, ground);
    };
    for (int i = 0; i < kColourings; ++i) {
        rightSprites_[i] = scaled(ArtIndexRight(i), kBlack);
        leftSprites_[i] = scaled(ArtIndexLeft(i), kBlack);
    }
    rightMask_ = scaled(kArtIndexRightMask, kWhite);
    leftMask_ = scaled(kArtIndexLeftMask, kWhite);

    drawRight_ = DrawnFacing(rightMask_, rightSprites_);
    drawLeft_ = DrawnFacing(leftMask_, leftSprites_);
}

Form1::FacingSprites Form1::DrawnFacing(Image& mask, std::array<Image, kColourings>& sprites) {
    // Rows of whole groups of eight pixels: the widest vector step.
    constexpr int kGroup = 8;
    const int width = (mask.Width() + kGroup - 1) / kGroup * kGroup;
    FacingSprites facing;
    facing.mask = PadColumns(mask.View(), width, 0xFFFFFFFFu);
    std::vector<ImageView> views;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        facing.sprites[i] = PadColumns(sprites[i].View(), width, kBlack);
        views.push_back(sprites[i].View());
    }
    facing.spans = ChangingSpans(mask.View(), views, kGroup, width);
    return facing;
}

}  // namespace pokona
