// Another running copy of the program on a company screen test's
// installation: this test program again, opening the same company and
// driven line by line, for tests that need another process holding a
// table or committing while a screen works.
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/database.h"
#include "platform/testing/child_process.h"

namespace torq::shell::ui::testing {

// Commands, each answered by one line ("ok ..." or "error <text>"):
//   use <table>       a shared open of the table
//   close <table>
//   units <n>         n units of work, each appending two rows to cp001
//                     (city "UNIT", the unit's number as postal code;
//                     units are numbered on from the last command's)
class OtherCopy : public torq::testing::ChildProcess {
  public:
    // Opens the installation at `root` and the company location `folder`.
    OtherCopy(const std::filesystem::path& root, const std::filesystem::path& folder);
};

}  // namespace torq::shell::ui::testing
