// The return-value and add dialogs.
#include "framework/ui/cbizobjretvalform.h"

#include <QApplication>
#include <QKeyEvent>

#include "framework/result_codes.h"
#include "framework/ui/cbasemodalform.h"
#include "platform/db/cursor.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

cbizobjretvalform::cbizobjretvalform(const FormContext& context, QWidget* parent)
    : cbizobjform(context, parent) {
    setModalForm(true);
    lSavePosition = false;
    cToolbar.clear();
    lHideOtherToolbars = false;
    setAllowDelete(false);
    // The return value starts as an empty text, the same as after Cancel.
    setRetVal(QString());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    cmdOK = new ccommandbutton(QStringLiteral("O\\<K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new ccommandbutton(QStringLiteral("\\<Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused Cancel would then
    // take over Enter. With both switched off, OK stays the default.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    // The slots call the virtual handlers, so a subclass changes the buttons by overriding clickOK
    // and clickCancel.
    connect(cmdOK, &QPushButton::clicked, this, [this] { clickOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { clickCancel(); });
}

bool cbizobjretvalform::Init() {
    if (!cbizobjform::Init()) return false;
    setSizeGripEnabled(false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    // Settled once at the start, because Activate and hideEvent must agree. The dialog itself does
    // not count as the form it was opened from.
    cbaseform* active = context().host ? context().host->activeForm() : nullptr;
    if (!active)
        if (auto* modal = qobject_cast<cbaseform*>(QApplication::activeModalWidget()))
            active = modal;
    lModalParent = active && active != this && active->isModalForm();
    return true;
}

void cbizobjretvalform::Activate() {
    cbizobjform::Activate();
    if (!lModalParent) setToolbarsEnabled(app(), false);
}

void cbizobjretvalform::hideEvent(QHideEvent* event) {
    cbizobjform::hideEvent(event);
    // Counterpart of Activate. A dialog opened from a modal form leaves the toolbars off, and that
    // form turns them on when it hides.
    if (!lModalParent) setToolbarsEnabled(app(), true);
}

void cbizobjretvalform::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        cmdCancel->click();
        return;
    }
    cbizobjform::keyPressEvent(event);
}

// QDialog's own reject would close without clickCancel, and so without the revert that a subclass
// does there.
void cbizobjretvalform::reject() {
    cmdCancel->click();
}

void cbizobjretvalform::closeWithValue() {
    // The value must be set before hiding, as the caller reads it once the dialog is gone.
    getretval();
    hide();
}

void cbizobjretvalform::closeEmpty() {
    setRetVal(QString());
    hide();
}

void cbizobjretvalform::clickOK() {
    closeWithValue();
}

void cbizobjretvalform::clickCancel() {
    closeEmpty();
}

// --- the add form ---------------------------------------------------------------------------

cbizobjaddform::cbizobjaddform(const FormContext& context, QWidget* parent)
    : cbizobjretvalform(context, parent) {
    lSavePosition = true;
    lAutoAdd = true;
}

void cbizobjaddform::getretval() {
    cbizobj* object = currentBizObj();
    db::Cursor* c = bizCursor();
    if (!object || !c || !object->isfield(QStringLiteral("cId"))) return;
    const Value id = c->value("cid");
    // Text loses trailing blanks, so "A17  " returns "A17"; an integer stays a number; a numeric
    // goes back as its decimal text. Any other type leaves the return value as it was.
    if (id.isText()) {
        QString text = toQt(id.asString());
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        setRetVal(text);
    } else if (id.type() == Type::Integer) {
        setRetVal(QVariant::fromValue<qlonglong>(id.asInteger()));
    } else if (id.type() == Type::Numeric) {
        setRetVal(toQt(id.asDecimal().toString()));
    }
}

void cbizobjaddform::clickOK() {
    cbizobj* object = currentBizObj();
    // Pending input is written to the row before the save. If either step fails, the dialog stays
    // open.
    if (!object || !writebuffer()) return;
    if (object->save() != result::kDone) return;
    closeWithValue();
}

void cbizobjaddform::clickCancel() {
    cbizobj* object = currentBizObj();
    // Without a business object there is nothing to revert and the dialog closes at once.
    if (object && object->cancel() != result::kDone) return;
    closeEmpty();
}

}  // namespace torq::framework::ui
