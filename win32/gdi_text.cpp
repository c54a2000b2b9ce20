#include "win32/gdi_text.h"

#include "saver/display.h"
#include "win32/text.h"

namespace pokona {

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
    std::wstring name = Widen(face);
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
