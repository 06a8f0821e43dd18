// The main-menu forms: KOVI_FORM for car, truck, recreational-vehicle and
// motorcycle dealers and MAIN_FORM for marine dealers. Each shows the
// screens of the screen registry as buttons, one page per group, and opens
// the screen of a button through DoForm. A button the user may not open is
// disabled.
#pragma once

#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "shell/screen_registry.h"

namespace torq::framework::ui {
class ccommandbutton;
class clabel;
class cpageframe;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// A modeless form that stays open while the user works. Its argument, when
// given, is the text "menu-button" (as mainmenu_open passes it): page
// `menu` (1-based) is shown and its button `button` takes the focus; any
// other argument, or none, shows the first page.
class kovi_form : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    kovi_form(const framework::ui::FormContext& context, QVariant* argument,
              const ScreenRegistry* screens = nullptr);
    bool Init() override;

    framework::ui::cpageframe* pages() const { return pages_; }
    // Shows the connected company's name (gcdealername) above the pages; the
    // company settings screen calls it after it saved another name.
    void showCompany();
    // The button of entry `button` (1-based) on page `menu`, or null.
    framework::ui::ccommandbutton* button(int menu, int button) const;

  protected:
    kovi_form(const framework::ui::FormContext& context, QVariant* argument,
              const ScreenRegistry* screens, MenuFamily family);

  private:
    void build();

    const ScreenRegistry& screens_;
    MenuFamily family_;
    QString argument_;
    framework::ui::cpageframe* pages_;
    framework::ui::clabel* heading_;
    std::vector<std::vector<framework::ui::ccommandbutton*>> buttons_;
};

// The marine dealers' main menu: the entries listed for MAIN_FORM.
class main_form : public kovi_form {
    Q_OBJECT

  public:
    main_form(const framework::ui::FormContext& context, QVariant* argument,
              const ScreenRegistry* screens = nullptr);
};

}  // namespace torq::shell::ui
