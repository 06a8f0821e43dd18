// The condition, picker and display-order dialogs.
#include "framework/ui/frm_qvx_dialogs.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

#include "framework/message_service.h"
#include "framework/query_conditions.h"
#include "framework/string_table.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// The title and calling form of an argument that is a title, a form, or a
// list of both (in either order).
void readArgument(const QVariant* argument, QString& title, cbaseform*& caller) {
    if (!argument) return;
    const QVariantList parts = argument->typeId() == QMetaType::QVariantList
                                   ? argument->toList()
                                   : QVariantList{*argument};
    for (const QVariant& part : parts) {
        if (part.typeId() == QMetaType::QString)
            title = part.toString();
        else if (auto* form = qobject_cast<cbaseform*>(part.value<QObject*>()))
            caller = form;
    }
}

const char* kOperators[] = {"equal to",     "not equal to", "less than",
                            "greater than", "begins with",  "contains"};

// The rows shown by the picker: the first fields of the cursor.
constexpr int kPickerColumns = 6;

// Lists the visible rows of `c` (its first fields, `selectField` first), each
// item holding its record number; the current row is chosen, else the first.
void listRows(QTreeWidget* list, db::Cursor& c, const QString& selectField) {
    QStringList headers;
    QList<int> columns;
    const auto& fields = c.structure().fields;
    if (!selectField.isEmpty() && c.fieldIndex(toStd(selectField)) >= 0)
        columns << c.fieldIndex(toStd(selectField));
    for (int i = 0; i < int(fields.size()) && columns.size() < kPickerColumns; ++i) {
        if (fields[i].secret || fields[i].type == Type::Memo || columns.contains(i)) continue;
        columns << i;
    }
    for (int i : columns)
        headers << toQt(fields[i].caption.empty() ? fields[i].name : fields[i].caption);
    list->setHeaderLabels(headers);
    const long long at = c.eof() ? 0 : c.recno();
    QTreeWidgetItem* current = nullptr;
    c.scan([&](db::Cursor& row) {
        QStringList texts;
        for (int i : columns) texts << toQt(toText(row.value(i), row.settings())).trimmed();
        auto* item = new QTreeWidgetItem(list, texts);
        item->setData(0, Qt::UserRole, row.recno());
        if (row.recno() == at) current = item;
    });
    if (at > 0) c.go(at);
    if (current)
        list->setCurrentItem(current);
    else if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

// A list and OK and Cancel under it.
void placeList(QWidget* dialog, QTreeWidget* list, QPushButton* ok, QPushButton* cancel) {
    const int buttons = 30;
    list->setGeometry(5, 5, dialog->width() - 10, dialog->height() - buttons - 15);
    cancel->setGeometry(dialog->width() - 90, dialog->height() - buttons - 5, 85, buttons);
    ok->setGeometry(dialog->width() - 180, dialog->height() - buttons - 5, 85, buttons);
}

}  // namespace

// --- frmQVXQuery -----------------------------------------------------------------

frmQVXQuery::frmQVXQuery(const FormContext& context, QVariant* argument) : cbasemodalform(context) {
    QString title;
    cbaseform* caller = nullptr;
    readArgument(argument, title, caller);
    if (!caller) caller = activeForm(context);
    caller_ = caller;
    setWindowTitle(title);
    lUseFormNumbers = false;
    auto* grid = new QGridLayout(this);
    if (const db::Cursor* c = cursor())
        for (const db::FieldDecl& field : c->structure().fields)
            if (field.type != Type::Memo && !field.secret) fields_ << toQt(field.name);
    QList<QStringList> fieldRows;
    fieldRows << QStringList{QString()};
    for (const QString& f : fields_) fieldRows << QStringList{f};
    QList<QStringList> operatorRows;
    for (const char* op : kOperators) operatorRows << QStringList{QString::fromLatin1(op)};
    for (int i = 0; i < kRows; ++i) {
        cboField[i] = new ccombobox(this);
        cboField[i]->setRows(fieldRows);
        cboOperator[i] = new ccombobox(this);
        cboOperator[i]->setRows(operatorRows);
        cboOperator[i]->setCurrentIndex(0);
        txtValue[i] = new ctextbox(this);
        // Each row is a condition: a field, how it compares, and with what.
        const QString row = QString::number(i + 1);
        cboField[i]->setAccessibleName(QStringLiteral("Field of condition ") + row);
        cboOperator[i]->setAccessibleName(QStringLiteral("Comparison of condition ") + row);
        txtValue[i]->setAccessibleName(QStringLiteral("Value of condition ") + row);
        grid->addWidget(cboField[i], i, 0);
        grid->addWidget(cboOperator[i], i, 1);
        grid->addWidget(txtValue[i], i, 2);
    }
    cmdOK = new ccommandbutton(QStringLiteral("O\\<K"), this);
    cmdCancel = new ccommandbutton(QStringLiteral("\\<Cancel"), this);
    cmdOK->setDefault(true);
    grid->addWidget(cmdOK, kRows, 1);
    grid->addWidget(cmdCancel, kRows, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmQVXQuery::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQVXQuery::Cancel);
    setRetVal(QString());
}

db::Cursor* frmQVXQuery::cursor() const {
    if (auto* form = qobject_cast<cbizobjform*>(caller_.data())) return form->bizCursor();
    db::Session* s = caller_ ? caller_->session() : nullptr;
    return s && s->hasSelected() ? &s->selected() : nullptr;
}

void frmQVXQuery::OK() {
    db::Cursor* c = cursor();
    if (!c) {
        Cancel();
        return;
    }
    QList<ConditionTerm> terms;
    for (int i = 0; i < kRows; ++i) {
        const QString field = cboField[i]->currentText().trimmed();
        if (field.isEmpty()) continue;
        terms << ConditionTerm{field, ConditionOp(std::max(0, cboOperator[i]->currentIndex())),
                               txtValue[i]->text()};
    }
    QString error;
    const std::optional<QString> condition = buildCondition(terms, *c, &error);
    if (!condition) {
        messages().messageBox(error, mb::kExclamation, applicationName());
        return;
    }
    setRetVal(*condition);
    hide();
}

void frmQVXQuery::Cancel() {
    setRetVal(QString());
    hide();
}

// --- frmLUPicker -----------------------------------------------------------------

frmLUPicker::frmLUPicker(const FormContext& context, QVariant* argument) : cbasemodalform(context) {
    lUseFormNumbers = false;
    lstRows = new QTreeWidget(this);
    lstRows->setRootIsDecorated(false);
    lstRows->setObjectName(QStringLiteral("lstRows"));
    cmdOK = new ccommandbutton(QStringLiteral("O\\<K"), this);
    cmdCancel = new ccommandbutton(QStringLiteral("\\<Cancel"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmLUPicker::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLUPicker::Cancel);
    connect(lstRows, &QTreeWidget::itemDoubleClicked, this, &frmLUPicker::OK);

    QString title;
    cbaseform* caller = nullptr;
    LookupSource* lookup = nullptr;
    if (argument) {
        const QVariantList parts = argument->typeId() == QMetaType::QVariantList
                                       ? argument->toList()
                                       : QVariantList{*argument};
        for (const QVariant& part : parts) {
            QObject* object = part.value<QObject*>();
            if (auto* source = dynamic_cast<LookupSource*>(object)) lookup = source;
        }
    }
    readArgument(argument, title, caller);
    if (lookup) {
        // The control's look-up: its table in this dialog's own session.
        setRetVal(QVariant());
        field_ = lookup->lookupField().trimmed();
        db::Session* s = session();
        if (s) {
            db::Cursor& c = s->use(toStd(lookup->lookupTable().trimmed()), "lupicker");
            if (!lookup->lookupOrder().trimmed().isEmpty())
                c.setOrder(toStd(lookup->lookupOrder().trimmed()));
            if (!lookup->lookupFilter().trimmed().isEmpty())
                c.setFilter(db::Condition(toStd(lookup->lookupFilter().trimmed())));
            cursor_ = &c;
            listRows(lstRows, c, field_);
        }
        if (title.isEmpty()) title = QStringLiteral("Listing");
    } else {
        setRetVal(false);
        if (auto* form = qobject_cast<cbizobjform*>(caller)) cursor_ = form->bizCursor();
        if (cursor_) listRows(lstRows, *cursor_, QString());
    }
    setWindowTitle(title);
    resize(576, 290);
}

void frmLUPicker::resizeEvent(QResizeEvent* event) {
    cbasemodalform::resizeEvent(event);
    placeList(this, lstRows, cmdOK, cmdCancel);
}

void frmLUPicker::OK() {
    QTreeWidgetItem* item = lstRows->currentItem();
    if (!item || !cursor_) {
        Cancel();
        return;
    }
    cursor_->go(item->data(0, Qt::UserRole).toLongLong());
    if (field_.isEmpty())
        setRetVal(true);
    else
        setRetVal(toQt(cursor_->text(toStd(field_))));
    hide();
}

void frmLUPicker::Cancel() {
    setRetVal(field_.isEmpty() ? QVariant(false) : QVariant());
    hide();
}

// --- frmQVXDisplayOrder ----------------------------------------------------------

frmQVXDisplayOrder::frmQVXDisplayOrder(const FormContext& context, QVariant* argument)
    : cbasemodalform(context) {
    lUseFormNumbers = false;
    QString title;
    cbaseform* caller = nullptr;
    readArgument(argument, title, caller);
    caller_ = qobject_cast<cbizobjform*>(caller);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Display Order") : title);
    auto* grid = new QGridLayout(this);
    cboTags = new ccombobox(this);
    cboTags->setAccessibleName(QStringLiteral("Order"));
    QList<QStringList> rows{{getstring(QStringLiteral("NONE_LOC"))}};
    QString current;
    if (db::Cursor* c = caller_ ? caller_->bizCursor() : nullptr) {
        for (const db::TagDecl& tag : c->structure().tags) rows << QStringList{toQt(tag.name)};
        current = toQt(c->order());
    }
    cboTags->setRows(rows);
    cboTags->setCurrentIndex(std::max(0, cboTags->findText(current, Qt::MatchFixedString)));
    optAscending = new QRadioButton(QStringLiteral("Ascending"), this);
    optDescending = new QRadioButton(QStringLiteral("Descending"), this);
    const bool descending = caller_ && caller_->bizCursor() && caller_->bizCursor()->isDescending();
    (descending ? optDescending : optAscending)->setChecked(true);
    cmdOK = new ccommandbutton(QStringLiteral("O\\<K"), this);
    cmdCancel = new ccommandbutton(QStringLiteral("\\<Cancel"), this);
    cmdOK->setDefault(true);
    grid->addWidget(cboTags, 0, 0, 1, 2);
    grid->addWidget(optAscending, 1, 0);
    grid->addWidget(optDescending, 1, 1);
    grid->addWidget(cmdOK, 2, 0);
    grid->addWidget(cmdCancel, 2, 1);
    connect(cmdOK, &QPushButton::clicked, this, &frmQVXDisplayOrder::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQVXDisplayOrder::Cancel);
    setRetVal(false);
}

void frmQVXDisplayOrder::OK() {
    corder = cboTags->currentIndex() <= 0 ? QString() : cboTags->currentText();
    cascordesc = optDescending->isChecked() ? QStringLiteral("D") : QStringLiteral("A");
    if (caller_) caller_->order(corder, cascordesc == QLatin1String("D"));
    setRetVal(true);
    hide();
}

void frmQVXDisplayOrder::Cancel() {
    setRetVal(false);
    hide();
}

// --- frmQVXSaveQuery and frmQVXRestoreQuery -------------------------------------

frmQVXSaveQuery::frmQVXSaveQuery(const FormContext& context, QVariant* argument)
    : cbasemodalform(context) {
    lUseFormNumbers = false;
    QString title;
    cbaseform* caller = nullptr;
    readArgument(argument, title, caller);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Save Query") : title);
    auto* grid = new QGridLayout(this);
    auto* prompt = new clabel(QStringLiteral("Description:"), this);
    txtDescription = new ctextbox(this);
    txtDescription->setMaxLength(kDescriptionWidth);
    cmdOK = new ccommandbutton(QStringLiteral("O\\<K"), this);
    cmdCancel = new ccommandbutton(QStringLiteral("\\<Cancel"), this);
    cmdOK->setDefault(true);
    grid->addWidget(prompt, 0, 0);
    grid->addWidget(txtDescription, 0, 1, 1, 2);
    grid->addWidget(cmdOK, 1, 1);
    grid->addWidget(cmdCancel, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmQVXSaveQuery::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQVXSaveQuery::Cancel);
    setRetVal(QString());
}

void frmQVXSaveQuery::OK() {
    setRetVal(txtDescription->text().left(kDescriptionWidth).trimmed());
    hide();
}

void frmQVXSaveQuery::Cancel() {
    setRetVal(QString());
    hide();
}

frmQVXRestoreQuery::frmQVXRestoreQuery(const FormContext& context, QVariant* argument)
    : cbasemodalform(context) {
    lUseFormNumbers = false;
    QString title;
    cbaseform* caller = nullptr;
    readArgument(argument, title, caller);
    if (!caller) caller = activeForm(context);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Restore Query") : title);
    lstQueries = new QTreeWidget(this);
    lstQueries->setRootIsDecorated(false);
    cmdOK = new ccommandbutton(QStringLiteral("O\\<K"), this);
    cmdCancel = new ccommandbutton(QStringLiteral("\\<Cancel"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmQVXRestoreQuery::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQVXRestoreQuery::Cancel);
    connect(lstQueries, &QTreeWidget::itemDoubleClicked, this, &frmQVXRestoreQuery::OK);
    db::Session* s = caller ? caller->session() : nullptr;
    if (s && s->isOpen("QXQuery")) {
        cursor_ = &s->cursor("QXQuery");
        listRows(lstQueries, *cursor_, QString());
    }
    resize(420, 240);
    placeList(this, lstQueries, cmdOK, cmdCancel);
    setRetVal(false);
}

void frmQVXRestoreQuery::OK() {
    QTreeWidgetItem* item = lstQueries->currentItem();
    if (!item || !cursor_) {
        Cancel();
        return;
    }
    cursor_->go(item->data(0, Qt::UserRole).toLongLong());
    setRetVal(true);
    hide();
}

void frmQVXRestoreQuery::Cancel() {
    setRetVal(false);
    hide();
}

void registerUtilityForms(FormRegistry& forms) {
    forms.add<frmQVXQuery>(QStringLiteral("frmQVXQuery"));
    forms.add<frmLUPicker>(QStringLiteral("frmLUPicker"));
    forms.add<frmQVXDisplayOrder>(QStringLiteral("frmQVXDisplayOrder"));
    forms.add<frmQVXSaveQuery>(QStringLiteral("frmQVXSaveQuery"));
    forms.add<frmQVXRestoreQuery>(QStringLiteral("frmQVXRestoreQuery"));
    // The query form passes itself; a walk has no query form open, so the
    // argument holds none and the dialogs read nothing of a caller's.
    const QVariant noCaller = QVariantList{QVariant::fromValue<QObject*>(nullptr)};
    forms.opening(QStringLiteral("frmQVXSaveQuery"),
                  QStringLiteral("frmsaquery: no live query form"), noCaller);
    forms.opening(QStringLiteral("frmQVXRestoreQuery"),
                  QStringLiteral("frmsaquery: no live query form"), noCaller);
}

}  // namespace torq::framework::ui
