#include "win32/system/gdi_text.h"

#include <optional>
#include <utility>

#include "saver/display.h"
#include "win32/system/scoped_handles.h"
#include "win32/system/text.h"

namespace pokona {

namespace {

// Windows' Japanese faces that a system may know by one name only: the
// Japanese name, then the English one.
constexpr std::pair<std::wstring_view, std::wstring_view> kTwoNamedFaces[] = {
    {L"ＭＳ ゴシック", L"MS Gothic"}, {L"ＭＳ Ｐゴシック", L"MS PGothic"}, {L"ＭＳ 明朝", L"MS Mincho"},
    {L"ＭＳ Ｐ明朝", L"MS PMincho"},   {L"游ゴシック", L"Yu Gothic"},     {L"メイリオ", L"Meiryo"},
};

// Windows' own Japanese interface faces, the newest first; each is also
// tried under its other name.
constexpr std::wstring_view kJapaneseInterfaceFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic",
                                                         L"游ゴシック", L"メイリオ"};

// The other name of a two-named face; empty for any other face.
std::wstring_view OtherName(std::wstring_view face) {
    for (const auto& [japanese, english] : kTwoNamedFaces) {
        if (face == japanese) return english;
        if (face == english) return japanese;
    }
    return {};
}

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

// The face itself, or its other name, where the system lists it.
std::optional<std::wstring> ListedUnderEitherName(HDC dc, std::wstring_view face) {
    if (FaceListed(dc, face)) return std::wstring(face);
    if (std::wstring_view other = OtherName(face); FaceListed(dc, other)) return std::wstring(other);
    return std::nullopt;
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
    const std::wstring face = Widen(wanted);
    const ScopedWindowDc screen(nullptr);
    std::optional<std::wstring> found = ListedUnderEitherName(screen, face);
    for (std::wstring_view fallback : kJapaneseInterfaceFaces) {
        if (found) break;
        found = ListedUnderEitherName(screen, fallback);
    }
    if (!found) found = FirstJapaneseFace(screen);
    // Without any Japanese face the platform picks one for the name.
    return found.value_or(face);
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
