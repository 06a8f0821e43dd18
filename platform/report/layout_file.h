// Layout files: reading the text format of LAYOUTS.md into a Layout, and the
// store that finds layouts by name in the installation's output folders and
// nowhere else.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db_error.h"
#include "platform/report/layout.h"

namespace torq::report {

// A layout (or a picture it names) that cannot be used. The message names
// the file and, for a malformed file, the line: "GL100.lay line 12: unknown
// key 'heigth'". As a file of the program that cannot be used, it costs the
// print that wanted it, never the program (see db::ProgramFileError).
class LayoutError : public db::ProgramFileError {
  public:
    LayoutError(const std::string& file, int line, const std::string& problem);
    int line() const { return line_; }  // 0 when no line is concerned

  private:
    int line_;
};

// Parses layout text; `file` names it in messages. Every expression is
// parsed here, so a malformed expression is reported with its line.
// Throws LayoutError.
Layout parseLayout(std::string_view text, const std::string& file);

// The file `name` names inside one of `folders` (the first that holds it),
// by the rules of LayoutStore below; `defaultExtension` (".lay") is tried
// when the name has no such extension. Throws LayoutError when the name is
// refused or not found; the message of a name not found lists the folders
// looked in.
std::filesystem::path findInFolders(const std::vector<std::filesystem::path>& folders,
                                    std::string_view name, std::string_view defaultExtension);

// Finds layouts in a fixed list of folders. A name is a layout name with an
// optional sub-folder ("GL100", "forms/PS6011", "output\\pa910"; a leading
// "output" folder is the output folder itself); the ".lay" extension may be
// left out, and each part of the name matches case-insensitively. A name
// with "..", an absolute path, or a name that resolves outside every folder
// (through a link, say) is refused.
class LayoutStore {
  public:
    explicit LayoutStore(std::vector<std::filesystem::path> folders);

    // The file the name resolves to. Throws LayoutError when the name is
    // refused or no folder holds it.
    std::filesystem::path resolve(std::string_view name) const;
    // resolve() then parseLayout(). Throws LayoutError.
    Layout load(std::string_view name) const;

    const std::vector<std::filesystem::path>& folders() const { return folders_; }

  private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace torq::report
