// Runs a program in a desktop of its own and gives back its exit code:
//   run_in_desktop NAME PROGRAM [ARGUMENTS...]
// Under Wine, a desktop other than the default one is a virtual desktop,
// a window of the X display's size, whose display modes a program can
// change; Wine takes its size from the Explorer key of that name, set here.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The command line after its first two arguments, exactly as it was given.
const wchar_t* AfterTwoArguments(const wchar_t* line) {
    for (int skipped = 0; skipped < 2; ++skipped) {
        while (*line == L' ' || *line == L'\t') ++line;
        bool quoted = false;
        for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
            if (*line == L'"') quoted = !quoted;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: run_in_desktop NAME PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::wstring size =
        std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L"x" + std::to_wstring(GetSystemMetrics(SM_CYSCREEN));
    if (RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", argv[1], REG_SZ, size.c_str(),
                        static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
        std::fprintf(stderr, "run_in_desktop: the desktop's size cannot be set\n");
        return 2;
    }
    HDESK desktop = CreateDesktopW(argv[1], nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!desktop) {
        std::fprintf(stderr, "run_in_desktop: no desktop (error %lu)\n", GetLastError());
        return 2;
    }
    std::wstring command = AfterTwoArguments(GetCommandLineW());
    command.insert(0, L"\"" + std::wstring(argv[2]) + L"\" ");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = argv[1];
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "run_in_desktop: the program cannot start (error %lu)\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseDesktop(desktop);
    return static_cast<int>(code);
}
