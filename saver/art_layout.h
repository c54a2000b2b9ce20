// The sunfish art as the program carries it: sixteen pictures of kArtWidth x
// kArtHeight pixels, the seven right-facing colourings and their mask, then
// the seven left-facing colourings and their mask. The art program draws them
// in this order under these file names, the build embeds them as bitmap
// resources from IDB_ART_FIRST on in the same order (it reads the names and
// the first resource number from this file), and the saver loads them by
// these indices.
#pragma once

// The first of the sixteen bitmap resources; the resource script takes it
// from here too.
#define IDB_ART_FIRST 101

#ifndef RC_INVOKED

#include <array>

namespace pokona {

inline constexpr int kArtWidth = 195;
inline constexpr int kArtHeight = 236;
// A sprite is scaled from the art and one more column and row of ground.
inline constexpr int kArtSourceWidth = kArtWidth + 1;
inline constexpr int kArtSourceHeight = kArtHeight + 1;

inline constexpr int kColourings = 7;  // coloured sprite sets
inline constexpr int kArtPictureCount = 2 * (kColourings + 1);

inline constexpr int ArtIndexRight(int colouring) { return colouring; }
inline constexpr int kArtIndexRightMask = kColourings;
inline constexpr int ArtIndexLeft(int colouring) { return kColourings + 1 + colouring; }
inline constexpr int kArtIndexLeftMask = 2 * kColourings + 1;

inline constexpr std::array<const char*, kArtPictureCount> kArtFileNames{
    "right0.bmp", "right1.bmp", "right2.bmp", "right3.bmp", "right4.bmp", "right5.bmp", "right6.bmp", "right_mask.bmp",
    "left0.bmp",  "left1.bmp",  "left2.bmp",  "left3.bmp",  "left4.bmp",  "left5.bmp",  "left6.bmp",  "left_mask.bmp"};

// The program's icon, drawn by the art program from the same art into one
// icon file of this name (the build embeds it as the program's first icon
// group and gives it to the installer for Programs and Features): square
// images of these sizes, 32-bit with alpha, those from kIconPngSize on
// stored as PNG, the smaller ones as bitmaps.
inline constexpr const char* kIconFileName = "pokona.ico";
inline constexpr std::array<int, 8> kIconSizes{16, 20, 24, 32, 40, 48, 64, 256};
inline constexpr int kIconPngSize = 64;

}  // namespace pokona

#endif
