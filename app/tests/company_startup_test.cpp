// The start-up in the connected company: the first start creates the first
// company and opens its main menu, the dealer type picks the menu, the Main
// Menu helper reopens it, Connect to another company brings the login back
// in that company, and a data folder that went missing stops the start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include "framework/ui/testing/printers.h"
#include "ledger/account_rules.h"
#include "platform/testing/test_database.h"
#include "receivables/invoice_entry.h"

#include "app/startup.h"
#include "app/all_tables.h"
#include "app/subsystems.h"
#include "app/velcaro.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/zr_tables.h"
#include "framework/message_service.h"
#include "framework/secret_box.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/company_setup.h"
#include "shell/mail_settings.h"
#include "shell/ui/connect_form.h"
#include "shell/ui/mainmenu.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

const QString kPassword = "Tr0ub4dor&3";

class CompanyStartupTest : public app::testing::StartupFixture {
  protected:
    // Runs the program once to its first login, which is cancelled: the
    // installation and its first company exist afterwards.
    void firstStart() {
        Startup first(options());
        prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
        prompt.logins.push_back(std::nullopt);
        EXPECT_EQ(0, first.run());
    }
    // Changes fields of the first row of a table in the company at
    // `location` (empty: the application folder's).
    void change(const QString& location, const char* table, const db::FieldValues& values) {
        db::Installation installation(
            dir.path().toStdString(), app::declareAllTables(),
            torq::testing::databaseOptions(dir.path().toStdString(), false));
        db::Location there(installation, shell::locationFolder(installation, location) / "TEMPLATE",
                           true);
        db::Session session(there);
        if (QString(table) == "de001") shell::ensureCompanySettings(session);
        db::Cursor& c = session.use(table);
        c.goTop();
        c.replace(values);
    }
    // Saves the mail settings of the company at `location` as the screen does.
    void saveMail(const QString& location, const QString& host, const QString& password) {
        db::Installation installation(
            dir.path().toStdString(), app::declareAllTables(),
            torq::testing::databaseOptions(dir.path().toStdString(), false));
        db::Location there(installation, shell::locationFolder(installation, location) / "TEMPLATE",
                           true);
        db::Session session(there);
        shell::MailSettingsChange c;
        c.host = host;
        c.port = 587;
        c.smtpUser = "mailer";
        c.senderAddress = "sales@dealer.example";
        c.smtpPassword = password;
        c.senderPassword = password + "-sender";
        ASSERT_TRUE(shell::saveMailSettings(session, c));
    }
    void exit(Startup& startup) {
        messages.expect("Exit Torq?", mb::kAnswerYes);
        startup.mainWindow().close();
    }
    QStringList openForms(Startup& startup) {
        QStringList out;
        for (ui::cbaseform* form : startup.mainWindow().openForms()) out << form->formClass();
        return out;
    }
};

}  // namespace

TEST_F(CompanyStartupTest, AFirstStartReachesTheMainMenuOfTheNewCompany) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    QStringList seen;
    QStringList reopened;
    QStringList pads;
    whenSignedIn([&](int) {
        seen = openForms(startup);
        for (QAction* pad : startup.mainWindow().menuBar()->actions()) pads << pad->text();
        const ui::FormContext context = startup.goApp()->formContext();
        shell::ui::mainmenu_close(context);
        QApplication::processEvents();
        shell::ui::mainmenu_open(context);
        reopened = openForms(startup);
        exit(startup);
    });
    EXPECT_EQ(0, startup.run());
    EXPECT_EQ(QStringList{"KOVI_FORM"}, seen);
    EXPECT_EQ(QStringList{"KOVI_FORM"}, reopened);
    EXPECT_TRUE(pads.contains("&System") && pads.contains("&Options"));
    EXPECT_TRUE(pads.contains("Ser&vice") && pads.contains("S&ales") && pads.contains("&Marketing"))
        << pads.join(" ").toStdString();
    if (torq::testing::testBackend() == "sqlite") {
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("TEMPLATE/AUTO.db")));
    }
    EXPECT_EQ(QString("00001"), startup.globals().gcdealercode);
    EXPECT_EQ(QString("NEW COMPANY"), startup.globals().gcdealername);
    EXPECT_EQ(QString("NV"), startup.globals().gcdealertype);
    EXPECT_TRUE(startup.globals().gcdirectorypathdata.endsWith(", TEMPLATE/"));
}

TEST_F(CompanyStartupTest, AFirstStartListsEveryDeclaredObjectInTheDataDictionarysCatalogue) {
    firstStart();
    db::Installation installation(dir.path().toStdString(), app::declareAllTables(),
                                  torq::testing::databaseOptions(dir.path().toStdString(), false));
    db::Location location(installation, dir.path().toStdString());
    auto count = [&] {
        db::Session s(location);
        return s.use(dictionary::kCatalogueTable).count();
    };
    // One row per declared table, field and tag of both containers, and
    // one per database.
    long long wanted = 2;
    const std::shared_ptr<db::Catalogue> catalogue = app::declareAllTables();
    for (db::DatabaseKind kind : {db::DatabaseKind::Company, db::DatabaseKind::System})
        for (const db::TableDecl& t : catalogue->tables(kind))
            wanted += 1 + static_cast<long long>(t.fields.size() + t.tags.size());
    // The view users, over APPUSERS, and its one field.
    wanted += 2;
    EXPECT_EQ(wanted, count());
    db::Session s(location);
    db::Cursor& dbc = s.use(dictionary::kCatalogueTable);
    dbc.setOrder("OBJECTNAME");
    EXPECT_TRUE(dbc.seek(dictionary::objectKey("AUTO", 1, "Table", "gl001")));
    EXPECT_TRUE(dbc.seek(dictionary::objectKey("QXSYS", 1, "Table", "appusers")));
    db::Cursor& reg = s.use(dictionary::kRegistryTable);
    reg.setOrder("cProdName");
    EXPECT_TRUE(reg.seek("SYSTEM RECORD"));
    // Every object has its id and its rows in both metadata tables.
    EXPECT_EQ(wanted, dbc.count(db::Condition("mdxid > 0")));
    const long long metadata = s.use(dictionary::kCoreMetaTable).count();
    EXPECT_EQ(wanted, metadata);
    EXPECT_EQ(metadata, s.use(dictionary::kFrameworkMetaTable).count());
    // The next start adds nothing.
    const dictionary::CatalogueSync again = dictionary::syncCatalogue(location);
    EXPECT_TRUE(again.ran);
    EXPECT_EQ(0, again.added + again.removed);
    EXPECT_EQ(0, dictionary::addMetadataProducts(location));
    EXPECT_EQ(wanted, count());
}

TEST_F(CompanyStartupTest, AMarineDealerGetsMainForm) {
    firstStart();
    change(QString(), "de001", {{"de1g3", Value::character("MA")}});
    Startup startup(options());
    running = &startup;
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    QStringList seen;
    whenSignedIn([&](int) {
        seen = openForms(startup);
        exit(startup);
    });
    EXPECT_EQ(0, startup.run());
    EXPECT_EQ(QStringList{"MAIN_FORM"}, seen);
}

TEST_F(CompanyStartupTest, ConnectingToAnotherCompanySignsInAgainWithItsGlobals) {
    firstStart();
    const QString west = shell::locationText(dir.filePath("west"));
    QDir(dir.path()).mkpath("west");
    change(west, "de001",
           {{"de100", Value::character("W1")},
            {"de101", Value::character("West Side Motors")},
            {"de1g3", Value::character("RV")}});
    saveMail(west, "west.dealer.example", "West-Secret");
    Startup startup(options());
    running = &startup;
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    ui::chooserDialogs().directory = [&](QWidget*, const QString&, const QString&) {
        return dir.filePath("west");
    };
    QStringList before;
    QStringList after;
    int signIns = 0;
    whenSignedIn([&](int) {
        const AppGlobals& g = startup.globals();
        if (++signIns == 1) {
            before << g.gcdealercode << g.gcdealername;
            auto form = std::unique_ptr<shell::ui::de_setup>(
                static_cast<shell::ui::de_setup*>(ui::FormRegistry::global().create(
                    "misc/de_setup", startup.goApp()->formContext(), nullptr)));
            ASSERT_TRUE(form->start());
            form->cmdGetNet(2)->click();
            form->chkNet(2)->click();
            EXPECT_TRUE(form->save());
            return;
        }
        after << g.gcdealercode << g.gcdealername << g.gcdealertype << g.gchostname
              << g.gcsmtppassword;
        after << openForms(startup);
        exit(startup);
    });
    EXPECT_EQ(0, startup.run());
    ui::chooserDialogs().directory = nullptr;
    EXPECT_EQ(2, signIns);
    EXPECT_EQ((QStringList{"00001", "NEW COMPANY"}), before);
    EXPECT_EQ((QStringList{"W1   ", "West Side Motors", "RV", "west.dealer.example", "West-Secret",
                           "KOVI_FORM"}),
              after);
}

TEST_F(CompanyStartupTest, StartUpSetsTheSixMailGlobalsFromTheSealedSettings) {
    firstStart();
    struct stat st {};
    const auto key = framework::SecretBox::keyFileOf(dir.path().toStdString());
    ASSERT_EQ(0, stat(key.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    saveMail(QString(), "smtp.dealer.example", "Smtp-Secret");
    Startup startup(options());
    running = &startup;
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    QStringList seen;
    whenSignedIn([&](int) {
        const AppGlobals& g = startup.globals();
        seen << g.gchostname << QString::number(g.gcportnumber) << g.gcsmtpusername
             << g.gcsmtppassword << g.gcemailaddress << g.gcemailpassword;
        exit(startup);
    });
    EXPECT_EQ(0, startup.run());
    EXPECT_EQ((QStringList{"smtp.dealer.example", "587", "mailer", "Smtp-Secret",
                           "sales@dealer.example", "Smtp-Secret-sender"}),
              seen);
}

TEST_F(CompanyStartupTest, AConnectedCompanyThatWentMissingStopsTheStart) {
    firstStart();
    const QString west = shell::locationText(dir.filePath("west"));
    QDir(dir.path()).mkpath("west");
    change(west, "de001", {{"de101", Value::character("West")}});
    change(QString(), "appdirs",
           {{"mappdbfdir", Value::character((west + "TEMPLATE/").toStdString())}});
    torq::testing::removeLocation(dir.path().toStdString(), "west");
    const int asked = prompt.loginsAsked;
    Startup startup(options());
    messages.expect("cannot be opened", mb::kAnswerOk);
    EXPECT_EQ(1, startup.run());
    EXPECT_EQ(asked, prompt.loginsAsked);
}

TEST(CompanyPreparationTest, AStartEndedBetweenTheCatalogueAndItsMetadataFillsAtTheNext) {
    QTemporaryDir dir;
    db::Installation installation(dir.path().toStdString(), app::declareAllTables(),
                                  torq::testing::databaseOptions(dir.path().toStdString(), true));
    // The first start ends once the catalogue and the products are in.
    const auto cutOff = [](db::Session& session) {
        dictionary::syncCatalogue(session.location());
        dictionary::addMetadataProducts(session.location());
        dictionary::addReportWriterProducts(session.location());
    };
    shell::connect(installation, cutOff, shell::NewCompany{});
    const shell::Connection next = shell::connect(installation, app::prepareCompany);
    db::Session s(*next.location);
    db::Cursor& dbc = s.use(dictionary::kCatalogueTable);
    const long long objects = dbc.count();
    EXPECT_GT(objects, 0);
    EXPECT_EQ(objects, dbc.count(db::Condition("mdxid > 0")));
    EXPECT_EQ(objects, s.use(dictionary::kCoreMetaTable).count());
    EXPECT_EQ(objects, s.use(dictionary::kFrameworkMetaTable).count());
    EXPECT_FALSE(dictionary::catalogueLacksIds(*next.location));
}

TEST(CompanyPreparationTest, ANewCompanyGetsTheLedgersFirstRowsOnce) {
    QTemporaryDir dir;
    db::Installation installation(dir.path().toStdString(), app::declareAllTables(),
                                  torq::testing::databaseOptions(dir.path().toStdString(), true));
    shell::NewCompany first;
    first.code = "AB";
    const shell::Connection connection = shell::connect(installation, app::prepareCompany, first);
    db::Session session(*connection.location);
    app::prepareCompany(session);
    db::Cursor& gl005 = session.use("gl005");
    EXPECT_EQ(1, gl005.recordCount());
    gl005.goTop();
    EXPECT_EQ(std::string("AB   "), gl005.padded("gl500"));
    // A new company's year ends in December: today's period is its month.
    EXPECT_EQ(Date::today().month(), gl005.integer("gl501"));
    db::Cursor& gl008 = session.use("gl008");
    EXPECT_EQ(1, gl008.recordCount());
    gl008.goTop();
    for (const char* flag : {"gl801", "gl812", "gl824"}) EXPECT_FALSE(gl008.logical(flag)) << flag;
}

// The currency lists of a new company offer the currency its receipts take
// (gccountry), so an invoice and its receipt agree without a question; a
// currency removed later is not made again.
TEST(CompanyPreparationTest, ANewCompanyGetsItsHomeCurrencyOnceAsItsSettingsNameIt) {
    for (const char* country : {"CAN", "USA"}) {
        SCOPED_TRACE(country);
        QTemporaryDir dir;
        db::Installation installation(
            dir.path().toStdString(), app::declareAllTables(),
            torq::testing::databaseOptions(dir.path().toStdString(), true));
        shell::NewCompany first;
        first.code = "AB";
        first.country = country;
        const shell::Connection connection =
            shell::connect(installation, app::prepareCompany, first);
        db::Session session(*connection.location);
        EXPECT_EQ((std::vector<ledger::ListRow>{{country, ""}}),
                  ledger::currencyList(session, "AB"));
        EXPECT_EQ((std::vector<receivables::CodeName>{{country, ""}}),
                  receivables::invoiceEntryLists(session, "AB", "NV").currencies);
        db::Cursor& cr001 = session.use("cr001");
        ASSERT_EQ(1, cr001.recordCount());
        cr001.goTop();
        EXPECT_EQ(std::string("AB   "), cr001.padded("cr100"));
        for (const char* rate : {"cr102", "cr104", "cr115", "cr163"})
            EXPECT_EQ(Decimal::fromInt(1), cr001.decimal(rate)) << rate;
        cr001.markDeleted();
        session.close("cr001");
        app::prepareCompany(session);
        EXPECT_EQ(1, session.use("cr001").recordCount());
        EXPECT_TRUE(ledger::currencyList(session, "AB").empty());
    }
}
