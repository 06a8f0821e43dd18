// The print dialogs of the parts movement journals: misc/part52b
// (receipts and withdrawals), misc/part58b (returns) and misc/part59b
// (adjustments and transfers). Three check boxes choose the current batch,
// any previous batch or all batches between two dates; "OK" prints each
// ticked choice in that order through part73 and previews it when it holds
// rows.
#pragma once

#include <QString>
#include <string>

#include "framework/ui/cbaseform.h"
#include "parts/journal_print.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

class JournalPrintForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    // `batch`: the batch number the movement screen holds; a text that is
    // not a number counts as 0.
    JournalPrintForm(const framework::ui::FormContext& context, JournalKind kind,
                     const QString& batch);
    bool Init() override;

    // Ticking one box clears the other two and opens only its own fields.
    void choiceClicked(framework::ui::ccheckbox* box);
    void ok();

    // The batch number received.
    long long currentBatch() const { return batch_; }

    framework::ui::ccheckbox* chkCurrent = nullptr;
    framework::ui::ccheckbox* chkPrevious = nullptr;
    framework::ui::ccheckbox* chkAll = nullptr;
    framework::ui::ctextbox* txtBatch = nullptr;
    framework::ui::ctextbox* txtFrom = nullptr;
    framework::ui::ctextbox* txtTo = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    // Builds the journal of `selection` and previews it when it has rows.
    void printJournal(const JournalSelection& selection);
    Date dateOf(const framework::ui::ctextbox* box);

    JournalKind kind_;
    long long batch_ = 0;
};

// misc/part52b, misc/part58b and misc/part59b.
void registerJournalPrintForms(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
