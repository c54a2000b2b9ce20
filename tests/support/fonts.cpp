#include "tests/support/fonts.h"

namespace pokona::testing {

std::vector<std::wstring> ListedFaces(BYTE charset) {
    std::vector<std::wstring> faces;
    LOGFONTW wanted{};
    wanted.lfCharSet = charset;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) -> int {
            reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    return faces;
}

}  // namespace pokona::testing
