// The option sheets ve200 ("Vehicle Option Sheets"): the list of vehicles in
// stock with its orders and the inactive box, the five price choices, the
// two message buttons, the company logo, and the sheet previewed for the
// vehicle double-clicked. Writes only the company's `ms002` rows "04" and
// "05" (logo and missing rows).
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "vehicles/option_sheet.h"

class QTableWidget;
class QRadioButton;

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cimage;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// Opened modally from the main menu without an argument; returns nothing.
// Needs the context's application object and location.
class VE200 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VE200(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void calc_vehicles();  // refills the list in the current order
    void sortBy(const char* tag);
    void inactiveToggled();  // back to the company's order, refilled
    void choosePrice(int choice);
    PriceChoice priceChoice() const { return price_; }
    void printSelected();  // the double-click
    void editMessage(const char* code);
    void chooseLogo();
    void clearLogo();

    const std::vector<SheetRow>& listedRows() const { return rows_; }
    const std::string& logoName() const { return logo_; }
    std::string currentOrder() const;

    std::vector<framework::ui::ccommandbutton*> orderButtons;  // the six orders
    framework::ui::ccheckbox* chkInActive = nullptr;
    std::vector<QRadioButton*> priceButtons;  // the five price choices
    framework::ui::ccommandbutton* cmdTopMessage = nullptr;
    framework::ui::ccommandbutton* cmdBottomMessage = nullptr;
    framework::ui::cimage* imgLogo = nullptr;
    framework::ui::ccommandbutton* cmdChooseLogo = nullptr;
    framework::ui::ccommandbutton* cmdClearLogo = nullptr;
    QTableWidget* lstVehicles = nullptr;

  private:
    void openVehicles();
    void showList();
    void showLogo();
    void storeLogo();
    std::string logoFile() const;

    SheetCompany company_;
    std::string stockPrefix_;
    std::string letter_;
    std::string logo_;
    PriceChoice price_ = PriceChoice::Vehicle;
    std::vector<SheetRow> rows_;
};

// Adds misc/ve200 and the message editor misc/ms200.
void registerVe200Forms(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
