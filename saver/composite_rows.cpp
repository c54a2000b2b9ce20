#include "saver/composite_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#elif defined(POKONA_SSE2_ROWS)
#include <emmintrin.h>
#endif

namespace pokona {

namespace {
inline void RowScalar(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n) {
    for (int i = 0; i < n; ++i) out[i] = (out[i] & mask[i]) ^ sprite[i];
}
}  // namespace

// The block loop, the same for every form: each row clipped to its span.
#define POKONA_COMPOSITE_BLOCK(ROW)                                                              \
    for (int r = 0; r < rows; ++r) {                                                             \
        const int begin = spans ? std::max(x0, spans[r].begin) : x0;                             \
        const int end = spans ? std::min(x1, spans[r].end) : x1;                                 \
        if (end > begin)                                                                         \
            ROW(out + r * outStride + (begin - x0), mask + r * spriteStride + begin,             \
                sprite + r * spriteStride + begin, end - begin);                                 \
    }

// The band loop, the same for every form: the background's rows, then each
// fish over the rows of its sprite that lie in the band, clipped to its spans
// and to the image.
#define POKONA_COMPOSITE_BAND(ROW)                                                                    \
    if (band.background)                                                                              \
        for (int y = band.top; y < std::min(band.bottom, band.copyBottom); ++y) {                     \
            if (band.plain)                                                                           \
                std::fill_n(band.image + y * band.stride, band.copyWidth, band.plainPixel);           \
            else                                                                                      \
                std::memcpy(band.image + y * band.stride, band.background + y * band.backgroundStride, \
                            static_cast<std::size_t>(band.copyWidth) * sizeof(std::uint32_t));       \
        }                                                                                             \
    for (int k = 0; k < band.fishCount; ++k) {                                                        \
        const FishSprite& fish = band.fish[k];                                                        \
        const int r0 = std::max(band.top - fish.y, 0);                                                \
        const int r1 = std::min(band.bottom - fish.y, band.spriteHeight);                             \
        std::uint32_t* out = band.image + (fish.y + r0) * band.stride + (fish.x + fish.x0);           \
        const std::uint32_t* mask = fish.mask + r0 * band.spriteStride;                               \
        const std::uint32_t* sprite = fish.sprite + r0 * band.spriteStride;                           \
        for (int r = r0; r < r1; ++r) {                                                               \
            const int begin = std::max(fish.x0, fish.spans[r].begin);                                 \
            const int end = std::min(fish.x1, fish.spans[r].end);                                     \
            if (end > begin) ROW(out + (begin - fish.x0), mask + begin, sprite + begin, end - begin); \
            out += band.stride;                                                                       \
            mask += band.spriteStride;                                                                \
            sprite += band.spriteStride;                                                              \
        }                                                                                             \
    }

void CompositeRowScalar(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n) {
    RowScalar(out, mask, sprite, n);
}

void CompositeBlockScalar(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                          const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0,
                          int x1, int rows) {
    POKONA_COMPOSITE_BLOCK(RowScalar)
}

void CompositeBandScalar(const BandRows& band) { POKONA_COMPOSITE_BAND(RowScalar) }

#if defined(POKONA_SSE2_ROWS)

namespace {
// Unaligned loads and stores throughout: rows start wherever a fish is, and
// on current processors an unaligned access within a cache line costs the
// same as an aligned one. The tail of fewer than four pixels is done pixel
// by pixel, so short rows stay exact.
inline __m128i Pair128(const std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite) {
    return _mm_xor_si128(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask))),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(sprite)));
}

inline void RowSse2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i a = Pair128(out + i, mask + i, sprite + i);
        const __m128i b = Pair128(out + i + 4, mask + i + 4, sprite + i + 4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), b);
    }
    if (i + 4 <= n) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Pair128(out + i, mask + i, sprite + i));
        i += 4;
    }
    for (; i < n; ++i) out[i] = (out[i] & mask[i]) ^ sprite[i];
}
}  // namespace

void CompositeRowSse2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n) {
    RowSse2(out, mask, sprite, n);
}

void CompositeBlockSse2(std::uint32_t* out, std::ptrdiff_t outStride, const std::uint32_t* mask,
                        const std::uint32_t* sprite, std::ptrdiff_t spriteStride, const RowSpan* spans, int x0, int x1,
                        int rows) {
    POKONA_COMPOSITE_BLOCK(RowSse2)
}

void CompositeBandSse2(const BandRows& band) { POKONA_COMPOSITE_BAND(RowSse2) }
#endif

#if defined(__x86_64__) || defined(_M_X64)

namespace {
__attribute__((target("avx2"), always_inline)) inline void RowAvx2(std::uint32_t* out, const std::uint32_t* mask,
                                                                   const std::uint32_t* sprite, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sprite + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_xor_si256(_mm256_and_si256(a, m), s));
    }
    if (i + 4 <= n) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Pair128(out + i, mask + i, sprite + i));
        i += 4;
    }
    for (; i < n; ++i) out[i] = (out[i] & mask[i]) ^ sprite[i];
}
}  // namespace

__attribute__((target("avx2"))) void CompositeRowAvx2(std::uint32_t* out, const std::uint32_t* mask,
                                                      const std::uint32_t* sprite, int n) {
    RowAvx2(out, mask, sprite, n);
    // Leaving the wide registers clean keeps later SSE code at full speed.
    _mm256_zeroupper();
}

__attribute__((target("avx2"))) void CompositeBlockAvx2(std::uint32_t* out, std::ptrdiff_t outStride,
                                                        const std::uint32_t* mask, const std::uint32_t* sprite,
                                                        std::ptrdiff_t spriteStride, const RowSpan* spans, int x0,
                                                        int x1, int rows) {
    POKONA_COMPOSITE_BLOCK(RowAvx2)
    _mm256_zeroupper();
}

__attribute__((target("avx2"))) void CompositeBandAvx2(const BandRows& band) {
    POKONA_COMPOSITE_BAND(RowAvx2)
    _mm256_zeroupper();
}

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

CompositeRows BestCompositeRows() { return ProcessorHasAvx2() ? kAvx2Rows : kSse2Rows; }

#else

bool ProcessorHasAvx2() { return false; }
#if defined(POKONA_SSE2_ROWS)
CompositeRows BestCompositeRows() { return kSse2Rows; }
#else
CompositeRows BestCompositeRows() { return kScalarRows; }
#endif

#endif

#undef POKONA_COMPOSITE_BLOCK
#undef POKONA_COMPOSITE_BAND

}  // namespace pokona
