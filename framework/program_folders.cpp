// The program's own folders of layouts and pictures.
#include "framework/program_folders.h"

#include <QCoreApplication>

#include "platform/db/database.h"

namespace torq::framework {

std::filesystem::path programFolder(const char* name) {
    namespace fs = std::filesystem;
    fs::path folder = QCoreApplication::applicationDirPath().toStdString();
    for (int up = 0; up <= 3 && !folder.empty(); ++up) {
        std::error_code error;
        if (fs::is_directory(folder / name, error)) return folder / name;
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return {};
}

std::vector<std::filesystem::path> layoutFolders(const db::Location* location) {
    std::vector<std::filesystem::path> folders;
    if (location) folders.push_back(location->installation().root() / "output");
    if (std::filesystem::path own = programFolder("output"); !own.empty())
        folders.push_back(own);
    return folders;
}

}  // namespace torq::framework
