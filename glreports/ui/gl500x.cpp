// The statement on screen: the worker that composes its lines, the list
// over them, the find box and the progress with Cancel.
#include "glreports/ui/gl500x.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "glreports/balance_periods.h"
#include "glreports/profit_periods.h"
#include "ledger/integration_record.h"
#include "platform/db/session.h"
#include "platform/report/print_fonts.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_window.h"

namespace torq::glreports::ui {

using namespace framework::ui;

// Turns a list of setup values into a balance sheet or profit and loss statement shown as a
// searchable list. Init reads the current period and passes it to startWork, which settles the
// choices with this function and starts the worker, where composeLines runs. One of three
// callbacks brings the run back: showLines fills the grid, a cancelled or failed run goes straight
// to showEnd, and a listed run ends there too. Until showEnd sets finished_, a timer feeds the
// progress bar and find refuses to search. Grid row ids are list positions plus one, which find
// and currentLine rely on.
SearchChoices searchChoicesOf(const QVariantList& v, int currentPeriod) {
    // Positions count from 1; a list that is too short gives an empty QVariant instead of an index
    // out of range.
    const auto at = [&](int n) { return n <= v.size() ? v[n - 1] : QVariant(); };
    const auto on = [&](int n) { return isNumberArgument(at(n)) && at(n).toInt() == 1; };
    const auto text = [&](int n) {
        return at(n).typeId() == QMetaType::QString ? toStd(at(n).toString()) : std::string();
    };
    SearchChoices c;
    // A text other than "B" picks the profit and loss statement; a missing or non-text first value
    // keeps the balance sheet, which a bare opening relies on.
    c.balanceSheet = at(1).typeId() != QMetaType::QString || text(1) == "B";
    BalanceSheetRequest& r = c.request;
    r.format = on(2) ? "S" : "D";
    // The last year needs its own button on and the current year's off: with values 4 and 5 both
    // at 1 the result is CY.
    r.yearCode = on(5) && !on(4) ? "LY" : "CY";
    c.budget = text(6) == "YES" ? "YES" : "NO";
    r.foreignExchange = text(7) == "YES" ? "YES" : "NO";
    r.inventory = text(8) == "YES" ? "YES" : "NO";
    // A number is held to 1 to 12, so 0 becomes 1 and 15 becomes 12; without a number the caller's
    // period is held to the same range.
    r.period = isNumberArgument(at(9)) ? std::clamp(at(9).toInt(), 1, 12)
                                       : std::clamp(currentPeriod, 1, 12);
    c.multiplePeriods = on(10);
    r.previousYear = on(11) ? 1 : 0;
    // The condition groups as (empty or value 12 on): an empty list turns year to date on, a
    // filled one follows its twelfth value.
    r.yearToDate = v.isEmpty() || on(12) ? 1 : 0;
    return c;
}

// Starting from page 0 is what puts a marker before the first line when its page is 1. Lines on
// pages 1, 1, 2 give five rows: marker, line, line, marker, line. The 8 extra places reserved are
// room for markers; more pages just grow the vector.
std::vector<std::string> searchListLines(const std::vector<StatementLine>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size() + 8);
    int page = 0;
    for (const StatementLine& l : lines) {
        if (l.pg != page) {
            page = l.pg;
            out.push_back("--- Page " + std::to_string(page) + " ---");
        }
        out.push_back(l.col1);
    }
    return out;
}

namespace {

// Both sides are raised to capitals byte by byte, so "cash" is found in "Petty Cash", while a
// multi-byte UTF-8 letter is not folded as a whole. The cast to unsigned char is needed because
// toupper is undefined for a negative char.
bool holds(const std::string& line, const std::string& text) {
    const auto upper = [](std::string s) {
        for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    };
    return upper(line).find(upper(text)) != std::string::npos;
}

// The statement of the choices, composed on `data`.
std::vector<StatementLine> composeLines(db::Session& data, const SearchChoices& c,
                                        framework::RunProgress& progress) {
    if (!c.balanceSheet) {
        const BalanceSheetRequest& b = c.request;
        // Filled field by field from the balance sheet's request. The budget comes from the
        // choices themselves, and yearToDate is not carried over, so it has no effect in this
        // branch.
        ProfitLossRequest r;
        r.period = b.period;
        r.format = b.format;
        r.yearCode = b.yearCode;
        r.foreignExchange = b.foreignExchange;
        r.inventory = b.inventory;
        r.budget = c.budget;
        r.previousYear = b.previousYear;
        r.dealerName = b.dealerName;
        r.address = b.address;
        return (c.multiplePeriods ? computeProfitPeriods(data, r, &progress)
                                  : computeProfitLoss(data, r, &progress))
            .lines;
    }
    const BalanceSheet sheet = c.multiplePeriods ? computeBalancePeriods(data, c.request, &progress)
                                                 : computeBalanceSheet(data, c.request, &progress);
    return sheet.lines;
}

}  // namespace

gl500x::gl500x(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "gl500x", "Statement");
    // Another kind of argument, or none, leaves given_ false, and startWork then works from an
    // empty list.
    if (argument && argument->typeId() == QMetaType::QVariantList) {
        arguments_ = *argument;
        given_ = true;
    }

    txtFind = new ctextbox(this);
    txtFind->setObjectName("txtFind");
    txtFind->setAccessibleName("Find");
    txtFind->setValueType(Type::Character, 50);
    notAnEdit(txtFind);
    auto* findLabel = new clabel("Find:", this);
    findLabel->setBuddy(txtFind);
    // textEdited fires for the user's typing, not for setText. Typing searches from the current
    // line itself, so a longer word can stay on its match; Enter moves past it.
    connect(txtFind, &QLineEdit::textEdited, this, [this](const QString& t) { find(t, true); });
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { find(txtFind->text(), false); });

    grdLines = new cgrid(this);
    grdLines->setObjectName("grdLines");
    grdLines->setAccessibleName("Statement lines");
    grdLines->lmovable = false;
    report::loadPrintFonts();
    // Each row is one text holding all its columns, so only a fixed pitch keeps them under one
    // another. The size stays the grid's own.
    QFont fixed(report::printFamily("Courier New"));
    fixed.setPointSizeF(grdLines->font().pointSizeF());
    grdLines->setFont(fixed);
    // Room for the widest statement line (the profit and loss statement's
    // columns reach 134 characters; the list scrolls sideways for more).
    grdLines->setMinimumSize(grdLines->fontMetrics().horizontalAdvance(QString(104, '0')), 380);

    lblStatus = new clabel("Working out the statement...", this);
    lblStatus->setObjectName("lblStatus");
    barProgress = new QProgressBar(this);
    barProgress->setObjectName("barProgress");
    barProgress->setAccessibleName("Progress");
    // A range of 0 to 0 makes Qt show a busy bar until refreshProgress has a total.
    barProgress->setRange(0, 0);
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // In a dialog Qt gives Enter to an auto-default button; with that off, Enter in the find box
    // cannot press Cancel.
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Only asks the run to stop; the form shows the end when the run's callback reaches
        // showEnd.
        work_.cancel();
        cmdCancel->setEnabled(false);
    });
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setAutoDefault(false);
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(txtFind, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(barProgress);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addLayout(findRow);
    main->addWidget(grdLines, 1);
    main->addLayout(buttons);
    setTabOrder(txtFind, grdLines);
    setTabOrder(grdLines, cmdCancel);
    setTabOrder(cmdCancel, cmdExit);

    timer_ = new QTimer(this);
    // The form polls the counters twenty times a second, so the composing code needs to touch no
    // widget.
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] { refreshProgress(); });
}

// The body runs before the members are destroyed, so the work is stopped while what its callbacks
// use through `this` still exists. Destroy stops it as well, which covers both ways the form can
// end.
gl500x::~gl500x() {
    work_.stop();
}

// startWork uses app() and session() without checking them, so both are tested here first. Without
// an integration record the current period is taken as 1.
bool gl500x::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    const auto integration = ledger::readIntegrationRecord(*session(), toStd(g.gcdealercode));
    startWork(integration ? integration->currentPeriod : 1);
    txtFind->setFocus();
    return true;
}

void gl500x::startWork(int currentPeriod) {
    choices_ = searchChoicesOf(given_ ? arguments_.toList() : QVariantList(), currentPeriod);
    const framework::AppGlobals& g = app()->globals();
    choices_.request.dealerName = toStd(g.gcdealername);
    choices_.request.address = toStd(g.gcaddress);
    // The worker gets its own copy, so it does not read choices_ from its thread while the form
    // uses it.
    const SearchChoices choices = choices_;
    timer_->start();
    work_.start<std::vector<StatementLine>>(
        this, *session(),
        [choices](db::Session& data, framework::RunProgress& progress) {
            return composeLines(data, choices, progress);
        },
        [this](std::vector<StatementLine> lines) { showLines(std::move(lines)); },
        [this] { showEnd("Cancelled: nothing was listed."); },
        [this](const QString& text) { showEnd(text); });
}

void gl500x::Destroy() {
    work_.stop();
    cbaseform::Destroy();
}

void gl500x::refreshProgress() {
    // A total of 0 leaves the busy bar as it is. With a total of 240 and 60 done the bar stands at
    // a quarter.
    const long long total = work_.progress().totalSoFar();
    if (total > 0) {
        barProgress->setRange(0, int(total));
        barProgress->setValue(int(work_.progress().doneSoFar()));
    }
}

// Common end of a listed, cancelled or failed run. A released form is left alone, and the signal
// goes last so that a listener finds finished_ and the status text already set.
void gl500x::showEnd(const QString& text) {
    if (isReleased()) return;
    timer_->stop();
    barProgress->hide();
    cmdCancel->hide();
    lblStatus->setText(text);
    finished_ = true;
    emit linesShown();
}

void gl500x::showLines(std::vector<StatementLine> lines) {
    if (isReleased()) return;
    lines_ = searchListLines(lines);
    std::vector<db::FieldDecl> fields = {db::FieldDecl::character("line", 210, "Statement")};
    std::vector<ListRow> rows;
    rows.reserve(lines_.size());
    long long id = 0;
    for (const std::string& text : lines_) {
        ListRow row;
        row.id = ++id;
        row.values = {Value::character(text)};
        rows.push_back(std::move(row));
    }
    cgridcolumn line;
    line.field = "line";
    const std::string title = choices_.balanceSheet ? kBalanceSheetTitle : kProfitLossTitle;
    line.header = QString::fromStdString(title + (choices_.multiplePeriods ? " Over Several Periods" : ""));
    line.readOnly = true;
    line.width = 104;
    grdLines->setRowSource(std::make_shared<VectorRowSource>(fields, std::move(rows)), {line});
    grdLines->setreadonly(true);
    // The last line's page serves as the page count, which holds while pages are numbered upward
    // from 1. The summary counts statement lines without the marker rows that lines_ also holds.
    const int pages = lines.empty() ? 0 : lines.back().pg;
    summary_ = lines.empty()
                   ? QString("Nothing to list.")
                   : QString("%1 lines on %2 %3.")
                         .arg(lines.size())
                         .arg(pages)
                         .arg(pages == 1 ? "page" : "pages");
    // Has to come before the search, since find returns at once until finished_ is set. Text typed
    // during the run is therefore looked up now.
    showEnd(summary_);
    if (!txtFind->text().isEmpty()) find(txtFind->text(), true);
}

int gl500x::currentLine() const {
    const ListRow* row = grdLines->currentListRow();
    return row ? int(row->id - 1) : -1;
}

bool gl500x::find(const QString& text, bool fromCurrent) {
    const std::string wanted = text.toStdString();
    // Blank text is refused with the status line left alone; other text is searched as typed,
    // outer spaces included.
    if (utf8::trimmed(wanted).empty() || !finished_ || lines_.empty()) return false;
    const int n = int(lines_.size());
    const int here = currentLine();
    const int start = here < 0 ? 0 : (fromCurrent ? here : here + 1);
    for (int step = 0; step < n; ++step) {
        // The remainder wraps the search: with 10 lines and the last one current, Enter starts at
        // 10, which becomes 0. All n lines are tried, so on Enter the current line comes last, and
        // a sole match stays put and still returns true.
        const int i = (start + step) % n;
        if (!holds(lines_[size_t(i)], wanted)) continue;
        const int row = grdLines->rowOfId(i + 1);
        if (row < 0) return false;
        const QModelIndex at = grdLines->model()->index(row, 0);
        grdLines->setCurrentIndex(at);
        grdLines->scrollTo(at);
        lblStatus->setText(summary_ + QString("  Line %1.").arg(i + 1));
        return true;
    }
    lblStatus->setText(QString("\"%1\" not found.").arg(text.trimmed()));
    return false;
}

void registerGl500xForm(FormRegistry& forms) {
    forms.add<gl500x>("misc/gl500x");
}

}  // namespace torq::glreports::ui
