// The sub-ledger journal panel `gl_update_panel` on the screen: the date
// range and list boxes of a journal screen, its "Preview" and "OK" button,
// and after the journal the posting box, the period spinner with its label
// and the year boxes. Each journal screen opens it with its row of the
// journal screens' table and its host; none has a copy of its own.
#pragma once

#include <functional>
#include <memory>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
}

namespace torq::ledger {
struct JournalHostConfig;
class JournalHost;
class GlUpdatePanel;
struct JournalPostingResult;
}  // namespace torq::ledger

namespace torq::ledger::ui {

// A modal dialog titled with the company name. Its controls carry the names
// of the fullest journal screen (txtStart, txtEnd, chkEditList,
// chkGLUpdateIntegrationList, chkUpdateSheet, chkHistory, chkXLS, chkPDF,
// cmdPrint, cmdExit, Check1, InfoDesc1, InfoDesc2, spn_period, lbl_period,
// chkPreviousYear, chkFutureYear); a screen's row leaves out the boxes it
// does not have and names its posting box. The two file boxes are shown
// disabled. The dialog closes itself when its panel closes.
class gl_update_panel : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_update_panel(const framework::ui::FormContext& context, const JournalHostConfig& config,
                    JournalHost& host);
    ~gl_update_panel() override;

    bool Init() override;

    // The handlers, as a user's action runs them.
    // The button: first the journal, then OK. A date box whose text is no
    // date stops it with the reason and takes the focus: nothing runs as if
    // the box were blank. A first click that wants its dates says so at the
    // empty box.
    void clickPrint(int choice = 0);
    // A date left out of order with the other is emptied, a notice says
    // why, and the focus stays in its box.
    void leaveStart();
    void leaveEnd();

    // The state machine behind the screen (after Init).
    GlUpdatePanel& panel() const;

  protected:
    // A screen whose main button runs its own steps around the panel's
    // click: the button calls `click` in place of clickPrint.
    void takeMainButton(std::function<void()> click);
    // The status bar's word on the posting that ran, kept after the screen
    // closes: "Batch 000123 posted: 12 journal lines, 4 documents.".
    virtual QString postedNote(const JournalPostingResult& posted) const;

  private:
    void build();
    bool typedDatesAreDates();
    // The notice of a date emptied for breaking the order of the pair.
    void sayOutOfOrder(framework::ui::ctextbox* box, const QString& typed,
                       const std::string& caption, const char* relation,
                       const std::string& otherCaption, const QString& other);
    void sayDatesWanted();
    void readSelection();
    void showStage();
    void changePeriod();

    struct State;
    std::unique_ptr<State> d_;
};

}  // namespace torq::ledger::ui
