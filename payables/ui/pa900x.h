// The user-defined selection of cheques `pa900x` (misc/pa900x): the
// currency's pending queue rows as the run just numbered them, with a tick
// that holds a row back from printing, the update and bank files. A tick
// writes the row's held-back mark at once and nothing else.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QTableWidget;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payables::ui {

class pa900x : public framework::ui::cbaseform {
  public:
    // `argument` holds the run's currency code.
    pa900x(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // Ticks or clears the hold of the list's row `row`.
    void hold(int row, bool held);
    QTableWidget* grid() const { return grid_; }

  private:
    void fill();

    QString currency_;
    QTableWidget* grid_ = nullptr;
    std::vector<long long> recnos_;
    bool filling_ = false;
};

void registerChequeSelectionForm(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
