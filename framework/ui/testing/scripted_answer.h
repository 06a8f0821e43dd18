// A stand-in for a modal form that a screen under test opens (a picker, a
// chooser, a dialog): it closes as soon as it starts, handing back the answer
// the test gave, and lets the test see the argument it was opened with.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"

namespace torq::framework::testing {

class ScriptedAnswer : public ui::cbaseform {
  public:
    // Called when the form starts, with the argument it was opened with
    // (null when none; the caller's variable, which it may change). What it
    // returns becomes the form's return value, an invalid QVariant included;
    // nullopt leaves none (DoForm then gives true).
    using Answer = std::function<std::optional<QVariant>(QVariant* argument)>;

    ScriptedAnswer(const ui::FormContext& context, QVariant* argument, Answer answer);
    bool Init() override;

  private:
    QVariant* argument_;
    Answer answer_;
};

// Form factories opening a ScriptedAnswer, as in
// registry.add("misc/pick", answering("ACME")): one without a return value,
// one returning `answer` (an invalid one too), one asking `answer`.
ui::FormFactory answering();
ui::FormFactory answering(QVariant answer);
ui::FormFactory answering(ScriptedAnswer::Answer answer);

// The argument as one text: a list's items joined by "|", any other value as
// its text, "" when there is none.
QString argumentText(const QVariant* argument);

}  // namespace torq::framework::testing
