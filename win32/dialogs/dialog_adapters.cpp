#include "win32/dialogs/dialog_adapters.h"

#include <windows.h>

#include <algorithm>

#include "core/picture_header.h"
#include "saver/display.h"
#include "win32/system/display.h"
#include "win32/system/file_system.h"
#include "win32/system/gdi_text.h"
#include "win32/system/picture_file.h"
#include "win32/system/scoped_handles.h"
#include "win32/system/text.h"

namespace pokona {

int Win32Screen::WidthTwips() { return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(); }
int Win32Screen::HeightTwips() { return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY(); }
// The screen's twips per pixel are the primary monitor's.
int Win32Screen::TwipsPerPixelX() { return TwipsPerPixel(PrimaryMonitorDpi()); }
int Win32Screen::TwipsPerPixelY() { return TwipsPerPixel(PrimaryMonitorDpi()); }

std::string Win32ProgramLocation::ProgramFolder() { return Narrow(pokona::ProgramFolder()); }

std::optional<DecodedPicture> LoadPreviewPicture(const std::string& path, PixelSize shown) {
    return DecodePictureFile(Widen(path), shown);
}

const std::vector<std::string>& Win32FontCatalog::Names() {
    if (!names_) {
        std::vector<std::wstring> faces;
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        const ScopedWindowDc screen(nullptr);
        EnumFontFamiliesExW(
            screen, &wanted,
            [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) -> int {
                auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(list);
                // One entry per character set of a family: each name once.
                if (std::find(faces.begin(), faces.end(), font->lfFaceName) == faces.end())
                    faces.emplace_back(font->lfFaceName);
                return 1;
            },
            reinterpret_cast<LPARAM>(&faces), 0);
        names_.emplace();
        for (const auto& face : faces) names_->push_back(Narrow(face));
    }
    return *names_;
}

int Win32FontCatalog::ScreenFontCount() { return static_cast<int>(Names().size()); }

std::string Win32FontCatalog::ScreenFontName(int index) {
    const auto& names = Names();
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(index)];
}

SizeTwips Win32TextMeasurer::MeasureText(const std::string& text, const FontSpec& wanted) {
    const int dpi = PrimaryMonitorDpi();
    const ScopedWindowDc screen(nullptr);
    const ScopedGdiObject<HFONT> font(CreatePointFont(wanted.name, wanted.points, wanted.bold, wanted.italic, dpi));
    const ScopedSelection selected(screen, font.Get());
    std::wstring lines = DisplayText(text);
    RECT box{0, 0, 0, 0};
    DrawTextW(screen, lines.c_str(), static_cast<int>(lines.size()), &box, DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
    return SizeTwips{(box.right - box.left) * TwipsPerPixel(dpi), (box.bottom - box.top) * TwipsPerPixel(dpi)};
}

}  // namespace pokona
