#include "saver/composite_rows.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

namespace pokona {

void CompositeRowScalar(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n) {
    for (int i = 0; i < n; ++i) out[i] = (out[i] & mask[i]) ^ sprite[i];
}

#if defined(__x86_64__) || defined(_M_X64)

// Unaligned loads and stores throughout: rows start wherever a fish is, and
// on current processors an unaligned access within a cache line costs the
// same as an aligned one. The tail of fewer than one vector is done pixel by
// pixel, so short rows stay exact.
void CompositeRowSse2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i + 4));
        a = _mm_xor_si128(_mm_and_si128(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i))),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(sprite + i)));
        b = _mm_xor_si128(_mm_and_si128(b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i + 4))),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(sprite + i + 4)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), b);
    }
    for (; i + 4 <= n; i += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        a = _mm_xor_si128(_mm_and_si128(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i))),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(sprite + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
    }
    for (; i < n; ++i) out[i] = (out[i] & mask[i]) ^ sprite[i];
}

__attribute__((target("avx2"))) void CompositeRowAvx2(std::uint32_t* out, const std::uint32_t* mask,
                                                      const std::uint32_t* sprite, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        a = _mm256_xor_si256(_mm256_and_si256(a, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i))),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sprite + i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), a);
    }
    if (i + 4 <= n) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        a = _mm_xor_si128(_mm_and_si128(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i))),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(sprite + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
        i += 4;
    }
    for (; i < n; ++i) out[i] = (out[i] & mask[i]) ^ sprite[i];
    // Leaving the wide registers clean keeps later SSE code at full speed.
    _mm256_zeroupper();
}

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

CompositeRowFn BestCompositeRow() { return ProcessorHasAvx2() ? CompositeRowAvx2 : CompositeRowSse2; }

#else

bool ProcessorHasAvx2() { return false; }
CompositeRowFn BestCompositeRow() { return CompositeRowScalar; }

#endif

}  // namespace pokona
