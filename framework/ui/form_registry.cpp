// Form creation by class name.
#include "framework/ui/form_registry.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <memory>

#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {

FormRegistry& FormRegistry::global() {
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(const QString& className, FormFactory factory) {
    factories_.insert(className.toUpper(), std::move(factory));
}

void FormRegistry::remove(const QString& className) {
    factories_.remove(className.toUpper());
}

bool FormRegistry::contains(const QString& className) const {
    return factories_.contains(className.toUpper());
}

cbaseform* FormRegistry::create(const QString& className, const FormContext& context,
                                QVariant* argument) const {
    const auto it = factories_.constFind(className.toUpper());
    if (it == factories_.constEnd()) return nullptr;
    cbaseform* form = (*it)(context, argument);
    if (form) form->setFormClass(className);
    return form;
}

namespace {

// The wait pointer while a form is created, restored on every way out.
class WaitPointer {
  public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

QVariant doForm(const FormContext& context, const QString& className, QVariant* argument) {
    const FormRegistry& registry = context.registry();
    if (!registry.contains(className)) {
        // Logged through the error handler (when one is installed) and shown
        // as the form-not-available message.
        reportFormNotAvailable(className, context.messageService());
        return true;
    }
    cbaseform* form = nullptr;
    {
        WaitPointer wait;
        form = registry.create(className, context, argument);
        if (!form) return true;
        if (!form->isModalForm() && context.host) context.host->adoptForm(form);
        // A form that refuses to start, or fails by an error on the way, is
        // not left behind half-started. A modeless form's window deletes
        // itself as it closes.
        const auto drop = [form] {
            form->release();
            if (form->isModalForm()) delete form;
        };
        bool started = false;
        try {
            started = form->start();
        } catch (...) {
            drop();
            throw;
        }
        if (!started) {
            drop();
            return true;
        }
    }
    if (!form->isModalForm()) {
        if (!context.host) form->setAttribute(Qt::WA_DeleteOnClose);
        form->formWindow()->show();
        return true;
    }
    std::unique_ptr<cbaseform> owned(form);
    form->setWindowModality(Qt::ApplicationModal);
    form->exec();
    const QVariant result = form->uRetVal();
    form->release();
    return result;
}

}  // namespace

QVariant DoForm(const FormContext& context, const QString& className) {
    return doForm(context, className, nullptr);
}

QVariant DoForm(const FormContext& context, const QString& className, QVariant& argument) {
    return doForm(context, className, &argument);
}

}  // namespace torq::framework::ui
