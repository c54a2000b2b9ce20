// The clock's face as fontconfig has it on this system.
#pragma once

#include <string>

namespace pokona {

// The face fontconfig has of the core's candidates for the wanted face
// (saver/font_faces.h), else the face it matches for Japanese text, else
// the wanted face as it stands.
std::string InstalledFace(const std::string& wanted);

}  // namespace pokona
