// The business-object form's utility commands: filter, search, list, order,
// print and purge over the current business object's cursor.
#include <QApplication>
#include <QMainWindow>
#include <QPrinter>

#include "framework/application.h"
#include "framework/builder_condition.h"
#include "framework/cursor_procedures.h"
#include "framework/dictionary/search_fields.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/query_conditions.h"
#include "framework/security.h"
#include "framework/string_table.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/qvxapplication.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/utility.h"
#include "framework/vbizness.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// Selects `alias` of `session` while it lives, when the alias is open.
class SelectWhileOpenAlias {
  public:
    // A null session, an empty alias or an alias that is not open leaves keep_ empty, and the
    // object then does nothing. Callers can therefore create it without testing first.
    SelectWhileOpenAlias(db::Session* session, const QString& alias) {
        if (session && !alias.isEmpty() && session->isOpen(toStd(alias)))
            keep_.emplace(*session, alias);
    }

  private:
    // Optional because a selection is made only when the constructor's tests pass. Whatever was
    // selected lasts as long as this object, so its place in a function decides how long the alias
    // stays selected.
    std::optional<cselect> keep_;
};

// The current row of a cursor alone, as report data; field references see
// every alias of the session.
class CurrentRowData : public report::ReportData {
  public:
    CurrentRowData(db::Session& session, const std::string& alias) : rows_(session, alias) {}
    const expr::RowSource& fields() const override { return rows_.fields(); }
    void first() override { done_ = false; }
    // Ends the data after one row without touching the cursor: first() clears done_, one next()
    // sets it, and eof() reads the flag alone. A report loop thus gets the row the cursor stands
    // on and never its neighbour.
    void next() override { done_ = true; }
    bool eof() const override { return done_; }
    std::vector<report::ColumnInfo> columns() const override { return rows_.columns(); }
    Value columnValue(int column) const override { return rows_.columnValue(column); }

  private:
    report::SessionData rows_;
    bool done_ = false;
};

// A condition of the builder over `cursor`'s table, refused when the
// dictionary cannot be read.
CheckedCondition builderCondition(const QString& text, db::Cursor& cursor) {
    const QString table = toQt(cursor.tableName());
    QList<SearchField> offered;
    // A database error becomes a refused condition carrying the error's text, so askCondition
    // shows it in the same message box as a mistake in the condition itself.
    try {
        offered = dictionary::allSearchFields(cursor.session(), {table});
    } catch (const db::DbError& error) {
        CheckedCondition refused;
        refused.error = QString::fromStdString(error.message());
        return refused;
    }
    return readBuilderCondition(text, offered, table, cursor.settings());
}

// Compares text, not meaning: "a=1" and " A=1 " are the same filter, "a = 1" and "a=1" are not.
// Two blank texts also count as the same.
bool sameFilter(const QString& a, const QString& b) {
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

QString countText(long long n) {
    return QString::number(n);
}

}  // namespace

// Title for message boxes: the main window's when the host is a widget, otherwise the
// application's name. The cast also gives null for a missing host, so that case ends in the
// application's name too.
QString cbizobjform::mainCaption() const {
    const QWidget* main = dynamic_cast<QWidget*>(context().host);
    return main ? main->windowTitle() : applicationName();
}

// Does nothing when the application is of another class or has no menu yet, so commands may call
// it unconditionally.
void cbizobjform::refreshMenu() {
    if (auto* screens = qobject_cast<qvxapplication*>(app()); screens && screens->oMenu())
        screens->oMenu()->Refresh();
}

// The last separator counts, so one inside the caption proper survives: with ":" as separator,
// "Orders: open:2" gives "Orders: open". No separator found, or none defined, gives -1 and the
// whole caption.
QString cbizobjform::getutilitycaption() const {
    const QString caption = windowTitle();
    const int at = cFormNumberSeparator.isEmpty() ? -1 : caption.lastIndexOf(cFormNumberSeparator);
    return at >= 0 ? caption.left(at) : caption;
}

QString cbizobjform::getfilter() const {
    const db::Cursor* c = bizCursor();
    return c ? toQt(c->filter().text()) : QString();
}

// Runs the dialog, then checks its answer. Anything but a non-blank string counts as a cancel and
// ends silently; a text that fails the check is shown to the user first. Both come back as
// nullopt, so callers just stop.
std::optional<expr::Expression> cbizobjform::askCondition(const QString& dialog,
                                                          const QString& title) {
    QVariant argument = QVariantList{title, QVariant::fromValue<QObject*>(this)};
    const QVariant answer = DoForm(context(), dialog, argument);
    if (answer.typeId() != QMetaType::QString || answer.toString().trimmed().isEmpty())
        return std::nullopt;
    // Looked up after the dialog has closed, not before: the user may have worked for a while, and
    // a pointer taken earlier might no longer be the current cursor.
    db::Cursor* c = bizCursor();
    if (!c) return std::nullopt;
    // The condition builder's text is read in its own dialect only, over
    // the fields the dictionary offers for search in this table.
    const bool builder = dialog.compare(QLatin1String("frmsaquery"), Qt::CaseInsensitive) == 0;
    CheckedCondition checked =
        builder ? builderCondition(answer.toString(), *c) : checkCondition(answer.toString(), *c);
    if (!checked) {
        messages().messageBox(checked.error, mb::kExclamation, applicationName());
        return std::nullopt;
    }
    return checked.parsed;
}

// Common body of filter and search, which differ in dialog, titles and messages only. The
// condition is counted before it is set, so one that meets no row leaves the filter in force as it
// was.
void cbizobjform::askAndSet(Asking how) {
    const bool filtering = how == Asking::Filter;
    const QString dialog = filtering ? cFilterForm : cSearchForm;
    if (dialog.trimmed().isEmpty()) {
        messages().messageBox(filtering ? QStringLiteral("Filter is not available for this form.")
                                        : QStringLiteral("Search is not available for this form."),
                              mb::kExclamation, applicationName());
        return;
    }
    db::Cursor* c = bizCursor();
    if (!c) return;
    // Holds back a release of the form asked for while the dialog is open. It is declared before
    // the alias selection and so destroyed after it: the selection ends while the form's session
    // is still there.
    const Command command(*this);
    const SelectWhileOpenAlias keep(session(), currentBizObj()->getalias());
    std::optional<expr::Expression> condition =
        askCondition(dialog, getutilitycaption() + (filtering ? QStringLiteral(" - Filter")
                                                              : QStringLiteral(" - Search")));
    if (!condition || !(c = bizCursor())) return;
    // The forced filter is joined on before the count, so the number reported and the filter set
    // come from one and the same expression, and a user's condition cannot lift the forced part.
    if (!cForceFilter.trimmed().isEmpty()) {
        // The forced filter is the form's own; only the user's part is checked.
        expr::Expression forced;
        // A forced filter that does not parse ends the command here, before the count and before
        // any change to filter or position.
        try {
            forced = expr::Expression::parse(toStd(cForceFilter.trimmed()), c->settings());
        } catch (const expr::ExprError& error) {
            messages().messageBox(QString::fromStdString(error.what()), mb::kExclamation,
                                  applicationName());
            return;
        }
        condition = expr::Expression::conjoin(forced, *condition);
    }
    // The position is noted before counting so that the branch without matches can return to it; 0
    // stands for a cursor past its end.
    const long long at = c->eof() ? 0 : c->recno();
    const long long met = c->count(db::Condition(*condition));
    if (met > 0) {
        // The filter must be set before going to the top, so that the top is looked for among the
        // rows the new filter lets through.
        c->setFilter(db::Condition(*condition));
        GoTop(*session(), toQt(c->alias()));
        if (filtering)
            messages().messageBox(
                countText(met) + QStringLiteral(" record(s) match the specified conditions!"),
                mb::kInformation, mainCaption());
        else
            messages().notice(countText(met) + QStringLiteral(" Records Found"), 2000);
    } else {
        messages().messageBox(
            filtering ? QStringLiteral("No records match the specified conditions! Filter not set.")
                      : QStringLiteral("No records match the specified criteria."),
            mb::kExclamation, filtering ? mainCaption() : mainCaption().trimmed());
        GoRecno(*session(), at, toQt(c->alias()));
    }
    // Needed on both branches, as the pointer was either moved or put back. The flags come first,
    // so that the refresh finds them up to date.
    checkeofandbof();
    refreshform();
}

void cbizobjform::filter() {
    if (!QueryUnload()) return;
    const QString current = getfilter();
    // Only a filter beyond the forced one is offered for clearing. With a forced filter "a=1", a
    // current "A=1" leads to the dialog and a current "b=2" to the question; answering No leaves
    // everything as it is.
    if (!current.isEmpty() && !sameFilter(current, cForceFilter)) {
        YesNoOptions options;
        options.dialogType = mb::kQuestion;
        options.title = applicationName().trimmed();
        if (YesNo(messages(), QStringLiteral("Clear Filter?"), options)) clearfilter();
    } else {
        askAndSet(Asking::Filter);
    }
    refreshMenu();
}

void cbizobjform::clearfilter() {
    db::Cursor* c = bizCursor();
    const QString current = getfilter();
    // The forced filter alone counts as no filter, because the user cannot remove it. An absent
    // cursor ends with the same message.
    if (!c || current.isEmpty() || sameFilter(current, cForceFilter)) {
        messages().messageBox(QStringLiteral("A filter is not in effect."), mb::kExclamation,
                              applicationName());
        return;
    }
    const Command command(*this);
    // The forced filter is put back from its text, which replaces the user's condition in one
    // step; there is no moment at which the rows it hides are let through.
    if (cForceFilter.trimmed().isEmpty())
        c->clearFilter();
    else
        c->setFilter(db::Condition(toStd(cForceFilter.trimmed())));
    GoTop(*session(), toQt(c->alias()));
    checkeofandbof();
    refreshform();
}

void cbizobjform::search() {
    if (!QueryUnload()) return;
    askAndSet(Asking::Search);
}

void cbizobjform::list() {
    if (!QueryUnload()) return;
    if (cListForm.trimmed().isEmpty()) {
        messages().messageBox(QStringLiteral("List is not available for this form."),
                              mb::kExclamation, applicationName());
        return;
    }
    db::Cursor* c = bizCursor();
    if (!c) return;
    const Command command(*this);
    // Row and alias are noted before the picker starts, since the picker works on this form and
    // may move its cursor.
    const long long at = c->eof() ? 0 : c->recno();
    const QString alias = toQt(c->alias());
    cbaseform* picker = nullptr;
    {
        // The block ends the wait pointer and the screen lock before the picker is shown;
        // otherwise both would last for as long as the user is choosing.
        const WaitPointer busy;
        QVariant argument = QVariantList{QVariant::fromValue<QObject*>(this),
                                         getutilitycaption() + QStringLiteral(" - Listing")};
        picker = startForm(context(), cListForm, &argument);
        if (!picker) return;
        const ScreenLock lock(context());
        picker->resize(576, 290);
    }
    // A modeless picker is only shown. The command ends at once, so no answer is awaited and the
    // noted row is not restored.
    if (!picker->isModalForm()) {
        picker->formWindow()->show();
        return;
    }
    const QVariant picked = runModal(picker);
    // Only a boolean true means a row was picked. It does not say which: the form simply refreshes
    // on the row where the cursor now stands. Any other answer, an empty one included, goes back
    // to the noted row.
    if (picked.typeId() == QMetaType::Bool && picked.toBool()) {
        checkeofandbof();
        refreshform();
    } else {
        GoRecno(*session(), at, alias);
    }
}

void cbizobjform::order() {
    if (cSetOrderForm.trimmed().isEmpty()) {
        messages().messageBox(QStringLiteral("Order is not available for this form."),
                              mb::kExclamation, applicationName());
        return;
    }
    QVariant argument = QVariant::fromValue<QObject*>(this);
    DoForm(context(), cSetOrderForm, argument);
    // Under another order the current row may no longer be first or last, so both flags are
    // dropped without looking at the cursor, even if the chooser was cancelled.
    lBOF_ = false;
    lEOF_ = false;
    refreshToolbar();
}

void cbizobjform::order(const QString& tcTagName, bool tlDescending) {
    if (auto* object = qobject_cast<framework::vbizobj*>(currentBizObj())) {
        object->order(tcTagName, tlDescending);
    } else if (db::Cursor* c = bizCursor()) {
        const QString tag = tcTagName.trimmed();
        if (tag.isEmpty() || tag.compare(QLatin1String("<NONE>"), Qt::CaseInsensitive) == 0)
            c->clearOrder();
        else
            c->setOrder(toStd(tag), tlDescending);
    }
    lBOF_ = false;
    lEOF_ = false;
    refreshToolbar();
}

void cbizobjform::printreport() {
    if (cPrintForm.trimmed().isEmpty() || !currentBizObj()) return;
    db::Cursor* c = bizCursor();
    if (!c) return;
    const SelectWhileOpenAlias keep(session(), currentBizObj()->getalias());
    if (!QueryUnload()) return;
    // QueryUnload may have saved or discarded the row, so the cursor is fetched again before its
    // position is read.
    if (!(c = bizCursor())) return;
    const long long at = c->eof() ? 0 : c->recno();
    if (c->eof() || c->count() == 0) {
        messages().messageBox(QStringLiteral("Nothing to print!"), mb::kExclamation, mainCaption());
        return;
    }
    {
        // The status message lasts until the end of this block, through loading, rendering and
        // printing. It is optional because there may be no application object or no status text to
        // write to.
        std::optional<cmessage> status;
        if (app() && app()->statusText())
            status.emplace(*app()->statusText(), QStringLiteral("Printing..."));
        const report::LayoutStore layouts(layoutFolders(context().location));
        const report::Layout layout = layouts.load(toStd(cPrintForm.trimmed()));
        CurrentRowData data(*session(), c->alias());
        const report::Document document = report::renderDocument(layout, data);
        if (cPrintToFile.isEmpty()) {
            report::printDocument(document, std::string());
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(cPrintToFile);
            report::printDocument(document, printer);
        }
    }
    // Rendering can read other aliases and may leave this cursor elsewhere; it is moved back only
    // if it really stands on another row.
    if (c->recno() != at) GoRecno(*session(), at, toQt(c->alias()));
}

void cbizobjform::purge() {
    auto* object = qobject_cast<framework::vbizobj*>(currentBizObj());
    const csecurity* security = app() ? app()->oSecurity() : nullptr;
    // lPurgeAdminOnly replaces the other tests rather than adding to them: an administrator passes
    // whatever the delete rights, and a missing security object refuses. Without it the form must
    // allow deleting and a vbizobj's level must be at most 1, so 2 is refused; other business
    // objects have no level to test.
    const bool allowed = lPurgeAdminOnly ? security && security->lAdministrator()
                                         : allowsDelete() && (!object || object->nDeleteRight <= 1);
    if (!allowed) {
        messages().messageBox(QStringLiteral("Access denied!"), mb::kStop, applicationName());
        return;
    }
    if (!QueryUnload()) return;
    db::Cursor* c = bizCursor();
    if (!c) return;
    const Command command(*this);
    const SelectWhileOpenAlias keep(session(), currentBizObj()->getalias());
    std::optional<expr::Expression> condition = askCondition(
        QStringLiteral("frmQVXQuery"), getutilitycaption() + QStringLiteral(" - Purge Conditions"));
    if (!condition || !(c = bizCursor())) return;
    const long long at = c->eof() ? 0 : c->recno();
    // This count is both the number in the question and the total handed to purgeRows together
    // with the progress display.
    const long long met = c->count(db::Condition(*condition));
    const QString title = applicationName().trimmed();
    if (met > 0) {
        YesNoOptions options;
        options.dialogType = mb::kQuestion;
        options.title = title;
        if (YesNo(messages(), countText(met) + getstring(QStringLiteral("PURGERECORDS_LOC")),
                  options)) {
            PurgeOutcome outcome;
            // The lambda fills outcome by reference, and the code below reads it once the run is
            // over. A cancelled run reports the cancel text in place of a count.
            runWithProgress(*this, "Deleting...", [&](RunProgress& progress) {
                outcome = purgeRows(*c, *condition, met, &progress);
                return RunResult{outcome.cancelled ? RunProgress::cancelledBeforeCommit()
                                                   : countText(outcome.deleted) +
                                                         QStringLiteral(" record(s) deleted."),
                                 outcome.cancelled,
                                 {}};
            });
            // Rows that could not be deleted get a box of their own, as the progress text names
            // the deleted ones only: 8 deleted and 2 failed gives "8 record(s) deleted." and then
            // a message starting with 2.
            if (outcome.failed > 0)
                messages().messageBox(
                    countText(outcome.failed) + getstring(QStringLiteral("COULDNOTPROCESS_LOC")),
                    mb::kExclamation, title);
        }
        // Reached after a No as well as after a run. The row that was current may be among those
        // deleted, so the form goes to the top instead of back to the noted position.
        GoTop(*session(), toQt(c->alias()));
    } else {
        messages().messageBox(getstring(QStringLiteral("NORECORDSMATCH_LOC")), mb::kExclamation,
                              title);
        GoRecno(*session(), at, toQt(c->alias()));
    }
    checkeofandbof();
    refreshform();
}

}  // namespace torq::framework::ui
