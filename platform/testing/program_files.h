// The program's own files for tests that read them (report layouts in
// output/, pictures in graphics/): the build's data folder, which the test
// main names in TORQ_DATA_DIR, whatever folder a test runs in and however
// the compiler spells a source file's name.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace torq::testing {

inline std::filesystem::path programFiles() {
    const char* folder = std::getenv("TORQ_DATA_DIR");
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

}  // namespace torq::testing
