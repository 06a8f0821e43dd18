// The marketing search builders and their load and save dialogs.
#include "marketing/ui/mkt_query.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/string_table.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "marketing/marketing_searches.h"
#include "marketing/saved_queries.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"

namespace torq::marketing::ui {

using namespace framework::ui;

namespace {

// Marks an opening parameter as view only; what follows it is the description. "*MKT-INQ*Spring"
// opens the search "Spring" for inquiry, plain "Spring" opens it for change.
const QString kInquire = QStringLiteral("*MKT-INQ*");
constexpr const char* kQueryAlias = "QXQuery";

// The table is opened once under the alias, and later calls get the same cursor with whatever
// position and filter it then has. A caller that sets a filter therefore has to put the earlier
// one back.
db::Cursor& savedSearches(db::Session& s) {
    return s.isOpen(kQueryAlias) ? s.cursor(kQueryAlias) : s.use(kSavedQueryTable, kQueryAlias);
}

QString trimmedText(const db::Cursor& c, const char* field) {
    return toQt(c.text(field)).trimmed();
}

QString stamp(const db::Cursor& c, const char* field) {
    const Value v = c.value(field);
    // An empty value is shown as blank text instead of being formatted; others follow the cursor's
    // own settings.
    return v.isEmpty() ? QString() : toQt(toText(v, c.settings())).trimmed();
}

// An empty box, or a value of another type, gives the empty Date, which OK() treats as an open end
// of the range.
Date dateOf(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    return v && v->type() == Type::Date ? v->asDate() : Date();
}

ctextbox* dateBox(QWidget* parent, const char* name) {
    auto* box = new ctextbox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setValueType(Type::Date);
    box->setCentury(true);
    // Starting from the empty date means that a range the user leaves alone sets no limit.
    box->setValue(Value::date(Date()));
    return box;
}

}  // namespace

// --- frmMktQuery ---------------------------------------------------------------

frmMktQuery::frmMktQuery(const FormContext& context, QVariant* argument)
    : frmsaquery(context, argument) {
    setWindowTitle(QStringLiteral("Search Definition"));
    fieldsByPrompt_ = true;
    auto* lblDescription = new clabel(QStringLiteral("Search Description"), this);
    lblDescription->setObjectName(QStringLiteral("lblSrchDesc"));
    txtSrchDesc = new ctextbox(this);
    txtSrchDesc->setObjectName(QStringLiteral("txtSrchDesc"));
    txtSrchDesc->setValueType(Type::Character, kQueryDescriptionWidth);
    txtSrchDesc->setRefuseOverlong(false);
    // Sends the box's events through eventFilter(), which keeps double quotes out of the
    // description.
    txtSrchDesc->installEventFilter(this);
    grid_->addWidget(lblDescription, 0, 0);
    grid_->addWidget(txtSrchDesc, 0, 1, 1, 3);
    cmdRestore->setText(QStringLiteral("Load"));
    setTabOrder(txtSrchDesc, cboFields);
}

bool frmMktQuery::Init() {
    if (!frmsaquery::Init()) return false;
    // For a predefined search the first text is a preset code, not a description, so it must not
    // be looked up among the saved searches. frmMktWzdQuery::Init carries on from here.
    if (predefined_) return true;
    // The parameter decides caction: none leaves it a blank, the inquiry prefix gives "I", other
    // text gives "M". restorequery() and the code below go by that value.
    const QString parameter = texts_.value(0);
    QString description;
    if (parameter.startsWith(kInquire)) {
        caction = QStringLiteral("I");
        description = parameter.mid(kInquire.size());
    } else if (!parameter.isEmpty()) {
        caction = QStringLiteral("M");
        description = parameter;
    }
    if (caction != QLatin1String(" ")) {
        // The description has to be in the box before restorequery() runs, since that is where it
        // reads the name to look for. With caction set it loads the match without showing the
        // dialog.
        txtSrchDesc->setText(description);
        restorequery();
        cmdRestore->setEnabled(false);
    }
    if (caction == QLatin1String("I")) {
        // Set after the load and before refreshSave(), which reads it to keep Save disabled.
        inquire_ = true;
        for (QWidget* w : {static_cast<QWidget*>(txtSrchDesc), static_cast<QWidget*>(txtValue1),
                           static_cast<QWidget*>(txtValue2), static_cast<QWidget*>(cboValues),
                           static_cast<QWidget*>(chkNot), static_cast<QWidget*>(chkIgnoreCase),
                           static_cast<QWidget*>(cboFields), static_cast<QWidget*>(cboOperator)})
            w->setEnabled(false);
    }
    refreshSave();
    // What the opening loaded is no edit.
    watchEdits();
    return true;
}

void frmMktQuery::refreshSave() {
    // Save needs a form open for change, a builder and at least one condition. This has to be
    // called again whenever the conditions are replaced.
    cmdSave->setEnabled(!inquire_ && builder_ && !builder_->conditions().isEmpty());
}

// Quotes are stopped in two places: a typed one is swallowed at the key press, and one that
// arrived otherwise, such as by pasting, is removed when the box loses focus. The text 5" rim
// becomes 5 rim.
bool frmMktQuery::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSrchDesc && !predefined_) {
        // A description is shown and stored as plain text: no quote.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->text().contains(QLatin1Char('"'))) {
            quoteRefused();
            return true;
        }
        if (event->type() == QEvent::FocusOut && txtSrchDesc->text().contains(QLatin1Char('"'))) {
            quoteRefused();
            txtSrchDesc->setText(txtSrchDesc->text().remove(QLatin1Char('"')));
        }
    }
    return frmsaquery::eventFilter(watched, event);
}

// In inquiry the base class's OK is bypassed: the filter text is built from the loaded conditions
// and set as the return value before the form hides. Without a builder the return value is an
// empty string.
void frmMktQuery::OK() {
    if (inquire_) {
        // The loaded search goes back as it was saved.
        messages().notice(QStringLiteral("Search in progress..."), 0);
        clearCallerFilter();
        setRetVal(builder_ ? builder_->buildReturn() : QString());
        stopWatchingEdits();
        hide();
        return;
    }
    frmsaquery::OK();
}

// Gives true just when saveQuery reports Saved, and savequery() relies on that to decide whether
// edits are still pending. A blank description ends it without a message.
bool frmMktQuery::saveUnderDescription() {
    db::Session* s = session();
    if (!s || !builder_) return false;
    const QString description = txtSrchDesc->text();
    if (description.trimmed().isEmpty()) return false;
    framework::capplication* app = application();
    // With no application or security object the search is saved with an empty user id.
    const QString user = app && app->oSecurity() ? app->oSecurity()->cUserId() : QString();
    // Handed to saveQuery as a callback, so that the question is put from inside the save.
    const auto overwrite = [this] {
        framework::YesNoOptions options;
        options.dialogType = framework::mb::kQuestion;
        options.title = mainCaption();
        return framework::YesNo(
            messages(), QStringLiteral("This Query already exists. Do you want to overwrite it?"),
            options);
    };
    try {
        if (saveQuery(*s, cname, description, user, builder_->conditions(), overwrite) !=
            SaveOutcome::Saved)
            return false;
    } catch (const db::DbError& error) {
        messages().messageBox(QString::fromStdString(error.message()), framework::mb::kExclamation,
                              framework::applicationName());
        return false;
    }
    // The name is trimmed and cut to the description width before it is shown, as the box itself
    // accepts longer text.
    note(QStringLiteral("Search definition \"%1\" saved with %2 condition(s).")
             .arg(description.trimmed().left(kQueryDescriptionWidth))
             .arg(builder_->conditions().size()));
    return true;
}

void frmMktQuery::savequery() {
    if (inquire_) return;
    // This has to come before the save, because saveUnderDescription() writes the builder's
    // conditions as they stand at that moment.
    takePendingValue();
    // What is saved is no longer an edit that Exit would drop.
    if (saveUnderDescription()) watchEdits();
}

// The saved texts are turned back into conditions with the builder's fields, so builder_ must
// exist and the cursor must stand on the wanted row; restorequery() sees to both. If they cannot
// be read, the user is told and the present conditions and description stay untouched.
bool frmMktQuery::loadRow(db::Cursor& saved) {
    db::Session* s = session();
    const auto rows = readArrays(toQt(saved.text("mcode")), toQt(saved.text("menglish")),
                                 withFixedFields(builder_->fields()),
                                 s ? s->valueSettings() : ValueSettings{});
    if (!rows) {
        messages().messageBox(
            QStringLiteral("The saved query information is invalid. Unable to restore."),
            framework::mb::kInformation, mainCaption());
        return false;
    }
    // The loaded conditions take the place of the present ones and are not added to them. The list
    // and the Save button are refreshed after this because both reflect the builder's contents.
    builder_->replace(*rows);
    txtSrchDesc->setText(trimmedText(saved, "cdescript"));
    refreshList();
    conditionsEdited();
    refreshSave();
    return true;
}

// Works in two ways. With caction set by Init it loads the search of that description directly;
// otherwise it opens the load dialog on the searches saved under this form's name. Both narrow the
// shared cursor with a filter that is undone at the end.
void frmMktQuery::restorequery() {
    db::Session* s = session();
    if (!s || !builder_ || predefined_) return;
    if (caction == QLatin1String(" ")) takePendingValue();
    db::Cursor& q = savedSearches(*s);
    // Kept because the cursor is shared under its alias, and other users of it expect their own
    // filter afterwards.
    const db::Condition earlier = q.filter();
    const QString key = cname;
    const bool byDescription = caction != QLatin1String(" ");
    // Both sides are trimmed and put in upper case, so "Spring Sale " finds "SPRING SALE". The
    // typed text is also cut to the description width, so an overlong one can still match its
    // stored form.
    const QString description =
        txtSrchDesc->text().trimmed().toUpper().left(kQueryDescriptionWidth);
    // The lambda captures copies, so the condition does not depend on this form or its locals
    // staying alive.
    q.setFilter(db::Condition([key, byDescription, description](const db::Cursor& row) {
        return hasQueryName(row, key) &&
               (!byDescription || toQt(row.text("cdescript")).trimmed().toUpper() == description);
    }));
    // The filter must be in place first: going to the top then lands on the first matching row,
    // and end of file means there is none.
    q.goTop();
    if (q.eof()) {
        messages().messageBox(QStringLiteral("There are no saved queries for this report."),
                              framework::mb::kInformation, mainCaption());
    } else if (byDescription) {
        loadRow(q);
    } else {
        // The dialog gets this form as the one element of a list, the same shape that
        // registerMarketingSearchForms gives its sample argument.
        QVariant argument = QVariantList{QVariant::fromValue<QObject*>(this)};
        // The choice is read from where q stands when the dialog closes, not from a returned name.
        // The end-of-file test covers a dialog that leaves no row to load, for instance after its
        // searches were removed.
        if (DoForm(context(), QStringLiteral("frmMktRestoreQuery"), argument).toBool() && !q.eof())
            loadRow(q);
    }
    // An empty condition means there was no filter before, so the filter is cleared instead of
    // being set to an empty one.
    if (earlier.empty())
        q.clearFilter();
    else
        q.setFilter(earlier);
}

// --- frmMktWzdQuery ------------------------------------------------------------

frmMktWzdQuery::frmMktWzdQuery(const FormContext& context, QVariant* argument)
    : frmMktQuery(context, argument) {
    // Has to be set before Init runs: it makes the base Init stop before it reads the parameter as
    // a description, and it turns off the quote check and restorequery().
    predefined_ = true;
    code_ = texts_.value(0).trimmed();
    setWindowTitle(QStringLiteral("PreDefined Search Definition"));
    // The labels belong to the base form and are found by object name; if one is missing, the step
    // is skipped.
    if (auto* l = findChild<clabel*>(QStringLiteral("lblField")))
        l->setCaption(QStringLiteral("Criteria"));
    for (const char* name : {"lblOperator"})
        if (auto* l = findChild<clabel*>(QString::fromLatin1(name))) l->setVisible(false);
    cmdSave->setVisible(false);
    cmdRestore->setVisible(false);
    txtDate1 = dateBox(this, "txtDate1");
    txtDate2 = dateBox(this, "txtDate2");
    txtDate3 = dateBox(this, "txtDate3");
    txtDate4 = dateBox(this, "txtDate4");
    chkShowDetail = new ccheckbox(QString(), this);
    chkShowDetail->setObjectName(QStringLiteral("chkShowDetail"));
    chkShowDetail->setToolTip(QStringLiteral("Show the conditions"));
    // Ticking this box changes what is shown and not the search, so it must not count as an edit.
    notAnEdit(chkShowDetail);
    auto* panel = new QGridLayout;
    panel->addWidget(new clabel(QStringLiteral("Control Panel"), this), 0, 0, 1, 5);
    panel->addWidget(new clabel(QStringLiteral("Pre-Define Query"), this), 1, 0, 1, 5);
    auto* hint = new ctextbox(this);
    hint->setText(QStringLiteral("Change the appropriate boxes for the items you wish to execute"));
    hint->setReadOnly(true);
    hint->setFocusPolicy(Qt::NoFocus);
    panel->addWidget(hint, 2, 0, 1, 5);
    const auto range = [&](int row, const char* caption, ctextbox* from, ctextbox* to) {
        panel->addWidget(new clabel(QString::fromLatin1(caption), this), row, 0);
        panel->addWidget(new clabel(QStringLiteral("From"), this), row, 1);
        panel->addWidget(from, row, 2);
        panel->addWidget(new clabel(QStringLiteral("To"), this), row, 3);
        panel->addWidget(to, row, 4);
    };
    range(3, "AsOf Date", txtDate1, txtDate2);
    range(4, "Last Update Date", txtDate3, txtDate4);
    panel->addWidget(chkShowDetail, 5, 0);
    // The date ranges stand above OK and Exit.
    grid_->removeItem(buttons_);
    // removeItem detaches the button layout without deleting it, so it can be added again in row
    // 8, below the panel in row 7.
    grid_->addLayout(panel, 7, 0, 1, 4);
    grid_->addLayout(buttons_, 8, 0, 1, 4);
    connect(chkShowDetail, &QCheckBox::toggled, this, &frmMktWzdQuery::showDetail);
    // An unticked check box sends no toggled signal at the start, so the hidden state is set by
    // this call.
    showDetail(false);
}

void frmMktWzdQuery::showDetail(bool on) {
    lstConditions->setVisible(on);
    if (auto* l = findChild<clabel*>(QStringLiteral("lblConditions"))) l->setVisible(on);
    lstConditions->headerItem()->setText(1, on ? QStringLiteral("Ignore Case") : QString());
}

// Puts the predefined operator lists in place of the builder's own. A field already selected was
// set up with the earlier lists, so it is selected again to take up the new ones; a negative index
// means there is none.
void frmMktWzdQuery::builderMade() {
    builder_->operatorLists = predefinedOperators;
    if (builder_->currentField() >= 0) builder_->selectField(builder_->currentField());
}

bool frmMktWzdQuery::Init() {
    if (!frmMktQuery::Init()) return false;
    lblValue->setVisible(false);
    // For a code without a preset the form still opens, with its general title and no preset
    // field, and the field box is locked all the same.
    if (const std::optional<PresetSearch> preset = presetFor(code_)) {
        // Appended ahead of whatever the user adds, and shown by the refreshList() below.
        if (const auto department = departmentCondition(code_)) builder_->append(*department);
        const QString title = QString::fromLatin1(preset->title);
        setWindowTitle(title);
        // OK() saves the search under this text, so each preset's search goes by its title.
        txtSrchDesc->setText(title);
        // The field by its prompt; an installation whose dictionary words the
        // prompt otherwise ("Make" for the vehicle make) still gets the
        // customer field the preset stands for, never the list's first field.
        const QString prompt = QString::fromLatin1(preset->prompt);
        const QString field = QString::fromLatin1(preset->field);
        const QList<framework::SearchField>& offered = builder_->fields();
        // The first match wins and ends the loop. It also makes a second call do nothing: if the
        // prompt matched at index 4, presetField_ is 4 and the search by field name stops at once.
        // This relies on presetField_ being negative beforehand.
        const auto pick = [&](const auto& matches) {
            for (int i = 0; presetField_ < 0 && i < offered.size(); ++i)
                if (matches(offered[i])) presetField_ = i;
        };
        if (!prompt.isEmpty())
            pick([&](const framework::SearchField& f) { return f.prompt.trimmed() == prompt; });
        if (!field.isEmpty())
            pick([&](const framework::SearchField& f) {
                // The table is compared as well as the field name, so a field of the same name in
                // another table is not taken.
                return f.field.trimmed().compare(field, Qt::CaseInsensitive) == 0 &&
                       f.table.trimmed().compare(QLatin1String(kSearchTable),
                                                 Qt::CaseInsensitive) == 0;
            });
        if (presetField_ >= 0) chooseField(presetField_);
        refreshList();
    }
    cboFields->setEnabled(false);
    // The department condition is no edit of the user's.
    watchEdits();
    return true;
}

// Runs the base method first and then adjusts its result, so the value label is hidden again after
// each change of operator.
void frmMktWzdQuery::showOperator() {
    frmsaquery::showOperator();
    lblValue->setVisible(false);
    if (!builder_) return;
    if (builder_->currentOperator() == QLatin1String("Is In List")) {
        // A list of values needs more room than a single one, so the box becomes plain text of 100
        // characters with a mask of the same length, and starts out empty.
        txtValue1->setValueType(Type::Character, 100);
        txtValue1->setInputMaskText(QString(100, QLatin1Char('X')));
        txtValue1->setValue(Value::character(""));
    } else {
        // Both value boxes take the same starting mask, the one the builder gives for the current
        // field and operator.
        initialinputmaskvalue1 = builder_->inputMask();
        initialinputmaskvalue2 = initialinputmaskvalue1;
    }
}

void frmMktWzdQuery::OK() {
    // OK is the default button: Enter in a date box comes here without the
    // box being left, so a date that is no date is refused here as leaving
    // the box would, and nothing is saved.
    for (ctextbox* box : {txtDate1, txtDate2, txtDate3, txtDate4}) {
        // Stops at the first box that refuses its date and puts the focus there, so the user deals
        // with one at a time.
        if (!box->validate()) {
            box->setFocus();
            return;
        }
    }
    takePendingValue();
    const Date from1 = dateOf(txtDate1), to1 = dateOf(txtDate2);
    const Date from2 = dateOf(txtDate3), to2 = dateOf(txtDate4);
    // The ends are compared when both are filled, so a range may be open on either side. 1 May to
    // 1 May passes; 2 May to 1 May is refused.
    if (!from1.isEmpty() && !to1.isEmpty() && from1 > to1) {
        messages().messageBox(QStringLiteral("Invalid ASOF date range"), framework::mb::kOk,
                              framework::applicationName());
        return;
    }
    if (!from2.isEmpty() && !to2.isEmpty() && from2 > to2) {
        messages().messageBox(QStringLiteral("Invalid Last Updated date range"),
                              framework::mb::kOk, framework::applicationName());
        return;
    }
    // Conditions are added after both ranges have passed, so a refused range leaves the builder
    // without half of the dates. Where dateRangeCondition gives nothing, no condition is added.
    if (builder_) {
        if (auto c = dateRangeCondition(*builder_, QStringLiteral("CU001.CU175"),
                                        QStringLiteral("ASOF Date"), from1, to1))
            builder_->append(*c);
        if (auto c = dateRangeCondition(*builder_, QStringLiteral("CU001.CU1I7"),
                                        QStringLiteral("Last Update"), from2, to2))
            builder_->append(*c);
        refreshList();
    }
    // The result is not looked at: a failed save, or No to overwriting, does not keep the search
    // from running. It comes before the base OK, after the date conditions are in the builder.
    saveUnderDescription();
    frmsaquery::OK();
}

// --- frmMktRestoreQuery --------------------------------------------------------

frmMktRestoreQuery::frmMktRestoreQuery(const FormContext& context, QVariant* argument)
    : frmQVXRestoreQuery(context, argument) {
    setWindowTitle(QStringLiteral("Load Search Definition"));
    // This dialog's OK takes O as its access key.
    cmdOK->setCaption(QStringLiteral("\\<OK"));
    // A second name for the base dialog's list, not another widget; whatever is done through one
    // pointer shows through the other.
    lstDescription = lstQueries;
    lstDescription->setObjectName(QStringLiteral("lstDescription"));
    lstDescription->setColumnCount(1);
    lstDescription->setHeaderHidden(true);
    lstDescription->installEventFilter(this);
    const auto box = [this](const char* name) {
        auto* b = new ctextbox(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        return b;
    };
    txtCreated = box("txtCreated");
    txtLastModDate = box("txtLastModDate");
    txtLastModBy = box("txtLastModBy");
    lblLastModBy = new clabel(QStringLiteral("Modified By:"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new clabel(QStringLiteral("Queries"), this), 0, 0, 1, 2);
    grid->addWidget(lstDescription, 1, 0, 1, 2);
    grid->addWidget(new clabel(QStringLiteral("Created:"), this), 2, 0);
    grid->addWidget(txtCreated, 2, 1);
    grid->addWidget(new clabel(QStringLiteral("Modified:"), this), 3, 0);
    grid->addWidget(txtLastModDate, 3, 1);
    grid->addWidget(lblLastModBy, 4, 0);
    grid->addWidget(txtLastModBy, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    framework::capplication* app = application();
    // Without a security object there are no users to name, so the label and box for who changed
    // the search are hidden.
    const bool login = app && app->oSecurity();
    lblLastModBy->setVisible(login);
    txtLastModBy->setVisible(login);
    connect(lstDescription, &QTreeWidget::currentItemChanged, this, [this] { showRow(); });
    // Comes last because fill() needs the text boxes and OK button that showRow() writes to.
    fill(QString());
}

// Rebuilds the list from the cursor and makes the item named by `select` current, or the first
// item if the name is empty or not found.
void frmMktRestoreQuery::fill(const QString& select) {
    // Clearing and refilling would otherwise send currentItemChanged, and showRow() would move the
    // cursor while the list is being rebuilt. For the same reason showRow() is called by hand at
    // the end.
    const QSignalBlocker block(lstDescription);
    lstDescription->clear();
    QTreeWidgetItem* chosen = nullptr;
    if (cursor_) {
        // The scan moves the cursor, so its record number is kept and restored afterwards; 0
        // stands for end of file, where there is no record to return to.
        const long long at = cursor_->eof() ? 0 : cursor_->recno();
        cursor_->scan([&](db::Cursor& row) {
            auto* item =
                new QTreeWidgetItem(lstDescription, QStringList{trimmedText(row, "cdescript")});
            // The record number ties the item to its row, so that searches with equal descriptions
            // stay apart in showRow() and removeSelected().
            item->setData(0, Qt::UserRole, row.recno());
            // Case is ignored and the first match is kept, later ones of the same name being
            // passed over.
            if (!select.isEmpty() && !chosen &&
                item->text(0).compare(select.trimmed(), Qt::CaseInsensitive) == 0)
                chosen = item;
        });
        if (at > 0) cursor_->go(at);
    }
    if (!chosen) chosen = lstDescription->topLevelItem(0);
    if (chosen) lstDescription->setCurrentItem(chosen);
    showRow();
}

void frmMktRestoreQuery::showRow() {
    QTreeWidgetItem* item = lstDescription->currentItem();
    const QTreeWidgetItem* first = lstDescription->topLevelItem(0);
    // OK depends on the first item: an empty list, or a first item without text, disables it.
    cmdOK->setEnabled(first && !first->text(0).isEmpty());
    if (!item || !cursor_) {
        for (ctextbox* b : {txtCreated, txtLastModDate, txtLastModBy}) b->clear();
        return;
    }
    // Moving the cursor is more than a means of reading the three fields: it keeps the cursor on
    // the row the user has selected, which a caller sharing the cursor relies on after OK.
    cursor_->go(item->data(0, Qt::UserRole).toLongLong());
    txtCreated->setText(stamp(*cursor_, "tcreated"));
    txtLastModDate->setText(stamp(*cursor_, "tmodified"));
    txtLastModBy->setText(trimmedText(*cursor_, "csavedby"));
}

// The Delete key is taken over while the list has it and goes no further; other events pass to the
// base dialog.
bool frmMktRestoreQuery::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstDescription && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSelected();
        return true;
    }
    return frmQVXRestoreQuery::eventFilter(watched, event);
}

void frmMktRestoreQuery::removeSelected() {
    QTreeWidgetItem* item = lstDescription->currentItem();
    if (!item || !cursor_) return;
    framework::YesNoOptions options;
    options.dialogType = framework::mb::kQuestion;
    // The question carries the title of the window that opened the dialog, if the host is a
    // widget, and otherwise the application's name.
    options.title = dynamic_cast<QWidget*>(context().host)
                        ? dynamic_cast<QWidget*>(context().host)->windowTitle()
                        : framework::applicationName();
    if (!framework::YesNo(messages(), QStringLiteral("Remove Query?"), options)) return;
    const int index = lstDescription->indexOfTopLevelItem(item);
    const long long recno = item->data(0, Qt::UserRole).toLongLong();
    // The row after it becomes current, else the one before.
    const QTreeWidgetItem* next = lstDescription->topLevelItem(index + 1);
    // With three rows and the last one removed, index 2 has no follower, so index 1 is taken. When
    // the one row goes, next stays null and the name below is empty.
    if (!next && index > 0) next = lstDescription->topLevelItem(index - 1);
    // The text is copied out now because fill() clears the list and deletes its items, which would
    // leave `next` dangling.
    const QString select = next ? next->text(0) : QString();
    try {
        db::Session& s = cursor_->session();
        // The mark is made inside a transaction and takes effect at commit(); an error before that
        // skips the commit and is shown below.
        db::Session::Transaction unit(s);
        cursor_->go(recno);
        cursor_->markDeleted();
        unit.commit();
    } catch (const db::DbError& error) {
        messages().messageBox(QString::fromStdString(error.message()), framework::mb::kExclamation,
                              framework::applicationName());
    }
    // Runs after a failure too, so the list shows what the table really holds, with the
    // neighbouring row selected.
    fill(select);
}

// The names are how the forms are opened: restorequery() asks DoForm for "frmMktRestoreQuery", so
// a name changed here must change there too.
void registerMarketingSearchForms(FormRegistry& forms) {
    forms.add<frmMktQuery>(QStringLiteral("frmMktQuery"));
    forms.add<frmMktWzdQuery>(QStringLiteral("frmMktWzdQuery"));
    forms.add<frmMktRestoreQuery>(QStringLiteral("frmMktRestoreQuery"));
    // The search passes itself; a walk has no search open, so the argument
    // holds none and the dialog lists no caller's queries.
    forms.opening(QStringLiteral("frmMktRestoreQuery"),
                  QStringLiteral("frmMktQuery: no live search form"),
                  QVariant(QVariantList{QVariant::fromValue<QObject*>(nullptr)}));
}

}  // namespace torq::marketing::ui
