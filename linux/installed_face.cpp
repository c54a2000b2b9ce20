/*
 * Finds the clock's font family on this system. It returns the first of the core's candidates that
 * fontconfig lists; failing that, the family fontconfig matches for Japanese text; failing both,
 * the wanted name unchanged.
 */
#include "linux/installed_face.h"

#include <fontconfig/fontconfig.h>

#include "saver/font_faces.h"

namespace pokona {

namespace {

bool FontconfigHas(const std::string& face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // A pattern holding only a family matches just the fonts of that family. The object set asks
    // only for the family, since only the count matters.
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The family fontconfig picks for Japanese text.
std::string JapaneseFace() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // The configuration's and default substitutions fill the pattern in, so the match is the font
    // that Japanese text would actually get.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string face;
    FcChar8* family = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        face = reinterpret_cast<const char*>(family);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

std::string InstalledFace(const std::string& wanted) {
    for (const std::string& face : FaceCandidates(wanted))
        if (FontconfigHas(face)) return face;
    std::string japanese = JapaneseFace();
    // An empty family (no match, or no family in it) falls back to the wanted name.
    return japanese.empty() ? wanted : japanese;
}

}  // namespace pokona
