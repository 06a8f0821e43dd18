// The Connect form driven as an administrator would: the locations listed
// by their companies' names, the six boxes, the folder picker, Save with
// its refusals, the additional lists, and the new sign-in a new company
// brings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "framework/ui/testing/printers.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/when_shown.h"
#include "shell/ui/co_setup.h"
#include "shell/ui/connect_form.h"
#include "support/company_screens.h"

namespace torq::shell::ui {
namespace {

namespace mb = framework::mb;
using framework::testing::whenShown;

// Trims the value, so a name or path that comes back padded with blanks still equals the plain
// text a test expects.
QString shownText(framework::ui::ctextbox* box) {
    return QString::fromStdString(box->value()->asString()).trimmed();
}

// The tests work on the form object itself. A null result from open() means that start() refused,
// so a test that needs the form asserts on it before going further.
class ConnectFormTest : public testing::CompanyScreensTest {
  protected:
    // The form as DoForm starts it, without its modal loop.
    std::unique_ptr<de_setup> open() {
        // The registry hands back a general form pointer, and the cast relies on "misc/de_setup"
        // being registered for de_setup. The unique_ptr owns the form from here on, so a refused
        // start destroys it too.
        auto form = std::unique_ptr<de_setup>(
            static_cast<de_setup*>(registry.create("misc/de_setup", context, nullptr)));
        if (!form->start()) return nullptr;
        return form;
    }
    // Rewrites the chosen company, all five paths and all five names in the first row of de_setup.
    // Names left out are stored as blanks, and setLocations({}, 0) empties the whole record. It
    // has to run before open() to affect what the form loads.
    void setLocations(std::array<QString, kLocationCount> paths, int company,
                      std::array<QString, kLocationCount> names = {}) {
        // The two lists run in parallel, but their suffixes do not: index 1 pairs net_path with
        // comp_desc2, and index 2 pairs net_path2 with comp_desc3. The form numbers locations from
        // 1, so paths[1] is location 2.
        const char* pathFields[] = {"local_path", "net_path", "net_path2", "net_path3",
                                    "net_path4"};
        const char* nameFields[] = {"comp_desc", "comp_desc2", "comp_desc3", "comp_desc4",
                                    "comp_desc5"};
        db::FieldValues values = {{"company", Value::numeric(Decimal::fromInt(company))}};
        for (int n = 0; n < kLocationCount; ++n) {
            values.push_back({pathFields[n], Value::character(paths[n].toStdString())});
            values.push_back({nameFields[n], Value::character(names[n].toStdString())});
        }
        setFirstRow("de_setup", values);
    }
};

// The expected message is registered before the form is opened, because the refusal comes from
// within start(). The null pointer shows that no form was left behind.
TEST_F(ConnectFormTest, OnlyAnAdministratorMayOpenIt) {
    app.appGlobals.gcid = "CLERK";
    messages.expect("ONLY AN ADMINISTRATOR MAY CHANGE THE COMPANY CONNECTION", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open());
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
}

TEST_F(ConnectFormTest, LocationsAreListedByTheNamesTheirSettingsRecordsHold) {
    // Three kinds of location are set up: two folders that hold a company, one folder without a
    // company and two blank paths. The first two show the name from their own settings record, and
    // "Stored One" and "Stored Two" are ignored. Locations 3 and 4 fall back to the stored names.
    const QString west = company("west", "W1", "West Side Motors");
    const QString empty = folder("empty");
    setLocations({root(), west, empty, QString(), QString()}, 2,
                 {"Stored One", "Stored Two", "Stored Three", "Stored Four", ""});
    auto form = open();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString("NEW COMPANY"), shownText(form->txtCompDesc(1)));
    EXPECT_EQ(QString("West Side Motors"), shownText(form->txtCompDesc(2)));
    EXPECT_EQ(QString("Stored Three"), shownText(form->txtCompDesc(3)));
    EXPECT_EQ(QString("Stored Four"), shownText(form->txtCompDesc(4)));
    EXPECT_EQ(west, shownText(form->txtNetworkPath(2)));
    EXPECT_FALSE(form->txtNetworkPath(2)->isEnabled());
    EXPECT_TRUE(form->txtNetworkPath(2)->isReadOnly());
    EXPECT_EQ(2, form->ticked());
    // The form is never shown in this test, so isVisible() would be false for any of its widgets.
    // isVisibleTo() tells whether the picture itself was hidden, here for the folder without a
    // company.
    EXPECT_FALSE(form->imgCompanyHeader(3)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->pgOptions()->isTabEnabled(1));
}

TEST_F(ConnectFormTest, TheCompanyHeaderPictureIsScaledIntoItsBox) {
    const QString picture = dir.filePath("header.png");
    // The picture is far wider than its box, so the width decides the scale: 96 / 400 = 0.24, and
    // 50 * 0.24 = 12. A stretch that ignored the proportions would not give a height of 12.
    QImage wide(400, 50, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(picture));
    const QString west = company("west", "W1", "West Side Motors");
    const QString east = company("east", "E1", "East End Motors");
    {
        // The settings are written through a session on that company's own data folder. The inner
        // block ends the session and then the location before the form reads the same table.
        db::Location there(installation(), locationFolder(installation(), west) / "TEMPLATE");
        db::Session writer(there);
        db::Cursor& de001 = writer.use("de001");
        de001.goTop();
        de001.replace("de1p2", Value::character(picture.toStdString()));
    }
    {
        db::Location there(installation(), locationFolder(installation(), east) / "TEMPLATE");
        db::Session writer(there);
        db::Cursor& de001 = writer.use("de001");
        de001.goTop();
        // This header names a file that was never created. The form must still open, leave the
        // picture empty and show the company's name.
        de001.replace("de1p2", Value::character(dir.filePath("missing.png").toStdString()));
    }
    setLocations({root(), west, east, QString(), QString()}, 1);
    auto form = open();
    ASSERT_NE(nullptr, form);
    const QPixmap shown = form->imgCompanyHeader(2)->pixmap();
    EXPECT_EQ(QSize(96, 12), shown.size());
    EXPECT_TRUE(form->imgCompanyHeader(3)->pixmap().isNull());
    EXPECT_EQ(QString("East End Motors"), shownText(form->txtCompDesc(3)));
}

// No locations are set here, and the form starts with box 1 ticked. In ticked(), 0 stands for the
// default box and 1 to 5 for the locations.
TEST_F(ConnectFormTest, TheSixBoxesAreOneChoiceThatStaysMade) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(1, form->ticked());
    form->chkNet(3)->click();
    EXPECT_EQ(3, form->ticked());
    // A second click on a plain check box would clear it. The form has to put the tick back, or no
    // location would be chosen at all.
    form->chkNet(3)->click();
    EXPECT_EQ(3, form->ticked());
    form->chkDefault()->click();
    EXPECT_EQ(0, form->ticked());
    EXPECT_FALSE(form->chkNet(3)->isChecked());
}

TEST_F(ConnectFormTest, TheFolderPickerTakesOnlyAFolderHoldingACompany) {
    // The expected text goes through storedLocation(), because the box shows the path in the form
    // in which it is stored and not as the picker returned it.
    const QString west = storedLocation(installation(), company("west", "W1", "West Side Motors"));
    auto form = open();
    ASSERT_NE(nullptr, form);
    pickedFolder = dir.filePath("west");
    form->cmdGetNet(2)->click();
    EXPECT_EQ(west, shownText(form->txtNetworkPath(2)));

    // The box already holds a good path at this point, so the check after the refusal shows that
    // the earlier path is kept and not blanked.
    pickedFolder = folder("empty");
    messages.expect("The DIRECTORY selected does not contain the DATABASE", mb::kAnswerOk);
    form->cmdGetNet(2)->click();
    EXPECT_EQ(west, shownText(form->txtNetworkPath(2)));
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);

    // Cancelled: the application folder, which holds the first company.
    pickedFolder.clear();
    form->cmdGetNet(2)->click();
    EXPECT_EQ(QString(), shownText(form->txtNetworkPath(2)));
    // Counts the picks: one accepted, one refused and one cancelled. Each click asked exactly
    // once, with no second prompt after the refusal.
    EXPECT_EQ(3, pickerAsked);
}

TEST_F(ConnectFormTest, SaveRefusesALocationWithoutItsDatabaseAndWritesNothing) {
    const QString empty = folder("empty");
    // The empty folder is at index 3, hence "COMPANY IV" in the message. The chosen company is 1,
    // whose folder is good, so Save evidently checks locations other than the chosen one.
    setLocations({root(), QString(), QString(), empty, QString()}, 1);
    auto form = open();
    ASSERT_NE(nullptr, form);
    messages.expect("The COMPANY IV DIRECTORY does not contain the DATABASE", mb::kAnswerOk);
    EXPECT_FALSE(form->save());
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(QString("TEMPLATE/"), field("appdirs", "mappdbfdir"));
    EXPECT_FALSE(app.lisclean());
}

TEST_F(ConnectFormTest, SavingANewCompanySignsOutSoTheLoginComesBack) {
    const QString west = company("west", "W1", "West Side Motors");
    setLocations({root(), west, QString(), QString(), QString()}, 1);
    auto form = open();
    ASSERT_NE(nullptr, form);
    // The fifth location gets a name but no path. Save accepts that, and the name is read back
    // below.
    form->txtCompDesc(5)->setValue(Value::character("Fifth"));
    form->chkNet(2)->click();
    form->cmdSetDefault()->click();
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(QString("2"), field("de_setup", "company"));
    EXPECT_EQ(QString("Fifth"), field("de_setup", "comp_desc5"));
    // The path returned by company() already ends in a slash, so the data folder is formed by
    // simply appending "TEMPLATE/".
    EXPECT_EQ(west + "TEMPLATE/", field("appdirs", "mappdbfdir"));
    EXPECT_TRUE(app.appGlobals.gcdirectorypathdata.endsWith(", " + west + "TEMPLATE/"));
    // Right after the save the user is still signed in. The sign-out waits for the event loop, so
    // the flag turns true only after processEvents().
    EXPECT_FALSE(app.lisclean());
    QApplication::processEvents();
    EXPECT_TRUE(app.lisclean());
    EXPECT_FALSE(app.appGlobals.glonetimeshot);
}

TEST_F(ConnectFormTest, SavingTheCompanyInUseKeepsTheUserSignedIn) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    // The choice moves from box 1 to the default box and is stored as 0, but the company stays the
    // same. Events are processed before the check, so that a queued sign-out would show up.
    form->chkDefault()->click();
    EXPECT_TRUE(form->save());
    QApplication::processEvents();
    EXPECT_FALSE(app.lisclean());
    EXPECT_EQ(QString("0"), field("de_setup", "company"));
}

TEST_F(ConnectFormTest, ARememberedAdditionalChoiceOpensItsListAndConnectsAtOnce) {
    const QString west = company("west", "W1", "West Side Motors");
    setLocations({}, 0);
    // Entry 6 is given a location while entry 4 is the remembered choice. The test can then tell
    // the entry picked in the list from the one that was remembered.
    setAdditionalPath(session(), "CO1SETUP", 6, west);
    setAdditionalChoice(session(), "CO1SETUP", 4);
    QString title;
    // Starts at -1, because 0 is the value expected later. If the list never appeared, the test
    // would fail instead of passing by accident.
    int cleared = -1;
    // The callback is registered before DoForm, which does not return until the screens are done.
    // It reads the stored choice while the list is open and finds it already reset to 0, then
    // picks entry 6.
    whenShown<co_setup>([&](co_setup& list) {
        title = list.windowTitle();
        cleared = readAdditionalList(session(), "CO1SETUP").company;
        list.select(6);
        list.choose();
    });
    framework::ui::DoForm(context, "misc/de_setup");
    EXPECT_EQ(QString("Additional Companies #2"), title);
    EXPECT_EQ(0, cleared);
    EXPECT_EQ(6, readAdditionalList(session(), "CO1SETUP").company);
    EXPECT_EQ(west + "TEMPLATE/", field("appdirs", "mappdbfdir"));
    QApplication::processEvents();
    EXPECT_TRUE(app.lisclean());
}

TEST_F(ConnectFormTest, CancellingTheRememberedListShowsTheFormWithTheDefaultBox) {
    setLocations({}, 0);
    setAdditionalChoice(session(), "CO2SETUP", 9);
    // Starts at a value other than the expected 0, so a form that never appears fails the test.
    int tickedWhenShown = -2;
    whenShown<co_setup>([](co_setup& list) { list.cancel(); });
    whenShown<de_setup>([&](de_setup& form) {
        tickedWhenShown = form.ticked();
        // Releasing the form ends its modal loop. Without this, DoForm would wait for a user.
        form.release();
    });
    framework::ui::DoForm(context, "misc/de_setup");
    EXPECT_EQ(0, tickedWhenShown);
    EXPECT_EQ(0, readAdditionalList(session(), "CO2SETUP").company);
    EXPECT_EQ(QString("TEMPLATE/"), field("appdirs", "mappdbfdir"));
}

TEST_F(ConnectFormTest, AnAdditionalEntryIsGivenItsLocationByThePicker) {
    const QString west = company("west", "W1", "West Side Motors");
    // The table name is passed by pointer as the form's parameter, and it decides which additional
    // list the form works on.
    QVariant table = QString("CO_SETUP");
    auto list = std::unique_ptr<co_setup>(
        static_cast<co_setup*>(registry.create("misc/co_setup", context, &table)));
    ASSERT_TRUE(list->start());
    list->select(3);
    pickedFolder = folder("nothing");
    messages.expect("The DIRECTORY selected does not contain the DATABASE", mb::kAnswerOk);
    list->pickFolder();
    pickedFolder = dir.filePath("west");
    list->pickFolder();
    // Entries count from 1 and the stored paths from 0, so entry 3 is paths[2]. The path is
    // already in the table while the list is still open, without a separate save.
    EXPECT_EQ(storedLocation(installation(), west),
              readAdditionalList(session(), "CO_SETUP").paths[2]);
    EXPECT_EQ(QString("West Side Motors"), list->entries()->getcolumnvalue(2));
    list->cancel();
    // Giving an entry a location does not choose it: after Cancel the list still has no chosen
    // company.
    EXPECT_EQ(0, readAdditionalList(session(), "CO_SETUP").company);
}

}  // namespace
}  // namespace torq::shell::ui
