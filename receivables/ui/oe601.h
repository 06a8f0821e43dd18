// misc/oe601: the closing of several repair orders at once with full
// payment in cash, opened by "*AUTO*" on the cashier's screen. The
// company's open documents are listed with tick boxes; "Close" asks once
// and closes each ticked one in its own unit, without print, and lists
// those it could not close with the reason.
#pragma once

#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/ro_auto_close.h"

class QPushButton;
class QTableWidget;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::receivables::ui {

class oe601 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    oe601(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Reads the open documents into the list, none ticked.
    void fill();
    // Ticks or unticks the row of document `number`; false when not listed.
    bool tick(const std::string& number, bool on = true);
    // "Close": the question, then each ticked document; the list is read
    // again afterwards. Returns the documents closed.
    int closeTicked();

    const std::vector<service::AutoClosingRow>& rows() const { return rows_; }

    QTableWidget* grdOrders = nullptr;
    QPushButton* cmdClose = nullptr;

  private:
    service::ClosingContext closingContext() const;

    std::vector<service::AutoClosingRow> rows_;
};

// Adds misc/oe601 to the forms.
void registerAutoClosingForm(framework::ui::FormRegistry& forms);

}  // namespace torq::receivables::ui
