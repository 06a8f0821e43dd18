// Looking up the active form and the operations it provides.
#include "framework/ui/form_operations.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_context.h"

namespace torq::framework::ui {

FormOperations* formOperations(cbaseform* form) {
    return dynamic_cast<FormOperations*>(form);
}

bool formProvides(cbaseform* form, FormOp op) {
    const FormOperations* operations = formOperations(form);
    return operations && operations->provides(op);
}

QList<QKeySequence> saveKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_S)};
}

std::optional<FormOp> formOpNamed(const QString& method) {
    static const std::pair<const char*, FormOp> names[] = {
        {"NEW", FormOp::New},
        {"SAVE", FormOp::Save},
        {"CANCEL", FormOp::Cancel},
        {"DELETE", FormOp::Delete},
        {"REQUERY", FormOp::Requery},
        {"FIRST", FormOp::First},
        {"PRIOR", FormOp::Prior},
        {"NEXT", FormOp::Next},
        {"LAST", FormOp::Last},
        {"LIST", FormOp::List},
        {"PRINTREPORT", FormOp::PrintReport},
        {"GETRECORD", FormOp::GetRecord},
        {"SEARCH", FormOp::Search},
        {"FILTER", FormOp::Filter},
        {"CLEARFILTER", FormOp::ClearFilter},
        {"ORDER", FormOp::Order},
        {"PURGE", FormOp::Purge},
    };
    QString name = method.trimmed();
    if (name.endsWith(')')) name = name.left(name.indexOf('(')).trimmed();
    name = name.toUpper();
    for (const auto& [text, op] : names) {
        if (name == QLatin1String(text)) return op;
    }
    return std::nullopt;
}

namespace {

QPointer<cbaseform>& lastFormWindow() {
    static QPointer<cbaseform> form;
    return form;
}

// A click or a key in a form inside the form area ends the hold of the
// form window last worked in.
class FormAreaWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (lastFormWindow() &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
            for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
                if (auto* form = qobject_cast<cbaseform*>(w)) {
                    if (!form->isWindow()) lastFormWindow() = nullptr;
                    break;
                }
                if (w->isWindow()) break;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void formWindowActivated(cbaseform* form) {
    static QPointer<FormAreaWatch> watch;
    if (!watch && qApp) {
        watch = new FormAreaWatch(qApp);
        qApp->installEventFilter(watch);
    }
    lastFormWindow() = form;
}

cbaseform* activeForm(const FormContext& context) {
    if (auto* modal = qobject_cast<cbaseform*>(QApplication::activeModalWidget());
        modal && !modal->isReleased())
        return modal;
    if (!context.host) return nullptr;
    if (cbaseform* window = lastFormWindow();
        window && window->isWindow() && window->isVisible() && !window->isReleased())
        return window;
    cbaseform* form = context.host->activeForm();
    return form && !form->isReleased() ? form : nullptr;
}

namespace {

// What LockScreen freezes: the active form, else the main window.
QWidget* lockTarget(const FormContext& context) {
    if (cbaseform* form = activeForm(context)) return form;
    return dynamic_cast<QWidget*>(context.host);
}

}  // namespace

bool FormIsObject(const FormContext& context) {
    return activeForm(context) != nullptr;
}

void LockScreen(const FormContext& context, bool on) {
    if (QWidget* target = lockTarget(context)) target->setUpdatesEnabled(!on);
}

ScreenLock::ScreenLock(const FormContext& context) : target_(lockTarget(context)) {
    if (!target_) return;
    // A hold of the target's own, not one of a window it sits in.
    wasLocked_ = target_->testAttribute(Qt::WA_ForceUpdatesDisabled);
    target_->setUpdatesEnabled(false);
}

ScreenLock::~ScreenLock() {
    if (target_ && !wasLocked_) target_->setUpdatesEnabled(true);
}

}  // namespace torq::framework::ui
