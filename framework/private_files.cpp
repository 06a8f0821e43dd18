// Making the data folder and what it holds its owner's alone.
#include "framework/private_files.h"

#include <sys/stat.h>

#include <system_error>

namespace torq::framework {

namespace {

namespace fs = std::filesystem;

void makePrivate(const fs::path& path, bool folder) {
    const fs::perms wanted =
        folder ? fs::perms::owner_all : (fs::perms::owner_read | fs::perms::owner_write);
    std::error_code ignored;
    fs::permissions(path, wanted, fs::perm_options::replace, ignored);
}

}  // namespace

void keepDataFolderPrivate(const fs::path& folder) {
    ::umask(077);
    std::error_code error;
    if (!fs::is_directory(folder, error) || fs::is_symlink(folder, error)) return;
    makePrivate(folder, true);
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        if (entry.is_symlink(error)) {
            it.disable_recursion_pending();
            continue;
        }
        makePrivate(entry.path(), entry.is_directory(error));
    }
}

}  // namespace torq::framework
