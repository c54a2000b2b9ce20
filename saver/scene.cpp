// Scene set-up: everything the saver loop needs, prepared once while the
// saver window is still hidden.
#include <algorithm>
#include <cmath>

#include "saver/clock_text.h"
#include "saver/compositing.h"
#include "saver/form1.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kArtHolderWidth = 201;
constexpr int kArtHolderHeight = 241;
constexpr SettingReader kSaver = SettingReader::Saver;
}  // namespace

Form1::Form1(SettingsStore& settings, RandomSource& random, Clock& clock, MessageSink& messages,
             SaverPlatform& platform)
    : settings_(settings), random_(random), clock_(clock), messages_(messages), platform_(platform) {}

void Form1::InitScene() {
    random_.Seed(static_cast<float>(clock_.Now().SecondsSinceMidnight()));
    FirstMouseMove = true;
    TwipsPerPixelX = TwipsPerPixelY = TwipsPerPixel(platform_.Dpi());
    // The stage is the bounding box of every monitor, and each monitor is
    // kept in the stage's own coordinates. On one monitor the stage is that
    // monitor's screen.
    Monitors = platform_.Monitors();
    const ScreenRect stage = BoundingBox(Monitors);
    StageLeftPx = stage.left;
    StageTopPx = stage.top;
    ScreenWidthPx = stage.width;
    ScreenHeightPx = stage.height;
    for (ScreenRect& monitor : Monitors) {
        monitor.left -= stage.left;
        monitor.top -= stage.top;
    }
    // The window lies over the whole stage, measured in twips.
    WindowWidthTwips = static_cast<double>(ScreenWidthPx) * TwipsPerPixelX;
    WindowHeightTwips = static_cast<double>(ScreenHeightPx) * TwipsPerPixelY;
    StageWidth = static_cast<std::int32_t>(WindowWidthTwips);

    LoadSaverSettings();

    // Clock text size in points, a real number held to the key's range.
    ClockPoints = ScaledClockPoints(ReadNumberSetting(settings_, keys::MOJIOOKISA, kSaver), SceneScale);
    ClockMarginPx = ScaledClockMargin(kClockMarginPx, SceneScale);

    PaintBackground();

    const double placeWidth = WindowWidthTwips / TwipsPerPixelX - FishWidth;
    const double placeHeight = WindowHeightTwips / TwipsPerPixelY;
    for (int i = 0; i <= LastFishIndex; ++i) {
        FishX[i] = static_cast<float>(std::floor(random_.Next() * placeWidth));
        FishY[i] = static_cast<float>(std::floor(random_.Next() * placeHeight));
        FishV[i] = static_cast<float>(NewVelocity());
    }
    for (int i = 0; i <= LastFishIndex; ++i) FishColour[i] = MakeManboColor();

    StageWidth -= FishWidth;
    ScaleArt();

    // Room for DrawFrame's band lists, so that frames allocate nothing.
    const std::size_t bands = static_cast<std::size_t>(ScreenHeightPx) / kFrameBandRows + 2;
    bandStart_.reserve(bands + 1);
    bandCursor_.reserve(bands + 1);
    bandWhole_.reserve(bands);
    bandFish_.reserve(static_cast<std::size_t>(kFishSlots) * (FishHeight / kFrameBandRows + 2));
}

void Form1::LoadSaverSettings() {
    BackgroundMode = ReadInt16Setting(settings_, keys::HAIKEI, kSaver);
    ClockMode = ReadInt16Setting(settings_, keys::TOKEI, kSaver);
    // The fish arrays end at index 1000: a hand-edited count beyond them is
    // held to them. The width is held to its range by the key's rule.
    LastFishIndex = std::clamp<std::int16_t>(ReadInt16Setting(settings_, keys::KAZU, kSaver), -1, kFishSlots - 1);
    FishWidth = ScaledFishWidth(ReadInt16Setting(settings_, keys::OOKISA, kSaver), SceneScale);
    FishHeight = static_cast<std::int16_t>(std::floor(FishWidth * 1.25));
    PictureFile = ReadTextSetting(settings_, keys::FILEMEI, kSaver);
    SoundLevel = ReadInt16Setting(settings_, keys::SOUND, kSaver);
    BackgroundColour = ReadInt16Setting(settings_, keys::HAIKEIQBCOLOR, kSaver);
    DirectionMode = ReadInt16Setting(settings_, keys::DERUICHI, kSaver);
    SwimSpeed = ReadInt16Setting(settings_, keys::SWIMSPEED, kSaver);
    HideSeconds = ReadInt16Setting(settings_, keys::BYOUHYOUJI, kSaver);
    ColourMode = ReadInt16Setting(settings_, keys::MANBOUSUGATA, kSaver);
    WeekdayStyle = ReadInt16Setting(settings_, keys::YOUBIHYOUJI, kSaver);
}

void Form1::FillPlain(ColourIndex index) { Picture5.Fill(ToPixel(PaletteColour(index))); }

void Form1::PaintBackground() {
    // A new background: the next frame lays all of it down.
    redrawAll_ = true;
    Picture5 = Image(ScreenWidthPx, ScreenHeightPx, kBlack);
    // BackgroundColour is a colour index: the key's rule gave its default
    // for any index without a colour.
    const ColourIndex plain = BackgroundColour;
    switch (BackgroundMode) {
        case 0: FillPlain(9); break;
        case 1: FillPlain(0); break;
        case 2: FillPlain(2); break;
        case 3: FillPlain(8); break;
        case 4: {
            std::optional<Image> picture = platform_.LoadPicture(PictureFile);
            if (!picture || picture->Empty() ||
                static_cast<std::int64_t>(picture->Width()) * picture->Height() > kMaxPicturePixels) {
                // A picture that cannot be used gives the plain colour instead.
                FillPlain(plain);
                break;
            }
            // The loader is two pixels larger than the picture, so the stretch
            // takes a black margin of two pixels at the right and bottom with
            // it. Each monitor shows the whole picture.
            ImageView buffer = Picture5.View();
            for (const ScreenRect& monitor : Monitors) {
                if (monitor.width <= 0 || monitor.height <= 0) continue;
                ImageView target{buffer.Row(monitor.top) + monitor.left, monitor.width, monitor.height, buffer.stride};
                StretchNearest(target, monitor.width, monitor.height, picture->View(), picture->Width() + 2,
                               picture->Height() + 2, kBlack);
            }
            break;
        }
        case 5: {
            // Buffer pixel (x, y) holds stage pixel (x, y) from 1 on; the
            // top row and the left column stay black.
            Image screen = platform_.CaptureScreen({StageLeftPx, StageTopPx, ScreenWidthPx, ScreenHeightPx});
            const int w = std::min(screen.Width(), ScreenWidthPx);
            const int h = std::min(screen.Height(), ScreenHeightPx);
            for (int y = 1; y < h; ++y)
                for (int x = 1; x < w; ++x) Picture5.At(x, y) = screen.At(x, y);
            break;
        }
        case 6: FillPlain(plain); break;
        default: break;  // no background: the buffer keeps its black ground
    }
}

void Form1::ScaleArt() {
    // Each stretch takes the 196 x 237 rectangle of an art holder: the art
    // and one column and one row of the holder's ground. Mask holders are
    // white around the art, so that column stays transparent; sprite holders
    // are black around it, as every sprite is black outside its mask, so the
    // column cannot show up as an inverted line at the fish's edge.
    const int sw = GetPictureSize(1);
    const int sh = GetPictureSize(2);
    auto scaled = [&](int artIndex, std::uint32_t ground) {
        Image holder(kArtHolderWidth, kArtHolderHeight, ground);
        Image art = platform_.LoadArt(artIndex);
        CopyRect(holder.View(), 0, 0, art.View(), art.Width(), art.Height());
        Image sprite(FishWidth, FishHeight, ground);
        StretchNearest(sprite.View(), FishWidth, FishHeight, holder.View(), sw, sh, ground);
        return sprite;
    };
    for (int i = 0; i < kColourings; ++i) {
        Picture11[i] = scaled(ArtIndexRight(i), kBlack);
        Picture16[i] = scaled(ArtIndexLeft(i), kBlack);
    }
    Picture12 = scaled(kArtIndexRightMask, kWhite);
    Picture17 = scaled(kArtIndexLeftMask, kWhite);

    std::vector<ImageView> right, left;
    for (int i = 0; i < kColourings; ++i) {
        right.push_back(Picture11[i].View());
        left.push_back(Picture16[i].View());
    }
    spansRight_ = ChangingSpans(Picture12.View(), right);
    spansLeft_ = ChangingSpans(Picture17.View(), left);
}

}  // namespace pokona
