// Form creation by class name.
#include "framework/ui/form_registry.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <memory>

#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::framework::ui {

FormRegistry& FormRegistry::global() {
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(const QString& className, FormFactory factory) {
    const QString key = className.toUpper();
    factories_.insert(key, std::move(factory));
    programs_.remove(key);
    if (!names_.contains(key)) names_.insert(key, className);
}

void FormRegistry::addProgram(const QString& name, std::function<void(const FormContext&)> run) {
    add(name, [run = std::move(run)](const FormContext& context, QVariant*) -> cbaseform* {
        run(context);
        return nullptr;
    });
    programs_.insert(name.toUpper());
}

bool FormRegistry::isProgram(const QString& name) const {
    return programs_.contains(name.toUpper());
}

void FormRegistry::remove(const QString& className) {
    factories_.remove(className.toUpper());
    names_.remove(className.toUpper());
    programs_.remove(className.toUpper());
}

bool FormRegistry::contains(const QString& className) const {
    return factories_.contains(className.toUpper());
}

QStringList FormRegistry::names() const {
    return names_.values();
}

void FormRegistry::opens(const QString& caller, const QStringList& opened) {
    QStringList& list = opens_[caller.toUpper()];
    for (const QString& name : opened)
        if (!list.contains(name.toUpper())) list << name.toUpper();
}

QStringList FormRegistry::openedBy(const QString& caller) const {
    return opens_.value(caller.toUpper());
}

void FormRegistry::opening(const QString& className, FormOpening opening) {
    openings_[className.toUpper()] << std::move(opening);
}

void FormRegistry::opening(const QString& className, const QString& name, const QVariant& fixed) {
    opening(className, {name, [fixed](const FormContext&) { return std::optional(fixed); }});
}

QList<FormOpening> FormRegistry::openingsOf(const QString& className) const {
    return openings_.value(className.toUpper());
}

std::optional<OpeningRow> firstRow(const FormContext& context, const std::string& table,
                                   const std::string& tag, const std::vector<std::string>& fields,
                                   bool last) {
    if (!context.location || fields.empty()) return std::nullopt;
    db::Session session(*context.location);
    db::Cursor& rows = session.use(table);
    rows.setOrder(tag, last);
    rows.goTop();
    if (rows.eof()) return std::nullopt;
    OpeningRow row{rows.recno(), {}};
    for (const std::string& field : fields) {
        const Value value = rows.value(field);
        row.texts << QString::fromStdString(value.isNumber() ? value.asDecimal().toString()
                                                             : rows.text(field));
    }
    if (row.texts.front().isEmpty()) return std::nullopt;
    return row;
}

std::optional<QVariant> firstRowText(const FormContext& context, const std::string& table,
                                     const std::string& tag, const std::string& field, bool last) {
    const auto row = firstRow(context, table, tag, {field}, last);
    return row ? std::optional<QVariant>(row->texts.front()) : std::nullopt;
}

cbaseform* FormRegistry::create(const QString& className, const FormContext& context,
                                QVariant* argument) const {
    const auto it = factories_.constFind(className.toUpper());
    if (it == factories_.constEnd()) return nullptr;
    cbaseform* form = (*it)(context, argument);
    if (form) form->setFormClass(className);
    return form;
}

WaitPointer::WaitPointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitPointer::~WaitPointer() {
    QApplication::restoreOverrideCursor();
}

cbaseform* startForm(const FormContext& context, const QString& className, QVariant* argument) {
    const FormRegistry& registry = context.registry();
    if (!registry.contains(className)) {
        // Logged through the error handler (when one is installed) and shown
        // as the form-not-available message.
        reportFormNotAvailable(className, context.messageService());
        return nullptr;
    }
    WaitPointer wait;
    cbaseform* form = registry.create(className, context, argument);
    if (!form) return nullptr;
    if (!form->isModalForm() && context.host) context.host->adoptForm(form);
    // A form that refuses to start, or fails by an error on the way, is
    // not left behind half-started. A modeless form's window deletes
    // itself as it closes.
    bool started = false;
    try {
        started = form->start();
    } catch (...) {
        dropForm(form);
        throw;
    }
    if (!started) {
        dropForm(form);
        return nullptr;
    }
    if (!form->isModalForm() && !context.host) form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

void dropForm(cbaseform* form) {
    form->release();
    if (form->isModalForm()) delete form;
}

QVariant runModal(cbaseform* form) {
    std::unique_ptr<cbaseform> owned(form);
    form->setWindowModality(Qt::ApplicationModal);
    form->exec();
    const QVariant result = form->uRetVal();
    form->release();
    return result;
}

namespace {

QVariant doForm(const FormContext& context, const QString& className, QVariant* argument) {
    cbaseform* form = startForm(context, className, argument);
    if (!form) return true;
    if (!form->isModalForm()) {
        form->formWindow()->show();
        return true;
    }
    return runModal(form);
}

}  // namespace

QVariant DoForm(const FormContext& context, const QString& className) {
    return doForm(context, className, nullptr);
}

QVariant DoForm(const FormContext& context, const QString& className, QVariant& argument) {
    return doForm(context, className, &argument);
}

}  // namespace torq::framework::ui
