// The insurance sub-form misc/cu100: a deal's insurer, insurance table and
// six coverages, their premiums calculated from the insurer's rate plans
// or typed in, stored in the deal's cu002 and cu003 rows at "Save".
#pragma once

#include <QString>
#include <array>

#include "customers/insurance_premium.h"
#include "customers/ui/deal_subform.h"

class QComboBox;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Opened modally with the record number of the deal's cu001 row. Returns
// the 115-character insurance result (deal_results.h): by "Save" the text
// of the premiums as saved, by "Cancel" the text built at opening, by the
// close box the text as last built. Creates the deal's missing cu002 and
// cu003 rows on opening; "Save" writes the 24 coverage fields of cu003 and
// the six joint flags, the manual flag and the insurance table of cu002
// in one unit of work, and always leaves the deal in manual mode. Shows no
// message but the refusal to open without a deal record.
class cu_insurance_frm : public DealSubForm {
    Q_OBJECT
  public:
    cu_insurance_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void localize();
    void load_data();
    // Recalculates the premiums unless the manual box is ticked.
    void recalc();
    // Takes the premiums as they stand in the boxes and ticks the manual box.
    void recalc_override();
    // Chooses the company list row `row` (the last is "DEFAULT", no insurer).
    void chooseCompany(int row);
    // Ticks or unticks coverage `k` (0 to 5) as a click on its box does.
    void setCoverage(int k, bool ticked);
    void save();
    void cancel();

    QString sresults;
    QString sresultsinit;
    Decimal lprice;
    Decimal lcost;

    framework::ui::ccombobox* cboCompany = nullptr;
    QComboBox* cboTable = nullptr;
    // Company Name, Address I, Address II, City, Province, Country, Postal
    // Code, Telephone No., Fax No., 1-800 Telephone Number, E-Mail.
    std::array<framework::ui::ctextbox*, 11> insurer{};
    framework::ui::clabel* lblProvince = nullptr;
    framework::ui::clabel* lblPostal = nullptr;
    struct CoverageRow {
        framework::ui::ccheckbox* ticked = nullptr;
        framework::ui::ccheckbox* joint = nullptr;
        framework::ui::ctextbox* benefit = nullptr;
        framework::ui::ctextbox* term = nullptr;
        framework::ui::ctextbox* premium = nullptr;
    };
    std::array<CoverageRow, kCoverageCount> coverages{};
    framework::ui::ccheckbox* chkManual = nullptr;
    framework::ui::ctextbox* txtBeneficiary = nullptr;
    framework::ui::ctextbox* txtPerDay = nullptr;
    framework::ui::ctextbox* txtPerMonth = nullptr;
    framework::ui::ctextbox* txtPerTerm = nullptr;
    framework::ui::ccommandbutton* cmdRecalc = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    void applyEnabling();
    void clearInsurer();
    bool showInsurer(const std::string& code, bool takeTable);
    void showTotals(const Decimal& total);
    void buildResult(const Decimal& total, const Decimal& cost);
    Decimal premiumBox(int k) const;
    std::string insurerCode() const;
    int term() const;

    long long cu002Recno_ = 0;
    long long cu003Recno_ = 0;
    std::string storedCode_;
    DealFigures cu001_;
    DealFigures cu003_;
    bool loading_ = false;
};

}  // namespace torq::customers::ui
