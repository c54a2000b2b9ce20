// The mask/sprite pair over rows of pixels, out = (out AND mask) XOR sprite:
// the plain loop, which is the reference, and SSE2 and AVX2 forms of it with
// exactly the same result. On x86-64 SSE2 is always there; AVX2 is used
// where the processor and the system have it.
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

struct CompositeRows {
    CompositeRowFn row;
    CompositeBlockFn block;
};

void CompositeRowScalar(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
void CompositeBlockScalar(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                          const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0,
                          int x1, int rows);
inline constexpr CompositeRows kScalarRows{CompositeRowScalar, CompositeBlockScalar};

#if defined(__x86_64__) || defined(_M_X64)
void CompositeRowSse2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
void CompositeBlockSse2(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                        const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0, int x1,
                        int rows);
void CompositeRowAvx2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
void CompositeBlockAvx2(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                        const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0, int x1,
                        int rows);
inline constexpr CompositeRows kSse2Rows{CompositeRowSse2, CompositeBlockSse2};
inline constexpr CompositeRows kAvx2Rows{CompositeRowAvx2, CompositeBlockAvx2};
#endif

bool ProcessorHasAvx2();
// The fastest form this processor runs; asked once, by whoever keeps it.
CompositeRows BestCompositeRows();

}  // namespace pokona
