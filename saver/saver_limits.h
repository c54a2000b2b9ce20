// Sizes the saver's fixed state is built for, for whoever needs them without
// the whole saver.
#pragma once

namespace pokona {

// The per-fish arrays hold indices 0 to 1000: a count beyond them is held to
// them.
inline constexpr int kFishSlots = 1001;

}  // namespace pokona
