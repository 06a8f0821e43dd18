// The history search `misc/oe_srch2`: the modal look-up of a closed repair
// order or parts invoice over the current history or one year's archive
// set, and the menu's history search that previews the chosen copy. The
// rules are service/oe_srch2.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/oe_srch2.h"
#include "service/ui/ro_history_forms.h"
#include "service/ui/ro_search_screen.h"

namespace torq::service::ui {

// The history search. Opened with the mode text (none: "OEFORM"); answers
// the result text of the chosen document, or "EXIT".
class frm_oesrch2 : public RoSearchScreen {
    Q_OBJECT
  public:
    frm_oesrch2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void search() override;
    void clickType(bool parts);
    void clickPayables();
    void displayAll();
    void chooseYear(int index);
    void sortBy(int column) override;
    void chooseResult() override;

    const HistorySearchMode& mode() const { return mode_; }
    const std::vector<HistorySearchRow>& rows() const { return rows_; }
    // The set open between searches.
    const Generation& tableSet() const { return set_; }

    QCheckBox* chkCounter = nullptr;
    QCheckBox* chkPart = nullptr;
    QCheckBox* chkNonInventoryPayables = nullptr;
    QLabel* lblProgress = nullptr;

  private:
    void buildLayout();
    void showRows();
    void tickType(bool parts);
    int selectedYear() const;  // 0 for the blank entry
    HistorySearchContext searchContext() const;
    HistorySearchRequest request() const;
    void take(const HistorySearchOutcome& outcome);

    HistorySearchMode mode_;
    Generation set_ = Generation::history();
    std::vector<HistorySearchRow> rows_;
};

// The main menu's "R.O. History Search": the history search in
// "COUNTER_SALES_TABLE", whose choice previews the duplicate copy from the
// set its year names.
class frm_historysearch : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frm_historysearch(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    LayoutPreview preview;
    // The copy of a search answer; false when it names nothing to print.
    bool printAnswer(const QString& answer);
};

}  // namespace torq::service::ui
