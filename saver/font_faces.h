// Which face the clock (and every other text of the program) is drawn in
// when the face asked for is not on the system: the program's texts are
// Japanese, and the stored and default faces ("ＭＳ 明朝" and Windows'
// other Japanese faces) come with Windows' optional Japanese fonts, which a
// Windows of another language, or any other system, may lack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pokona {

// The other name of one of Windows' Japanese faces that a system may know
// by one name only ("MS Mincho" for "ＭＳ 明朝" and back); empty for any other
// face.
std::string_view OtherFaceName(std::string_view face);

// The faces to look for, in order, the first the system has winning: the
// wanted face, its other name, then Windows' own Japanese interface faces,
// the newest first ("Yu Gothic UI" from Windows 10, "Meiryo UI" from
// Windows 7, "MS UI Gothic" before them, then "Yu Gothic" and "Meiryo"),
// each followed by its other name. A system that has none of them uses its
// first Japanese face.
std::vector<std::string> FaceCandidates(std::string_view wanted);

}  // namespace pokona
