// The finance sub-form misc/cu200: the lender of a deal, chosen from the
// company's lenders tb002, and the deal's finance reserve, computed and
// stored in its cu003 row at "Save".
#pragma once

#include <QString>
#include <array>

#include "customers/ui/deal_subform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class ccombobox;
class ccommandbutton;
class clabel;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Opened modally with the record number of the deal's cu001 row. Returns
// "" (cancelled, closed, or saved before the lender list was ever
// validated), "EXIT" (saved with the blank lender row) or the 59-character
// finance result (deal_results.h). Creates the deal's missing cu003 row on
// opening; "Save" writes cu354 and cu355 (a "LEASE" deal keeps its cu355)
// in one unit of work. Shows no message but the refusal to open without a
// deal record.
class cu_finance_frm : public DealSubForm {
    Q_OBJECT
  public:
    cu_finance_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void localize();
    void load_data();
    // Computes reserve (and reservefixed with a lender percentage).
    void recalc_reserve();
    // Chooses the list row `row` (the last row is the blank one), as the
    // user's confirmation of a choice in the list does.
    void chooseLender(int row);
    void save();
    void cancel();

    QString sresults;
    Decimal reservepercent, reservefixed, vendorfee, reserve;
    bool chg_record = false;
    bool lblank = false;

    framework::ui::ccombobox* cboBank = nullptr;
    // Transit No., Address I, Address II, City, Province, Country, Postal
    // Code, Telephone No., Fax No., E-Mail, Contact.
    framework::ui::ctextbox* txtTransit = nullptr;
    std::array<framework::ui::ctextbox*, 10> details{};
    framework::ui::clabel* lblProvince = nullptr;
    framework::ui::clabel* lblPostal = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showLender(int row);
    QString listValue() const;

    long long cu003Recno_ = 0;
    QString loadedName_;
    bool leaseKeepsReserve_ = false;
};

}  // namespace torq::customers::ui
