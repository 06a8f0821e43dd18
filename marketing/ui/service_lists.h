// The service follow-up's printed lists run by name: progs/sr100 (the
// service operations by code), progs/sr200 (by type, with their repeat
// rules) and progs/bkc100 (the booklets' customer pages), each a program
// that previews its layout and opens no form, and their entries on the
// Marketing page.
#pragma once

namespace torq::framework {
class RunRegistry;
}
namespace torq::framework::ui {
class FormRegistry;
struct FormContext;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

// Previews SR100, SR200 or BKC100 over the connected company's rows, under
// the shared run progress over the active screen; with none, the status
// bar says why and nothing is shown.
void runSr100(const framework::ui::FormContext& context);
void runSr200(const framework::ui::FormContext& context);
void runBkc100(const framework::ui::FormContext& context);

// Adds the programs "progs/sr100", "progs/sr200" and "progs/bkc100".
void registerServiceListPrograms(framework::ui::FormRegistry& forms);
void addServiceListScreens(shell::ScreenRegistry& screens);
// The three lists as runs of the run registry, each written to a PDF file.
void registerServiceListRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing::ui
