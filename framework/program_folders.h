// Where the program finds the files it ships with: report layouts in
// "output" and pictures in "graphics", both in its data folder. The data
// folder lies at a path fixed when the program is built, taken from the
// program's own folder: share/torq beside bin/ after an install, and the
// same in the build tree. Nothing is searched for.
#pragma once

#include <filesystem>
#include <vector>

namespace torq::db {
class Location;
}

namespace torq::framework {

// The program's data folder: the folder TORQ_DATA_DIR names when it is set
// (test programs, which run from folders of their own, are pointed at the
// build's data folder that way), else <program folder>/<the path fixed at
// build time>. Given whether or not it exists.
std::filesystem::path programDataFolder();

// The folder `name` ("output", "graphics") of the data folder, whether or
// not it exists: a file missing from it is reported by whoever needs it.
std::filesystem::path programFolder(const char* name);

// The folders report layouts are loaded from, in the order they are tried:
// the installation's own "output" folder (layouts a site has changed), then
// the program's. `location` may be null.
std::vector<std::filesystem::path> layoutFolders(const db::Location* location);

}  // namespace torq::framework
