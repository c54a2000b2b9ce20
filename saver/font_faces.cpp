#include "saver/font_faces.h"

#include <utility>

namespace pokona {

namespace {

// Windows' Japanese faces that a system may know by one name only: the
// Japanese name, then the English one.
constexpr std::pair<std::string_view, std::string_view> kTwoNamedFaces[] = {
    {"ＭＳ ゴシック", "MS Gothic"}, {"ＭＳ Ｐゴシック", "MS PGothic"}, {"ＭＳ 明朝", "MS Mincho"},
    {"ＭＳ Ｐ明朝", "MS PMincho"},   {"游ゴシック", "Yu Gothic"},     {"メイリオ", "Meiryo"},
};

// Windows' own Japanese interface faces, the newest first.
constexpr std::string_view kJapaneseInterfaceFaces[] = {"Yu Gothic UI", "Meiryo UI", "MS UI Gothic", "游ゴシック",
                                                        "メイリオ"};

}  // namespace

std::string_view OtherFaceName(std::string_view face) {
    for (const auto& [japanese, english] : kTwoNamedFaces) {
        if (face == japanese) return english;
        if (face == english) return japanese;
    }
    return {};
}

std::vector<std::string> FaceCandidates(std::string_view wanted) {
    std::vector<std::string> faces;
    auto add = [&](std::string_view face) {
        if (face.empty()) return;
        faces.emplace_back(face);
        if (std::string_view other = OtherFaceName(face); !other.empty()) faces.emplace_back(other);
    };
    add(wanted);
    for (std::string_view face : kJapaneseInterfaceFaces) add(face);
    return faces;
}

}  // namespace pokona
