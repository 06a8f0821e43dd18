// The customer master forms over cu001: the sales and deal masters CU_AUTO
// (car dealers), CU_RV and CU_BOAT, the service masters CU_AUTOX and
// CU_RVX, and the parts customer master CU_PART. One class; the dealer
// type gives the vehicle page its captions and the kind of master its
// pages (the deal and trade-in pages are the sales masters' only).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "framework/ui/master_form.h"

class QLabel;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

class CU_AUTO : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    enum class Kind { Sales, Service, Parts };
    enum class Body { Auto, Rv, Boat };

    // Opened modally with two texts: the cu001 record number (ten
    // characters, right-aligned; "00000" for a new record) and the mode
    // (see customers::masterMode). "MAIN_MENUxIC" shows the record of the
    // second company's cu001 (gcintercompanyap), read-only. Returns nothing.
    // A record number that is no live row is told and the form closes.
    CU_AUTO(const framework::ui::FormContext& context, QVariant* argument, Kind kind, Body body);
    bool Init() override;

    Kind kind() const { return kind_; }
    Body body() const { return body_; }
    const QString& mode() const { return mode_; }

    // The deal sub-forms opened from the deal page: each gets the deal's
    // record number; the text it hands back goes to applySubFormResult.
    // A new record is saved first.
    void openSubForm(const QString& formName);
    // Takes a deal sub-form's result text into the deal's fields: those of
    // the customer record into this form's row (saved with it), those of
    // the other deal records written at once. An empty text, "EXIT" of a
    // finance visit aside, changes nothing.
    void applySubFormResult(const QString& formName, const QString& text);
    // The sub-form buttons by form name ("misc/cu100" ...).
    QPushButton* subFormButton(const QString& formName) const;
    // "Cost Worksheet...": the sold vehicle's cost and gross-profit
    // worksheet (misc/ve600) for the deal's vehicle cu1k3 and VIN, read-only
    // with the form; the figures it hands back (cost, rate, pack, receipt
    // date, original owner) go into this form's row, saved with it.
    void openCostWorksheet();
    QPushButton* costWorksheetButton() const { return worksheet_; }
    // "Forms...": saves the row, then prints a pre-printed deal form for it
    // through Form Selection ("Purchase Agreement", name option 1, no
    // dealer-name override).
    void printDealForms();
    QPushButton* formsButton() const { return forms_; }
    // Figures the deal by the deal rules from the figures in the row: shows
    // the deal total and the amount financed, and takes the level payment
    // at the deal's rate over its term into the payment (cu194).
    void figurePayment();
    // Shows the deal total and the amount financed of the row as it stands
    // (as the form opens a deal, and after a sub-form or the worksheet).
    void showDealFigures();
    QPushButton* figurePaymentButton() const { return figure_; }
    QString dealTotalText() const;
    QString amountFinancedText() const;

    // Fills city, province and country from the postal-code directory.
    void lookUpPostalCode();

    // "Vehicle from Stock...": the vehicle picker of the dealer type; the
    // stock vehicle chosen fills the deal's vehicle with its cost, list
    // price, pack, carrying-cost rate, stock-in date and commission
    // (dealVehicleFields). A vehicle of the history (sold) is refused.
    void takeStockVehicle();
    QPushButton* vehicleFromStockButton() const { return fromStock_; }
    // A salesperson's or sales manager's code typed on the deal page must be
    // one of the company's active people: one not on file is refused, with
    // the choice of those on file offered. Who answers that choice (the
    // caption, the rows "CODE  NAME"; empty: none); unset, a list dialog.
    std::function<QString(const QString&, const QStringList&)> pickPerson;

    // Saves the row. A new customer saved here becomes what the form hands
    // back to its caller: the record number of its cu001 row.
    int saveRecord() override;

  protected:
    bool mayDelete() override;
    // The vehicle type is kept as its word: "N" typed is saved "NEW".
    bool checkRecord() override;

  private:
    void buildBuyer();
    void buildVehicle();
    void buildTradeIn();
    void buildDeal();
    bool personOnFile(framework::ui::ctextbox& box, bool managers, const QString& caption);
    // The follow-up page: the hold or delete code (a save that sets one
    // records it, customerbizobj), the schedule's keys and switches, and
    // the next due date the follow-up computes (read-only).
    void buildFollowUp();

    Kind kind_;
    Body body_;
    QString mode_;
    long long recno_ = 0;
    bool bound_ = false;
    QList<QPair<QString, QPushButton*>> subForms_;
    QPushButton* figure_ = nullptr;
    QPushButton* worksheet_ = nullptr;
    QPushButton* forms_ = nullptr;
    QPushButton* fromStock_ = nullptr;
    QLabel* dealTotal_ = nullptr;
    QLabel* amountFinanced_ = nullptr;
};

// Adds CU_AUTO, CU_RV, CU_BOAT, CU_AUTOX, CU_RVX and CU_PART to a form
// registry.
void registerCustomerMasterForms(framework::ui::FormRegistry& forms);

}  // namespace torq::customers::ui
