// Fonts by face name against the platform's real font list: a face the
// system has is kept, any other gives a Japanese face that it has, so the
// program's Japanese texts draw on a system without the wanted face. The
// build's Wine prefix (scripts/wine-prefix.sh) has the four "ＭＳ" faces under
// their Japanese names only, as the IPA fonts.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fonts.h"
#include "win32/system/gdi_text.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

using testing::ListedFaces;

bool IsListed(const std::vector<std::wstring>& faces, const std::wstring& face) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

TEST(ExistingFace, EveryFaceTheSystemListsIsKept) {
    const std::vector<std::wstring> faces = ListedFaces(DEFAULT_CHARSET);
    ASSERT_FALSE(faces.empty());
    for (const std::wstring& face : faces) EXPECT_EQ(ExistingFace(Narrow(face)), face) << Narrow(face);
}

struct FaceCase {
    const char* name;
    const char* wanted;
    // The face expected; nullptr for any horizontal Japanese face the
    // system lists.
    const wchar_t* expected;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class ExistingFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(ExistingFaceTest, IsTheFaceTheSystemHasForTheWantedOne) {
    const FaceCase& c = GetParam();
    const std::vector<std::wstring> all = ListedFaces(DEFAULT_CHARSET);
    ASSERT_TRUE(IsListed(all, L"ＭＳ ゴシック")) << "the build's prefix has the ＭＳ faces";
    ASSERT_FALSE(IsListed(all, L"MS Gothic")) << "the build's prefix knows them by their Japanese names only";
    const std::wstring face = ExistingFace(c.wanted);
    if (c.expected) {
        EXPECT_EQ(face, c.expected) << Narrow(face);
    } else {
        EXPECT_TRUE(IsListed(ListedFaces(SHIFTJIS_CHARSET), face)) << Narrow(face) << " is no Japanese face";
        EXPECT_NE(face.front(), L'@') << "a face for vertical text";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ExistingFaceTest,
    ::testing::Values(FaceCase{"TheClocksDefault", "ＭＳ 明朝", L"ＭＳ 明朝"},
                      FaceCase{"TheDialogsFace", "ＭＳ Ｐゴシック", L"ＭＳ Ｐゴシック"},
                      FaceCase{"TheEnglishNameOfAFaceListedInJapanese", "MS Gothic", L"ＭＳ ゴシック"},
                      FaceCase{"AFaceTheSystemLacks", "Yu Mincho", nullptr},
                      FaceCase{"ANameOfNoFace", "ポコナ体", nullptr},
                      FaceCase{"NoName", "", nullptr}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

// A font of a face the system lacks draws Japanese text with glyphs of its
// own, in the face ExistingFace names.
TEST(CreatePointFont, OfAFaceTheSystemLacksDrawsJapaneseText) {
    HFONT font = CreatePointFont("ポコナ体", 12, false, false, 96);
    ASSERT_NE(font, nullptr);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, face);
    const std::wstring text = L"ポコナ明朝";
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(screen, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);

    EXPECT_EQ(face, ExistingFace("ポコナ体"));
    for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF) << "a character without a glyph";
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 16) << "12 points at 96 dots per inch";
}

}  // namespace
}  // namespace pokona
