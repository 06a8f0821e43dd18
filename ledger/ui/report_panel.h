// The "Control Panel" the open-item report screens (receivables and
// payables) open on: its instruction line and the four ageing buckets, all
// ticked at the start; and how a Preview or Print from it ends.
#pragma once

#include <array>

class QGroupBox;
class QWidget;

namespace torq::framework::ui {
class cbaseform;
class ccheckbox;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

struct ReportPanel {
    QGroupBox* panel = nullptr;
    framework::ui::ctextbox* note = nullptr;  // the instruction, read-only
    QGroupBox* ageing = nullptr;              // "Ageing Options:"
    // Check1 to Check4: "Current", "30 Days", "60 Days", "90+ Days".
    std::array<framework::ui::ccheckbox*, 4> buckets{};
};

ReportPanel makeReportPanel(QWidget* parent);

// Ends a Preview, Print or file output of the report screen `form`: one that
// `listed` something closes the screen; one that listed nothing says
// "Nothing to list" and stays open with what was chosen, so that the user
// can change the choice and try again.
void endReportRun(framework::ui::cbaseform& form, bool listed);

}  // namespace torq::ledger::ui
