// The stand-in modal form that answers at once.
#include "framework/ui/testing/scripted_answer.h"

#include <QStringList>
#include <QTimer>

namespace torq::framework::testing {

ScriptedAnswer::ScriptedAnswer(const ui::FormContext& context, QVariant* argument, Answer answer)
    : cbaseform(context), argument_(argument), answer_(std::move(answer)) {
    setModalForm(true);
}

bool ScriptedAnswer::Init() {
    cbaseform::Init();
    if (answer_) {
        if (const std::optional<QVariant> value = answer_(argument_)) setRetVal(*value);
    }
    QTimer::singleShot(0, this, [this] { release(); });
    return true;
}

ui::FormFactory answering() {
    return answering([](QVariant*) { return std::optional<QVariant>(); });
}

ui::FormFactory answering(QVariant answer) {
    return answering([answer](QVariant*) { return std::optional<QVariant>(answer); });
}

ui::FormFactory answering(ScriptedAnswer::Answer answer) {
    return [answer](const ui::FormContext& context, QVariant* argument) -> ui::cbaseform* {
        return new ScriptedAnswer(context, argument, answer);
    };
}

QString argumentText(const QVariant* argument) {
    if (!argument || !argument->isValid()) return {};
    if (argument->typeId() == QMetaType::QStringList) return argument->toStringList().join("|");
    if (argument->typeId() == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant& v : argument->toList()) items << v.toString();
        return items.join("|");
    }
    return argument->toString();
}

}  // namespace torq::framework::testing
