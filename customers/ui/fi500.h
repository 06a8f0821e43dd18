// The present value calculator misc/fi500 (frm_fi500): the layout of the
// future value calculator with its own captions, text and formula.
#pragma once

#include "customers/ui/fi400.h"

namespace torq::customers::ui {

// As frm_fi400; the result box is disabled as well as read-only.
class frm_fi500 : public ValueCalculator {
    Q_OBJECT

  public:
    frm_fi500(const framework::ui::FormContext& context, QVariant* argument);

  protected:
    std::optional<Decimal> compute(const Decimal& payment, const Decimal& rate,
                                   int payments) const override;
};

}  // namespace torq::customers::ui
