// The program's own folders of layouts and pictures.
#include "framework/program_folders.h"

#include <QCoreApplication>

#include "platform/db/database.h"
#include "program_paths.h"

namespace torq::framework {

namespace fs = std::filesystem;

fs::path programDataFolder() {
    const QString named = qEnvironmentVariable("TORQ_DATA_DIR");
    if (!named.isEmpty()) return fs::path(named.toStdString());
    const fs::path program = QCoreApplication::applicationDirPath().toStdString();
    return (program / TORQ_DATA_FROM_PROGRAM).lexically_normal();
}

fs::path programFolder(const char* name) {
    return programDataFolder() / name;
}

std::vector<fs::path> layoutFolders(const db::Location* location) {
    std::vector<fs::path> folders;
    if (location) folders.push_back(location->installation().root() / "output");
    folders.push_back(programFolder("output"));
    return folders;
}

}  // namespace torq::framework
