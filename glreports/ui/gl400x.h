// The trial balance on screen `gl400x` (misc/gl400x, the setup's "+SEARCH "):
// opened with the setup's seven values (searchArguments), it shows the rows
// and totals the report would print, and a search box that moves to the
// first account whose code or name begins with the typed text. It opens at
// once: the rows are worked out on a thread of their own, on databases of
// their own, and the grid reads them by window. Opened bare, it shows the
// current year's year-to-date trial balance of the current period. Writes
// no table; returns nothing.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "glreports/trial_balance.h"
#include "glreports/ui/apart_work.h"

namespace torq::framework::ui {
class cgrid;
class clabel;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::glreports::ui {

class gl400x : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl400x(const framework::ui::FormContext& context, QVariant* argument);
    ~gl400x() override;
    bool Init() override;

    framework::ui::ctextbox* txtSearch = nullptr;
    framework::ui::cgrid* grdRows = nullptr;
    framework::ui::clabel* lblStatus = nullptr;
    framework::ui::clabel* lblDebits = nullptr;
    framework::ui::clabel* lblCredits = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;

    const TrialBalanceRequest& request() const { return request_; }
    // True once the rows are shown (or the run failed and said why).
    bool finished() const { return finished_; }
    // The rows shown, in order.
    const TrialBalance& balance() const { return balance_; }
    // Moves to the first row whose account code or name begins with `text`
    // (letter case aside); false, staying put, when none does.
    bool searchFor(const QString& text);

  signals:
    // The rows are shown, or the status line says why there are none.
    void rowsShown();

  protected:
    void Destroy() override;

  private:
    void startWork(int currentPeriod);
    void showBalance(TrialBalance balance);
    void showFailure(const QString& text);

    QVariant arguments_;
    bool given_ = false;
    TrialBalanceRequest request_;
    TrialBalance balance_;
    bool finished_ = false;
    ApartWork work_;
};

void registerGl400xForm(framework::ui::FormRegistry& forms);

}  // namespace torq::glreports::ui
