// The maintenance forms of the deal-form catalogue and of the users' offsets.
#include "customers/ui/ps001_maintenance.h"


#include <QFormLayout>
#include <QItemSelectionModel>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "customers/deal_form_catalogue.h"
#include "customers/deal_form_programs.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/security.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/column_fit.h"
#include "framework/ui/mdx_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/code_condition.h"
#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// The user's own rows: an expression the database answers, unless a
// value holds every kind of quote, then compared row by row.
db::Condition ownRows(const std::string& company, const std::string& user) {
    // Both values must arrive padded to their field widths. Unpadded, company AB with user C and
    // company A with user BC would make the same joined key.
    const auto c = shell::expressionLiteral(company);
    const auto u = shell::expressionLiteral(user);
    // Both again as the beginning of PS001A's key, so that the index finds
    // the user's rows instead of the database testing every row.
    const auto both = shell::expressionLiteral(company + user);
    // The expression is used only when the three literals could be written; if one of them is
    // missing, the row test below takes over.
    if (c && u && both)
        return db::Condition("ps100 == " + *c + " .AND. ps1a0 == " + *u +
                             " .AND. ps100 + ps1a0 == " + *both);
    // The test captures its own copy of the key, because the condition is used after this function
    // has returned.
    const std::string key = company + user;
    return db::Condition(
        [key](const db::Cursor& row) { return row.padded("ps100") + row.padded("ps1a0") == key; });
}

// Brings a name to one form for comparing, so blanks around it and differences of case do not
// matter. The stored text is not changed.
std::string upperTrimmed(const std::string& text) {
    std::string s = utf8::trimmed(text);
    utf8::toUpper(s);
    return s;
}

// A supervisor passes on the user id alone, before the security object is looked at. Without an
// application or a security object the answer is no.
bool administrator(const FormContext& context) {
    const framework::capplication* app = context.app;
    if (!app) return false;
    if (framework::isSupervisor(app->globals().gcid)) return true;
    return app->oSecurity() && app->oSecurity()->lAdministrator();
}

// Empty without an application; the offsets form refuses to open on that, since it would have no
// user to filter by.
QString userId(const FormContext& context) {
    return context.app ? context.app->globals().gcid.trimmed() : QString();
}

QString companyCode(const FormContext& context) {
    return context.app ? context.app->globals().gcdealercode.trimmed() : QString();
}

}  // namespace

// --- the shared part ------------------------------------------------------------

DealFormMaster::DealFormMaster(const FormContext& context, const QString& caption,
                               const QString& noun)
    : MasterForm(context, caption), noun_(noun) {
    shell::ui::addLookupObjectClasses();
    lAutoCenter = true;
    page = addPage(caption);
    grdList = new cgrid(page);
    grdList->setObjectName("grdList");
    grdList->setAccessibleName(caption);
    grdList->setreadonly(true);
    grdList->setMinimumHeight(160);
    grdList->setMinimumWidth(480);
    layoutOf(page)->addRow(grdList);
    // A double click also works on the row that is already current, where the highlight does not
    // move and the handler set up in start is not called.
    connect(grdList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { openListed(index.row()); });
}

// Brings the highlight to the open record, the opposite direction to openListed. It does nothing
// while a record is being added, at the end of the table, or when the record is not in the list.
// following_ marks the move as the form's own, so the handler in start does not open the record a
// second time.
void DealFormMaster::highlightOpenRow() {
    db::Cursor* c = cursor();
    if (!c || c->eof() || c->isAdding() || !grdList->selectionModel()) return;
    const int row = grdList->rowOfId(c->recno());
    if (row < 0 || row == grdList->currentIndex().row()) return;
    following_ = true;
    // Keeps the column the user was in. Without a current cell the column is -1, which the maximum
    // turns into 0.
    grdList->setCurrentIndex(grdList->model()->index(row, std::max(0, grdList->currentIndex().column())));
    following_ = false;
}

// An operation may leave another record open than before, so the highlight is brought back in line
// after each one, whatever its result.
int DealFormMaster::perform(FormOp op) {
    const int r = MasterForm::perform(op);
    highlightOpenRow();
    return r;
}

// Prepares the form's cursor first, then a second cursor for the list, then runs the base Init,
// and connects the highlight last so that none of the set-up counts as a choice by the user. False
// means that the form must not open.
bool DealFormMaster::start(const QString& alias, const QList<QPair<QString, QString>>& listed,
                           const db::Condition& shown) {
    db::Cursor* c = cursor();
    if (!c || !session()) return false;
    c->setOrder("PS001A");
    if (!shown.empty()) c->setFilter(shown);
    c->goTop();
    listAlias_ = alias + "_list";
    // The list reads the same table through a cursor of its own, so filling it does not move the
    // record shown in the fields. Order and filter are repeated on it so that both see the same
    // rows in the same sequence.
    db::Cursor& list = session()->use(c->tableName(), listAlias_.toStdString());
    list.setOrder("PS001A");
    if (!shown.empty()) list.setFilter(shown);
    list.goTop();
    QList<cgridcolumn> columns;
    for (const auto& [field, header] : listed) columns.push_back({field, header});
    grdList->setRecordSource(&list, columns);
    // The listed columns share the list's width, every name and heading
    // whole on a 1024 x 768 screen.
    (new framework::ui::ColumnFit(grdList))->takeWidths();
    if (!MasterForm::Init()) return false;
    // An empty table, or a filter that leaves no row, puts the user straight into a new record
    // instead of on blank fields.
    if (c->eof())
        openNew();
    else
        showRow();
    // The fields follow the highlight, whichever way it moved.
    connect(grdList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // Leaves out moves made by the form itself and a highlight that has gone from the
                // list.
                if (following_ || !current.isValid()) return;
                const ListRow* listed = grdList->listRow(current.row());
                // When the row is the open record there is nothing to load, and going on could ask
                // about discarding changes for no reason. While a record is being added, a row is
                // still taken as a choice.
                if (!listed || !cursor() || (!cursor()->eof() && !cursor()->isAdding() &&
                                             listed->id == cursor()->recno()))
                    return;
                // If the user keeps the changes, the highlight must return to the open record.
                // That waits for the event loop, so the current row is not changed again from
                // inside the signal that reports its change.
                if (!openListed(current.row())) QTimer::singleShot(0, this, [this] {
                    highlightOpenRow();
                });
            });
    highlightOpenRow();
    return true;
}

// Rereading may move the current row by itself; following_ keeps that from opening another record.
// The highlight is then found again by record number, since the row's position may have changed.
void DealFormMaster::refreshList() {
    if (!session() || !session()->isOpen(listAlias_.toStdString())) return;
    following_ = true;
    grdList->requery();
    following_ = false;
    highlightOpenRow();
}

// Opens the record behind a list row, and is used both by the double click and by the moving
// highlight. False means that the chosen record was not opened, and the caller then puts the
// highlight back.
bool DealFormMaster::openListed(int row) {
    const ListRow* listed = grdList->listRow(row);
    if (!listed || !cursor()) return false;
    // The question comes only when something was edited, and its default answer is the second
    // button. On anything but Yes, the record and its changes stay as they are.
    if (edited() && messages().messageBox(QStringLiteral("DISCARD THE CHANGES MADE TO THIS ") +
                                              noun_.toUpper() + QLatin1Char('?'),
                                          mb::kYesNo + mb::kQuestion + mb::kDefaultSecond,
                                          windowTitle()) != mb::kAnswerYes)
        return false;
    // The pending changes are dropped before the other record is opened, so they are not carried
    // over to it.
    cancel();
    // The row may be older than the table, for instance when the record has been deleted elsewhere
    // since the list was read; the list is then read again.
    if (!openRecord(listed->id)) {
        refreshList();
        return false;
    }
    return true;
}

int DealFormMaster::saveRecord() {
    const int r = MasterForm::saveRecord();
    // The list is reread only after a completed save, as a new name can change both the text and
    // the place of the row. After a refused one the table has nothing new to show.
    if (r == framework::result::kDone) refreshList();
    return r;
}

// Here the list is reread whatever the result, so it shows the table as it stands after the
// attempt.
int DealFormMaster::deleteRecord() {
    const int r = MasterForm::deleteRecord();
    refreshList();
    return r;
}

// --- the catalogue ----------------------------------------------------------------

PS001FORM::PS001FORM(const FormContext& context, QVariant*)
    : DealFormMaster(context, QStringLiteral("Deal Form Catalogue"), QStringLiteral("form")) {
    cSecurity = QStringLiteral("Deal Form Catalogue");
    addText(page, "ps101", "Form Name");
    addCheck(page, "ps102", "Offered for printing");
    addText(page, "ps103", "Type");
    // The choices are read once, when the form is built, from the same register that checkRecord
    // tests against.
    QList<QStringList> names;
    for (const std::string& name : registeredDealForms()) names.push_back({QString::fromStdString(name)});
    addCombo(page, "ps104", "Form program or layout", names);
    addText(page, "ps106", "Page code");
    addText(page, "ps108", "Flags");
    addText(page, "ps109", "Top of Form");
    addText(page, "ps110", "Left Margin");
    addText(page, "ps111", "Dealer number 1");
    addText(page, "ps112", "Dealer number 2");
    setRequired("ps101", QStringLiteral("Form Name"));
    setRequired("ps104", QStringLiteral("Form program or layout"));
    setRecordName(QStringLiteral("form"), QStringLiteral("ps101"));
    // The default tag is the order that start sets on both cursors, so the fields and the list
    // step through the records alike.
    bindTable("Deal_Forms", "ps001", {{"cDefaultTag", "PS001A"}}, "lookupbizobj");
}

// The right is tested before start, so a refused user gets the message and no list cursor is
// opened. The empty condition at the end of the call means no filter: an administrator sees the
// whole catalogue.
bool PS001FORM::Init() {
    if (!administrator(context())) {
        messages().messageBox("Only an administrator may change the deal form catalogue.",
                              mb::kExclamation, windowTitle());
        return false;
    }
    return start(
        "ps001",
        {{"ps101", "Form Name"}, {"ps103", "Type"}, {"ps104", "Program"}, {"ps106", "Page"}}, {});
}

// Two rules are tested in turn, and the first one broken shows its message, puts the focus on its
// field and returns false. With no record there is nothing to refuse.
bool PS001FORM::checkRecord() {
    const db::Cursor* c = cursor();
    if (!c || c->eof()) return true;
    // Compared trimmed and in capitals on both sides, so a name stored in small letters still
    // matches its registered program.
    const std::string program = upperTrimmed(c->text("ps104"));
    bool known = false;
    for (const std::string& name : registeredDealForms()) known = known || upperTrimmed(name) == program;
    if (!known) {
        framework::ErrorMsg(messages(), "Choose the form program or layout from the list.");
        if (QWidget* w = control("ps104")) w->setFocus();
        return false;
    }
    const char code = pageCode(c->text("ps106"));
    // A name with a dot counts as a form program and one without as a layout. With page code B,
    // the name DEAL is refused while DEAL.X passes this test; a code outside A to D passes with
    // either.
    if (code >= 'A' && code <= 'D' && program.find('.') == std::string::npos) {
        framework::ErrorMsg(messages(),
                            "A form with extra pages needs a form program, not a layout.");
        if (QWidget* w = control("ps106")) w->setFocus();
        return false;
    }
    return true;
}

// --- the user's offsets -----------------------------------------------------------

PS001XFORM::PS001XFORM(const FormContext& context, QVariant*)
    : DealFormMaster(context, QStringLiteral("My Form Offsets"), QStringLiteral("form offsets")) {
    cSecurity = QStringLiteral("My Form Offsets");
    // Starts without choices, because the names come from the database; Init gives the box its
    // reader once there is a session.
    addCombo(page, "ps101", "Form Name", {});
    addText(page, "ps109", "Top of Form");
    addText(page, "ps110", "Left Margin");
    setRequired("ps101", QStringLiteral("Form Name"));
    setRecordName(QStringLiteral("form offsets"), QStringLiteral("ps101"));
    // A new record gets the user's id, and its company through the company field, so that it falls
    // within the filter set by Init and shows up in the user's own list after saving.
    bindTable("Deal_Form_Offsets", "ps001x",
              {{"cDefaultTag", "PS001A"},
               {"cCompanyField", "ps100"},
               {"oNewValues", QVariantHash{{"ps1a0", userId(context)}}}},
              "lookupbizobj");
}

// Needs a session and a user id, then gives the form name box its reader before start shows the
// first record, so that the record's name can be looked up at once.
bool PS001XFORM::Init() {
    if (!session() || userId(context()).isEmpty()) return false;
    // The forms positioned by offsets: every catalogue form with a page
    // code, read when the list is first wanted.
    if (auto* box = qobject_cast<ccombobox*>(control("ps101"))) {
        // The readers keep this pointer and use it later, so the session has to live as long as
        // the box does.
        db::Session* data = session();
        ccombobox::RowReader reader;
        reader.all = [data] {
            QList<QStringList> names;
            for (const std::string& name : offsetFormNames(*data))
                names.push_back({QString::fromStdString(name)});
            return names;
        };
        // Answers for a single name without reading the whole list. A name with blanks around it
        // is refused even if its trimmed form is known, and an empty answer means that the value
        // is not among the choices.
        reader.one = [data](const QString& bound) -> std::optional<QStringList> {
            // The list holds the names trimmed: a value is one of them
            // as it stands.
            if (bound != bound.trimmed() || !isOffsetFormName(*data, bound.toStdString()))
                return std::nullopt;
            return QStringList{bound};
        };
        box->setRowReader(reader);
    }
    // Padded to the field widths that ownRows relies on: five for the company, kFormUserWidth for
    // the user.
    const std::string company = utf8::padRight(companyCode(context()).toStdString(), 5);
    const std::string user = utf8::padRight(userId(context()).toStdString(), kFormUserWidth);
    return start(
        "ps001x", {{"ps101", "Form Name"}, {"ps109", "Top of Form"}, {"ps110", "Left Margin"}},
        ownRows(company, user));
}

// Allows one set of offsets for each form, company and user. The form name is compared trimmed but
// with its case as it stands.
bool PS001XFORM::checkRecord() {
    db::Cursor* c = cursor();
    if (!c || c->eof()) return true;
    const std::string form = utf8::trimmed(c->text("ps101"));
    const std::string own = c->padded("ps100") + c->padded("ps1a0");
    const long long recno = c->recno();
    // Searches through a second cursor on the table, so the form's own cursor stays on the record
    // being checked.
    db::Cursor& others = session()->use("ps001x", "ps001x_check");
    bool twice = false;
    others.scan([&](db::Cursor& row) {
        // The record's own row is passed over by its number; otherwise saving an existing record
        // again would count as a duplicate of itself.
        if (row.recno() != recno && row.padded("ps100") + row.padded("ps1a0") == own &&
            utf8::trimmed(row.text("ps101")) == form)
            twice = true;
    });
    // Closed before the message is shown, whatever the outcome, so the alias is free for the next
    // check.
    session()->close("ps001x_check");
    if (twice) {
        framework::ErrorMsg(messages(), "You have offsets for this form already.");
        if (QWidget* w = control("ps101")) w->setFocus();
        return false;
    }
    return true;
}

}  // namespace torq::customers::ui
