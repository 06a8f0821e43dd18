// The Connect form misc/de_setup ("Connect..."): the administrator chooses
// the company location the program works in — one of five numbered
// locations, the application folder, or an entry of an additional list —
// and Save connects to it. A new connection signs the user out and in
// again, so that every company global is read from the new company.
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"
#include "shell/company_setup.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cimage;
class cpageframe;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// The notice of a screen that reads the company locations when the
// installation's list of them (DE_SETUP) has no row: "Please ensure that
// your CONNECT information in SETUP is properly defined", with an OK
// button; the screen goes on with the connected company.
void warnWithoutCompanyLocation(framework::ui::cbaseform& form);

// Opened modally without an argument; returns nothing. Needs the
// administrator right and a context naming the connected location; without
// either it shows why and does not open.
class de_setup : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    de_setup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The controls, by the names the form gives them.
    framework::ui::cpageframe* pgOptions() const { return pages_; }
    framework::ui::ccheckbox* chkDefault() const { return boxes_[0]; }
    // Location 1 to 5.
    framework::ui::ccheckbox* chkNet(int n) const { return boxes_[n]; }
    framework::ui::ctextbox* txtCompDesc(int n) const { return names_[n - 1]; }
    framework::ui::ctextbox* txtNetworkPath(int n) const { return paths_[n - 1]; }
    framework::ui::ccommandbutton* cmdGetNet(int n) const { return pickers_[n - 1]; }
    framework::ui::cimage* imgCompanyHeader(int n) const { return pictures_[n - 1]; }
    // Additional list 1 to 3 (CO_SETUP, CO1SETUP, CO2SETUP).
    framework::ui::ccommandbutton* command(int n) const { return lists_[n - 1]; }
    framework::ui::ccommandbutton* cmdSetDefault() const { return save_; }

    // The ticked box: 0 the default box, 1 to 5 a location, -1 none.
    int ticked() const;
    // Ticks one box (0 default, 1 to 5) and clears the other five.
    void tick(int box);
    // The folder picker of location n.
    void pickFolder(int n);
    // "Additional Companies #n".
    void openAdditionalList(int n);
    // Save: the connect sequence. False when it was refused (after the
    // message); the form then stays open.
    bool save();

  private:
    void readLocations();

    framework::ui::cpageframe* pages_;
    std::array<framework::ui::ccheckbox*, kLocationCount + 1> boxes_{};
    std::array<framework::ui::ctextbox*, kLocationCount> names_{};
    std::array<framework::ui::ctextbox*, kLocationCount> paths_{};
    std::array<framework::ui::ccommandbutton*, kLocationCount> pickers_{};
    std::array<framework::ui::cimage*, kLocationCount> pictures_{};
    std::array<framework::ui::ccommandbutton*, 3> lists_{};
    framework::ui::ccommandbutton* save_;
    QString oldDataFolder_;  // mappdbfdir when the form opened
};

}  // namespace torq::shell::ui
