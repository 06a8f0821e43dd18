// The shape of the source tree: the top-level folders include each other
// down only (no folder includes one that includes it back, benches and
// tests included), and no source file grows past 1,500 lines. A test that
// needs the tables of a room above its own takes them through
// platform/testing/room_tables.h, or lives in the room that owns what it
// needs.
//
// The folders are those of the repository root that build something (hold
// a CMakeLists.txt); the include lines are the quoted ones, which name a
// file from the root ("payables/cheque_print.h").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr size_t kMostLines = 1500;

// Pairs of folders that still include each other, each to be untangled;
// listed as (folder, folder) in name order. A pair that no longer includes
// back is taken off the list.
const std::set<std::pair<std::string, std::string>> kStillTangled = {};

fs::path sourceRoot() {
    return fs::path(TORQ_SOURCE_DIR);
}

// The folders of the root that build something.
std::vector<std::string> builtFolders() {
    std::vector<std::string> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(sourceRoot())) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0)
            continue;
        if (fs::exists(e.path() / "CMakeLists.txt")) folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc";
}

// Every source file of `folder`, relative to the root.
std::vector<fs::path> sourcesOf(const std::string& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(sourceRoot() / folder))
        if (e.is_regular_file() && isSource(e.path()))
            files.push_back(fs::relative(e.path(), sourceRoot()));
    std::sort(files.begin(), files.end());
    return files;
}

// One include line of one file: the file and what it includes.
struct Include {
    std::string file, included;
};

std::string describe(const std::string& from, const std::string& to,
                     const std::vector<Include>& lines) {
    std::ostringstream text;
    text << from << "/ includes " << to << "/ in " << lines.size() << " lines, first "
         << lines.front().file << " including " << lines.front().included;
    return text.str();
}

TEST(SourceTree, NoFolderIncludesOneThatIncludesItBack) {
    const std::vector<std::string> folders = builtFolders();
    ASSERT_FALSE(folders.empty()) << sourceRoot();
    const std::set<std::string> known(folders.begin(), folders.end());
    const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    // (from, to) -> the include lines of `from` naming `to`.
    std::map<std::pair<std::string, std::string>, std::vector<Include>> arrows;
    for (const std::string& folder : folders)
        for (const fs::path& file : sourcesOf(folder)) {
            std::ifstream in(sourceRoot() / file);
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, include) && m[1] != folder && known.count(m[1]))
                    arrows[{folder, m[1]}].push_back({file.string(), m[0].str()});
        }
    std::set<std::pair<std::string, std::string>> tangled;
    for (const auto& [arrow, lines] : arrows) {
        const auto& [from, to] = arrow;
        if (from > to) continue;
        const auto back = arrows.find({to, from});
        if (back == arrows.end()) continue;
        tangled.insert(arrow);
        if (kStillTangled.count(arrow)) continue;
        ADD_FAILURE() << describe(from, to, lines) << ", and " << describe(to, from, back->second);
    }
    for (const auto& pair : kStillTangled)
        EXPECT_TRUE(tangled.count(pair)) << pair.first << "/ and " << pair.second
                                         << "/ no longer include each other: take the pair off "
                                            "the list of those still tangled";
}

TEST(SourceTree, NoSourceFileIsLongerThanFifteenHundredLines) {
    for (const std::string& folder : builtFolders())
        for (const fs::path& file : sourcesOf(folder)) {
            std::ifstream in(sourceRoot() / file);
            size_t lines = 0;
            std::string line;
            while (std::getline(in, line)) ++lines;
            EXPECT_LE(lines, kMostLines) << file.string() << " has " << lines << " lines";
        }
}

}  // namespace
