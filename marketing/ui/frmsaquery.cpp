// The condition builder's screen: layout, focus handling and the save and
// restore of condition sets.
#include "marketing/ui/frmsaquery.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "framework/application.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/search_fields.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/string_table.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "marketing/saved_queries.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::marketing::ui {

using namespace framework::ui;
using framework::LeaveOutcome;
using framework::ValueControl;

namespace {

// The width of the dictionary's table-name field, when it cannot be read.
constexpr int kDefaultPadLength = 128;

// Letters are compared exactly, so a small "d" is not a date. Four letters share Numeric, and
// whatever is not listed, memo "M" included, is treated as Character.
Type valueTypeOf(const QString& letter) {
    if (letter == QLatin1String("D")) return Type::Date;
    if (letter == QLatin1String("T")) return Type::DateTime;
    if (letter == QLatin1String("L")) return Type::Logical;
    if (letter == QLatin1String("I")) return Type::Integer;
    if (letter == QLatin1String("N") || letter == QLatin1String("F") ||
        letter == QLatin1String("Y") || letter == QLatin1String("B"))
        return Type::Numeric;
    return Type::Character;
}

// Blank parts are dropped and the others trimmed: "a, ,b" gives "a" and "b", and a blank text
// gives an empty list.
QStringList splitNames(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty()) out << part.trimmed();
    return out;
}

}  // namespace

// Texts and a form may come mixed in the argument; only the order of the texts matters. The first
// is the window title, the second the table names, the third the field names. A form object
// becomes the caller wherever it stands, and without one the active form is taken.
frmsaquery::frmsaquery(const FormContext& context, QVariant* argument) : cbasemodalform(context) {
    lUseFormNumbers = false;
    if (argument) {
        const QVariantList parts = argument->typeId() == QMetaType::QVariantList
                                       ? argument->toList()
                                       : QVariantList{*argument};
        for (const QVariant& part : parts) {
            if (part.typeId() == QMetaType::QString)
                texts_ << part.toString();
            else if (auto* form = qobject_cast<cbaseform*>(part.value<QObject*>()))
                caller_ = form;
        }
    }
    if (!caller_) caller_ = activeForm(context);
    setWindowTitle(!texts_.isEmpty() ? texts_[0] : QStringLiteral("Search"));

    auto* grid = grid_ = new QGridLayout(this);
    auto label = [this](const char* text) { return new clabel(QString::fromLatin1(text), this); };
    cboFields = new ccombobox(this);
    cboFields->setObjectName(QStringLiteral("cboFields"));
    cboOperator = new ccombobox(this);
    cboOperator->setObjectName(QStringLiteral("cboOperator"));
    txtValue1 = new ctextbox(this);
    txtValue1->setObjectName(QStringLiteral("txtValue1"));
    lblValue = label("Value");
    lblAnd = label("and");
    lblAnd->setObjectName(QStringLiteral("lblAnd"));
    txtValue2 = new ctextbox(this);
    txtValue2->setObjectName(QStringLiteral("txtValue2"));
    cboValues = new ccombobox(this);
    cboValues->setObjectName(QStringLiteral("cboValues"));
    chkNot = new ccheckbox(QStringLiteral("Not"), this);
    chkNot->setObjectName(QStringLiteral("chkNot"));
    chkIgnoreCase = new ccheckbox(QStringLiteral("Ignore Case"), this);
    chkIgnoreCase->setObjectName(QStringLiteral("chkIgnoreCase"));
    chkIgnoreCase->setChecked(true);
    lstConditions = new QTreeWidget(this);
    lstConditions->setObjectName(QStringLiteral("lstConditions"));
    lstConditions->setRootIsDecorated(false);
    lstConditions->setColumnCount(2);
    lstConditions->setHeaderLabels({QString(), QStringLiteral("Ignore Case")});
    lstConditions->header()->setStretchLastSection(false);
    lstConditions->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    cmdOK = new ccommandbutton(QStringLiteral("\\<OK"), this);
    cmdCancel = new ccommandbutton(QStringLiteral("Exit"), this);
    cmdSave = new ccommandbutton(QStringLiteral("Save"), this);
    cmdSave->setToolTip(QStringLiteral("Save the current query conditions."));
    cmdRestore = new ccommandbutton(QStringLiteral("Restore"), this);
    cmdRestore->setToolTip(QStringLiteral("Restore previously saved query conditions."));

    // Row 0 stays free for a box of a builder built on this one.
    auto* lblField = label("Field");
    lblField->setObjectName(QStringLiteral("lblField"));
    auto* lblOperator = label("Operator");
    lblOperator->setObjectName(QStringLiteral("lblOperator"));
    auto* lblConditions = label("Conditions Specified");
    lblConditions->setObjectName(QStringLiteral("lblConditions"));
    grid->addWidget(lblField, 1, 0);
    grid->addWidget(cboFields, 1, 1, 1, 3);
    grid->addWidget(lblOperator, 2, 0);
    grid->addWidget(cboOperator, 2, 1, 1, 3);
    grid->addWidget(lblValue, 3, 0);
    // txtValue1 and cboValues share one grid cell. showOperator() keeps at most one of them
    // visible.
    grid->addWidget(txtValue1, 3, 1);
    grid->addWidget(cboValues, 3, 1);
    grid->addWidget(lblAnd, 3, 2);
    grid->addWidget(txtValue2, 3, 3);
    grid->addWidget(chkNot, 4, 1);
    grid->addWidget(chkIgnoreCase, 4, 3);
    grid->addWidget(lblConditions, 5, 0, 1, 4);
    grid->addWidget(lstConditions, 6, 0, 1, 4);
    auto* buttons = buttons_ = new QHBoxLayout;
    for (QPushButton* b :
         {static_cast<QPushButton*>(cmdOK), static_cast<QPushButton*>(cmdCancel),
          static_cast<QPushButton*>(cmdSave), static_cast<QPushButton*>(cmdRestore)})
        buttons->addWidget(b);
    grid->addLayout(buttons, 7, 0, 1, 4);
    cmdOK->setDefault(true);

    // The filter on the value controls is what turns leaving a box into a condition. The list is
    // watched for the Delete key and for the jump back to the first value box.
    for (QWidget* w : {static_cast<QWidget*>(txtValue1), static_cast<QWidget*>(txtValue2),
                       static_cast<QWidget*>(cboValues), static_cast<QWidget*>(lstConditions)})
        w->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmsaquery::Cancel);
    connect(cmdSave, &QPushButton::clicked, this, [this] { savequery(); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { restorequery(); });
    // Only conditions added or removed are edits, not the choices that
    // lead to one.
    for (QWidget* w : {static_cast<QWidget*>(cboFields), static_cast<QWidget*>(cboOperator),
                       static_cast<QWidget*>(txtValue1), static_cast<QWidget*>(txtValue2),
                       static_cast<QWidget*>(cboValues), static_cast<QWidget*>(chkNot),
                       static_cast<QWidget*>(chkIgnoreCase)})
        notAnEdit(w);
    // Until Init() has made the builder there is nothing to tell, so this handler and the ones
    // below test for it.
    connect(chkNot, &QCheckBox::toggled, this, [this](bool on) {
        if (builder_) builder_->notTicked = on;
    });
    connect(chkIgnoreCase, &QCheckBox::toggled, this, [this](bool on) {
        if (builder_) builder_->ignoreCase = on;
    });
    // An index of -1 comes when the list is emptied or nothing is chosen. showField() blocks the
    // box's signals while it sets the index, so this does not run again through its own call.
    connect(cboFields, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!builder_ || index < 0) return;
        builder_->selectField(index);
        showField();
    });
    connect(cboOperator, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!builder_ || index < 0) return;
        const LeaveOutcome outcome = builder_->selectOperator(cboOperator->itemText(index));
        // Some operators can complete a condition without a typed value, and the builder then
        // answers Added at once. The same follow-up as in leaveControl() is needed: redraw the
        // list, note the edit, start again at the field box. In other cases only the value
        // controls change.
        if (outcome == LeaveOutcome::Added) {
            refreshList();
            conditionsEdited();
            showField();
            conditionAdded();
            cboFields->setFocus();
            refreshSave();
        } else {
            showOperator();
        }
    });
    // The return value starts out invalid, so a form closed without OK gives its caller no
    // condition.
    setRetVal(QVariant());
}

frmsaquery::~frmsaquery() = default;

// The order matters: the caller must agree to let go, the base class must be ready, and the table
// and field names must be known before the builder is made from them. The controls are filled
// last, from the builder. Answering false means that the builder does not open.
bool frmsaquery::Init() {
    // The form the builder is for must let go first.
    if (caller_ && caller_ != this && !caller_->QueryUnload()) return false;
    // "[NONE]" as the third text, in capitals or not, means there is no field to search on, so the
    // form declines to open.
    if (texts_.size() == 3 && texts_[2].trimmed().toUpper() == QLatin1String("[NONE]"))
        return false;
    if (!cbasemodalform::Init()) return false;
    setname();
    db::Session* s = session();
    // The default stands unless the dictionary table and its ccursor field are both found; then
    // the declared width of that field replaces it.
    npadlength = kDefaultPadLength;
    if (s) {
        db::TableDecl core;
        if (s->location().installation().installationDatabase()->findTable(
                dictionary::kCoreMetaTable, core)) {
            const int at = core.fieldIndex("ccursor");
            if (at >= 0) npadlength = core.fields[at].width;
        }
    }
    const QStringList tables =
        texts_.size() > 1 && !texts_[1].trimmed().isEmpty() ? splitNames(texts_[1]) : gettables();
    ctablelist.clear();
    // Each name is cut or filled to exactly npadlength characters, which makes ctablelist a string
    // of fixed-width slots. With the default of 128, two tables give 256 characters and the second
    // name starts at offset 128.
    for (const QString& t : tables) ctablelist += t.toUpper().leftJustified(npadlength, ' ', true);
    QList<framework::SearchField> fields;
    if (s) {
        const QString named = texts_.size() > 2 ? texts_[2].trimmed() : QString();
        // A third text of "[*]", or none, takes all search fields of the tables; otherwise only
        // the fields named in it are offered.
        fields = !named.isEmpty() && named != QLatin1String("[*]")
                     ? dictionary::someSearchFields(*s, splitNames(named))
                     : dictionary::allSearchFields(*s, tables, npadlength);
    }
    builder_ = std::make_unique<framework::ConditionBuilder>(
        fields, s ? s->valueSettings() : ValueSettings{});
    builder_->lconfirmzero = lconfirmzero;
    // Called when the builder exists but its fields are not yet shown, so what is set on the
    // builder here still reaches the controls filled below.
    builderMade();
    QList<QStringList> rows;
    for (const framework::SearchField& f : fields) rows << QStringList{f.prompt.trimmed()};
    {
        // Without the block, filling the rows would fire currentIndexChanged and have the handler
        // choose a field in the builder halfway through the set-up.
        const QSignalBlocker block(cboFields);
        cboFields->setRows(rows);
        cboFields->setCurrentIndex(builder_->currentField());
    }
    showField();
    refreshList();
    refreshSave();
    // Watching starts last, so that filling the controls does not count as an edit.
    watchEdits();
    return true;
}

// Does in code what the field box does for the user; showField() then brings the box into line
// with the builder.
void frmsaquery::chooseField(int index) {
    if (!builder_) return;
    builder_->selectField(index);
    showField();
}

void frmsaquery::conditionsEdited() {
    if (watchingEdits()) noteEdit();
}

// When unsaved conditions may not be dropped, the false answer keeps the form open. Otherwise it
// leaves with the same empty result as Cancel().
bool frmsaquery::QueryUnload() {
    if (!mayDropEdits()) return false;
    setRetVal(QVariant());
    return true;
}

// cname is the key under which condition sets are saved and looked up again, so a change to how it
// is built hides the sets saved before. An open _AppReports cursor in the caller's session wins,
// with the name in its current row; without it the caller's object name is used, or an empty text
// if there is no caller.
void frmsaquery::setname() {
    db::Session* s = callerSession();
    if (s && s->isOpen("_AppReports")) {
        cname = toQt(s->cursor("_AppReports").text("creqname")).trimmed();
        return;
    }
    // A form's name is its class and instance number ("mk1form1").
    cname = caller_ ? caller_->objectName() : QString();
}

db::Session* frmsaquery::callerSession() const {
    return caller_ ? caller_->session() : nullptr;
}

// Collects the caller's table and those related to it, two levels down. If A has the child B and B
// has the child C, the result is A, B, C; children of C are not looked for. The start is the
// form's own cursor if it has one, otherwise the selected cursor of the caller's session.
QStringList frmsaquery::gettables() const {
    QStringList out;
    db::Cursor* current = nullptr;
    if (auto* form = qobject_cast<cbizobjform*>(caller_.data())) current = form->bizCursor();
    db::Session* s = callerSession();
    if (!current && s && s->hasSelected()) current = &s->selected();
    if (!current || !s) return out;
    out << toQt(current->tableName());
    QStringList level;
    for (const db::Session::RelationInfo& r : s->relations(current->alias())) {
        // A child that is not open ends the walk through this parent's relations, so those listed
        // after it are left out as well.
        if (!s->isOpen(r.child)) break;
        out << toQt(s->cursor(r.child).tableName());
        // The alias is kept here and the table name in `out`: relations are looked up by alias,
        // and the two can differ.
        level << toQt(r.child);
    }
    for (const QString& child : level)
        for (const db::Session::RelationInfo& r : s->relations(toStd(child))) {
            if (!s->isOpen(r.child)) break;
            out << toQt(s->cursor(r.child).tableName());
        }
    return out;
}

// Brings the controls into line with the builder, which holds the real state. The boxes' signals
// are blocked while they are set, so that showing the state does not change it through the
// handlers. It ends in showOperator(), so callers need only this one call.
void frmsaquery::showField() {
    if (!builder_) return;
    const int at = builder_->currentField();
    {
        const QSignalBlocker block(cboFields);
        if (at >= 0) cboFields->setCurrentIndex(at);
    }
    chkIgnoreCase->setVisible(builder_->showsIgnoreCase());
    {
        const QSignalBlocker block(chkIgnoreCase);
        chkIgnoreCase->setChecked(builder_->ignoreCase);
    }
    QList<QStringList> ops;
    for (const QString& op : builder_->operators()) ops << QStringList{op};
    {
        const QSignalBlocker block(cboOperator);
        cboOperator->setRows(ops);
        // An operator that is not in the list gives -1, which leaves the box without a choice.
        cboOperator->setCurrentIndex(
            int(builder_->operators().indexOf(builder_->currentOperator())));
    }
    showOperator();
}

// Decides which value controls fit the current operator. "Is Blank" needs no value and hides them;
// a list of values replaces the first text box; the second box shows only when the builder wants
// two values. Call it only with a builder in place, since it does not test for one.
void frmsaquery::showOperator() {
    const bool list = builder_->showsValuesList();
    const bool blank = builder_->currentOperator() == QLatin1String("Is Blank");
    {
        const QSignalBlocker block(cboValues);
        QList<QStringList> rows;
        for (const QString& v : builder_->listValues()) rows << QStringList{v};
        cboValues->setRows(rows);
        if (list) cboValues->setCurrentIndex(0);
    }
    cboValues->setVisible(list && !blank);
    txtValue1->setVisible(!list && !blank);
    lblValue->setVisible(!list && !blank);
    lblAnd->setVisible(builder_->showsSecondValue());
    txtValue2->setVisible(builder_->showsSecondValue());
    chkNot->setVisible(builder_->showsNot() && !blank);
    if (blank) chkIgnoreCase->setVisible(false);
    const framework::SearchField* f =
        builder_->currentField() >= 0 ? &builder_->fields()[builder_->currentField()] : nullptr;
    const bool year = builder_->currentOperator() == QLatin1String("Year Is");
    for (ctextbox* box : {txtValue1, txtValue2}) {
        // "Year Is" takes a number of four digits whatever the type of the field, so a date field
        // gets a numeric box for it. For other operators the box follows the field, except that a
        // memo gets width 0 instead of its size.
        if (year)
            box->setValueType(Type::Numeric, 4, 0);
        else if (f)
            box->setValueType(valueTypeOf(f->type), f->type == QLatin1String("M") ? 0 : f->size,
                              f->decimals);
        box->setInputMaskText(builder_->inputMask());
        // A search format from the dictionary goes first. Without one the box gets "K", or "K$"
        // for a field of type "Y" unless the operator asks for a year.
        if (f && !f->searchFormat.trimmed().isEmpty())
            box->setFormat(f->searchFormat.trimmed());
        else
            box->setFormat(f && f->type == QLatin1String("Y") && !year ? QStringLiteral("K$")
                                                                       : QStringLiteral("K"));
        // Both boxes go back to the default, so a value typed before the operator was changed is
        // lost.
        box->setValue(builder_->defaultValue());
    }
}

// Rows are added in the builder's order, one item for each condition. removecondition() relies on
// this when it uses the row number as the condition's index.
void frmsaquery::refreshList() {
    lstConditions->clear();
    if (!builder_) return;
    for (const framework::BuiltCondition& row : builder_->conditions())
        new QTreeWidgetItem(lstConditions, QStringList{row.sentence, row.mark});
}

void frmsaquery::refreshSave() {
    cmdSave->setEnabled(builder_ && !builder_->conditions().isEmpty());
}

// The host need not be a widget; then the application's name serves as the caption.
QString frmsaquery::mainCaption() const {
    const QWidget* main = dynamic_cast<QWidget*>(context().host);
    return main ? main->windowTitle() : framework::applicationName();
}

void frmsaquery::quoteRefused() {
    messages().messageBox(
        framework::getstring(QStringLiteral("NOQUOTESALLOWED_LOC")), framework::mb::kExclamation,
        framework::getstring(QStringLiteral("APPNAME_LOC"), framework::kAppInclTable).trimmed());
}

// Hands the value of the control just left to the builder and acts on its answer. eventFilter()
// calls it when focus goes, and takePendingValue() calls it when focus has not moved.
void frmsaquery::leaveControl(QObject* control) {
    if (!builder_ || leaving_) return;
    // The messages and setFocus() calls below move the focus and so lead back into this method;
    // the flag makes those inner calls return at once. Each way out after this line has to clear
    // it, or no further value would be taken.
    leaving_ = true;
    const ValueControl which = control == txtValue1   ? ValueControl::Value1
                               : control == txtValue2 ? ValueControl::Value2
                                                      : ValueControl::ValuesList;
    Value value = Value::character(toStd(cboValues->currentText()));
    if (which != ValueControl::ValuesList) {
        // The cast holds because only the two text boxes get past the test above. An empty
        // optional means that the box has no usable value, so no condition is tried.
        const std::optional<Value> typed = static_cast<ctextbox*>(control)->value();
        if (!typed) {
            leaving_ = false;
            return;
        }
        value = *typed;
    }
    // Passed along so that, when the second box is left, the builder has both ends of a two-value
    // condition.
    const Value first = txtValue1->value().value_or(Value::character(""));
    const auto askZero = [this] {
        framework::YesNoOptions options;
        options.dialogType = framework::mb::kQuestion;
        options.title = mainCaption();
        return framework::YesNo(messages(), QStringLiteral("Include Zero Value?"), options);
    };
    const LeaveOutcome outcome = builder_->leave(which, value, lzeroentered, askZero, first);
    // The typed zero counts for one leave only. It lets the builder tell a 0 the user entered from
    // the one a numeric box may show by default.
    lzeroentered = false;
    if (which == ValueControl::Value2) lwasintxtvalue1 = false;
    switch (outcome) {
        case LeaveOutcome::QuoteRefused:
            quoteRefused();
            break;
        case LeaveOutcome::WaitForValue2:
            // Marks that the first value was given, so that eventFilter() lets the focus stay in
            // the second box instead of sending it back.
            lwasintxtvalue1 = true;
            txtValue2->setFocus();
            break;
        case LeaveOutcome::Added:
        case LeaveOutcome::Extended:
            refreshList();
            conditionsEdited();
            // A list is built value by value, so the field and operator stay and only the boxes
            // are cleared. lgoback makes eventFilter() send the focus from the condition list back
            // to the first box, ready for the next value. For other operators the work is finished
            // and the form starts again at the field box.
            if (builder_->currentOperator() == QLatin1String("Is In List")) {
                txtValue1->setValue(builder_->defaultValue());
                txtValue2->setValue(builder_->defaultValue());
                lgoback = true;
            } else {
                showField();
                conditionAdded();
                cboFields->setFocus();
            }
            break;
        case LeaveOutcome::Nothing:
            break;
    }
    refreshSave();
    leaving_ = false;
}

bool frmsaquery::eventFilter(QObject* watched, QEvent* event) {
    const bool box = watched == txtValue1 || watched == txtValue2;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The quote is stopped at the key press, and returning true keeps it out of the box. The
        // builder can still refuse a value through QuoteRefused when the box is left.
        if (box && key->text() == QLatin1String("\"")) {
            quoteRefused();
            return true;
        }
        // Only noted here; the key goes on to the box as usual. Text boxes are left out, since a 0
        // there is an ordinary character.
        if (box && key->text() == QLatin1String("0") &&
            (static_cast<ctextbox*>(watched)->valueType() == Type::Numeric ||
             static_cast<ctextbox*>(watched)->valueType() == Type::Integer))
            lzeroentered = true;
        // The key is used up even when inquire_ prevents the removal, so the list itself never
        // acts on it.
        if (watched == lstConditions && key->key() == Qt::Key_Delete) {
            if (!inquire_) removecondition();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Only a control that is still visible counts as left. One that showOperator() has hidden
        // adds no condition.
        if ((box || watched == cboValues) && static_cast<QWidget*>(watched)->isVisible())
            leaveControl(watched);
    } else if (event->type() == QEvent::FocusIn) {
        // Entering the second box directly, for example with the mouse, is sent back while the
        // first box is empty or unreadable. leaving_ keeps this from working against the focus
        // changes that leaveControl() makes itself.
        if (watched == txtValue2 && !lwasintxtvalue1 && !leaving_) {
            const std::optional<Value> first = txtValue1->value();
            if (!first || first->isEmpty()) txtValue1->setFocus();
        } else if (watched == lstConditions && lgoback) {
            lgoback = false;
            txtValue1->setFocus();
        }
    }
    return cbasemodalform::eventFilter(watched, event);
}

void frmsaquery::removecondition() {
    if (!builder_ || builder_->conditions().isEmpty()) return;
    framework::YesNoOptions options;
    options.dialogType = framework::mb::kQuestion;
    options.title = mainCaption();
    if (!framework::YesNo(messages(), QStringLiteral("Remove Condition?"), options)) return;
    int row = 0;
    // A single condition is removed without having to be selected. With more than one, a current
    // row is needed, and without it nothing is removed.
    if (builder_->conditions().size() > 1) {
        QTreeWidgetItem* item = lstConditions->currentItem();
        if (!item) return;
        row = lstConditions->indexOfTopLevelItem(item);
    }
    builder_->remove(row);
    refreshList();
    conditionsEdited();
    refreshSave();
}

// Pressing Enter triggers the default button without moving the focus, so no FocusOut arrives and
// the value in the box would be missed. This takes it as if the box had been left.
void frmsaquery::takePendingValue() {
    if (QWidget* focused = focusWidget();
        focused == txtValue1 || focused == txtValue2 || focused == cboValues)
        leaveControl(focused);
}

// Takes the filter off the same cursor that gettables() starts from, the form's own before the
// selected one.
void frmsaquery::clearCallerFilter() {
    if (auto* form = qobject_cast<cbizobjform*>(caller_.data()); form && form->bizCursor())
        form->bizCursor()->clearFilter();
    else if (db::Session* s = callerSession(); s && s->hasSelected())
        s->selected().clearFilter();
}

// The pending value has to come first, since it may add a condition that buildReturn() must
// include. The caller can tell the result from Cancel(): OK always returns a text, even an empty
// one, while Cancel() returns an invalid value.
void frmsaquery::OK() {
    takePendingValue();
    messages().notice(QStringLiteral("Search in progress..."), 0);
    clearCallerFilter();
    setRetVal(builder_ ? builder_->buildReturn() : QString());
    // Watching ends before the form hides, so the conditions just handed over are not treated as
    // unsaved edits.
    stopWatchingEdits();
    hide();
}

void frmsaquery::Cancel() {
    if (!mayDropEdits()) return;
    setRetVal(QVariant());
    stopWatchingEdits();
    hide();
}

// The set is stored under cname, the description and the user, who is left empty when no security
// object exists. An empty description from the dialog means that nothing is saved.
void frmsaquery::savequery() {
    db::Session* s = session();
    if (!s || !builder_) return;
    framework::capplication* app = application();
    const QString user = app && app->oSecurity() ? app->oSecurity()->cUserId() : QString();
    QVariant argument = QVariantList{QVariant::fromValue<QObject*>(this)};
    const QString description =
        DoForm(context(), QStringLiteral("frmQVXSaveQuery"), argument).toString().trimmed();
    if (description.isEmpty()) return;
    // Passed to saveQuery() as a callback, so the question is asked only if that finds it
    // necessary. An outcome other than Saved ends quietly, and the conditions still count as
    // edited.
    const auto overwrite = [this] {
        framework::YesNoOptions options;
        options.dialogType = framework::mb::kQuestion;
        options.title = mainCaption();
        return framework::YesNo(
            messages(), QStringLiteral("This Query already exists. Do you want to overwrite it?"),
            options);
    };
    try {
        if (saveQuery(*s, cname, description, user, builder_->conditions(), overwrite) ==
            SaveOutcome::Saved) {
            // What is saved is no edit that Exit would drop.
            watchEdits();
            messages().messageBox(QStringLiteral("Query Saved!"), framework::mb::kInformation,
                                  mainCaption());
        }
    } catch (const db::DbError& error) {
        messages().messageBox(QString::fromStdString(error.message()), framework::mb::kExclamation,
                              framework::applicationName());
    }
}

void frmsaquery::restorequery() {
    db::Session* s = session();
    if (!s || !builder_) return;
    if (!builder_->conditions().isEmpty()) {
        framework::YesNoOptions options;
        options.dialogType = framework::mb::kQuestion;
        options.title = mainCaption();
        if (!framework::YesNo(messages(), QStringLiteral("Overwrite Current Query Condition(s)?"),
                              options))
            return;
    }
    // A cursor that is already open is shared, not opened twice, so its filter belongs to others
    // too. It is therefore remembered here and put back at the end.
    db::Cursor& q =
        s->isOpen("QXQuery") ? s->cursor("QXQuery") : s->use(kSavedQueryTable, "QXQuery");
    const db::Condition earlier = q.filter();
    // The filter holds its own copy of the name and so does not depend on this form.
    const QString key = cname;
    q.setFilter(db::Condition([key](const db::Cursor& row) { return hasQueryName(row, key); }));
    q.goTop();
    // At the end straight after goTop() means that no row carries this name.
    if (q.eof()) {
        messages().messageBox(QStringLiteral("There are no saved queries for this report."),
                              framework::mb::kInformation, mainCaption());
    } else {
        QVariant argument = QVariantList{QVariant::fromValue<QObject*>(this)};
        // The dialog shows the filtered rows and has to leave the cursor on the chosen one,
        // because the two texts below are read from the current row.
        if (DoForm(context(), QStringLiteral("frmQVXRestoreQuery"), argument).toBool()) {
            const auto rows = readArrays(toQt(q.text("mcode")), toQt(q.text("menglish")),
                                         builder_->fields(), s->valueSettings());
            // Saved texts that cannot be read against the builder's fields leave the present
            // conditions as they were; replace() runs only with a complete set.
            if (!rows) {
                messages().messageBox(
                    QStringLiteral("The saved query information is invalid. Unable to restore."),
                    framework::mb::kInformation, mainCaption());
            } else {
                builder_->replace(*rows);
                refreshList();
                // A restored set counts as an edit, so leaving by Exit goes through the check for
                // unsaved conditions.
                conditionsEdited();
                refreshSave();
            }
        }
    }
    // All the branches above come together here, so the earlier filter returns whether or not a
    // set was restored.
    if (earlier.empty())
        q.clearFilter();
    else
        q.setFilter(earlier);
}

void registerConditionBuilder(FormRegistry& forms) {
    forms.add<frmsaquery>(QStringLiteral("frmsaquery"));
}

}  // namespace torq::marketing::ui
