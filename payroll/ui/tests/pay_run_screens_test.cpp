// The pay-run screens driven headless: the panel's boxes, their supervisor
// rule and what "OK" opens; Create Payroll File's dates, its duplicate
// question, its refusals and the editor it opens; the modify, delete and
// print screens' pick list, information panel and actions; the print's
// layout as a PDF; each within 1024 x 768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "payroll/payroll_file_print.h"
#include "payroll/ui/payroll_file_choice.h"
#include "payroll/ui/py700.h"
#include "payroll/ui/py710.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/read_back.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::answering;
using framework::testing::argumentText;

class PayRunScreensTest : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy700Form(registry);
        ui::registerPy710Form(registry);
        ui::registerPayrollFileChoiceForms(registry);
        for (const char* name : {"misc/py721", "misc/py750", "misc/py780"})
            registry.add(name, answering([this, name](QVariant* a) -> std::optional<QVariant> {
                             opened << QString(name) + " " + argumentText(a);
                             return std::nullopt;
                         }));
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaccessoptions = QString(40, '0');
    }
    template <class Form>
    Form* shown(const char* name) {
        Form* f = open<Form>(name);
        if (f) f->show();
        return f;
    }
    QString faults(QWidget* f) {
        return framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n");
    }
    long long header(const char* number, const char* internal, const char* status = " ") {
        return append("py003", {{"py300", Value::character(kCompany)},
                                {"py301", Value::character(number)},
                                {"py303", Value::character(status)},
                                {"py302", Value::date(Date::today())},
                                {"py304", Value::date(Date::fromYmd(2024, 3, 11))},
                                {"py305", Value::date(Date::fromYmd(2024, 3, 16))},
                                {"py306", Value::date(Date::fromYmd(2024, 3, 15))},
                                {"py308", Value::character(internal)}});
    }
    long long live(const char* table) {
        db::Cursor& c = session_->use(table, "count_live");
        long long n = 0;
        c.scan([&](db::Cursor& r) { n += r.isDeleted() ? 0 : 1; });
        session_->close("count_live");
        return n;
    }
    QStringList opened;
};

TEST_F(PayRunScreensTest, ThePanelTicksOneBoxAndOpensItsScreenOnOk) {
    header("100000", "PAYRUN-12");
    header("100001", "");
    auto* f = shown<ui::py700frm>("misc/py700");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle());
    EXPECT_EQ("", faults(f));
    EXPECT_EQ("PAY", f->txtLast->text());  // the newest file with a number
    EXPECT_FALSE(f->txtLast->isEnabled());
    EXPECT_FALSE(f->boxes[8]->isEnabled());
    EXPECT_FALSE(f->boxes[9]->isEnabled());
    EXPECT_EQ(-1, f->ticked());
    f->boxes[2]->click();
    f->boxes[4]->click();
    EXPECT_EQ(4, f->ticked());
    EXPECT_FALSE(f->boxes[2]->isChecked());
    f->boxes[4]->click();
    EXPECT_EQ(-1, f->ticked());
    f->boxes[7]->click();
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QStringList{"misc/py780 "}, opened);
}

TEST_F(PayRunScreensTest,
       ThePanelOpensNothingWithNoTickAndLetsOnlyTheSupervisorTickBoxesNineAndTen) {
    auto* f = shown<ui::py700frm>("misc/py700");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", f->txtLast->text());
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(opened.isEmpty());

    app.appGlobals.gcid = "SUPERVISOR";
    f = shown<ui::py700frm>("misc/py700");
    EXPECT_TRUE(f->boxes[8]->isEnabled());
    EXPECT_TRUE(f->boxes[9]->isEnabled());
    // A box whose screen is not built says so.
    f->boxes[10]->click();
    messages.expect("not available", mb::kAnswerOk);
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
}

// Every box opens its own screen through the registry, the supervisor's
// correction screens of boxes 9 to 12 among them.
TEST_F(PayRunScreensTest, EachOfTheTwelveBoxesOpensItsScreen) {
    const QStringList screens = {"misc/py710", "misc/py720", "misc/py730", "misc/py740",
                                 "misc/py750", "misc/py760", "misc/py770", "misc/py780",
                                 "misc/py790", "misc/py795", "misc/py900", "misc/py910"};
    for (const QString& name : screens)
        registry.add(name, answering([this, name](QVariant*) -> std::optional<QVariant> {
                         opened << name;
                         return std::nullopt;
                     }));
    app.appGlobals.gcid = "SUPERVISOR";
    for (int box = 0; box < ui::py700frm::kBoxes; ++box) {
        SCOPED_TRACE(box + 1);
        opened.clear();
        auto* f = shown<ui::py700frm>("misc/py700");
        ASSERT_NE(nullptr, f);
        f->boxes[size_t(box)]->click();
        f->cmdOk->click();
        EXPECT_TRUE(f->isReleased());
        EXPECT_EQ(QStringList{screens[box]}, opened);
    }
}

// The payroll number is given by OK: a click on its box and a number typed
// change no other box (the file's creation date had the focus and took the
// keys), and the screen says where the number comes from.
TEST_F(PayRunScreensTest, ANumberTypedIntoThePayrollNumberIsRefusedWithItsReason) {
    auto* f = shown<ui::py710frm>("misc/py710");
    ASSERT_NE(nullptr, f);
    // A click takes the focus (Tab passes it by), so the keys come here.
    EXPECT_TRUE(f->txtNumber->focusPolicy() & Qt::ClickFocus);
    EXPECT_FALSE(f->txtNumber->focusPolicy() & Qt::TabFocus);
    const QString creation = f->txtCreation->text();
    QTest::keyClicks(f->txtNumber, "100123");
    EXPECT_EQ(creation, f->txtCreation->text());
    EXPECT_EQ(QString(6, ' '), f->txtNumber->text());
    EXPECT_EQ("The payroll number is not typed: OK gives the file the company's next number.",
              host.status.toStdString());
}

// The other box captioned "Payroll No.", the list of files to copy, took
// a typed number without a word while the group was not the copy, or with
// no file listed; with a file to copy its keys seek it.
TEST_F(PayRunScreensTest, ANumberTypedIntoTheCopyListSaysWhatTheListIsFor) {
    auto* f = shown<ui::py710frm>("misc/py710");
    ASSERT_NE(nullptr, f);
    host.status.clear();
    QTest::keyClicks(f->grdSource, "2601");
    EXPECT_EQ(
        "The list under \"Payroll No.\" picks the file that \"COPY Previous Payroll\" "
        "copies: choose that group to pick one. The new file's number is given by OK.",
        host.status.toStdString());
    f->optGroup->setValue(8);
    QTest::keyClicks(f->grdSource, "2601");
    EXPECT_EQ("There is no payroll file to copy: the list under \"Payroll No.\" is empty.",
              host.status.toStdString());
    f->release();

    header("100000", "RUN-7");
    f = shown<ui::py710frm>("misc/py710");
    ASSERT_NE(nullptr, f);
    f->optGroup->setValue(8);
    host.status = "before";
    QTest::keyClicks(f->grdSource, "1");
    EXPECT_EQ("before", host.status.toStdString());
}

TEST_F(PayRunScreensTest, CreateKeepsTheFocusOnABadDateAndAsksAboutADuplicateInternalNumber) {
    header("100000", "RUN-7");
    auto* f = shown<ui::py710frm>("misc/py710");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", faults(f));
    EXPECT_EQ(QString(6, ' '), f->txtNumber->text());
    EXPECT_EQ(Value::date(Date::today()), *f->txtCreation->value());
    EXPECT_EQ(QString("   "), f->txtInternal->text());
    EXPECT_EQ(6, f->optGroup->value());
    EXPECT_FALSE(f->chkPrivate->isEnabled());

    const struct {
        long long days;
        bool allowed;
    } dates[] = {{0, true}, {30, true}, {31, false}, {-60, true}, {-61, false}};
    for (const auto& d : dates) {
        f->txtDeposit->setValue(Value::date(Date::today().addDays(d.days)));
        EXPECT_EQ(d.allowed, f->txtDeposit->validate()) << d.days;
    }
    f->txtDeposit->setValue(Value::date(Date::today()));

    // The file of the same number was created this year.
    f->txtInternal->setText("RUN-7");
    const char* question =
        "YOU HAVE ENTERED A DUPLICATE \"PAYROLL INTERNAL NUMBER\". ARE YOU SURE YOU WANT TO "
        "PROCEED WITH THE CREATION OF PAYROLL FILE?";
    messages.expect(question, mb::kAnswerNo);
    EXPECT_FALSE(f->txtInternal->validate());
    messages.expect(question, mb::kAnswerYes);
    EXPECT_TRUE(f->txtInternal->validate());
    EXPECT_EQ("Warning", messages.shown.back().title.toStdString());
    f->txtInternal->setText("RUN-8");
    EXPECT_TRUE(f->txtInternal->validate());
}

TEST_F(PayRunScreensTest, CreateNamesAnEmptyDateAndOtherwiseOpensTheNewFileInTheEditor) {
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character(kFirst)},
                     {"py123", Value::character("Y")},
                     {"py124", Value::character("W")},
                     {"py167", Value::character("ON ")},
                     {"py126", Value::numeric(money("40"))},
                     {"py127", Value::numeric(money("20"))}});
    // The deduction figures cover 2024: the supervisor may date a file back.
    app.appGlobals.gcid = "SUPERVISOR";
    auto* f = shown<ui::py710frm>("misc/py710");
    ASSERT_NE(nullptr, f);
    f->txtPayEnding->setValue(Value::date(Date()));
    messages.expect("Pay Ending Date", mb::kAnswerOk);
    f->cmdOk->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ(0, live("py003"));

    f->txtCreation->setValue(Value::date(Date::fromYmd(2024, 3, 11)));
    f->txtDeposit->setValue(Value::date(Date::fromYmd(2024, 3, 15)));
    f->txtPayEnding->setValue(Value::date(Date::fromYmd(2024, 3, 16)));
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QStringList{"misc/py721 100000"}, opened);
    EXPECT_EQ(1, live("py004"));
    EXPECT_EQ("Payroll file 100000 created with 1 line(s).", host.status.toStdString());
}

// A file made for a group with no active employee says why it has no line.
TEST_F(PayRunScreensTest, AFileWithNoLineSaysWhereAnEmployeeIsMadeActive) {
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character(kFirst)},
                     {"py124", Value::character("W")},
                     {"py167", Value::character("ON ")}});
    app.appGlobals.gcid = "SUPERVISOR";
    auto* f = shown<ui::py710frm>("misc/py710");
    ASSERT_NE(nullptr, f);
    f->txtCreation->setValue(Value::date(Date::fromYmd(2024, 3, 11)));
    f->txtDeposit->setValue(Value::date(Date::fromYmd(2024, 3, 15)));
    f->txtPayEnding->setValue(Value::date(Date::fromYmd(2024, 3, 16)));
    messages.expect("WITHOUT A LINE", mb::kAnswerOk);
    f->cmdOk->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(0, live("py004"));
    // The empty file is kept and opened, as for any group without a match.
    EXPECT_EQ(1, live("py003"));
    EXPECT_EQ(QStringList{"misc/py721 100000"}, opened);
    // The status bar's line is read whole on a 1024 px screen; the box
    // names the two Y/N boxes as the Status page shows them.
    EXPECT_EQ("Payroll file 100000 created with 0 line(s): no employee of the chosen group is "
              "active.",
              host.status.toStdString());
    EXPECT_LT(QFontMetrics(QApplication::font()).horizontalAdvance(host.status), 1000);
    ASSERT_FALSE(messages.shown.empty());
    const QString box = messages.shown.back().text;
    for (const char* part : {"\"Active\" is Y", "\"No line in new payroll files\" is N",
                             "Status page of the Employee Master File", "\"Delete Payroll File\""})
        EXPECT_TRUE(box.contains(part)) << part << " in: " << box.toStdString();
    EXPECT_FALSE(box.contains("tick")) << box.toStdString();
}

// An employee the figures refuse is left out with a warning naming him; the
// others' file opens in the editor.
TEST_F(PayRunScreensTest, CreateWarnsOfAnEmployeeLeftOutAndOpensTheOthersFile) {
    for (const auto& [number, province] : {std::pair{kFirst, "ON "}, std::pair{kSecond, "ZZ "}})
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(number)},
                         {"py123", Value::character("Y")},
                         {"py124", Value::character("W")},
                         {"py167", Value::character(province)},
                         {"py126", Value::numeric(money("40"))},
                         {"py127", Value::numeric(money("20"))}});
    app.appGlobals.gcid = "SUPERVISOR";
    auto* f = shown<ui::py710frm>("misc/py710");
    ASSERT_NE(nullptr, f);
    f->txtCreation->setValue(Value::date(Date::fromYmd(2024, 3, 11)));
    f->txtDeposit->setValue(Value::date(Date::fromYmd(2024, 3, 15)));
    f->txtPayEnding->setValue(Value::date(Date::fromYmd(2024, 3, 16)));
    messages.expect(QString("PAYROLL FILE 100000 WAS CREATED WITHOUT A LINE FOR 1 EMPLOYEE(S):\n"
                            "NO PAYROLL TAX TABLE FOR PROVINCE \"ZZ \" OF EMPLOYEE %1")
                        .arg(kSecond),
                    mb::kAnswerOk);
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QStringList{"misc/py721 100000"}, opened);
    EXPECT_EQ(1, live("py004"));
    EXPECT_EQ("Payroll file 100000 created with 1 line(s). 1 employee(s) left out.",
              host.status.toStdString());
    EXPECT_EQ("Warning", messages.shown.back().title);
}

TEST_F(PayRunScreensTest, ModifyShowsThePickedFileAndOpensItInTheEditor) {
    header("100000", "A");
    header("100001", "B");
    auto* f = shown<ui::py720frm>("misc/py720");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Payroll Print Setup", f->windowTitle());
    // The title is the print setup's; the status bar names the screen.
    QApplication::setActiveWindow(f);
    (void)QTest::qWaitForWindowActive(f);
    EXPECT_EQ("Modify Payroll File", host.status);
    EXPECT_EQ("", faults(f));
    EXPECT_EQ("", f->lblNumber->text());
    const int width = f->width();
    f->grdFiles->setCurrentIndex(f->grdFiles->model()->index(0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(width, f->width()) << "picking a file widened the window";
    EXPECT_EQ("100001", f->lblNumber->text());
    EXPECT_EQ("03/11/2024", f->lblCreation->text());
    EXPECT_EQ("03/15/2024", f->lblDeposit->text());
    EXPECT_EQ("03/16/2024", f->lblPayEnding->text());
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QStringList{"misc/py721 100001"}, opened);
}

TEST_F(PayRunScreensTest, DeleteAsksFirstAndRefusesAPostedFile) {
    header("100000", "");
    header("100001", "", "*");
    append("py004", {{"py400", Value::character(kCompany)},
                     {"py401", Value::character("100000")},
                     {"py402", Value::character(kFirst)}});
    auto* f = shown<ui::py730frm>("misc/py730");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle());
    f->grdFiles->setCurrentIndex(f->grdFiles->model()->index(1, 0));
    messages.expect("ARE YOU SURE YOU WANT TO DELETE?", mb::kAnswerNo);
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(2, live("py003"));

    f = shown<ui::py730frm>("misc/py730");
    f->grdFiles->setCurrentIndex(f->grdFiles->model()->index(1, 0));
    messages.expect("ARE YOU SURE YOU WANT TO DELETE?", mb::kAnswerYes);
    f->cmdOk->click();
    EXPECT_EQ(1, live("py003"));
    EXPECT_EQ(0, live("py004"));
    EXPECT_EQ("Payroll file 100000 deleted with 1 line(s).", host.status.toStdString());

    f = shown<ui::py730frm>("misc/py730");
    f->grdFiles->setCurrentIndex(f->grdFiles->model()->index(0, 0));
    messages.expect("A POSTED PAYROLL FILE CANNOT BE DELETED", mb::kAnswerOk);
    f->cmdOk->click();
    EXPECT_EQ(1, live("py003"));
}

TEST_F(PayRunScreensTest, PrintingAFileWithoutLinesShowsNothing) {
    header("100000", "");
    auto* f = shown<ui::py740frm>("misc/py740");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", faults(f));
    f->grdFiles->setCurrentIndex(f->grdFiles->model()->index(0, 0));
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_FALSE(session_->isOpen("empList"));
}

TEST_F(PayRunScreensTest, ThePrintLayoutShowsEachLineAndItsPieceWork) {
    addEmployees();
    header("100000", "");
    append("py004", {{"py400", Value::character(kCompany)},
                     {"py401", Value::character("100000")},
                     {"py402", Value::character(kFirst)},
                     {"py405", Value::numeric(money("1234.56"))},
                     {"py408", Value::numeric(money("987.65"))}});
    append("py008", {{"py800", Value::character(kCompany)},
                     {"py801", Value::character("100000")},
                     {"py803", Value::character(kFirst)},
                     {"py804", Value::date(Date::fromYmd(2024, 3, 12))},
                     {"py805", Value::numeric(money("2.00"))},
                     {"py811", Value::numeric(money("75.00"))}});
    setPieceWork(true);
    ASSERT_EQ(1, buildPayrollFilePrint(*session_, kCompany, "100000", "MAPLE MOTORS", "1 MAIN"));
    QTemporaryDir dir;
    const std::string pdf =
        (std::filesystem::path(dir.path().toStdString()) / "py700.pdf").string();
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(&*location_)).load("py700");
    session_->select("empList");
    report::SessionData rows(*session_, "empList");
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = pdf;
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    report::runReport(layout, rows, request);
    report::setMessageHook({});
    const std::string text = torq::testing::pdfText(pdf);
    for (const char* phrase : {"PAYROLL FILE", "MAPLE MOTORS", "ANNE B. ROY", "1,234.56", "987.65",
                               "PIECE WORK", "03/12/2024"})
        EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
}

}  // namespace
}  // namespace torq::payroll::testing
