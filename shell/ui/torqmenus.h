// The application's menu pads Service (ALT+V), Sales (ALT+S) and Marketing
// (ALT+M), their popups, and the application menu torqmenu that places them
// on the menu bar between the framework's Navigation and Window pads. Each
// pad's popup lists the main-menu screens of the group of its name from the
// screen registry; a bar the user may not open is unavailable.
#pragma once

#include "framework/ui/menu_system.h"
#include "framework/ui/qvx_menus.h"
#include "framework/ui/std_menus.h"

namespace torq::framework {
class ObjectRegistry;
}

namespace torq::shell::ui {

// "Ser\<vice", ALT+V, "Access to service forms and reports"; its popup is
// cservicepopup, by the menu system's naming rule.
class cservicepad : public framework::ui::cpad {
    Q_OBJECT

  public:
    explicit cservicepad(QObject* parent = nullptr);
    // The pad and its popup, then one bar per screen of the pad's group.
    bool init() override;

  protected:
    QString group_ = "Service";
};

// "\<Sales", ALT+S, "Access to sales forms and reports".
class csalespad : public cservicepad {
    Q_OBJECT

  public:
    explicit csalespad(QObject* parent = nullptr);
};

// "\<Marketing", ALT+M, "Access to marketing forms and reports".
class cmarketingpad : public cservicepad {
    Q_OBJECT

  public:
    explicit cmarketingpad(QObject* parent = nullptr);
};

// The popups: no bars of their own.
class csalespopup : public framework::ui::cpopup {
    Q_OBJECT

  public:
    using cpopup::cpopup;
};
class cservicepopup : public csalespopup {
    Q_OBJECT

  public:
    using csalespopup::csalespopup;
};
class cmarketingpopup : public csalespopup {
    Q_OBJECT

  public:
    using csalespopup::csalespopup;
};

// Opens a screen of the registry through DoForm: with its argument when it
// has one, and then its onChoice form with the answer when that begins
// with "N".
void openScreen(const framework::ui::FormContext& context, const QString& formClass,
                const QString& argument, const QString& onChoice);

// A bar that opens one screen of the registry through DoForm. Its Init
// takes the caption, the form class, the access position, the argument and
// the onChoice form.
class cscreenbar : public framework::ui::cbar {
    Q_OBJECT

  public:
    explicit cscreenbar(QObject* parent = nullptr);
    bool Init(int barNumber, const QString& popupName, const QVariantList& arguments) override;

    QString cFormClass;
    int nAccessPosition = 0;
    QString cArgument;
    QString cOnChoice;
};

// The application menu: the framework's pads (File with Change Password,
// System and Options among them) with Service, Sales and Marketing before
// Window.
class torqmenu : public framework::ui::qvxmainmenu {
    Q_OBJECT

  public:
    explicit torqmenu(QObject* parent = nullptr);
    int loadchildren() override;
};

// Registers the pads, popups, cscreenbar and torqmenu by class name.
void registerCompanyMenus(framework::ObjectRegistry& registry);

}  // namespace torq::shell::ui
