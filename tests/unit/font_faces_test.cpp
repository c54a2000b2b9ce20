#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver/font_faces.h"

namespace pokona {
namespace {

TEST(FontFaces, WantedFaceThenItsOtherNameThenWindowsJapaneseInterfaceFaces) {
    const std::vector<std::string> interfaceFaces{"Yu Gothic UI", "Meiryo UI", "MS UI Gothic", "游ゴシック",
                                                  "Yu Gothic",    "メイリオ",  "Meiryo"};
    struct Case {
        const char* wanted;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {"ＭＳ 明朝", {"ＭＳ 明朝", "MS Mincho"}},
        {"MS PGothic", {"MS PGothic", "ＭＳ Ｐゴシック"}},
        {"IPAGothic", {"IPAGothic"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        std::vector<std::string> expected = c.first;
        expected.insert(expected.end(), interfaceFaces.begin(), interfaceFaces.end());
        EXPECT_EQ(FaceCandidates(c.wanted), expected);
    }
}

}  // namespace
}  // namespace pokona
