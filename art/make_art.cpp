// make_art <dir>            writes the sixteen sunfish bitmaps and the
//                           program's icon into <dir>, under the names of
//                           saver/art_layout.h.
// make_art --preview <dir>  writes sheets of the fish as the saver shows them:
//                           scaled to 30 x 37 and 400 x 500 and drawn over
//                           dark blue, black and silver grounds through the
//                           saver's own scaling and compositing.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/bmp_file.h"
#include "art/icon_file.h"
#include "art/sunfish_art.h"
#include "saver/compositing.h"

namespace {

using pokona::Image;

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
        const std::string path = (dir / pokona::kArtFileNames[i]).string();
        if (!pokona::WriteArtBmp(path, pictures[i])) {
            std::fprintf(stderr, "make_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const std::string icon = (dir / pokona::kIconFileName).string();
    if (!pokona::WriteIcon(icon, pokona::DrawIconImages(pictures))) {
        std::fprintf(stderr, "make_art: cannot write %s\n", icon.c_str());
        return 1;
    }
    return 0;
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
    constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
    for (const int width : {30, 400}) {
        const int height = width * 5 / 4;
        const int gap = width / 8;
        // The sprites as the saver scales them: coloured ones over black,
        // masks over white.
        std::array<Image, pokona::kArtPictureCount> sprites;
        for (int i = 0; i < pokona::kArtPictureCount; ++i) {
            const bool mask = i == pokona::kArtIndexRightMask || i == pokona::kArtIndexLeftMask;
            sprites[i] = pokona::ScaleArtPicture(images[i].View(), width, height, mask ? kWhite : kBlack);
        }
        for (const Ground& ground : grounds) {
            // Row 0: facing right, row 1: facing left; a column per colouring.
            Image sheet(gap + pokona::kColourings * (width + gap), gap + 2 * (height + gap), ground.pixel);
            for (int row = 0; row < 2; ++row) {
                const int mask = row == 0 ? pokona::kArtIndexRightMask : pokona::kArtIndexLeftMask;
                for (int c = 0; c < pokona::kColourings; ++c) {
                    const int picture = row == 0 ? pokona::ArtIndexRight(c) : pokona::ArtIndexLeft(c);
                    pokona::DrawMasked(sheet.View(), gap + c * (width + gap), gap + row * (height + gap),
                                       sprites[mask].View(), sprites[picture].View());
                }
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
