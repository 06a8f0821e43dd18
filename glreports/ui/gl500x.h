// The statement on screen `gl500x` (misc/gl500x, the statement setup's
// "+SEARCH "): opened with the setup's twelve values (searchValues), it
// lists in fixed pitch the lines the balance sheet or the profit and loss
// statement of those values would print (of one period, or over several
// periods when "Multiple Periods" is ticked), for all departments and without the
// override, each page break marked. A find box moves to the next line
// holding the typed text, again on Enter. It opens at once: the lines are
// worked out on a thread of their own, on databases of their own, under a
// progress bar with Cancel, and the list reads them by window. Opened
// bare, it lists the current year's year-to-date balance sheet of the
// current period. Exit closes it; it writes no table and returns nothing.
#pragma once

#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "glreports/balance_sheet.h"
#include "glreports/ui/apart_work.h"

class QProgressBar;
class QTimer;

namespace torq::framework::ui {
class cgrid;
class clabel;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::glreports::ui {

// What misc/gl500x lists for the twelve values: the statement, the period,
// the format and year, the options, several periods, the last year and the
// year-to-date switch. Values missing or of another kind count as off;
// neither year button: the current year.
struct SearchChoices {
    bool balanceSheet = true;
    BalanceSheetRequest request;  // no department, locations, override or output
    bool multiplePeriods = false;
    std::string budget = "NO";
};
SearchChoices searchChoicesOf(const QVariantList& values, int currentPeriod);

// The list's text of the statement lines: each line's col1, and before
// each page a row "--- Page 2 ---" (the first page's too).
std::vector<std::string> searchListLines(const std::vector<StatementLine>& lines);

class gl500x : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl500x(const framework::ui::FormContext& context, QVariant* argument);
    ~gl500x() override;
    bool Init() override;

    framework::ui::ctextbox* txtFind = nullptr;
    framework::ui::cgrid* grdLines = nullptr;
    framework::ui::clabel* lblStatus = nullptr;
    QProgressBar* barProgress = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    const SearchChoices& choices() const { return choices_; }
    // True once the lines are listed, or the run failed or was cancelled
    // and the status line says so.
    bool finished() const { return finished_; }
    // The list's lines, in order.
    const std::vector<std::string>& lines() const { return lines_; }
    // The line the list stands on (0 the first), or -1.
    int currentLine() const;
    // Moves to the first line after the current one (from the current one
    // itself when `fromCurrent`), round to the top, that holds `text`
    // (letter case aside); when none does, the list stays and the status
    // line says "not found". True when it moved (or stays on a match).
    bool find(const QString& text, bool fromCurrent);

  signals:
    // The lines are listed, or the status line says why there are none.
    void linesShown();

  protected:
    void Destroy() override;

  private:
    void startWork(int currentPeriod);
    void showLines(std::vector<StatementLine> lines);
    void showEnd(const QString& text);
    void refreshProgress();

    QVariant arguments_;
    bool given_ = false;
    SearchChoices choices_;
    std::vector<std::string> lines_;
    bool finished_ = false;
    QString summary_;
    ApartWork work_;
    QTimer* timer_ = nullptr;
};

void registerGl500xForm(framework::ui::FormRegistry& forms);

}  // namespace torq::glreports::ui
