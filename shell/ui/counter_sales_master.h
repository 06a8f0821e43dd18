// The counter sales container: the business-object container of one
// repair-order or counter-sale header (`oe001`) that the repair-order entry
// form places under the name `cntCounter_Sales_Master`. It brings the
// header's fields on a page frame of seven pages, the document types, the
// salutations, the default labour rate and price level, and the two
// payment blocks; the host brings the line pages, the totals, the saving
// and the navigation.
#pragma once

#include <QList>
#include <QStringList>
#include <array>

#include "framework/ui/bizobj_container.h"
#include "shell/counter_sales.h"

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ctextbox;
class pgfqvx;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// What the repair-order entry form gives the container.
class CounterSalesHost {
  public:
    virtual ~CounterSalesHost() = default;
    // Recomputes the document's totals by the repair-order payment rule and
    // leaves the customer-pay total in txttotalcp.
    virtual void ro_recalc() = 0;
    // The customer-pay total shown in the host's box `txttotalcp`.
    virtual Decimal txttotalcp() const = 0;
    // The host's boxes on the payment page bound to `oe137` and `oe1b2`.
    virtual framework::ui::ctextbox* txtoe001oe137() const = 0;
    virtual framework::ui::ctextbox* txtoe001oe1b2() const = 0;
    // The items of the labour rate list and of the price level list.
    virtual QStringList labourRateItems() const = 0;
    virtual QStringList priceLevelItems() const = 0;
};

class counter_sales_master : public framework::ui::vbizobj {
    Q_OBJECT
  public:
    explicit counter_sales_master(QWidget* parent = nullptr);

    // Starts the business object on the data environment "Order" (the one
    // cursor oe001) of the form it is on, binds the controls to oe001 and
    // shows the current row. False when it cannot start.
    bool start(CounterSalesHost* host);
    // Shows the current row of oe001; each block's detail boxes are enabled
    // by the row's stored method.
    void showRow();

    // A method box of block 1 or 2 clicked (the box already toggled).
    void methodClicked(int block, PaymentMethod method);

    framework::ui::pgfqvx* pgfCounter_Sales_Master = nullptr;
    // The page of each caption, in display order.
    QWidget* page(const QString& caption) const;

    // The payment blocks (index 0: block 1).
    struct Block {
        std::array<framework::ui::ccheckbox*, kPaymentMethodCount> methods{};
        framework::ui::ctextbox* number = nullptr;
        framework::ui::ctextbox* card = nullptr;
        framework::ui::ctextbox* expiry = nullptr;
        framework::ui::ctextbox* amount = nullptr;
    };
    std::array<Block, 2> blocks;
    // The default labour rate and price level: unbound lists and bound boxes.
    framework::ui::ccombobox* cboLabourRate = nullptr;
    framework::ui::ctextbox* txtLabourRate = nullptr;
    framework::ui::ccombobox* cboPriceLevel = nullptr;
    framework::ui::ctextbox* txtPriceLevel = nullptr;

    // The control bound to `field` (the first one when it is shown twice);
    // null when none.
    QWidget* control(const QString& field) const;

    // As every business object's, but the document's number stays read-only:
    // it is drawn when the document is first saved, never typed.
    void setControlsReadOnly(bool readOnly) override;

  private:
    struct Bound {
        QWidget* control;
        QString field;
    };
    QWidget* addField(QWidget* page, QWidget* control, const QString& field,
                      const QString& caption);
    void buildMain(QWidget* page);
    void buildVehicle(QWidget* page);
    void buildTotals(QWidget* page);
    void buildPayment(QWidget* page);
    PaymentBlock readBlock(int block) const;
    void showBlock(int block, const PaymentBlock& state);
    void rateChosen(framework::ui::ccombobox* list, framework::ui::ctextbox* box);
    void showDefaults();

    CounterSalesHost* host_ = nullptr;
    db::Cursor* oe001_ = nullptr;
    QList<Bound> bound_;
    QList<QWidget*> pages_;
    bool showing_ = false;
};

}  // namespace torq::shell::ui
