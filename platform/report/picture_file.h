// Picture files named by data: whether a path names a picture the layouts
// can draw, and its bytes. The path is only ever opened for reading.
#pragma once

#include <filesystem>
#include <string>

namespace torq::report {

// Whether `path` names a regular, readable file that begins as a BMP, PNG,
// JPEG or GIF picture does.
bool isReadablePicture(const std::filesystem::path& path);
// The bytes of the picture file at `path`; empty when it is no readable
// picture.
std::string pictureBytes(const std::filesystem::path& path);

}  // namespace torq::report
