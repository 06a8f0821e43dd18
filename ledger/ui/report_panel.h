// The "Control Panel" the open-item report screens (receivables and
// payables) open on: its instruction line and the four ageing buckets, all
// ticked at the start; and how a Preview or Print from it ends.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ui/box_values.h"
#include "platform/value/value.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QWidget;

namespace torq::db {
class Session;
}

namespace torq::framework::ui {
class cbaseform;
class ccheckbox;
class ccombobox;
class ccommandbutton;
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

// Makes `form` an open-item report screen named `name`, modal and
// centred, and its control panel, whose buckets go into `buckets` (the
// screen's Check1 to Check4).
ReportPanel makeReportScreen(framework::ui::cbaseform& form, const char* name,
                             std::array<framework::ui::ccheckbox**, 4> buckets);

// True when one of the panel's ageing buckets is ticked.
bool anyBucket(const std::array<framework::ui::ccheckbox*, 4>& buckets);

// The "AsOf:" box txtAsOfDate in `parent`: a date with its century,
// today's at the start.
framework::ui::ctextbox* makeAsOfBox(QWidget* parent);

// The buttons under the panel, made in `form` in the order "Preview" and
// "Print" (or "Print" first when `printFirst`), "Cancel" (cmdExit),
// "Analysis", none of them a default button: Preview and Print run
// `produce` with "PREVIEW" and "PRINT", Cancel releases the form, Analysis
// runs `analysis`. `row` holds Analysis, then at the right the others in
// their order.
struct ReportButtons {
    framework::ui::ccommandbutton* cmdPreview = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    framework::ui::ccommandbutton* cmdAnalysis = nullptr;
    QHBoxLayout* row = nullptr;
};
ReportButtons makeReportButtons(framework::ui::cbaseform& form, bool printFirst,
                                std::function<void(const std::string& output)> produce,
                                std::function<void()> analysis);
// The same buttons, each also kept in the screen's own member (Preview,
// Print, Cancel and Analysis in turn); the row they stand in.
QHBoxLayout* makeReportButtons(framework::ui::cbaseform& form, bool printFirst,
                               std::function<void(const std::string& output)> produce,
                               std::function<void()> analysis,
                               std::array<framework::ui::ccommandbutton**, 4> members);

// Start-up of a report screen: false without the context's application or
// session or when the form's own start-up fails; else the screen is titled
// with the company's name.
bool openReportScreen(framework::ui::cbaseform& form);

// The panel's grid: `title` across its first row, the ageing buckets and
// `format` beside them on the next, "AsOf:" with `asOf` under the buckets.
// A screen adds its own boxes from the third row on.
QGridLayout* layReportHead(const ReportPanel& controls, const char* title, QWidget* format,
                           framework::ui::ctextbox* asOf);
// The screen's last rows: the instruction at `noteRow` of `grid` across
// both columns, then the panel over the buttons' `row`.
void layReportScreen(framework::ui::cbaseform& form, const ReportPanel& controls, QGridLayout* grid,
                     int noteRow, QHBoxLayout* row);

// The box `caption` in `parent` with a two-column combo named `name` after
// its `label`: the one party or account a report is limited to.
struct ReportFilter {
    QGroupBox* group = nullptr;
    framework::ui::ccombobox* combo = nullptr;
};
ReportFilter makeReportFilter(QWidget* parent, const char* caption, const char* label,
                              const char* name);

// The file boxes of `owner`: ticking one runs `ask` with it.
void askOnTick(QWidget* owner, std::initializer_list<framework::ui::ccheckbox*> boxes,
               std::function<void(framework::ui::ccheckbox*)> ask);

// Ends a Preview, Print or file output of the report screen `form`: one that
// `listed` something closes the screen; one that listed nothing says
// "Nothing to list" and stays open with what was chosen, so that the user
// can change the choice and try again.
void endReportRun(framework::ui::cbaseform& form, bool listed);
// The boxes around the panel that every report screen wires the same way.

// "Print-Out Format:" in `parent`, a box for each caption (Check5,
// Check6 ... in turn), the first ticked; a click on one clears the others.
struct ReportFormats {
    QGroupBox* group = nullptr;
    std::vector<framework::ui::ccheckbox*> boxes;
};
ReportFormats makeReportFormats(QWidget* parent, std::initializer_list<const char*> captions);

// Boxes of which exactly one is ticked: a click ticks the one clicked and
// clears the others.
void makeOneOf(QWidget* owner, std::initializer_list<framework::ui::ccheckbox*> boxes);
// Boxes of which at most one is ticked: ticking one clears the others, and
// the ticked one may be cleared again, so that none is.
void makeAtMostOneOf(QWidget* owner, std::initializer_list<framework::ui::ccheckbox*> boxes);

// Leaving `field`, the start or the end date box: a start later than a
// non-empty end, or an end earlier than a non-empty start, is blanked and
// takes the focus back once the event loop runs. True when it blanked.
bool blankDateOutOfOrder(framework::ui::ctextbox* start, framework::ui::ctextbox* end,
                         framework::ui::ctextbox* field);

// "Transaction Date" in `panel`: Starting and Ending, empty dates shown
// with their century and named `startName` and `endName`, each running
// `left` as it is left; then the order boxes, "Date" ticked, the party's
// (`partyCaption`, named `partyName`) beside it or after "Invoice No.",
// under `sortCaption` when one is given (shown disabled unless
// `sortEnabled`). The grid's first three rows are taken; a screen adds its
// own boxes from row 3.
struct TransactionRange {
    QGroupBox* group = nullptr;
    QGridLayout* grid = nullptr;
    framework::ui::ctextbox *start = nullptr, *end = nullptr;
    framework::ui::ccheckbox *date = nullptr, *party = nullptr, *invoice = nullptr;
};
struct RangeTexts {
    const char* startName = "txtStart";
    const char* endName = "txtEnd";
    const char* partyCaption = "";
    const char* partyName = "";
    bool partyBesideDate = true;
    const char* sortCaption = nullptr;
    bool sortEnabled = true;
};
TransactionRange makeTransactionRange(QWidget* panel, const RangeTexts& texts,
                                      std::function<void(framework::ui::ctextbox*)> left);

// Closes those of `aliases` that are open in `session`.
void closeReportCursors(db::Session& session, std::initializer_list<std::string_view> aliases);

}  // namespace torq::ledger::ui
