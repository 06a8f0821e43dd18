// The built statement programs as the launcher runs them: each maker's run
// under the shared progress window, its pages previewed one after the
// other, or each mailed as a PDF of its own to the typed address.
#pragma once

namespace torq::statements::ui {

class StatementPrograms;

// Adds a program for every statement program that is built
// (statements::statementPrograms()).
void registerStatementPrograms(StatementPrograms& programs);

}  // namespace torq::statements::ui
