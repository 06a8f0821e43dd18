// The daily budget screen of the service department.
#include "service/ui/app_frm1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "framework/message_service.h"
#include "platform/db/session.h"
#include "service/ro_summary.h"

namespace torq::service::ui {

namespace {

// Turns one box's text into an amount to store, or none when it must be refused; accept_ shows the
// same message for every refusal.
std::optional<Decimal> budgetAmount(const QString& text) {
    try {
        // A blank box counts as zero, so clearing a field sets that budget to 0 instead of being
        // refused.
        const Decimal d =
            Decimal::parse(text.trimmed().isEmpty() ? "0" : text.trimmed().toStdString());
        // The sign is tested before rounding, so -0.001 is refused rather than stored as zero; the
        // size is tested after it, on the value that will be returned.
        if (d < Decimal() || !d.rounded(2).fitsIn(11, 2)) return std::nullopt;
        return d.rounded(2);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

APP_FRM1::APP_FRM1(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    (void)argument;
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Daily Service Budgets");
    auto* grid = new QGridLayout(this);
    txtInternal = new QLineEdit;
    txtCustomerPay = new QLineEdit;
    txtWarranty = new QLineEdit;
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"INTERNAL", txtInternal}, {"CUSTOMER PAY", txtCustomerPay}, {"WARRANTY", txtWarranty}};
    int r = 0;
    for (const auto& [caption, box] : rows) {
        box->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(caption), r, 0);
        // The row advances only here, after caption and box share it; the loop ends with r at 3,
        // the row the buttons then span.
        grid->addWidget(box, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton("OK");
    cmdCancel = new QPushButton("Cancel");
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, r, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept_(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

bool APP_FRM1::Init() {
    // Without a session the form does not start; the read below and the save in accept_
    // dereference it unchecked.
    if (!session()) return false;
    if (!cbaseform::Init()) return false;
    const DailyBudgets budgets = readDailyBudgets(*session());
    txtInternal->setText(QString::fromStdString(budgets.internal.toString(2)));
    txtCustomerPay->setText(QString::fromStdString(budgets.customerPay.toString(2)));
    txtWarranty->setText(QString::fromStdString(budgets.warranty.toString(2)));
    return true;
}

// Collects the amounts in a local copy and saves once all three have passed. The first bad box,
// from the top, gets the focus and the form stays open with the typed text intact.
bool APP_FRM1::accept_() {
    DailyBudgets budgets;
    const std::pair<QLineEdit*, Decimal*> fields[] = {{txtInternal, &budgets.internal},
                                                      {txtCustomerPay, &budgets.customerPay},
                                                      {txtWarranty, &budgets.warranty}};
    for (const auto& [box, target] : fields) {
        const std::optional<Decimal> amount = budgetAmount(box->text());
        if (!amount) {
            messages().messageBox("INVALID BUDGET AMOUNT", framework::mb::kStop, "Warning");
            box->setFocus();
            return false;
        }
        *target = *amount;
    }
    saveDailyBudgets(*session(), budgets);
    release();
    return true;
}

void APP_FRM1::cancel() {
    release();
}

}  // namespace torq::service::ui
