// Frames drawn with damage tracking against full redraws of the same scene:
// after every frame the two images must be the same, byte for byte, and the
// rectangles to present must hold every pixel that changed.
#include <gtest/gtest.h>

#include <cstring>

#include "saver/composite_rows.h"
#include "saver/compositing.h"
#include "saver/damage.h"
#include "saver_fixture.h"

namespace pokona {
namespace {

using testing::At;

// Prints a line as a pattern of 8 x 16 cells, one per byte, that inverts
// the pixels under it, so a line printed twice over itself, or over the
// wrong pixels, shows. Lines are 16 pixels apart.
class PatternPrinter : public ClockPrinter {
public:
    void SetLook(const ClockAppearance&, int) override {}
    int PrintLine(int x, int y, const std::string& text) override {
        const Rect box = Intersection(LineBox(x, y, text), {0, 0, image.width, image.height});
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px) {
                const unsigned char c = static_cast<unsigned char>(text[static_cast<std::size_t>((px - x) / 8)]);
                if ((px + 2 * py + c) % 3 == 0) image.At(px, py) ^= 0x808080u;
            }
        ++printed;
        return 16;
    }
    Rect LineBox(int x, int y, const std::string& text) override {
        return {x, y, x + 8 * static_cast<int>(text.size()), y + 16};
    }
    ImageView image;
    int printed = 0;
};

// Prints the same pattern apart, as ink and a cover through which part of
// the pixel under it shows, so a line laid twice over the same pixels, or
// not laid again where a fish redrew under it, shows too.
class ApartPrinter : public PatternPrinter {
public:
    bool PrintsApart() const override { return true; }
    PrintedClockLine PrintLineApart(int x, int y, const std::string& text) override {
        PrintedClockLine line;
        line.box = Intersection(LineBox(x, y, text), {0, 0, image.width, image.height});
        line.lineHeight = 16;
        line.ink = Image(line.box.Width(), line.box.Height(), 0);
        line.cover = Image(line.box.Width(), line.box.Height(), 0xFFFFFF);
        for (int py = line.box.top; py < line.box.bottom; ++py)
            for (int px = line.box.left; px < line.box.right; ++px) {
                const unsigned char c = static_cast<unsigned char>(text[static_cast<std::size_t>((px - x) / 8)]);
                if ((px + 2 * py + c) % 3 != 0) continue;
                line.ink.At(px - line.box.left, py - line.box.top) = 0x402010;
                line.cover.At(px - line.box.left, py - line.box.top) = (px % 2) ? 0x80C0A0 : 0;
            }
        ++printed;
        return line;
    }
};

// A whole saver on a fake screen with the real random generator and the
// real art, so two of them set up alike run alike.
struct Saver {
    testing::MapSettings settings;
    SaverRandom random;
    testing::FixedClock clock{At(2001, 10, 18, 4, 23, 59, 50)};
    testing::RecordedMessages messages;
    testing::FakeSaverPlatform platform;
    Form1 form{settings, random, clock, messages, platform};
    Image window;
    // Both overlays' printers print in place, or both apart.
    PatternPrinter inPlace, rateInPlace;
    ApartPrinter apart, rateApart;
    PatternPrinter& printer;
    // The frame rate's lines, printed over the clock when shown.
    bool showRate = false;
    std::vector<std::string> rateLines;
    PatternPrinter& ratePrinter;

    Saver(const std::map<std::string, std::string>& values, int width, int height, bool printsApart = false)
        : printer(printsApart ? apart : inPlace), ratePrinter(printsApart ? rateApart : rateInPlace) {
        settings.values = values;
        platform.width = width;
        platform.height = height;
        platform.art = testing::RealArt;
        Image picture(37, 23);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) picture.At(x, y) = static_cast<std::uint32_t>(x * 0x070301 + y * 0x000B05);
        platform.picture = picture;
        platform.screen = Image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) platform.screen.At(x, y) = static_cast<std::uint32_t>((x ^ y) * 0x010305) & 0xFFFFFF;
        window = Image(width, height, 0x123456);
        inPlace.image = apart.image = rateInPlace.image = rateApart.image = window.View();
        form.InitScene();
    }
    void Pass() {
        form.DrawFrame(window.View());
        if (showRate)
            form.DrawClockAndPassRate(printer, ratePrinter, rateLines);
        else
            form.DrawClock(printer);
    }
};

bool SameImage(const Image& a, const Image& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Data(), b.Data(), sizeof(std::uint32_t) * a.Width() * a.Height()) == 0;
}

// The first pixel that changed from before to after outside every rectangle.
std::optional<std::pair<int, int>> ChangeOutside(const Image& before, const Image& after, const std::vector<Rect>& rects) {
    std::vector<std::uint8_t> presented(static_cast<std::size_t>(after.Width()) * after.Height());
    for (const Rect& r : rects) {
        const Rect in = Intersection(r, {0, 0, after.Width(), after.Height()});
        for (int y = in.top; y < in.bottom; ++y)
            std::memset(&presented[static_cast<std::size_t>(y) * after.Width() + in.left], 1,
                        static_cast<std::size_t>(in.right - in.left));
    }
    for (int y = 0; y < after.Height(); ++y) {
        const std::uint32_t* a = before.Data() + static_cast<std::size_t>(y) * after.Width();
        const std::uint32_t* b = after.Data() + static_cast<std::size_t>(y) * after.Width();
        const std::uint8_t* p = &presented[static_cast<std::size_t>(y) * after.Width()];
        for (int x = 0; x < after.Width(); ++x)
            if (a[x] != b[x] && !p[x]) return std::pair{x, y};
    }
    return std::nullopt;
}

struct Scene {
    const char* name;
    std::map<std::string, std::string> settings;
    int width, height, frames;
    int repaintAt = -1;  // the frame before which the damaged saver is asked to repaint
    bool showRate = false;  // the frame rate's lines too, new every 25 frames from frame 10 on
};

TEST(Damage, EveryFrameIsTheFullRedrawByteForByte) {
    const Scene scenes[] = {
        {"default scene: one fish and the clock", {}, 320, 200, 250},
        {"no fish", {{"KAZU", "-1"}}, 160, 120, 30},
        {"a thousand small fish, colourful, both ways",
         {{"KAZU", "999"}, {"OOKISA", "10"}, {"MANBOUSUGATA", "1"}},
         400, 300, 40},
        // Large fast fish on a small screen: beyond every edge, re-entering
        // often, overlapping each other and the clock.
        {"large fast fish at every edge",
         {{"KAZU", "40"}, {"OOKISA", "90"}, {"SWIMSPEED", "700"}, {"MANBOUSUGATA", "1"}},
         240, 180, 120, 60},
        {"roaming school, picture background",
         {{"KAZU", "60"}, {"OOKISA", "40"}, {"DERUICHI", "3"}, {"HAIKEI", "4"}, {"SWIMSPEED", "300"}},
         300, 220, 150},
        {"desktop as it was, seconds hidden, 12-hour dial",
         {{"KAZU", "25"}, {"OOKISA", "50"}, {"HAIKEI", "5"}, {"BYOUHYOUJI", "1"}, {"TOKEI", "2"}},
         260, 200, 150},
        {"still fish without a direction under the clock, no date",
         {{"KAZU", "20"}, {"OOKISA", "60"}, {"DERUICHI", "9"}, {"HIDUKEHYOUJI", "1"}},
         200, 160, 40},
        {"clock hidden", {{"KAZU", "30"}, {"OOKISA", "30"}, {"TOKEIWOHYOUJISURUKA", "1"}}, 200, 150, 60},
        {"weekday style without a date line", {{"KAZU", "10"}, {"YOUBIHYOUJI", "4"}}, 200, 150, 20},
        {"the frame rate under large fast fish",
         {{"KAZU", "40"}, {"OOKISA", "90"}, {"SWIMSPEED", "700"}},
         240, 180, 120, -1, true},
        // The clock and the frame rate over each other, each printed again
        // while the other is not, with no fish and with fish under both.
        {"the frame rate over the clock in a low window", {{"KAZU", "-1"}}, 160, 64, 150, 70, true},
        {"the frame rate over the clock under fish",
         {{"KAZU", "6"}, {"OOKISA", "20"}, {"SWIMSPEED", "300"}},
         160, 64, 150, 70, true},
        {"the frame rate without the clock", {{"KAZU", "8"}, {"TOKEIWOHYOUJISURUKA", "1"}}, 200, 120, 80, -1, true},
    };
    for (const bool printsApart : {false, true})
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(std::string(scene.name) + (printsApart ? ", clock printed apart" : ", clock printed in place"));
        Saver damaged(scene.settings, scene.width, scene.height, printsApart);
        Saver full(scene.settings, scene.width, scene.height, printsApart);
        LocalTime now = At(2001, 10, 18, 4, 23, 59, 50);
        Image before = damaged.window;
        for (int frame = 0; frame < scene.frames; ++frame) {
            // The clock ticks every seventh frame, over a minute, an hour and a day.
            if (frame % 7 == 6) {
                now.second = (now.second + 1) % 60;
                if (now.second == 0) now.minute = (now.minute + 1) % 60;
                if (now.second == 0 && now.minute == 0) now = At(2001, 10, 19, 5, 0, 0, 0);
            }
            damaged.clock.Set(now);
            full.clock.Set(now);
            if (scene.showRate && frame >= 10 && frame % 25 == 10) {
                const std::vector<std::string> lines{"FPS: " + std::to_string(frame * 7 % 61),
                                                     "Pass: " + std::string(frame % 3 + 1, '9') + " ms"};
                for (Saver* saver : {&damaged, &full}) {
                    saver->showRate = true;
                    saver->rateLines = lines;
                }
            }
            if (frame == scene.repaintAt) damaged.form.RedrawAll();
            full.form.RedrawAll();
            damaged.Pass();
            full.Pass();
            ASSERT_TRUE(SameImage(damaged.window, full.window)) << "frame " << frame;
            const std::vector<Rect>& rects = damaged.form.ChangedRects();
            ASSERT_LE(rects.size(), static_cast<std::size_t>(kMaxPresentRects));
            const auto missed = ChangeOutside(before, damaged.window, rects);
            ASSERT_FALSE(missed) << "frame " << frame << ": pixel " << missed->first << "," << missed->second
                                 << " changed but is not presented";
            before = damaged.window;
        }
        EXPECT_EQ(damaged.messages.shown, full.messages.shown);
        EXPECT_EQ(damaged.random.Next(), full.random.Next());
    }
}

TEST(Damage, TheClockIsPrintedOnlyWhenItsTextChangesOrItsPixelsWereRedrawn) {
    Saver saver({{"DERUICHI", "0"}}, 320, 200);
    FishSchool& fish = testing::Form1TestSeam::Fish(saver.form);
    fish.FishX[0] = 200;
    fish.FishY[0] = 150;
    fish.FishV[0] = 1;
    saver.Pass();
    EXPECT_EQ(saver.printer.printed, 2);  // the first frame prints date and time
    EXPECT_EQ(saver.form.ChangedRects(), (std::vector<Rect>{{0, 0, 320, 200}}));
    saver.Pass();
    EXPECT_EQ(saver.printer.printed, 2);  // the same second, nothing under it
    // Only the fish's old and new cells are presented, not the clock.
    for (const Rect& r : saver.form.ChangedRects()) EXPECT_GE(r.top, 144);

    saver.clock.Set(At(2001, 10, 18, 4, 23, 59, 51));
    saver.Pass();
    EXPECT_EQ(saver.printer.printed, 4);

    // A fish swimming into the clock's box has it printed again over it.
    fish.FishX[0] = 40;
    fish.FishY[0] = 30;
    saver.Pass();
    EXPECT_EQ(saver.printer.printed, 6);
    saver.Pass();  // and again while it is there, since it is drawn anew under it
    EXPECT_EQ(saver.printer.printed, 8);
}

TEST(Damage, AClockPrintedApartIsPrintedOnlyWhereItsTextChanges) {
    Saver saver({{"DERUICHI", "0"}}, 320, 200, true);
    FishSchool& fish = testing::Form1TestSeam::Fish(saver.form);
    fish.FishX[0] = 200;
    fish.FishY[0] = 150;
    fish.FishV[0] = 1;
    saver.Pass();
    EXPECT_EQ(saver.printer.printed, 2);
    // A fish swimming into the clock's box and about in it: the lines are
    // laid again, not printed, and only the fish's cells are presented.
    for (const auto& [x, y] : {std::pair{40, 30}, std::pair{44, 31}, std::pair{60, 20}}) {
        fish.FishX[0] = static_cast<float>(x);
        fish.FishY[0] = static_cast<float>(y);
        saver.Pass();
        EXPECT_EQ(saver.printer.printed, 2);
        long long presented = 0;
        for (const Rect& r : saver.form.ChangedRects()) presented += r.Area();
        EXPECT_LT(presented, 4 * 48 * 48) << x << "," << y;
    }
    // A new second prints the time line alone; the date line is kept.
    saver.clock.Set(At(2001, 10, 18, 4, 23, 59, 51));
    saver.Pass();
    EXPECT_EQ(saver.printer.printed, 3);
    // A new image prints both afresh (its look may be new).
    saver.form.RedrawAll();
    saver.Pass();
    EXPECT_EQ(saver.printer.printed, 5);
}

TEST(Damage, AFishThatMovedLeavesNothingBehind) {
    Saver saver({{"DERUICHI", "0"}, {"HAIKEIQBCOLOR", "12"}, {"TOKEIWOHYOUJISURUKA", "1"}}, 320, 200);
    FishSchool& fish = testing::Form1TestSeam::Fish(saver.form);
    fish.FishX[0] = 100;
    fish.FishY[0] = 100;
    fish.FishV[0] = 1;
    saver.Pass();
    fish.FishX[0] = 200;  // moved far: the old place must be background again
    fish.FishY[0] = 30;
    saver.Pass();
    for (int y = 100; y < 100 + 37; ++y)
        for (int x = 100; x < 130; ++x) ASSERT_EQ(saver.window.At(x, y), 0xFF0000u) << x << "," << y;
}

TEST(DamageGrid, MarksWholeCellsAndJoinsThemIntoFewRectangles) {
    DamageGrid grid;
    grid.Reset(100, 50);  // the last column of cells is 4 pixels wide, the last row 2 high
    EXPECT_TRUE(grid.Empty());
    grid.Mark({5, 3, 20, 10});
    grid.Mark({-10, 48, 2, 60});
    grid.Mark({97, 0, 140, 1});
    grid.Mark({0, 0, 100, 1});  // marks only the cells between again: counted once
    // The marked area is kept up as cells are marked, clipped to the image.
    EXPECT_EQ(grid.MarkedArea(0, grid.CellRows()), 32 * 16 + 4 * 8 + 16 * 2 + 64 * 8);
    EXPECT_EQ(grid.MarkedArea(0, 1), 100 * 8);
    EXPECT_EQ(grid.MarkedArea(6, 7), 16 * 2);
    grid.Clear();
    EXPECT_EQ(grid.MarkedArea(0, grid.CellRows()), 0);
    grid.Mark({5, 3, 20, 10});
    grid.Mark({-10, 48, 2, 60});
    grid.Mark({97, 0, 140, 1});
    EXPECT_TRUE(grid.Touches({31, 15, 40, 16}));
    EXPECT_FALSE(grid.Touches({32, 0, 96, 48}));
    std::vector<Rect> rects;
    EXPECT_EQ(grid.CollectRects(rects, 32), 32 * 16 + 4 * 8 + 16 * 2);
    EXPECT_EQ(rects, (std::vector<Rect>{{96, 0, 100, 8}, {0, 0, 32, 16}, {0, 48, 16, 50}}));

    // Another grid's marks added give the same cells as marking them here.
    DamageGrid added, marked;
    for (DamageGrid* g : {&added, &marked}) {
        g->Reset(100, 50);
        g->Mark({40, 20, 60, 30});
        g->Mark({90, 40, 100, 42});
    }
    DamageGrid more;
    more.Reset(100, 50);
    more.Mark({50, 24, 99, 45});
    more.Mark({0, 0, 1, 1});
    added.Add(more);
    marked.Mark({50, 24, 99, 45});
    marked.Mark({0, 0, 1, 1});
    EXPECT_EQ(added.MarkedArea(0, added.CellRows()), marked.MarkedArea(0, marked.CellRows()));
    std::vector<Rect> addedRects, markedRects;
    added.CollectRects(addedRects, 32);
    marked.CollectRects(markedRects, 32);
    EXPECT_EQ(addedRects, markedRects);

    rects.clear();
    EXPECT_EQ(grid.CollectRects(rects, 1), 100 * 50);  // one strip: the bounds of all
    grid.Clear();
    EXPECT_TRUE(grid.Empty());
    EXPECT_FALSE(grid.Touches({0, 0, 100, 50}));
}

TEST(CompositeRows, SimdRowsMatchThePlainLoopAtEveryWidthAndAlignment) {
    std::vector<std::pair<const char*, CompositeRowFn>> rows{{"best", BestCompositeRows().row}};
#if defined(__x86_64__) || defined(_M_X64)
    rows.push_back({"SSE2", CompositeRowSse2});
    if (ProcessorHasAvx2()) rows.push_back({"AVX2", CompositeRowAvx2});
#endif
    SaverRandom random(12.5f);
    auto fill = [&](std::vector<std::uint32_t>& v) {
        for (auto& p : v) p = static_cast<std::uint32_t>(random.Next() * 16777216.0f) * 0x101u;
    };
    constexpr int kRoom = 70 + 16;
    std::vector<std::uint32_t> out(kRoom), mask(kRoom), sprite(kRoom);
    for (auto [name, row] : rows)
        for (int width = 1; width <= 70; ++width)
            for (int offset = 0; offset < 8; ++offset) {
                SCOPED_TRACE(::testing::Message() << name << " width " << width << " offset " << offset);
                fill(out);
                fill(mask);
                fill(sprite);
                std::vector<std::uint32_t> expected = out;
                // The mask and sprite rows start at other alignments than the output.
                const int maskOffset = (offset + 3) % 8, spriteOffset = (offset * 5) % 8;
                CompositeRowScalar(expected.data() + offset, mask.data() + maskOffset, sprite.data() + spriteOffset, width);
                row(out.data() + offset, mask.data() + maskOffset, sprite.data() + spriteOffset, width);
                ASSERT_EQ(out, expected);  // also nothing written beyond the row
            }
}

TEST(CompositeRows, SimdBlocksMatchThePlainLoopOverSpansAndClipping) {
    std::vector<std::pair<const char*, CompositeRows>> forms{{"best", BestCompositeRows()}};
#if defined(__x86_64__) || defined(_M_X64)
    forms.push_back({"SSE2", kSse2Rows});
    if (ProcessorHasAvx2()) forms.push_back({"AVX2", kAvx2Rows});
#endif
    constexpr int kWidth = 70, kRows = 9, kOutStride = 83;
    SaverRandom random(3.25f);
    auto draw = [&](int n) { return static_cast<int>(random.Next() * static_cast<float>(n)); };
    std::vector<std::uint32_t> mask(kWidth * kRows), sprite(kWidth * kRows), out(kOutStride * kRows);
    std::vector<RowSpan> spans(kRows);
    for (auto [name, form] : forms)
        for (int round = 0; round < 200; ++round) {
            SCOPED_TRACE(::testing::Message() << name << " round " << round);
            for (auto* v : {&mask, &sprite, &out})
                for (auto& p : *v) p = static_cast<std::uint32_t>(random.Next() * 16777216.0f);
            for (RowSpan& span : spans) {
                span.begin = draw(kWidth);
                span.end = span.begin + draw(kWidth - span.begin + 1);
            }
            const int x0 = draw(kWidth), x1 = x0 + draw(kWidth - x0 + 1), rows = 1 + draw(kRows);
            const RowSpan* withSpans = round % 2 ? spans.data() : nullptr;
            std::vector<std::uint32_t> expected = out;
            CompositeBlockScalar(expected.data() + 5, kOutStride, mask.data(), sprite.data(), kWidth, withSpans, x0, x1,
                                 rows);
            form.block(out.data() + 5, kOutStride, mask.data(), sprite.data(), kWidth, withSpans, x0, x1, rows);
            ASSERT_EQ(out, expected);
        }
}

TEST(CompositeRows, BandsMatchTheBackgroundCopiedThenEachFishDrawnInTurn) {
    std::vector<std::pair<const char*, CompositeRows>> forms{{"plain", kScalarRows}, {"best", BestCompositeRows()}};
#if defined(__x86_64__) || defined(_M_X64)
    forms.push_back({"SSE2", kSse2Rows});
    if (ProcessorHasAvx2()) forms.push_back({"AVX2", kAvx2Rows});
#endif
    // An image with a row stride beyond its width, a background smaller than
    // it, and two mask/sprite pairs whose spans leave white-and-black edges.
    constexpr int kWidth = 61, kHeight = 40, kStride = 67, kFishW = 13, kFishH = 9;
    SaverRandom random(7.75f);
    auto draw = [&](int n) { return static_cast<int>(random.Next() * static_cast<float>(n)); };
    auto noise = [&] { return static_cast<std::uint32_t>(random.Next() * 16777216.0f); };
    Image background(50, 33);
    for (int y = 0; y < background.Height(); ++y)
        for (int x = 0; x < background.Width(); ++x) background.At(x, y) = noise();
    std::array<Image, 2> masks{Image(kFishW, kFishH, 0xFFFFFF), Image(kFishW, kFishH, 0xFFFFFF)};
    std::array<Image, 2> sprites{Image(kFishW, kFishH), Image(kFishW, kFishH)};
    for (int k = 0; k < 2; ++k)
        for (int y = 1; y < kFishH - 1; ++y)
            for (int x = 2 + k + y % 3; x < kFishW - 1 - y % 2; ++x) {
                masks[k].At(x, y) = noise() & 0xF0F0F0;
                sprites[k].At(x, y) = noise();
            }
    // As frames draw them: padded to whole groups of eight columns that
    // change nothing, the spans widened to whole groups.
    constexpr int kPadded = 16;
    std::array<Image, 2> paddedMasks, paddedSprites;
    std::array<std::vector<RowSpan>, 2> spans;
    for (int k = 0; k < 2; ++k) {
        paddedMasks[k] = PadColumns(masks[k].View(), kPadded, 0xFFFFFFFFu);
        paddedSprites[k] = PadColumns(sprites[k].View(), kPadded, 0);
        spans[k] = ChangingSpans(masks[k].View(), {sprites[k].View()}, 8, kPadded);
    }

    for (auto [name, form] : forms)
        for (int round = 0; round < 120; ++round) {
            SCOPED_TRACE(::testing::Message() << name << " round " << round);
            std::vector<std::uint32_t> pixels(kStride * kHeight);
            for (auto& p : pixels) p = noise();
            // Fish anywhere from beyond the left and top edges to beyond the
            // right and bottom ones, overlapping each other.
            std::vector<FishSprite> fish(static_cast<std::size_t>(draw(12)));
            for (FishSprite& f : fish) {
                const int k = draw(2);
                f.x = draw(kWidth + 2 * kFishW) - kFishW;
                f.y = draw(kHeight + 2 * kFishH) - kFishH;
                f.x0 = std::max(0, -f.x);
                f.x1 = std::min(kPadded, kWidth - f.x);
                f.mask = paddedMasks[k].Data();
                f.sprite = paddedSprites[k].Data();
                f.spans = spans[k].data();
            }
            BandRows band;
            band.top = draw(kHeight);
            band.bottom = band.top + 1 + draw(kHeight - band.top);
            // No background, one copied, or a plain one filled in.
            const bool copy = round % 3 != 0, plain = round % 3 == 2;
            if (copy) {
                band.background = background.Data();
                band.backgroundStride = background.Width();
                band.copyWidth = background.Width();
                band.copyBottom = background.Height();
                band.plain = plain;
                band.plainPixel = 0x2468AC;
            }
            band.fish = fish.data();
            band.fishCount = static_cast<int>(fish.size());
            band.spriteHeight = kFishH;
            band.spriteStride = kPadded;

            std::vector<std::uint32_t> expected = pixels;
            ImageView image{expected.data(), kWidth, kHeight, kStride};
            if (copy)
                for (int y = band.top; y < std::min(band.bottom, background.Height()); ++y)
                    for (int x = 0; x < background.Width(); ++x) image.At(x, y) = plain ? 0x2468ACu : background.At(x, y);
            for (const FishSprite& f : fish) {
                const int k = f.mask == paddedMasks[0].Data() ? 0 : 1;
                DrawMasked(image, f.x, f.y, masks[k].View(), sprites[k].View(), band.top, band.bottom);
            }
            band.image = pixels.data();
            band.stride = kStride;
            form.band(band);
            ASSERT_EQ(pixels, expected);  // also nothing written outside the band or past a row's width
        }
}

}  // namespace
}  // namespace pokona
