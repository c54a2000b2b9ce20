// The program started to configure ("/c", "/C" or no switch): the dialogs'
// platform and the application object, then the settings dialog Form2,
// shown modally until it closes. With an owner (the Control Panel's window
// from "/c:<handle>"), the settings dialog is owned by it, modal to it and
// centred over it: the owner is disabled while the dialog is open.
#pragma once

#include <windows.h>

#include "core/clock.h"
#include "core/messages.h"
#include "win32/system/profile_settings.h"

namespace pokona {

void RunSettingsDialogs(HINSTANCE instance, HWND owner, ProfileSettings& settings, MessageSink& messages, Clock& clock);

}  // namespace pokona
