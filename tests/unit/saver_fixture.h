// A saver on a fake screen: settings in a map, scripted draws, a fixed clock.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/sunfish_art.h"
#include "fakes.h"
#include "saver/form1.h"

namespace pokona::testing {

// Plain art: every picture solid over the whole kArtWidth x kArtHeight area,
// the masks black, colouring n in palette colour n + 1, so a drawn fish is a
// solid rectangle of a known colour.
inline Image SolidArt(int index) {
    if (index == kArtIndexRightMask || index == kArtIndexLeftMask) return Image(kArtWidth, kArtHeight, 0x000000);
    const bool left = index >= ArtIndexLeft(0);
    const int colouring = left ? index - ArtIndexLeft(0) : index;
    // Left-facing pictures are white in their top-left corner, so a test can
    // tell which facing was drawn.
    Image image(kArtWidth, kArtHeight, ToPixel(PaletteColour(static_cast<ColourIndex>(colouring + 1))));
    if (left)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) image.At(x, y) = 0xFFFFFF;
    return image;
}

// Records what the clock prints, at which pixel: every line is lineHeight
// pixels high and charWidth pixels a character wide.
class RecordedLines : public ClockPrinter {
public:
    explicit RecordedLines(int lineHeight = 60, int charWidth = 10) : lineHeight_(lineHeight), charWidth_(charWidth) {}
    void SetLook(const ClockAppearance&, int) override {}
    int PrintLine(int x, int y, const std::string& text) override {
        lines.push_back({x, y, text});
        return lineHeight_;
    }
    Rect LineBox(int x, int y, const std::string& text) override {
        return {x, y, x + charWidth_ * static_cast<int>(text.size()), y + lineHeight_};
    }
    struct Line {
        int x, y;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines;

private:
    int lineHeight_, charWidth_;
};

// Records what the scene asks of its output and its clock printer, a step
// at a time: "image WxH", "frame" (the image handed out to draw a frame
// into), "present", "sound NAME", "look", "clock" (a line printed).
class RecordingFrontEnd final : public SceneOutput, public ClockPrinter {
public:
    bool MakeImage(int width, int height) override {
        steps.push_back("image " + std::to_string(width) + "x" + std::to_string(height));
        if (!imagesCanBeMade) return false;
        image = Image(width, height);
        return true;
    }
    ImageView WindowImage() override {
        steps.push_back("frame");
        return image.View();
    }
    void Present(const std::vector<Rect>& rects) override {
        steps.push_back("present");
        presented = rects;
    }
    void PlayWave(const std::string& name) override { steps.push_back("sound " + name); }
    void SetLook(const ClockAppearance& appearance, int dpi) override {
        steps.push_back("look");
        look = appearance;
        lookDpi = dpi;
    }
    int PrintLine(int, int, const std::string&) override {
        steps.push_back("clock");
        return 16;
    }
    Rect LineBox(int x, int y, const std::string& text) override {
        return {x, y, x + 8 * static_cast<int>(text.size()), y + 16};
    }

    int Count(const std::string& step) const { return static_cast<int>(std::count(steps.begin(), steps.end(), step)); }

    bool imagesCanBeMade = true;
    Image image;
    std::vector<std::string> steps;
    std::vector<Rect> presented;
    ClockAppearance look;
    int lookDpi = 0;
};

class FakeSaverPlatform : public SaverPlatform {
public:
    std::vector<Rect> Monitors() override {
        if (!monitors.empty()) return monitors;
        return {Rect{0, 0, width, height}};
    }
    int Dpi() override { return dpi; }
    std::optional<DecodedPicture> LoadPicture(const std::string& path, PixelSize shown) override {
        loadedPaths.push_back(path);
        shownSizes.push_back(shown);
        if (!picture) return std::nullopt;
        return DecodedPicture{*picture, pictureSize.width > 0 ? pictureSize : PixelSize{picture->Width(), picture->Height()}};
    }
    bool RequestPicture(const std::string& path, PixelSize shown) override {
        if (!decodesMeanwhile) return false;
        requestedPaths.push_back(path);
        shownSizes.push_back(shown);
        return true;
    }
    Image CaptureScreen(const Rect& area) override {
        captures.push_back(area);
        return screen;
    }
    Image LoadArt(int index) override { return art(index); }

    // One monitor of width x height at (0, 0), unless monitors are given.
    int width = 1024;
    int height = 768;
    std::vector<Rect> monitors;
    int dpi = 96;
    // The pixels the loader gives, and the picture's own size when it is
    // larger (a picture decoded smaller than it is).
    std::optional<Image> picture;
    PixelSize pictureSize;
    std::vector<PixelSize> shownSizes;
    Image screen;
    std::vector<Rect> captures;
    std::vector<std::string> loadedPaths;
    // Whether pictures are asked for without waiting (RequestPicture), and
    // the paths asked for so.
    bool decodesMeanwhile = false;
    std::vector<std::string> requestedPaths;
    std::function<Image(int)> art = SolidArt;
};

// What a scene is made of, with a front end that records what it is asked.
struct RecordedScene {
    MapSettings settings;
    ScriptedRandom random;
    FixedClock clock{At(2001, 10, 18, 4, 10, 0, 0)};
    RecordedMessages messages;
    FakeSaverPlatform platform;
    RecordingFrontEnd frontEnd;
};

// The real art through the palette, drawn once.
inline Image RealArt(int index) {
    static const auto pictures = DrawSunfishArt();
    return ArtToImage(pictures[static_cast<std::size_t>(index)]);
}

// The one way a test reaches past Form1's contract: what set-up and the
// frames made (settings, fish, clock size, the mouse-move rule's state and
// the surfaces), the fish for a case that needs one at a given place with a
// given speed and colouring, and the steps of set-up and the fish choices
// that set-up and the frame make, one at a time.
class Form1TestSeam {
public:
    static void LoadSaverSettings(Form1& form) { form.LoadSaverSettings(); }
    static const SaverSettings& Settings(const Form1& form) { return form.read_; }
    static FishSchool& Fish(Form1& form) { return form.fish_; }
    static const FishSchool& Fish(const Form1& form) { return form.fish_; }
    // The clock's text size in points, set up by InitScene, and its distance
    // in pixels right of and below the primary monitor's corner.
    static double ClockPoints(const Form1& form) { return form.read_.Clock.Points; }
    static int ClockMarginPx(const Form1& form) { return form.clockMarginPx_; }
    // The mouse-move rule's state; positions in twips.
    static bool FirstMouseMove(const Form1& form) { return form.firstMouseMove_; }
    static std::int32_t LastMouseX(const Form1& form) { return form.lastMouseX_; }
    // The background buffer (the stage's size), and the sprites and masks
    // scaled to FishWidth x FishHeight.
    static const Image& Background(const Form1& form) { return form.background_; }
    static const Image& RightSprite(const Form1& form, int colouring) {
        return form.rightSprites_[static_cast<std::size_t>(colouring)];
    }
    static const Image& LeftSprite(const Form1& form, int colouring) {
        return form.leftSprites_[static_cast<std::size_t>(colouring)];
    }
    static const Image& RightMask(const Form1& form) { return form.rightMask_; }
    static const Image& LeftMask(const Form1& form) { return form.leftMask_; }
    static int SwimDirection(Form1& form) { return form.SwimDirection(); }
    static double NewVelocity(Form1& form) { return form.NewVelocity(); }
    static std::int16_t MakeManboColor(Form1& form) { return form.MakeManboColor(); }
};

struct SaverRig {
    MapSettings settings;
    ScriptedRandom random;
    FixedClock clock{At(2001, 10, 18, 4, 10, 0, 0)};
    RecordedMessages messages;
    FakeSaverPlatform platform;
    Form1 form{settings, random, clock, messages, platform};
    Image window;

    explicit SaverRig(std::initializer_list<std::pair<const std::string, std::string>> values = {}) {
        settings.values = values;
    }
    // The window image over the stage.
    ImageView Window() {
        const Rect stage = BoundingBox(platform.Monitors());
        if (window.Width() != stage.Width() || window.Height() != stage.Height())
            window = Image(stage.Width(), stage.Height(), 0x123456);
        return window.View();
    }
};

}  // namespace pokona::testing
