// The program started to configure ("/c", "/C" or no switch): the dialogs'
// platform and the application object, then the settings dialog Form2,
// shown modally until it closes.
#pragma once

#include <windows.h>

#include "saver/clock.h"
#include "saver/messages.h"
#include "win32/profile_settings.h"

namespace pokona {

void RunSettingsDialogs(HINSTANCE instance, ProfileSettings& settings, MessageSink& messages, Clock& clock);

}  // namespace pokona
