#include "win32/system/gdi_text.h"

#include <optional>
#include <utility>

#include "saver/display.h"
#include "saver/font_faces.h"
#include "win32/system/scoped_handles.h"
#include "win32/system/text.h"

namespace pokona {

namespace {

// Whether the system lists a face of that name (in any letter case), of any
// character set.
bool FaceListed(HDC dc, std::wstring_view face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The first horizontal face that the system lists for the Japanese
// character set (a name starting with "@" is a face for vertical text).
std::optional<std::wstring> FirstJapaneseFace(HDC dc) {
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    std::optional<std::wstring> first;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM first) -> int {
            if (font->lfFaceName[0] == L'@') return 1;
            *reinterpret_cast<std::optional<std::wstring>*>(first) = font->lfFaceName;
            return 0;
        },
        reinterpret_cast<LPARAM>(&first), 0);
    return first;
}

}  // namespace

std::wstring ExistingFace(std::string_view wanted) {
    const ScopedWindowDc screen(nullptr);
    std::optional<std::wstring> found;
    for (const std::string& face : FaceCandidates(wanted)) {
        if (std::wstring wide = Widen(face); FaceListed(screen, wide)) {
            found = std::move(wide);
            break;
        }
    }
    if (!found) found = FirstJapaneseFace(screen);
    // Without any Japanese face the platform picks one for the name.
    return found.value_or(Widen(wanted));
}

HFONT CreatePointFont(std::string_view face, double points, bool bold, bool italic, int dpi, BYTE quality) {
    LOGFONTW font{};
    font.lfHeight = -FontPixelHeight(points, dpi);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = quality;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring name = ExistingFace(face);
    name.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

std::wstring DisplayText(std::string_view caption) {
    std::wstring wide = Widen(caption);
    std::wstring text;
    text.reserve(wide.size() + 8);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        wchar_t c = wide[i];
        if (c == L'\r') {
            text += L"\r\n";
            if (i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
        } else if (c == L'\n') {
            text += L"\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace pokona
