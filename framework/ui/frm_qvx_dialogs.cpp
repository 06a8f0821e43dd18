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
#include "framework/ui/frm_therm.h"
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

const char* kOperators[] = {"equal to", "not equal to", "less than", "greater than",
                            "begins with", "contains"};

// The rows shown by the picker: the first fields of the cursor.
constexpr int kPickerColumns = 6;

}  // namespace

// --- frmQVXQuery -----------------------------------------------------------------

frmQVXQuery::frmQVXQuery(const FormContext& context, QVariant* argument)
    : cbasemodalform(context) {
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

frmLUPicker::frmLUPicker(const FormContext& context, QVariant* argument)
    : cbasemodalform(context) {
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
            listRows(c, field_);
        }
        if (title.isEmpty()) title = QStringLiteral("Listing");
    } else {
        setRetVal(false);
        if (auto* form = qobject_cast<cbizobjform*>(caller)) cursor_ = form->bizCursor();
        if (cursor_) listRows(*cursor_, QString());
    }
    setWindowTitle(title);
    resize(576, 290);
}

void frmLUPicker::listRows(db::Cursor& c, const QString& selectField) {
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
    lstRows->setHeaderLabels(headers);
    const long long at = c.eof() ? 0 : c.recno();
    QTreeWidgetItem* current = nullptr;
    c.scan([&](db::Cursor& row) {
        QStringList texts;
        for (int i : columns) texts << toQt(toText(row.value(i), row.settings())).trimmed();
        auto* item = new QTreeWidgetItem(lstRows, texts);
        item->setData(0, Qt::UserRole, row.recno());
        if (row.recno() == at) current = item;
    });
    if (at > 0) c.go(at);
    if (current) lstRows->setCurrentItem(current);
    else if (lstRows->topLevelItemCount() > 0) lstRows->setCurrentItem(lstRows->topLevelItem(0));
}

void frmLUPicker::resizeEvent(QResizeEvent* event) {
    cbasemodalform::resizeEvent(event);
    const int buttons = 30;
    lstRows->setGeometry(5, 5, width() - 10, height() - buttons - 15);
    cmdCancel->setGeometry(width() - 90, height() - buttons - 5, 85, buttons);
    cmdOK->setGeometry(width() - 180, height() - buttons - 5, 85, buttons);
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
    setRetVal(field_.isEmpty() && !cursor_ ? QVariant(false)
              : field_.isEmpty()            ? QVariant(false)
                                            : QVariant());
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

void registerUtilityForms(FormRegistry& forms) {
    forms.add<frmQVXQuery>(QStringLiteral("frmQVXQuery"));
    forms.add<frmLUPicker>(QStringLiteral("frmLUPicker"));
    forms.add<frmQVXDisplayOrder>(QStringLiteral("frmQVXDisplayOrder"));
    forms.add(QStringLiteral("frmTherm"),
              [](const FormContext& c, QVariant*) -> cbaseform* { return new frmTherm(c); });
}

}  // namespace torq::framework::ui
