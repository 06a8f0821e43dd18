// The people files offscreen: a sales manager or salesperson typed and
// saved lands in a row of the company in its table, with the e-mail
// address and the inactive flag; two copies saving one salesperson meet at
// the second save, and on a 1920x1080 screen its questions come up over
// the Salesperson File, not in the middle of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <sstream>

#include "customers/ui/sp_forms.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/main_window.h"
#include "framework/ui/qt_message_service.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/status_bar.h"
#include "platform/testing/child_process.h"
#include "platform/testing/headless_screen.h"
#include "support/deal_form_fixture.h"

namespace torq::customers::ui {
namespace {

using namespace testing;

class PeopleFiles : public DealFormTest {};

TEST_F(PeopleFiles, APersonSavedOnEitherFileKeepsTheEMailAndTheInactiveFlag) {
    struct Case {
        const char* form;
        const char* table;
        const char* company;
        const char* code;
        const char* name;
        const char* mail;
        const char* inactive;
    };
    for (const Case& c : {Case{"sp1form", "sp001", "sp100", "sp101", "sp102", "sp114", "sp113"},
                          Case{"sp2form", "sp002", "sp200", "sp201", "sp202", "sp218", "sp224"}}) {
        SCOPED_TRACE(c.form);
        framework::ui::cbaseform* f = open<framework::ui::cbaseform>(c.form, QVariant());
        ASSERT_NE(nullptr, f);
        auto* file = dynamic_cast<shell::ui::LookupForm*>(f);
        ASSERT_NE(nullptr, file);
        if (!file->new_record) {
            ASSERT_EQ(framework::result::kDone, file->New());
        }
        const auto type = [&](const char* field, const char* value) {
            auto* box = qobject_cast<framework::ui::ctextbox*>(file->control(field));
            ASSERT_NE(nullptr, box) << field;
            box->setFocus();
            box->setText(value);
            ASSERT_TRUE(box->writebuffer()) << field;
        };
        type(c.code, "AL");
        type(c.name, "AL KING");
        type(c.mail, "al@dealer.example");
        auto* box = qobject_cast<framework::ui::ccheckbox*>(file->control(c.inactive));
        ASSERT_NE(nullptr, box);
        box->setFocus();
        box->click();
        ASSERT_TRUE(box->writebuffer());
        ASSERT_EQ(framework::result::kDone, file->perform(framework::ui::FormOp::Save));
        auto reader = company.newSession();
        db::Cursor& people = reader->use(c.table);
        ASSERT_EQ(1, people.recordCount());
        people.goTop();
        EXPECT_EQ(kCompany, people.text(c.company));
        EXPECT_EQ("AL", people.text(c.code));
        EXPECT_EQ("AL KING", people.text(c.name));
        EXPECT_EQ("al@dealer.example", people.text(c.mail));
        EXPECT_TRUE(people.logical(c.inactive));
    }
}

// Types `typed` into the Remark box by keys, over what it held.
void typeRemark(shell::ui::LookupForm& form, const QString& typed) {
    QWidget* box = form.control("sp203");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
}

// Two copies of the program with the same salesperson open: the first saves
// its Remark, then the second saves another. The second is asked whether to
// discard and reload: No keeps its edit on the screen, unsaved; Yes shows
// the stored record at once, leaves nothing to discard and says so.
TEST_F(PeopleFiles, ASaveMeetingAnotherCopysSaveReloadsOnYesAndKeepsTheEditOnNo) {
    namespace mb = framework::mb;
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("JS")}, {"sp202", text("JOHN SMITH")}});
    const auto remark = [](shell::ui::LookupForm& form) {
        return qobject_cast<framework::ui::ctextbox*>(form.control("sp203"))->text().trimmed();
    };
    // Into Remark by keys, over what it held; then File > Save (Ctrl+W).
    const auto typeAndSave = [&](shell::ui::LookupForm& form, const QString& typed) {
        QApplication::setActiveWindow(&form);
        typeRemark(form, typed);
        return form.perform(framework::ui::FormOp::Save);
    };
    const auto storedRemark = [&] {
        auto reader = company.newSession();
        db::Cursor& people = reader->use("sp002");
        people.goTop();
        return QString::fromStdString(people.text("sp203")).trimmed();
    };
    for (const int answer : {mb::kAnswerNo, mb::kAnswerYes}) {
        SCOPED_TRACE(answer == mb::kAnswerYes ? "Yes" : "No");
        auto* one = open<shell::ui::LookupForm>("sp2form", QVariant());
        auto* two = open<shell::ui::LookupForm>("sp2form", QVariant());
        ASSERT_NE(nullptr, one);
        ASSERT_NE(nullptr, two);
        const QString first = QStringLiteral("FROM ONE %1").arg(answer);
        ASSERT_EQ(framework::result::kDone, typeAndSave(*one, first));
        messages.expect(framework::getstring("UPDATECONFLICTNO_LOC"), answer);
        EXPECT_EQ(framework::result::kEngineError, typeAndSave(*two, "FROM TWO"));
        EXPECT_EQ(first, storedRemark());
        QWidget* box = two->control("sp203");
        if (answer == mb::kAnswerNo) {
            EXPECT_EQ("FROM TWO", remark(*two));
            messages.expect("DISCARD THE CHANGES MADE TO THIS RECORD?", mb::kAnswerYes);
        } else {
            EXPECT_EQ(first, remark(*two));
            EXPECT_EQ(
                "Another user had saved this record: it is shown as they saved it; your changes "
                "were discarded.",
                bar.status);
        }
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(two->isReleased());
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(first, storedRemark());
        one->release();
    }
    context.host = nullptr;
}

// Once the box asking `question` is up, keeps where it stands and presses
// `press`.
void noteBox(const QString& question, QRect* frame, QMessageBox::StandardButton press,
             int tries = 200) {
    QTimer::singleShot(10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->text().contains(question)) {
            if (tries > 0) noteBox(question, frame, press, tries - 1);
            return;
        }
        *frame = box->frameGeometry();
        box->button(press)->click();
    });
}

// The walk of the test below, in a copy of this program whose one screen is
// 1920x1080: the Salesperson File opened twice from the main window, at the
// form area's top left; the second copy's save meets the first's, and its
// Esc asks to discard. "over the form" when both questions stood centred
// on that form.
std::string questionsOfASecondCopy() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.size() != QSize(1920, 1080))
        return "a screen of " + std::to_string(screen.width()) + "x" +
               std::to_string(screen.height());
    customers::testing::CustomerCompany company;
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("JS")}, {"sp202", text("JOHN SMITH")}});
    framework::ui::QtMessageService messages;
    framework::ApplicationEnvironment environment;
    environment.messages = &messages;
    framework::testing::TestApplication app(environment);
    app.appGlobals.gcdealercode = kCompany;
    framework::ui::MainWindow window;
    window.fillAvailableScreen();
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) return "the main window was not active";
    framework::ui::FormRegistry forms;
    shell::ui::addLookupObjectClasses();
    registerDealForms(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &company.location();
    context.forms = &forms;
    context.host = &window;
    const auto openFile = [&]() -> shell::ui::LookupForm* {
        QVariant argument;
        auto* form = dynamic_cast<shell::ui::LookupForm*>(
            framework::ui::startForm(context, "sp2form", &argument));
        if (!form) return nullptr;
        auto* sub = qobject_cast<QMdiSubWindow*>(form->formWindow());
        sub->show();
        sub->move(0, 0);
        window.formArea()->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
        return form;
    };
    QPointer<shell::ui::LookupForm> one = openFile();
    QPointer<shell::ui::LookupForm> two = openFile();
    if (!one || !two) return "the Salesperson File did not open";
    window.formArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(one->formWindow()));
    typeRemark(*one, "FROM ONE");
    if (one->perform(framework::ui::FormOp::Save) != framework::result::kDone)
        return "the first copy did not save";
    window.formArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(two->formWindow()));
    typeRemark(*two, "FROM TWO");
    const QWidget* frame = two->formWindow();
    const QRect form(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    QRect conflict, discard;
    std::ostringstream out;
    noteBox(framework::getstring("UPDATECONFLICTNO_LOC"), &conflict, QMessageBox::No);
    two->perform(framework::ui::FormOp::Save);
    noteBox("DISCARD THE CHANGES MADE TO THIS RECORD?", &discard, QMessageBox::Yes);
    QTest::keyClick(two->control("sp203"), Qt::Key_Escape);
    for (const auto& [what, box] : {std::pair{"conflict", conflict}, std::pair{"discard", discard}})
        if (box.isEmpty())
            out << "no " << what << " box; ";
        else if ((box.center() - form.center()).manhattanLength() > 4)
            out << what << " box centred at " << box.center().x() << "," << box.center().y()
                << "; ";
    if (two && !two->isReleased()) two->release();
    one->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (out.str().empty()) return "over the form";
    out << "the form's centre " << form.center().x() << "," << form.center().y();
    return out.str();
}

TORQ_CHILD(PeopleFilesOnAFullHdScreen) {
    (void)folder;
    torq::testing::serveCommands([](const std::string&, std::istringstream&) {
        torq::testing::reply(questionsOfASecondCopy());
    });
}

// Walk V at 1920x1080: the conflict question and the Esc discard question
// of a form at the form area's left stood in the middle of the screen, half
// over the Main Menu.
TEST(PeopleFilesAt1920x1080, TheConflictAndDiscardQuestionsComeUpOverTheSalespersonFile) {
    QTemporaryDir dir;
    const std::string platform =
        torq::testing::headlessScreenPlatform(QSize(1920, 1080), dir.path()).toStdString();
    // The placement is what is asked here; the company of the copy is one
    // of its own, on the file backend.
    torq::testing::ChildProcess copy =
        torq::testing::startChild("PeopleFilesOnAFullHdScreen", dir.path().toStdString(),
                                  {"QT_QPA_PLATFORM=" + platform, "TORQ_TEST_BACKEND=sqlite"});
    EXPECT_EQ("over the form", copy.send("questions", std::chrono::seconds(60)));
}

}  // namespace
}  // namespace torq::customers::ui
