// The data folder as its owner's alone: it holds the company databases with
// employees' social insurance numbers and bank accounts, and the key that
// seals the mail passwords.
#pragma once

#include <filesystem>

namespace torq::framework {

// Every file and folder the program makes from now on is its user's alone
// (the process's file-creation mask 077: files 0600, folders 0700), and
// those already in `folder` (an installation made before, or by an earlier
// version) are set so, `folder` itself included. Links are left as they
// are; what cannot be changed (another user's file) is passed over.
void keepDataFolderPrivate(const std::filesystem::path& folder);

}  // namespace torq::framework
