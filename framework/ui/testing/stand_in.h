// Stand-ins for screens a test does not open for real: a modal form that
// hands back a fixed answer and closes as soon as it has started, each
// opening written down with its argument.
#pragma once

#include <QStringList>
#include <QTimer>
#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"

namespace torq::framework::testing {

class StandInForm : public ui::cbaseform {
  public:
    StandInForm(const ui::FormContext& context, QVariant answer)
        : cbaseform(context), answer_(std::move(answer)) {
        setModalForm(true);
    }
    bool Init() override {
        cbaseform::Init();
        setRetVal(answer_);
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }

  private:
    QVariant answer_;
};

// Registers a stand-in for `name` that hands back `answer`; each opening
// adds "name argument" to `opened` (a list argument joined by "|").
inline void registerStandIn(ui::FormRegistry& registry, const QString& name, QVariant answer,
                            QStringList& opened) {
    registry.add(name, [&opened, name, answer](const ui::FormContext& c, QVariant* argument) {
        QString given;
        if (argument)
            given = argument->typeId() == QMetaType::QStringList
                        ? argument->toStringList().join("|")
                        : argument->toString();
        opened << name + " " + given;
        return new StandInForm(c, answer);
    });
}

}  // namespace torq::framework::testing
