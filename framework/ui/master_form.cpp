// The master form of one table row: pages of labelled data controls, the
// row opened by record number, the inquiry mode, required fields, and the
// save and delete through the business object.
#include "framework/ui/master_form.h"

#include <QFormLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/mdx_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {
const QString kInUseQuestion = QStringLiteral(
    "A record you are attempting to access is in use by another user or process. Try again?");
}  // namespace

MasterForm::MasterForm(const FormContext& context, const QString& caption) : cbizobjform(context) {
    setModalForm(true);
    cToolbar = QStringLiteral("tbrlocal");
    lAddWhenEmptyTable = false;
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    container_ = new vbizobj(this);
    container_->setObjectName(QStringLiteral("cntBizObj"));
    outer->addWidget(container_);
    auto* inner = new QVBoxLayout(container_);
    pages_ = new QTabWidget(container_);
    pages_->setObjectName(QStringLiteral("pgfMaster"));
    inner->addWidget(pages_);
}

QWidget* MasterForm::addPage(const QString& title) {
    auto* page = new QWidget(pages_);
    new QFormLayout(page);
    pages_->addTab(page, title);
    return page;
}

QFormLayout* MasterForm::layoutOf(QWidget* page) const {
    return qobject_cast<QFormLayout*>(page->layout());
}

void MasterForm::addRow(QWidget* page, const QString& field, const QString& caption,
                        QWidget* control) {
    const QString key = field.toLower();
    control->setObjectName(QStringLiteral("txt") + key);
    control->setToolTip(caption);
    auto* text = new QLabel(caption, page);
    layoutOf(page)->addRow(text, control);
    fields_.push_back({key, control});
    controls_.insert(key, control);
    labels_.insert(key, text);
}

txtmdx* MasterForm::addText(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new txtmdx(page);
    box->setRefuseOverlong(true);
    addRow(page, field, caption, box);
    return box;
}

txtmdx* MasterForm::addDate(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new txtmdxdate(page);
    addRow(page, field, caption, box);
    return box;
}

chkmdx* MasterForm::addCheck(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new chkmdx(QString(), page);
    addRow(page, field, caption, box);
    return box;
}

edbmdx* MasterForm::addMemo(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new edbmdx(page);
    addRow(page, field, caption, box);
    return box;
}

QPushButton* MasterForm::addButton(QWidget* page, const QString& caption) {
    auto* button = new QPushButton(caption, page);
    layoutOf(page)->addRow(button);
    buttons_ << button;
    return button;
}

void MasterForm::setAlwaysReadOnly(const QString& field) {
    alwaysReadOnly_ << field.toLower();
    applyReadOnly();
}

void MasterForm::bindControls(db::Cursor* cursor, const QString& alias) {
    cursor_ = cursor;
    for (const auto& [field, control] : fields_) {
        const QString source = alias + QLatin1Char('.') + field;
        if (auto* t = qobject_cast<ctextbox*>(control))
            t->setControlSource(cursor, source);
        else if (auto* e = qobject_cast<ceditbox*>(control))
            e->setControlSource(cursor, source);
        else if (auto* k = qobject_cast<ccheckbox*>(control))
            k->setControlSource(cursor, source);
        if (control->metaObject()->indexOfMethod("start()") >= 0)
            QMetaObject::invokeMethod(control, "start");
    }
    bound_ = true;
    applyReadOnly();
}

bool MasterForm::bindTable(const QString& environment, const QString& alias,
                           const QVariantHash& properties, const QString& className) {
    QVariantHash all = properties;
    all.insert(QStringLiteral("cdataenvironment"), environment);
    if (!container_->start(className, all) || !session() || !session()->isOpen(alias.toStdString()))
        return false;
    bindControls(&session()->cursor(alias.toStdString()), alias);
    return true;
}

void MasterForm::bindForeign(db::Cursor* cursor) {
    bindControls(cursor, QString::fromStdString(cursor->alias()));
    setReadOnlyMode(true);
}

bool MasterForm::Init() {
    return bound_ && cbizobjform::Init();
}

bool MasterForm::openRecord(long long recno) {
    if (!cursor_ || recno < 1 || recno > cursor_->recordCount()) return false;
    cursor_->go(recno);
    if (cursor_->isDeleted()) return false;
    showRow();
    return true;
}

bool MasterForm::openNew() {
    if (readOnly_ || New() != result::kDone) return false;
    showRow();
    return true;
}

void MasterForm::showRow() {
    for (const auto& [field, control] : fields_) {
        if (auto* t = qobject_cast<ctextbox*>(control))
            t->refresh();
        else if (auto* e = qobject_cast<ceditbox*>(control))
            e->refresh();
        else if (auto* k = qobject_cast<ccheckbox*>(control))
            k->refresh();
    }
}

void MasterForm::setReadOnlyMode(bool on) {
    readOnly_ = on;
    setAllowSave(!on);
    applyReadOnly();
}

void MasterForm::applyReadOnly() {
    for (const auto& [field, control] : fields_) {
        const bool locked = readOnly_ || alwaysReadOnly_.contains(field);
        if (auto* t = qobject_cast<QLineEdit*>(control))
            t->setReadOnly(locked);
        else if (auto* e = qobject_cast<ceditbox*>(control))
            e->setReadOnly(locked);
        else
            control->setEnabled(!locked);
    }
}

void MasterForm::setRequired(const QString& field, const QString& caption) {
    required_.push_back({field.toLower(), caption});
}

bool MasterForm::checkRequired() {
    if (!cursor_ || cursor_->eof()) return true;
    for (const auto& [field, caption] : required_) {
        if (!cursor_->value(field.toStdString()).isEmpty()) continue;
        ErrorMsg(messages(), caption + QStringLiteral(" is required."));
        if (QWidget* w = control(field)) {
            for (int i = 0; i < pages_->count(); ++i)
                if (pages_->widget(i)->isAncestorOf(w)) pages_->setCurrentIndex(i);
            w->setFocus();
        }
        return false;
    }
    return true;
}

int MasterForm::saveRecord() {
    if (readOnly_) return result::kDone;
    if (!writebuffer()) return result::kNothingDone;
    if (!checkRequired() || !checkRecord()) return result::kNothingDone;
    const int r = commitRecord();
    showRow();
    return r;
}

int MasterForm::commitRecord() {
    cbizobj* object = currentBizObj();
    if (!object) return result::kNothingDone;
    if (!object->ischanged()) return result::kDone;
    for (;;) {
        const int r = object->save();
        if (r == result::kDone) {
            new_record = false;
            refreshform();
            return r;
        }
        if (r != db::err::kRecordInUse) return r == result::kEngineError ? r : save();
        if (!askTryAgain()) return result::kNothingDone;
    }
}

bool MasterForm::askTryAgain() {
    return messages().messageBox(kInUseQuestion, mb::kYesNo + mb::kQuestion, windowTitle()) ==
           mb::kAnswerYes;
}

int MasterForm::deleteRecord() {
    if (readOnly_ || !cursor_ || cursor_->eof()) return result::kDone;
    cbizobj* object = currentBizObj();
    if (cursor_->isAdding() || !object) return Delete();
    if (!mayDelete()) return result::kNothingDone;
    // Asked before the row is locked: the lock reads the row again, which
    // must not happen to an edit the user then keeps.
    if (object->lConfirmOnDelete) {
        YesNoOptions options;
        options.title = applicationName();
        if (!YesNo(messages(), getstring(QStringLiteral("DELETEREC_LOC")), options))
            return result::kNothingDone;
    }
    while (!cursor_->lock())
        if (!askTryAgain()) return result::kNothingDone;
    const bool confirm = object->lConfirmOnDelete;
    object->lConfirmOnDelete = false;
    const int r = Delete();
    object->lConfirmOnDelete = confirm;
    if (session() && session()->isOpen(cursor_->alias())) cursor_->unlock();
    return r;
}

int MasterForm::perform(FormOp op) {
    if (op == FormOp::Save) return saveRecord();
    if (op == FormOp::Delete) return deleteRecord();
    if (readOnly_ && op == FormOp::New) return result::kNothingDone;
    return cbizobjform::perform(op);
}

}  // namespace torq::framework::ui
