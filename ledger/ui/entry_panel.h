// What the adjustment screens (and other entry screens on the sub-ledger
// journal panel) share on the screen side: the connected company as the
// panel needs it, the panel's messages and questions through a form, and
// the period spinner with its year boxes and label.
#pragma once

#include <functional>

#include "framework/ui/cbaseform.h"
#include "ledger/gl_update_panel.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace torq::ledger::ui {

// The connected company and user as the journal panel needs them.
ledger::PanelCompany panelCompany(const framework::ui::FormContext& context);

// The panel's messages and questions through a form's message service (or
// the message form for a message marked so); the entry screens print no
// update sheet.
class FormPanelUi : public ledger::PanelUi {
  public:
    explicit FormPanelUi(framework::ui::cbaseform& form) : form_(form) {}
    void show(const ledger::LedgerMessage& message) override;
    bool ask(const ledger::LedgerMessage& question) override;
    void preview(db::Session&, const std::string&, const std::string&) override {}
    ledger::JournalPostingResult runPosting(
        const std::function<ledger::JournalPostingResult(framework::RunProgress&)>& post) override;
    void openIntegration(const std::string& field) override;

  private:
    framework::ui::cbaseform& form_;
};

// Opens the G/L Integration File on the box of `field`, as a refused
// posting offers.
void openIntegrationFile(const framework::ui::FormContext& context, const std::string& field);

// A journal's posting under the progress window over `form` ("Posting"),
// its Cancel keeping nothing until the commit begins.
ledger::JournalPostingResult postUnderProgress(
    framework::ui::cbaseform& form,
    const std::function<ledger::JournalPostingResult(framework::RunProgress&)>& post);

// An entry screen's period spinner and year boxes on its panel (`panel`
// gives it once made): each change goes to the panel, whose year boxes
// exclude each other, then the boxes and the label `period` show the
// panel's state (calc_gl_period). A screen without a future-year box
// leaves `future` empty.
struct PeriodBoxes {
    QSpinBox* spinner = nullptr;
    QCheckBox* previous = nullptr;
    QCheckBox* future = nullptr;
    QLabel* label = nullptr;
};
void connectPeriodBoxes(QObject* owner, const PeriodBoxes& boxes,
                        std::function<ledger::GlUpdatePanel*()> panel);
void showPeriod(const PeriodBoxes& boxes, const ledger::GlUpdatePanel* panel);

}  // namespace torq::ledger::ui
