// Letting the messages queued so far run, from inside a routine: the saver's
// and the preview's loops between frames, and the dialogs' long fills.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace pokona {

// Translates and dispatches every message queued so far, then returns.
// takeFirst, when given, may handle a message itself first (the keyboard of
// the dialog in front) and returns true when it did. A WM_QUIT stops the
// pump and its exit code is returned; the caller decides what it means.
std::optional<int> LetPendingMessagesRun(const std::function<bool(MSG&)>& takeFirst = {});

}  // namespace pokona
