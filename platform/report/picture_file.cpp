// Picture files named by data.
#include "platform/report/picture_file.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace torq::report {

namespace fs = std::filesystem;

// Checks that a path names a regular file starting with a BMP, PNG, JPEG or GIF signature, and
// loads its bytes only after that check.
bool isReadablePicture(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    std::ifstream file(path, std::ios::binary);
    char head[8] = {};
    // A file shorter than eight bytes fails here, whatever it starts with.
    if (!file.read(head, sizeof head)) return false;
    const std::string_view h(head, sizeof head);
    return h.starts_with("BM") || h.starts_with("\x89PNG\r\n\x1a\n") ||
           h.starts_with("\xff\xd8\xff") || h.starts_with("GIF87a") || h.starts_with("GIF89a");
}

std::string pictureBytes(const fs::path& path) {
    if (!isReadablePicture(path)) return {};
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A read error gives an empty result instead of part of a picture.
    return file.bad() ? std::string() : bytes;
}

}  // namespace torq::report
