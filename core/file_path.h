// Paths as Windows spells them: a folder and a name joined by one "\".
#pragma once

#include <string>

namespace pokona {

// The name in the folder, with exactly one "\" between them (a drive's root,
// "C:\", already ends with one).
std::string JoinFolderAndFile(const std::string& folder, const std::string& file);

}  // namespace pokona
