// The application's department pads and its menu.
#include "shell/ui/torqmenus.h"

#include "framework/app_globals.h"
#include "framework/object_registry.h"
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"

namespace torq::shell::ui {

using namespace framework::ui;

cservicepad::cservicepad(QObject* parent) : cpad(parent) {
    cCaption = "Ser\\<vice";
    cKey = "ALT+V,\"ALT+V\"";
    cMessage = "Access to service forms and reports";
}

bool cservicepad::init() {
    if (!cpad::init()) return false;
    if (!oPopup) return true;
    const MenuFamily family =
        menu() && menu()->app() && menu()->app()->globals().gcdealertype.trimmed().toUpper() == "MA"
            ? MenuFamily::Main
            : MenuFamily::Kovi;
    int n = 0;
    for (const ScreenEntry& entry : ScreenRegistry::global().entries(family, group_)) {
        oPopup->add(QString("oScreenBar%1").arg(++n), "cscreenbar",
                    {entry.caption, entry.formClass, entry.accessPosition, entry.argument,
                     entry.onChoice});
    }
    return true;
}

csalespad::csalespad(QObject* parent) : cservicepad(parent) {
    // System holds Alt+S: the sales pad takes the next letter of its name.
    cCaption = "S\\<ales";
    cKey = "ALT+A,\"ALT+A\"";
    cMessage = "Access to sales forms and reports";
    group_ = "Sales";
}

cmarketingpad::cmarketingpad(QObject* parent) : cservicepad(parent) {
    cCaption = "\\<Marketing";
    cKey = "ALT+M,\"ALT+M\"";
    cMessage = "Access to marketing forms and reports";
    group_ = "Marketing";
}

void openScreen(const framework::ui::FormContext& context, const QString& formClass,
                const QString& argument, const QString& onChoice) {
    // A screen that serves one item at a time hands back "INIT" to be
    // opened afresh for the next.
    if (argument.isEmpty()) {
        while (DoForm(context, formClass) == QVariant(QStringLiteral("INIT"))) {
        }
        return;
    }
    QVariant given(argument);
    const QVariant answer = DoForm(context, formClass, given);
    if (onChoice.isEmpty() || answer.typeId() != QMetaType::QString) return;
    const QString text = answer.toString();
    if (!text.startsWith(QLatin1Char('N'))) return;
    QVariant chosen(text);
    DoForm(context, onChoice, chosen);
}

cscreenbar::cscreenbar(QObject* parent) : cbar(parent) {
    onClick = [](cbar& bar) {
        auto& self = static_cast<cscreenbar&>(bar);
        if (cmenu* m = self.menu())
            openScreen(m->context().forms, self.cFormClass, self.cArgument, self.cOnChoice);
    };
    skipFor = [](const cbar& bar) {
        const auto& self = static_cast<const cscreenbar&>(bar);
        const cmenu* m = self.menu();
        if (!m || !m->app()) return self.nAccessPosition > 0;
        ScreenEntry entry;
        entry.accessPosition = self.nAccessPosition;
        return !ScreenRegistry::allowed(entry, m->app()->globals());
    };
}

bool cscreenbar::Init(int barNumber, const QString& popupName, const QVariantList& arguments) {
    if (arguments.size() >= 1) cCaption = arguments[0].toString();
    if (arguments.size() >= 2) cFormClass = arguments[1].toString();
    if (arguments.size() >= 3) nAccessPosition = arguments[2].toInt();
    if (arguments.size() >= 4) cArgument = arguments[3].toString();
    if (arguments.size() >= 5) cOnChoice = arguments[4].toString();
    return cbar::Init(barNumber, popupName, arguments);
}

torqmenu::torqmenu(QObject* parent) : qvxmainmenu(parent) {}

int torqmenu::loadchildren() {
    qvxmainmenu::loadchildren();
    int at = int(aChildren.size());
    for (int i = 0; i < int(aChildren.size()); ++i)
        if (aChildren[i].memberName.compare("oWindowPad", Qt::CaseInsensitive) == 0) at = i;
    const Child pads[] = {{"cservicepad", "oServicePad"},
                          {"csalespad", "oSalesPad"},
                          {"cmarketingpad", "oMarketingPad"}};
    for (const Child& pad : pads) aChildren.insert(at++, pad);
    return int(aChildren.size());
}

void registerCompanyMenus(framework::ObjectRegistry& registry) {
    registry.add("cservicepad", [](QObject* parent) { return new cservicepad(parent); });
    registry.add("csalespad", [](QObject* parent) { return new csalespad(parent); });
    registry.add("cmarketingpad", [](QObject* parent) { return new cmarketingpad(parent); });
    registry.add("cservicepopup", [](QObject* parent) { return new cservicepopup(parent); });
    registry.add("csalespopup", [](QObject* parent) { return new csalespopup(parent); });
    registry.add("cmarketingpopup", [](QObject* parent) { return new cmarketingpopup(parent); });
    registry.add("cscreenbar", [](QObject* parent) { return new cscreenbar(parent); });
    registry.add("torqmenu", [](QObject* parent) { return new torqmenu(parent); });
}

}  // namespace torq::shell::ui
