// The department pads: where they stand on the menu bar, their captions,
// keys and messages, and the screens their popups list and open.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

#include "framework/ui/testing/printers.h"

#include "framework/app_globals.h"
#include "framework/object_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/menu_toolbar_classes.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "shell/screen_registry.h"
#include "shell/ui/torqmenus.h"

namespace torq::shell::ui {
namespace {

using framework::ui::cbar;
using framework::ui::cbaseform;
using framework::ui::cpad;
using framework::ui::FormContext;

class ScreenForm : public cbaseform {
  public:
    ScreenForm(const FormContext& c, QVariant*) : cbaseform(c) {}
};

class TorqMenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        framework::ui::registerMenuAndToolbarClasses(framework::objectRegistry());
        registerCompanyMenus(framework::objectRegistry());
        ScreenRegistry& screens = ScreenRegistry::global();
        screens.clear();
        screens.add({"Service", "Repair Orders", 0, "OE_AUTO", MenuFamily::Kovi});
        screens.add({"Service", "Boat Repair Orders", 0, "OE_BOAT", MenuFamily::Main});
        screens.add({"Service", "Technician Report", 12, "OE_TECH"});
        screens.add({"Sales", "Quick Quote", 0, "QQ100"});
        screens.add({"Marketing", "Mailing Search", 0, "MK100"});
        screens.add({"Accounting", "Journal Entry", 0, "GL100"});
        for (const char* form : {"OE_AUTO", "OE_BOAT", "OE_TECH", "QQ100", "MK100", "GL100"})
            registry.add<ScreenForm>(form);
        window.show();
        context.app = &app;
        context.messages = &messages;
        context.host = &window;
        context.forms = &registry;
        app.appGlobals.gcid = "CLERK";
    }
    void TearDown() override {
        for (cbaseform* form : window.openForms()) form->release();
        ScreenRegistry::global().clear();
    }
    std::unique_ptr<torqmenu> build() {
        auto menu = std::make_unique<torqmenu>();
        framework::ui::MenuContext where;
        where.forms = context;
        where.window = &window;
        EXPECT_TRUE(menu->Init("goApp.oMenu", where));
        return menu;
    }
    static QStringList bars(const cpad* pad) {
        QStringList out;
        for (cbar* bar : pad->oPopup->bars()) {
            emit pad->oPopup->qmenu()->aboutToShow();
            out << bar->cCaption + (bar->action()->isEnabled() ? "" : " (off)");
        }
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::MainWindow window;
    framework::ui::FormRegistry registry;
    FormContext context;
};

TEST_F(TorqMenusTest, APadWithoutScreensInItsGroupStaysOffTheBar) {
    ScreenRegistry::global().clear();
    ScreenRegistry::global().add({"Sales", "Quick Quote", 0, "QQ100"});
    auto menu = build();
    QStringList texts;
    for (QAction* action : window.menuBar()->actions()) texts << action->text();
    EXPECT_TRUE(texts.contains("&Sales"));
    EXPECT_FALSE(texts.contains("Ser&vice"));
    EXPECT_FALSE(texts.contains("&Marketing"));
    EXPECT_FALSE(menu->pad("oMarketingPad")->getvisible());
}

TEST_F(TorqMenusTest, TheThreePadsStandBeforeWindowWithTheirKeysAndMessages) {
    auto menu = build();
    QStringList texts;
    for (QAction* action : window.menuBar()->actions()) texts << action->text();
    const int window = texts.indexOf("&Window");
    ASSERT_GE(window, 3);
    EXPECT_EQ((QStringList{"Ser&vice", "&Sales", "&Marketing"}), texts.mid(window - 3, 3));

    const std::tuple<const char*, const char*, const char*> pads[] = {
        {"oServicePad", "Access to service forms and reports", "Alt+V"},
        {"oSalesPad", "Access to sales forms and reports", "Alt+S"},
        {"oMarketingPad", "Access to marketing forms and reports", "Alt+M"},
    };
    for (const auto& [member, message, key] : pads) {
        const cpad* pad = menu->pad(member);
        ASSERT_NE(nullptr, pad) << member;
        EXPECT_EQ(QString(message), pad->action()->statusTip());
        // The key is the caption's access key, which chooses the pad.
        EXPECT_EQ(QKeySequence(key), QKeySequence::mnemonic(pad->action()->text())) << key;
    }
    EXPECT_EQ(
        QString("cservicepopup"),
        QString(menu->pad("oServicePad")->oPopup->metaObject()->className()).section("::", -1));
    EXPECT_EQ(
        QString("cmarketingpopup"),
        QString(menu->pad("oMarketingPad")->oPopup->metaObject()->className()).section("::", -1));
}

TEST_F(TorqMenusTest, APopupListsTheScreensOfItsGroupForTheDealerType) {
    app.appGlobals.gcaccessoptions = QString(20, '0');
    auto menu = build();
    EXPECT_EQ((QStringList{"Repair Orders", "Technician Report (off)"}),
              bars(menu->pad("oServicePad")));
    EXPECT_EQ(QStringList{"Quick Quote"}, bars(menu->pad("oSalesPad")));
    EXPECT_EQ(QStringList{"Mailing Search"}, bars(menu->pad("oMarketingPad")));
    menu.reset();

    app.appGlobals.gcdealertype = "MA";
    app.appGlobals.gcaccessoptions = QString(11, '0') + "1";
    auto marine = build();
    EXPECT_EQ((QStringList{"Boat Repair Orders", "Technician Report"}),
              bars(marine->pad("oServicePad")));
}

TEST_F(TorqMenusTest, ChoosingABarOpensItsScreen) {
    auto menu = build();
    const QList<cbar*> service = menu->pad("oServicePad")->oPopup->bars();
    ASSERT_EQ(2, service.size());
    service[1]->choose();
    EXPECT_TRUE(window.openForms().isEmpty());
    service[0]->choose();
    ASSERT_EQ(1, window.openForms().size());
    EXPECT_EQ(QString("OE_AUTO"), window.openForms().first()->formClass());
}

TEST_F(TorqMenusTest, TheFrameworksSystemAndOptionsPadsStandOnTheApplicationMenu) {
    auto menu = build();
    QStringList texts;
    for (QAction* action : window.menuBar()->actions()) texts << action->text();
    const int system = texts.indexOf("&System");
    const int options = texts.indexOf("&Options");
    ASSERT_GE(system, 0) << texts.join(' ').toStdString();
    EXPECT_EQ(system + 1, options);
    EXPECT_LT(options, texts.indexOf("Ser&vice"));
    ASSERT_NE(nullptr, menu->pad("oFilePad"));
    QStringList fileBars = bars(menu->pad("oFilePad"));
    EXPECT_EQ(1, fileBars.filter("ge Password...").size()) << fileBars.join('|').toStdString();
}

}  // namespace
}  // namespace torq::shell::ui
