// The journal screens and their Marketing page entries: the service
// journals, the sales and advertising journals with their erase panel, the
// journal preview and the follow-up journal export.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

void registerJournalForms(framework::ui::FormRegistry& forms);
void addJournalScreens(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
