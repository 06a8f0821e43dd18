/*
 * Sets up a dictionary combo box from its field's metadata and passes its value to the shared rule
 * chain. start() sets the disabled colours, lets the metadata manager set the properties, then
 * adds the fixed list and starts the control part last. AddFixedList() reads its rule by iMDXId,
 * so the id must be known by then. Valid() packs the value and the look-up hooks for runChain(); a
 * look-up combo joins in by overriding hasLookup() and runLookup().
 */
#include "framework/ui/cbomdx.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/qxmgr.h"
#include "framework/procedures.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

QPointer<QObject>& debugSlot() {
    static QPointer<QObject> object;
    return object;
}

}  // namespace

QObject* debugObject() {
    return debugSlot().data();
}

cbomdx::cbomdx(QWidget* parent) : ccombobox(parent), MdxControl(this) {}

void cbomdx::start() {
    // Disabled, the combo takes the back colour of what it sits on.
    if (const QWidget* owner = parentWidget()) {
        const QColor back = owner->palette().color(owner->backgroundRole());
        QPalette p = palette();
        p.setColor(QPalette::Disabled, QPalette::Base, back);
        p.setColor(QPalette::Disabled, QPalette::Button, back);
        setPalette(p);
    }
    if (dictionary::MetaMgr* meta = metaMgr())
        if (auto* qx = dynamic_cast<dictionary::qxmgr*>(meta->member("oQXMgr")))
            qx->SetObjectProperties(this);
    if (iMDXId > 0) AddFixedList();
    startControl(false, true);
}

void cbomdx::AddFixedList() {
    const dictionary::FieldRules r = rules();
    const dictionary::Var raw = r.raw("QXMINLIST", iMDXId);
    QString list = raw.isText() ? raw.qtext().trimmed() : QString();
    if (list.startsWith('=')) {
        // A list beginning with "=" is an expression whose text result is the real list. A failed
        // evaluation, or a result that is no text, leaves the list empty and no row is added.
        const std::optional<Value> v = r.evaluate(list.mid(1), "QXMINLIST");
        list = v && v->isText() ? QString::fromStdString(v->asString()).trimmed() : QString();
    }
    if (list.isEmpty()) return;
    ValueSettings settings;
    if (db::Session* s = session()) settings = s->valueSettings();
    QList<QStringList> rows = rows_;
    for (const QString& piece : list.split(',')) {
        const std::optional<Value> v = r.evaluate(piece.trimmed(), "QXMINLIST");
        // A piece that cannot be evaluated is left out and the others still go in: of three pieces
        // with a bad second one, the first and third are added.
        if (!v) continue;
        rows << QStringList{v->isText() ? QString::fromStdString(v->asString())
                                        : ConvertToChar(*v, settings)};
    }
    setRows(rows);
}

bool cbomdx::takeValue(const Value& v) {
    return v.isText() && setValue(QString::fromStdString(v.asString()).trimmed());
}

bool cbomdx::Valid() {
    dictionary::FieldCheck check;
    // Safe to dereference here because this class's mdxValue() returns a value even for an empty
    // combo; an override must keep to that.
    check.value = *mdxValue();
    check.fallbackOnEmptyPrompt = false;
    check.lookup = hasLookup();
    check.lookupMessage = getstring("LOOKUPNOTFOUND_LOC");
    // A combo has no read-only state, so the chain has no read-only step.
    return runChain(check, [this] { return runLookup(); });
}

void cbomdx::keyPressEvent(QKeyEvent* event) {
#ifndef NDEBUG
    if (event->key() == Qt::Key_F12 && (event->modifiers() & Qt::ControlModifier)) {
        debugSlot() = this;
        event->accept();
        return;
    }
#endif
    ccombobox::keyPressEvent(event);
}

void cbomdx::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    RightClick();
}

}  // namespace torq::framework::ui
