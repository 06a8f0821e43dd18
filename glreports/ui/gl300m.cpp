// The window of the off-schedule marks over gl003 or gl004.
#include "glreports/ui/gl300m.h"

#include <optional>
#include <tuple>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/column_fit.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "glreports/schedules.h"
#include "ledger/account_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/cursor_position.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/code_condition.h"
#include "shell/grid_cell_writes.h"

namespace torq::glreports::ui {

using namespace framework::ui;

namespace {

// The company is filled with blanks to this width before the filter compares it: "12" becomes "12"
// and three blanks.
constexpr size_t kCompanyWidth = 5;

// The account's lines; a tick goes into the shared row under its lock.
class MarkRows : public CursorRowSource {
  public:
    MarkRows(db::Cursor& cursor, std::string markField,
             std::function<void(shell::SharedRowWrite)> told)
        : CursorRowSource(cursor), markField_(std::move(markField)), told_(std::move(told)) {}

    // Refuses every field but the mark, without a message. For the mark, the table is written
    // first, then the row is refreshed and the form told of the outcome, whether it was written or
    // not.
    bool write(ListRow& row, int field, const Value& value) override {
        if (field < 0 || field >= int(fields().size()) || fields()[size_t(field)].name != markField_)
            return false;
        shell::SharedRowWrite outcome;
        {
            // The inner braces end the life of keep before the row is looked up again and told_
            // runs.
            db::CursorPosition keep(cursor());
            // The first function answers Written at once, so this window adds no condition of its
            // own; the second does the replace.
            outcome = shell::writeSharedRow(
                cursor(), row.id, [] { return shell::SharedRowWrite::Written; },
                [&] { cursor().replace(markField_, Value::logical(value.asBool())); });
        }
        // Reads the row again so that the grid shows what the table now holds. If the row is no
        // longer found, the caller's copy stays as it was.
        if (outcome == shell::SharedRowWrite::Written)
            if (std::optional<ListRow> fresh = find(row.id)) row = *fresh;
        // Comes last because the form's function may requery the grid after a refusal.
        told_(outcome);
        return outcome == shell::SharedRowWrite::Written;
    }

  private:
    std::string markField_;
    std::function<void(shell::SharedRowWrite)> told_;
};

}  // namespace

gl_frm300m::gl_frm300m(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("gl_frm300m");
    setWindowTitle("Manual DELETE OPTION");
    // With no argument, or one of another type, the kind and year keep their initial values.
    if (argument && argument->canConvert<QStringList>()) {
        const QStringList parts = argument->toStringList();
        if (!parts.isEmpty()) kind_ = toStd(parts[0]);
        // A list without a second entry means the current year. With one, only "CY" does; any
        // other text selects last year.
        currentYear_ = parts.size() < 2 || parts[1] == "CY";
    }
}

// The counterpart of the constructor's unpacking: the kind comes first, then the year mark. Both
// must change together.
QVariant gl_frm300m::argumentFor(const std::string& kind, bool currentYear) {
    return QStringList{QString::fromStdString(kind), currentYear ? "CY" : "LY"};
}

// Finds the account, opens its lines under a filter, then builds the grid on them. It gives up
// before opening anything when the base Init fails or there is no session.
bool gl_frm300m::Init() {
    if (!cbaseform::Init() || !session()) return false;
    db::Session& data = *session();
    std::string company;
    if (framework::capplication* application = app())
        company = utf8::trimmed(toStd(application->globals().gcdealercode));
    account = lastScheduleAccount(data, company, kind_);
    const std::string p = currentYear_ ? "gl3" : "gl4";
    // Builds a field name from the table's prefix and a two-digit number: 1 gives "gl301" for the
    // current year and "gl401" for last year. One list of numbers thus serves both tables.
    const auto f = [&](int n) { return p + (n < 10 ? "0" : "") + std::to_string(n); };
    alias_ = db::ScopedTable::privateAlias("gl300m_");
    db::Cursor& lines = data.use(currentYear_ ? "gl003" : "gl004", alias_);
    lines.setOrder(currentYear_ ? "GL003C" : "GL004C");
    const auto companyText = shell::expressionLiteral(utf8::padRight(company, kCompanyWidth));
    const auto accountText = shell::expressionLiteral(account);
    // Without an account, or when a text cannot be put as a literal, the filter lets no row
    // through and the grid opens empty instead of listing other lines.
    if (account.empty() || !companyText || !accountText)
        lines.setFilter(".F.");
    else
        lines.setFilter(f(0) + " == " + *companyText + " AND " + f(1) + " == " + *accountText);
    lines.goTop();

    auto* layout = new QVBoxLayout(this);
    grdLines = new cgrid(this);
    grdLines->setObjectName("grdLines");
    grdLines->setAccessibleName("Manual DELETE OPTION");
    grdLines->lcentury = true;
    layout->addWidget(grdLines);
    QList<cgridcolumn> columns;
    for (const auto& [n, header, width] :
         std::initializer_list<std::tuple<int, const char*, int>>{{1, "G/L CODE", 8},
                                                                  {2, "G/L PERIOD", 3},
                                                                  {4, "DATE", 10},
                                                                  {5, "TYPE", 4},
                                                                  {6, "DESCRIPTION", 30},
                                                                  {7, "AMOUNT", 14},
                                                                  {8, "BATCH NO.", 7},
                                                                  {11, "CONTROL NO.", 15},
                                                                  {13, "HISTORY?", 3}}) {
        cgridcolumn column{QString::fromStdString(f(n)), header};
        column.width = width;
        // Only field 13 can be edited. MarkRows is given the same field below and refuses any
        // other, so opening a second column takes a change in both places.
        column.readOnly = n != 13;
        columns << column;
    }
    auto rows = std::make_shared<MarkRows>(lines, f(13), [this](shell::SharedRowWrite outcome) {
        if (outcome == shell::SharedRowWrite::Written) {
            // Counts writes, not marked lines: ticking a line and clearing it again makes 2.
            ++changed;
            report::tellStatus("Manual DELETE OPTION: " + std::to_string(changed) +
                               (changed == 1 ? " mark changed." : " marks changed."));
            return;
        }
        messages().messageBox(QString::fromStdString(shell::sharedRowMessage(outcome)),
                              framework::mb::kOk + framework::mb::kExclamation, windowTitle());
        // After a refusal the grid is read again, so that it shows the stored marks and not the
        // tick that failed. A successful write needs no requery, as MarkRows has already refreshed
        // its row.
        grdLines->requery();
    });
    grdLines->setRowSource(rows, columns);
    // Keeps the last column, "HISTORY?", at its own width instead of letting it fill the rest of
    // the grid.
    grdLines->horizontalHeader()->setStretchLastSection(false);
    (new ColumnFit(grdLines))->takeWidths();
    resize(900, 480);
    return true;
}

// Besides the form itself, two sample openings are registered, one for each year. They take the
// entry at index 1 of the schedule kinds, and at() throws if the list has fewer than two.
void registerGl300mForms(FormRegistry& forms) {
    forms.add<gl_frm300m>("misc/gl300m");
    // The schedules' manual marks, on the first kind of schedule, for the
    // year the setup's buttons choose.
    for (const bool currentYear : {true, false})
        forms.opening("misc/gl300m",
                      QStringLiteral("misc/gl300: the first schedule, ") +
                          (currentYear ? "current year" : "last year"),
                      gl_frm300m::argumentFor(ledger::scheduleKinds().at(1), currentYear));
}

}  // namespace torq::glreports::ui
