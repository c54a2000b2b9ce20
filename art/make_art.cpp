// make_art <dir>            writes the sixteen sunfish bitmaps into <dir>.
// make_art --preview <dir>  writes sheets of the fish as the saver shows them:
//                           scaled to 30 x 37 and 400 x 500 and drawn over
//                           dark blue, black and silver grounds.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/bmp_file.h"
#include "art/sunfish_art.h"

namespace {

using pokona::ArtPicture;
using pokona::Image;

const std::array<const char*, pokona::kArtPictureCount> kFileNames{
    "right0", "right1", "right2", "right3", "right4", "right5", "right6", "right_mask",
    "left0",  "left1",  "left2",  "left3",  "left4",  "left5",  "left6",  "left_mask"};

bool MakeDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) std::fprintf(stderr, "make_art: cannot create %s: %s\n", dir.string().c_str(), error.message().c_str());
    return !error;
}

int WriteArt(const std::filesystem::path& dir) {
    if (!MakeDirectory(dir)) return 1;
    const auto pictures = pokona::DrawSunfishArt();
    for (int i = 0; i < pokona::kArtPictureCount; ++i) {
        const std::string path = (dir / (std::string(kFileNames[i]) + ".bmp")).string();
        if (!pokona::WriteArtBmp(path, pictures[i])) {
            std::fprintf(stderr, "make_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// Draws one picture the way the saver does: the picture and one more column
// and row (ground) scaled nearest-neighbour to width x height, then
// destination = (destination AND mask) XOR picture.
void Composite(Image& sheet, int left, int top, int width, int height, const Image& picture, const Image& mask) {
    const int sourceWidth = pokona::kArtWidth + 1, sourceHeight = pokona::kArtHeight + 1;
    for (int y = 0; y < height; ++y) {
        const int sy = y * sourceHeight / height;
        for (int x = 0; x < width; ++x) {
            const int sx = x * sourceWidth / width;
            const bool inArt = sx < pokona::kArtWidth && sy < pokona::kArtHeight;
            const std::uint32_t m = inArt ? mask.At(sx, sy) : 0xFFFFFF;
            const std::uint32_t p = inArt ? picture.At(sx, sy) : 0;
            std::uint32_t& d = sheet.At(left + x, top + y);
            d = (d & m) ^ p;
        }
    }
}

int WritePreview(const std::filesystem::path& dir) {
    if (!MakeDirectory(dir)) return 1;
    const auto pictures = pokona::DrawSunfishArt();
    std::array<Image, pokona::kArtPictureCount> images;
    for (int i = 0; i < pokona::kArtPictureCount; ++i) images[i] = pokona::ArtToImage(pictures[i]);

    struct Ground {
        const char* name;
        std::uint32_t pixel;
    };
    const Ground grounds[] = {{"blue", 0x0000FF}, {"black", 0x000000}, {"silver", 0xC0C0C0}};
    for (const int width : {30, 400}) {
        const int height = width * 5 / 4;
        const int gap = width / 8;
        for (const Ground& ground : grounds) {
            // Row 0: facing right, row 1: facing left; a column per colouring.
            Image sheet(gap + pokona::kArtColourings * (width + gap), gap + 2 * (height + gap), ground.pixel);
            for (int row = 0; row < 2; ++row) {
                const int first = row == 0 ? pokona::kArtRightFirst : pokona::kArtLeftFirst;
                const int mask = row == 0 ? pokona::kArtRightMask : pokona::kArtLeftMask;
                for (int c = 0; c < pokona::kArtColourings; ++c)
                    Composite(sheet, gap + c * (width + gap), gap + row * (height + gap), width, height,
                              images[first + c], images[mask]);
            }
            const std::string path =
                (dir / ("sheet" + std::to_string(width) + "_" + ground.name + ".bmp")).string();
            if (!pokona::WriteImageBmp(path, sheet)) {
                std::fprintf(stderr, "make_art: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WriteArt(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--preview") return WritePreview(argv[2]);
    std::fprintf(stderr, "usage: make_art <dir> | make_art --preview <dir>\n");
    return 2;
}
