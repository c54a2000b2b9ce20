// The small Win32 adapters of what the dialog models ask of the platform:
// the screen in twips, the program's folder, the chooser's preview picture, the screen fonts
// and text measuring.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/image.h"
#include "dialogs/dialog_platform.h"

namespace pokona {

// The primary screen's size and the system's twips per pixel, rounded to
// whole numbers (15 at 96 dots per inch).
class Win32Screen final : public Screen {
public:
    int WidthTwips() override;
    int HeightTwips() override;
    int TwipsPerPixelX() override;
    int TwipsPerPixelY() override;
};

// The folder of the running program file, in UTF-8.
class Win32ProgramLocation final : public ProgramLocation {
public:
    std::string ProgramFolder() override;
};

// The picture chooser's picture for its image view, shown at the given size:
// the file read afresh and decoded by the saver's loader, with its size cap;
// nothing when it cannot be loaded.
std::optional<DecodedPicture> LoadPreviewPicture(const std::string& path, PixelSize shown);

// The screen's font families of every character set, each name once, in the
// order in which the platform enumerates them. The list is taken once, at
// the first question, and kept for the program's run.
class Win32FontCatalog final : public FontCatalog {
public:
    int ScreenFontCount() override;
    std::string ScreenFontName(int index) override;

private:
    const std::vector<std::string>& Names();
    std::optional<std::vector<std::string>> names_;
};

// Text in a font on the screen: its lines broken at carriage returns, no
// word wrap, the size in twips (the screen's whole twips per pixel).
class Win32TextMeasurer final : public TextMeasurer {
public:
    SizeTwips MeasureText(const std::string& text, const FontSpec& font) override;
};

}  // namespace pokona
