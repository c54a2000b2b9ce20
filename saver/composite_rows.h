// One row of the mask/sprite pair, out = (out AND mask) XOR sprite over n
// pixels: the plain loop, which is the reference, and SSE2 and AVX2 forms of
// it with exactly the same result. On x86-64 SSE2 is always there; AVX2 is
// used where the processor and the system have it.
#pragma once

#include <cstdint>

namespace pokona {

using CompositeRowFn = void (*)(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);

void CompositeRowScalar(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
#if defined(__x86_64__) || defined(_M_X64)
void CompositeRowSse2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
void CompositeRowAvx2(std::uint32_t* out, const std::uint32_t* mask, const std::uint32_t* sprite, int n);
#endif

// The fastest row this processor can run; asked once, by whoever keeps it.
CompositeRowFn BestCompositeRow();
bool ProcessorHasAvx2();

}  // namespace pokona
