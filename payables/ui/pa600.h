// The payment adjustments and discounts journal run by name, `progs/pa600`:
// given the From and To dates, it prints the journal of the connected
// company's `pa006` rows and closes. The adjustment screen's journal button
// reaches the same print through the journal panel.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payables::ui {

// Opened with a list of the two dates (a QDate each; a null QDate is an
// empty date, anything else stands for today). It prints in its start and
// never shows itself; result() is then the number of rows printed, or false
// when no row lay in the range.
class pa600prg : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    pa600prg(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    QVariant result() const { return result_; }

  private:
    QVariantList dates_;
    QVariant result_ = false;
};

// Adds "progs/pa600" to `forms`.
void registerPa600(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
