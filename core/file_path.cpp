#include "core/file_path.h"

namespace pokona {

std::string JoinFolderAndFile(const std::string& folder, const std::string& file) {
    std::string path = folder;
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + file;
}

}  // namespace pokona
