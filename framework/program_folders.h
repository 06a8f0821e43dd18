// Where the program finds the files it ships with: report layouts in
// "output" and pictures in "graphics". They sit beside the program, or in a
// folder above it when it runs from its build tree.
#pragma once

#include <filesystem>
#include <vector>

namespace torq::db {
class Location;
}

namespace torq::framework {

// The program's folder `name` ("output", "graphics"): the first that exists
// of <program folder>/name and the same name in up to three folders above
// it. Empty when none exists.
std::filesystem::path programFolder(const char* name);

// The folders report layouts are loaded from, in the order they are tried:
// the installation's own "output" folder (layouts a site has changed), then
// the program's. `location` may be null.
std::vector<std::filesystem::path> layoutFolders(const db::Location* location);

}  // namespace torq::framework
