// The cheque history screens. misc/gl720 ("History Payable Checks"): the
// company's cheques printed this year, sorted by payee, number or date,
// searched by payee and address, payroll cheques masked for those who may
// not see them; a double-click (or Enter) reprints a cheque. misc/pa710
// ("Payable Checks"): one supplier's cheques pending in the queue, printed
// this year and in earlier years; only this year's are reprinted. Both are
// modal, read only, and hand back an empty text.
#pragma once

#include <QVariant>

#include "cheques/cheque_history.h"
#include "cheques/ui/cheque_output.h"
#include "framework/ui/cbaseform.h"

class QTableView;

namespace torq::framework::ui {
class ctextbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class ChequeListModel;

class gl720 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl720(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The rows read at a time, as the list scrolls.
    static constexpr int kWindowRows = 60;

    // Reads the list again in the current order under the current key, its
    // first window at once.
    void load_details();
    void sortBy(cheques::ChequeOrder order);
    // Runs the search for the key box's text (Enter in the box).
    void search();
    // The reprint of the list row `row`; a masked row does nothing.
    void choose(int row);

    const ChequeListModel& list() const { return *model_; }
    cheques::ui::ChequeDestinations destinations;  // where prints go; the tests send them to files

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    cheques::ChequeOrder order_ = cheques::ChequeOrder::Date;
    std::string key_;
    framework::ui::ctextbox* keyBox_ = nullptr;
    QTableView* view_ = nullptr;
    ChequeListModel* model_ = nullptr;
};

class pa710 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    pa710(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void load_details();
    void sortBy(cheques::ChequeOrder order);
    // A row of the current-year list is reprinted; the other lists take no choice.
    void choose(int row);

    QString lcfilter;  // the supplier code received
    const ChequeListModel& pending() const { return *pending_; }
    const ChequeListModel& currentYear() const { return *current_; }
    const ChequeListModel& earlierYears() const { return *earlier_; }
    cheques::ui::ChequeDestinations destinations;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    cheques::ChequeOrder order_ = cheques::ChequeOrder::Date;
    ChequeListModel* pending_ = nullptr;
    ChequeListModel* current_ = nullptr;
    ChequeListModel* earlier_ = nullptr;
    QTableView* currentView_ = nullptr;
};

// misc/gl720, misc/pa710 and misc/gl730 (payables/ui/gl730.h).
void registerChequeHistoryForms(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
