// misc/gl730 ("History Payable Checks" with void and delete): the company's
// printed cheques of this year by cheque number from the highest, read a
// window at a time, payroll cheques masked for those who may not see them;
// a double-click or Enter on a direct cheque voids or deletes it with the reversal
// of its bank item, supplier total and G/L batch (payables/delete_cheque.h),
// after which the form closes. Modal; hands back an empty text.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QTableView;

namespace torq::payables::ui {

class ChequeListModel;

class gl730 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl730(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Reads the list again from its first window.
    void load_details();
    // deletecheque for the list row `row`: a masked row, a cheque without a
    // batch or a void one does nothing; then the two questions, the void or
    // delete, and the form closes. A refusal is shown and the form stays.
    void choose(int row);

    const ChequeListModel& list() const { return *model_; }
    // The rows of one window of the list.
    static constexpr int kWindowRows = 60;
    // What the status bar says while the screen is in front.
    static constexpr const char* kChooseHint =
        "Double-click a check, or press Enter on it, to take it back: Yes to the first "
        "question, then Yes keeps it as VOID, No deletes it.";

  protected:
    // Enter on the list chooses its row, as a double-click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView* view_ = nullptr;
    ChequeListModel* model_ = nullptr;
};

}  // namespace torq::payables::ui
