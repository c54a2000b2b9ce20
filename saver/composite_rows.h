// The mask/sprite pair over rows of pixels, out = (out AND mask) XOR sprite:
// the plain loop, which is the reference, and SSE2 and AVX2 forms of it with
// exactly the same result. On x86-64 SSE2 is always there; AVX2 is used
// where the processor and the system have it. A WebAssembly build with SIMD
// (-msimd128 -msse2) takes the SSE2 form, whose intrinsics emscripten's
// header maps onto WebAssembly's 128-bit operations.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pokona {

// The columns begin to end - 1 of one row of a mask/sprite pair outside
// which the pair leaves every pixel as it is (white mask, black sprite).
struct RowSpan {
    int begin = 0;
    int end = 0;
};

// One row of n pixels.
using CompositeRowFn = void (*)(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);

// A block of rows: row r of the output starts at out + r * outStride and
// takes the sprite's columns x0 to x1 - 1 of its row r (mask and sprite
// start at column 0 of their first row and advance by spriteStride). With
// spans, each row is worked only over its span within x0 to x1 - 1.
using CompositeBlockFn = void (*)(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                                  const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans,
                                  int x0, int x1, int rows);

// One fish as a frame lays it: its sprite's top-left corner at (x, y) of the
// image, of which only the columns x0 to x1 - 1 lie inside the image; each
// row is worked over its span within those columns. Mask and sprite start at
// column 0 of their first row.
struct FishSprite {
    int x = 0;
    int y = 0;
    int x0 = 0;
    int x1 = 0;
    const std::uint32_t* mask = nullptr;
    const std::uint32_t* sprite = nullptr;
    const RowSpan* spans = nullptr;
};

// A band of rows top to bottom - 1 of an image (row y starts at image + y *
// stride): first the background's rows y below copyBottom, their first
// copyWidth pixels, when there is a background (filled with plainPixel when
// the background is plain, that one colour throughout, which reads nothing),
// then every listed fish over the band, in list order, while the band is in
// the cache. Every fish's sprite is spriteHeight rows of spriteStride pixels;
// the rows of a fish outside the band are left out.
struct BandRows {
    std::uint32_t* image = nullptr;
    std::ptrdiff_t stride = 0;
    int top = 0;
    int bottom = 0;
    const std::uint32_t* background = nullptr;
    std::ptrdiff_t backgroundStride = 0;
    int copyWidth = 0;
    int copyBottom = 0;
    bool plain = false;
    std::uint32_t plainPixel = 0;
    const FishSprite* fish = nullptr;
    int fishCount = 0;
    int spriteHeight = 0;
    std::ptrdiff_t spriteStride = 0;
};
using CompositeBandFn = void (*)(const BandRows& band);

struct CompositeRows {
    CompositeRowFn row;
    CompositeBlockFn block;
    CompositeBandFn band;
};

void CompositeRowScalar(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
void CompositeBlockScalar(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                          const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0,
                          int x1, int rows);
void CompositeBandScalar(const BandRows& band);
inline constexpr CompositeRows kScalarRows{CompositeRowScalar, CompositeBlockScalar, CompositeBandScalar};

#if defined(__x86_64__) || defined(_M_X64) || (defined(__wasm_simd128__) && defined(__SSE2__))
#define POKONA_SSE2_ROWS 1
void CompositeRowSse2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
void CompositeBlockSse2(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                        const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0, int x1,
                        int rows);
void CompositeBandSse2(const BandRows& band);
inline constexpr CompositeRows kSse2Rows{CompositeRowSse2, CompositeBlockSse2, CompositeBandSse2};
#endif

#if defined(__x86_64__) || defined(_M_X64)
void CompositeRowAvx2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
void CompositeBlockAvx2(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                        const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0, int x1,
                        int rows);
void CompositeBandAvx2(const BandRows& band);
inline constexpr CompositeRows kAvx2Rows{CompositeRowAvx2, CompositeBlockAvx2, CompositeBandAvx2};
#endif

bool ProcessorHasAvx2();
// The fastest form this processor runs; asked once, by whoever keeps it.
CompositeRows BestCompositeRows();

}  // namespace pokona
