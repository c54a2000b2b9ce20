// Screen capture: the screen's pixels as they are now, read through the
// screen's device context, which spans the whole virtual screen.
#pragma once

#include <windows.h>

#include "core/image.h"
#include "core/rect.h"

namespace pokona {

// The source rectangle of the virtual screen as a width x height image:
// copied as it is when the sizes agree, otherwise stretched with halftone
// averaging (the preview shrinks the primary monitor into its area).
Image CaptureScreenPixels(const Rect& source, int width, int height);

}  // namespace pokona
