// Tells the running saver that the system goes to sleep, as Windows does
// (WM_POWERBROADCAST with PBT_APMSUSPEND), so that bench/cpu_share.sh can
// measure what the saver costs while it rests: Wine sends no power
// notifications of its own. Exits 1 when no saver window is found.
#include <windows.h>

int wmain() {
    HWND saver = FindWindowW(L"PokonaSaverWindow", nullptr);
    if (!saver) return 1;
    return PostMessageW(saver, WM_POWERBROADCAST, PBT_APMSUSPEND, 0) ? 0 : 1;
}
