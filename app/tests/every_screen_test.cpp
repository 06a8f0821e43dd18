// The whole program signed in headless, opening in turn every screen its
// main menu, its menu bar and its main toolbar offer, then every other
// registered screen by its name, and closing each again: none may show a
// message nobody expects or add a row to the error log, every button a user sees on a form
// is known by a caption no other button of that form has, and every box by a label. The forms not
// built yet are listed with the message they give, so that a change breaking the opening of any
// screen is caught here.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

#include "framework/ui/testing/printers.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/password_hash.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_toolbar.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "support/button_captions.h"
#include "support/screen_walk.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

const QString kPassword = "Tr0ub4dor&3";
const QString kNotAvailable = "The form you requested is not available.";

// Menu bars and toolbar buttons whose forms are not built yet: each shows
// the not-available message and logs it.
const std::set<QString> kNotBuilt = {"Order..."};
const QString kNoReports = "No reports are available.";
// Entries of the report list, which an installation without reports answers
// with its message instead of a form.
const std::set<QString> kReportLists = {"Print reports...", "Master Reports"};

// Entries that run a program instead of opening a form, and the captions of
// the windows they show: the backup ends silently without a backup folder,
// the credit forms preview their layouts, the service operation lists and
// the booklet customer pages of a new company show nothing, the history search entry opens
// the search; the supplier inquiry opened without a supplier shows its
// look-up first, and closing it closes the inquiry; the quick quote from
// stock opens the vehicle picker first; the customer database analysis
// finds no group in a new company and shows nothing.
const std::map<QString, QStringList> kPrograms = {{"BACKDATA", {}},
                                                  {"MISC/PA1_FRM", {"SU_SRCH"}},
                                                  {"PROGS/CNT100", {"Credit Form CNT100"}},
                                                  {"PROGS/CNT200", {"Credit Form CNT200"}},
                                                  {"PROGS/CNT300", {"Credit Form CNT300"}},
                                                  {"PROGS/OE610", {}},
                                                  {"PROGS/SR100", {}},
                                                  {"PROGS/SR200", {}},
                                                  {"PROGS/BKC100", {}},
                                                  {"PROGS/CU100", {}},
                                                  {"MISC/VE_MASTER", {"MISC/VE300"}},
                                                  {"MISC/VE_MASTER_NEW", {"VE_AUTO"}},
                                                  {"MISC/OE_SRCH2_COPY", {"MISC/OE_SRCH2"}},
                                                  {"MISC/SA301", {"MISC/VE300", "MISC/SA301"}}};

// Screens that, opened without the argument their callers give, show a
// message instead of their form, and the message.
const QString kNoCustomer = "The customer record was not found.";
const QString kNoVehicle = "The vehicle record was not found.";
const QString kOneDeal = "This form works on one deal.";
const std::map<QString, QString> kWithoutArgument = {
    {"CREPORTFORM", kNoReports},
    {"FRMQVXREPORTFORM", kNoReports},
    {"CU_AUTO", kNoCustomer},
    {"CU_AUTOX", kNoCustomer},
    {"CU_BOAT", kNoCustomer},
    {"CU_PART", kNoCustomer},
    {"CU_RV", kNoCustomer},
    {"CU_RVX", kNoCustomer},
    {"VE_AUTO", kNoVehicle},
    {"VE_BOAT", kNoVehicle},
    {"VE_RV", kNoVehicle},
    {"MISC/PT_FRM", "The part was not found."},
    {"MISC/CU100", kOneDeal},
    {"MISC/CU200", kOneDeal},
    {"MISC/CU600", kOneDeal},
    {"MISC/CU601", kOneDeal},
    {"MISC/CU615", kOneDeal},
    {"MISC/CU620", kOneDeal},
    {"MISC/CU621", kOneDeal},
    // The message box shows the caller's text: none.
    {"MESSAGEBOXHALVEX", ""},
    // The bank accounts come from the integration file, which a new
    // company has not filled.
    {"MISC/AR5B_FRM", "Banks required to be defined in Integration File"},
    // The payroll file editor, its memo form and its piece-work screen work
    // on one payroll file.
    {"MISC/PY721", "Please select Payroll No. before proceeding"},
    {"MISC/PY721D", "Please select Payroll No. before proceeding"},
    {"MISC/PY723", "Please select Payroll No. before proceeding"},
    // The T4 edit form works on one employee's T4.
    {"MISC/PY821", "THIS EMPLOYEE IS NO LONGER ON FILE"},
};

// Screens whose openings, as their callers open them, show a message of the
// caller's, and the message (empty: any text).
const std::map<QString, QString> kOpeningMessages = {
    // The message box shows the text its caller passes.
    {"MESSAGEBOXHALVEX", ""},
};

// Main-menu entries that a new company's empty integration file keeps from
// opening, with what they say instead.
const std::map<QString, QString> kRefusedInNewCompany = {
    {"MISC/GL700", "Banks required to be defined in Integration File"},
};

// Registered on purpose to give the form-not-available message: screens
// no part of this system has, whose callers are in place.
const std::set<QString> kPlaceholderForms = {
    "MISC/GL206AP",  // the payables analysis of misc/pa100
    "MISC/GL206AR",  // the receivables analysis of misc/ar100
    "MISC/GL206IN",  // the inventory analysis of the inventory reports
    "MISC/GL206PT",  // the parts analysis of the purchase-order register misc/part57
    "MISC/VE101A",   // the listing-site hand-over of Inventory Reports I
};

// Captions the buttons of a screen share by design, by form class.
const std::map<QString, QSet<QString>> kSharedCaptions = {
    // The cancelling pass's tick box and the button that leaves it.
    {"MISC/PART30", {"Cancel"}},
};

class EveryScreenTest : public app::testing::StartupFixture {
  protected:
    // Every screen in turn: on a loaded machine running every test at once
    // this takes minutes, well inside the test's own 900 s.
    EveryScreenTest() : StartupFixture(600000) {}

    void SetUp() override {
        StartupFixture::SetUp();
        // Whatever an opening leaves on top is closed from the event loop: a
        // form of this program without its closing question, any other
        // dialog (the printer set-up) as with Esc.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* form = qobject_cast<ui::cbaseform*>(modal)) {
                opened << form->formClass();
                checkButtons(form);
                form->release();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                opened << dialog->windowTitle();
                dialog->reject();
            }
        });
        saved = ui::chooserDialogs();
        ui::chooserDialogs().file = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
    }
    void TearDown() override { ui::chooserDialogs() = saved; }

    // The rows of the error log, read as another user would.
    long long errorRows() const {
        db::Session reader(*running->goApp()->formContext().location);
        return reader.use(kErrorLogTable).recordCount();
    }

    // Runs `open` with the closer at work; afterwards closes every form it
    // added to the form area. Checks that nothing was logged but what the
    // not-built forms log, and that every expected message was shown.
    void openAndClose(const QString& what, bool notBuilt, const std::function<void()>& open,
                      const QString& message = QString()) {
        ui::MainWindow& window = running->mainWindow();
        const QList<ui::cbaseform*> before = window.openForms();
        const long long logged = errorRows();
        if (notBuilt) messages.expect(kNotAvailable, mb::kAnswerOk);
        if (!message.isNull()) messages.expect(message, mb::kAnswerOk);
        closer.start();
        open();
        QApplication::processEvents();
        // A message an opening shows from the event loop may come after the
        // first pass on a loaded machine: wait for it, never past 10 s.
        QElapsedTimer waited;
        waited.start();
        while (!messages.allAnswered() && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        closer.stop();
        for (ui::cbaseform* form : window.openForms()) {
            if (before.contains(form)) continue;
            opened << form->formClass();
            checkButtons(form);
            form->release();
        }
        QApplication::processEvents();
        EXPECT_EQ(logged + (notBuilt ? 1 : 0), errorRows()) << what.toStdString();
        // A message that never came fails this screen only: left waiting, it
        // would be waited for at every screen after it, 10 s each, and the
        // walk would never end.
        if (!messages.allAnswered()) {
            ADD_FAILURE() << what.toStdString() << ": a message it should show never came";
            messages.dropExpected();
        }
    }

    // Every button a user sees on `form` is known by a caption of its own
    // and every box by a label; each form class is looked at once.
    void checkButtons(const ui::cbaseform* form) {
        const QString name = form->formClass().toUpper();
        if (!buttonsChecked.insert(name).second) return;
        const auto shared = kSharedCaptions.find(name);
        const QStringList faults =
            app::testing::buttonCaptionFaults(
                form, shared != kSharedCaptions.end() ? shared->second : QSet<QString>{}) +
            app::testing::unlabelledBoxFaults(form);
        EXPECT_TRUE(faults.isEmpty())
            << name.toStdString() << ": " << faults.join("; ").toStdString();
    }

    QTimer closer;
    std::set<QString> buttonsChecked;  // the form classes whose buttons were looked at
    QStringList opened;                // the classes or captions closed, in order
    ui::ChooserDialogs saved;
};

}  // namespace

TEST_F(EveryScreenTest, EveryScreenOpensAndClosesWithoutAnUnexpectedMessageOrLoggedError) {
    // On a computer without a printer: every print screen opens, offering
    // its preview and PDF file, and says why the printer is not offered.
    report::setPrinterCheck([] { return false; });
    struct Restore {
        ~Restore() { report::setPrinterCheck(nullptr); }
    } restore;
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    QStringList screens;
    QStringList bars;
    QStringList alone;
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            const ui::FormContext context = startup.goApp()->formContext();
            ui::MainWindow& window = startup.mainWindow();
            EXPECT_NE(nullptr,
                      window.findChild<ui::tbrDefaultAdminToolBar*>("otbrDefaultAdminToolBar"));
            app::testing::walkEveryScreen(context, window, [&](const app::testing::ScreenStep& s) {
                using Kind = app::testing::ScreenStep::Kind;
                const QString upper = s.name.toUpper();
                switch (s.kind) {
                    case Kind::MainMenu: {
                        screens << upper;
                        opened.clear();
                        const auto refused = kRefusedInNewCompany.find(upper);
                        const bool refuses = refused != kRefusedInNewCompany.end();
                        openAndClose(s.name, false, s.open, refuses ? refused->second : QString());
                        const auto program = kPrograms.find(upper);
                        EXPECT_EQ(refuses                      ? QStringList{}
                                  : program != kPrograms.end() ? program->second
                                                               : QStringList{upper},
                                  opened)
                            << s.caption.toStdString();
                        break;
                    }
                    case Kind::MenuBar:
                    case Kind::Toolbar:
                        bars << s.name;
                        openAndClose(s.name, kNotBuilt.count(s.name) > 0, s.open,
                                     kReportLists.count(s.name) > 0 ? kNoReports : QString());
                        break;
                    // As a caller opens it, with the argument the
                    // declared opening builds: no message either, but one
                    // the caller's value asks for (kOpeningMessages). A
                    // placeholder says it is not available however opened.
                    case Kind::Opening: {
                        SCOPED_TRACE((s.name + " (" + s.opening + ")").toStdString());
                        const auto says = kOpeningMessages.find(upper);
                        openAndClose(s.name + " (" + s.opening + ")",
                                     kPlaceholderForms.count(upper) > 0, s.open,
                                     says != kOpeningMessages.end() ? says->second : QString());
                        break;
                    }
                    case Kind::ByName: {
                        const auto given = kWithoutArgument.find(upper);
                        alone << upper;
                        SCOPED_TRACE(s.name.toStdString());
                        openAndClose(s.name, kPlaceholderForms.count(upper) > 0, s.open,
                                     given != kWithoutArgument.end() ? given->second : QString());
                        break;
                    }
                }
            });

            EXPECT_EQ(1, window.openForms().size());
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
    };
    EXPECT_EQ(0, startup.run());
    // What was opened: at least the screens built so far, and the menus'
    // own bars.
    for (const char* screen :
         {"MISC/DE_SETUP", "DE_FORM", "MISC/INVNUM", "MISC/GL_FRM", "MISC/GL800", "MISC/GL100",
          "MISC/DATADICT", "MISC/AR4_FRM", "MISC/OE300", "MISC/OE400", "MISC/SA_SETUP0",
          "MISC/SA_SETUP1", "MISC/SA_SETUP2", "MISC/SA_SETUP3", "MISC/SA_SETUP4", "MISC/SA_SETUP5",
          "MISC/SA_SETUP6"})
        EXPECT_TRUE(screens.contains(screen)) << screen;
    // Screens no menu lists open too, by their names.
    for (const char* screen : {"AR1_FRM", "MISC/VE500", "MISC/VE600", "CU_AUTO", "VE_AUTO"})
        EXPECT_TRUE(alone.contains(screen)) << screen;
    for (const char* bar :
         {"Print reports...", "Print Setup...", "About Torq...", "Open Main Menu"})
        EXPECT_TRUE(bars.contains(bar)) << bar << " in " << bars.join(", ").toStdString();
}
