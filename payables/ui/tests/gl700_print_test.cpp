// The direct cheque's Print offscreen, read back from the PDFs it wrote:
// nothing under VOID, the date test, the question and the save under
// company option 66 (not for the supervisor, not after continuous forms),
// the layout by letter and copies box, the envelope, the stub lines of the
// line image and of the layouts, the duplicate copy under option 171, and a
// refused save after a print.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "payables/payable_tables.h"
#include "payables/ui/gl700.h"
#include "payables/ui/gl700_print.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_tables.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::ui::FormContext;

constexpr const char* kCompany = "ABC";
constexpr const char* kBank = "1000";
constexpr const char* kRent = "4000";

Value text(const std::string& t) {
    return Value::character(t);
}

// Fixture with a database in a temporary directory and all print output sent to PDF files. Tests
// with a table of cases call TearDown and SetUp again for each case on the same object, so SetUp
// must put back whatever a case may have left. `stock`, `letter` and `saveSucceeds` are not put
// back: they keep the value a test gave them.
class DirectChequePrint : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-gl700p-XXXXXX").string();
        // `mkdtemp` replaces the X's within the string itself, so `root_` is taken from `pattern`
        // only after the call.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        // The tables are declared before the installation is created from the catalogue. They come
        // from several modules, since the screen and its print work with more than the payables
        // tables.
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareCounterTables(*catalogue);
        shell::declareSettingsTables(*catalogue);
        shell::declarePostalCodeTables(*catalogue);
        customers::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        service::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        payables::declareTables(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payroll});
        receivables::declareTables(*catalogue);
        // Installation, location and session are built one on the other; TearDown lets go of them
        // in the opposite order.
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);

        // One bank account and one expense account, the codes that `open` and `addLine` look up in
        // the screen's boxes.
        db::Cursor& gl001 = session_->use("gl001", "setup");
        for (const char* account : {kBank, kRent})
            gl001.append({{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", text(std::string("ACCOUNT ") + account)},
                          {"gl103", text("EXPENSE")}});
        session_->close("setup");
        session_->use("gl005", "setup")
            .append({{"gl500", text(kCompany)},
                     {"gl501", Value::numeric(Decimal::fromInt(3))},
                     {"gl503", text(kBank)}});
        session_->close("setup");
        // `letter` is written to the company's row here, so a test that wants another letter must
        // set it before SetUp runs; setting it later has no effect on the database.
        session_->use("de001", "setup")
            .append({{"de100", text(kCompany)},
                     {"de1g6", Value::numeric(Decimal::fromInt(12))},
                     {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                     {"de1k2", text(letter)}});
        session_->close("setup");
        session_->use("cr001", "setup")
            .append({{"cr100", text(kCompany)},
                     {"cr101", text("CAN")},
                     {"cr102", Value::numeric(Decimal::parse("1.00"))},
                     {"cr103", text("CANADA")}});
        session_->close("setup");

        // These are set on every SetUp, so a case that made the user SUPERVISOR does not pass that
        // on to the next one.
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE LEAF MOTORS";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        // All 200 company options start as off, which also switches off those an earlier case had
        // turned on.
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        // The registry lives as long as the fixture object, so the forms are registered on the
        // first SetUp only and a repeated one finds them there.
        if (registry.names().isEmpty()) {
            registerDirectChequeForm(registry);
            // Stands in for the form that asks what to print on. It answers with `stock` as it is
            // at the moment of the call, so a test may change it between two prints: 1 is
            // continuous forms, 2 sheets, 3 envelopes and 0 a cancelled choice.
            registry.add("misc/gl710", framework::testing::answering(
                                           [this](QVariant*) -> std::optional<QVariant> {
                                               opened << "misc/gl710";
                                               return QVariant(stock);
                                           }));
        }
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // All five outputs, the one meant for the printer included, are turned into PDF files, so
        // no test needs a printer and the file's name tells which output was used.
        for (auto* r : {&output.destinations.continuous, &output.destinations.sheets,
                        &output.destinations.envelopes, &output.destinations.duplicate,
                        &output.sheetsToPrinter})
            r->destination = report::Destination::Pdf;
        output.destinations.continuous.fileName = file("continuous.pdf");
        output.destinations.sheets.fileName = file("sheets.pdf");
        output.destinations.envelopes.fileName = file("envelopes.pdf");
        output.destinations.duplicate.fileName = file("duplicate.pdf");
        output.sheetsToPrinter.fileName = file("printer.pdf");
        // Silences the report module's own messages. The hook is set through a free function and
        // not on an object of the fixture, so TearDown has to clear it.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        // A case of a table starts afresh.
        for (const char* f :
             {"continuous.pdf", "sheets.pdf", "envelopes.pdf", "duplicate.pdf", "printer.pdf"})
            fs::remove(file(f));
        messages.shown.clear();
        opened.clear();
        saves = 0;
    }
    // The screen goes first, as it uses the location, then session, location and installation, and
    // the directory only when nothing has it open. The error code keeps a failed removal from
    // throwing.
    void TearDown() override {
        report::setMessageHook({});
        form.reset();
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Options are numbered from 1 and the string from 0: option 66 is the character at 65. The
    // string has 200 places, so `n` runs from 1 to 200.
    void option(int n, bool on) { app.appGlobals.gccompaccessoptions[n - 1] = on ? '1' : '0'; }
    std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
    bool printed(const char* name) const { return fs::exists(file(name)); }
    // The files that exist, in a fixed order. Comparing the whole list shows both that the
    // expected file was printed and that no other was.
    std::vector<std::string> printedFiles() const {
        std::vector<std::string> out;
        for (const char* f :
             {"continuous.pdf", "sheets.pdf", "envelopes.pdf", "duplicate.pdf", "printer.pdf"})
            if (printed(f)) out.push_back(f);
        return out;
    }
    std::string pdf(const char* name) const { return torq::testing::pdfText(file(name)); }

    // A cheque of 100.00 to a payee with an address, dated in period 3
    // (March 2024), balanced by two lines; Print goes to the test's files
    // and the save is the test's, unless the screen keeps its own print.
    gl700_frm& open(bool ownPrint = false) {
        form = std::make_unique<gl700_frm>(context);
        form->setFormClass("misc/gl700");
        EXPECT_TRUE(form->start());
        form->show();
        gl700_frm& f = *form;
        // `findData` looks for the account's code and gives -1 when it is not in the box, which
        // would leave no bank chosen.
        f.cmbBank->setCurrentIndex(f.cmbBank->findData(QString(kBank)));
        f.txtName->setText("NORTHERN PROPERTIES");
        f.txtAddr1->setText("1 DEPOT RD");
        f.txtCity->setText("OTTAWA");
        f.txtPostal->setText("K1A 0B1");
        f.txtMemo->setText("MARCH RENT");
        f.txtCheque->setText("4711");
        f.txtDate->setValue(Value::date(Date::fromYmd(2024, 3, 15)));
        f.spn_period->setValue(3);
        // The total and the two lines agree, 60.00 + 40.00 = 100.00; a test that changes the total
        // must add lines to match before it can print.
        setTotal("100.00");
        addLine("RENT", "60.00");
        addLine("PARKING", "40.00");
        // In place of the real save: it counts the call and, when it is to succeed, releases the
        // screen. It refers to `f`, so it is valid only while this form lives; `open` sets a new
        // one with each form.
        output.save = [this, &f] {
            ++saves;
            if (saveSucceeds) f.release();
            return saveSucceeds;
        };
        // The print reads `output` when the button is pressed, not now, so a test may still
        // replace `output.save` or change a destination after `open`.
        if (!ownPrint) f.printCheque = [this](gl700_frm& form) { printDirectCheque(form, output); };
        return f;
    }
    // The screen's totals are worked out again after the field is set, so that the comparison with
    // the lines uses the new amount.
    void setTotal(const char* amount) {
        form->txtTotalAmt->setValue(Value::numeric(Decimal::parse(amount)));
        form->recall_totals();
    }
    // Adds a line the way the clerk does: New, the entry fields, Accept. All lines go to the one
    // expense account, so the tests tell them apart by description.
    void addLine(const std::string& description, const char* amount) {
        gl700_frm& f = *form;
        f.cmdNew->click();
        f.cmb103->setCurrentIndex(f.cmb103->findData(QString(kRent)));
        f.txt102->setText(QString::fromStdString(description));
        f.txt104->setValue(Value::numeric(Decimal::parse(amount)));
        f.cmdAccept->click();
    }

    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QTemporaryDir dir;
    DirectChequeOutput output;
    QStringList opened;
    std::unique_ptr<gl700_frm> form;
    // Takes effect through SetUp, which writes it to de001.
    std::string letter;
    // Sheets, unless a test says otherwise.
    int stock = 2;
    int saves = 0;
    // When false, the fixture's save is counted but refuses and leaves the screen open.
    bool saveSucceeds = true;
};

TEST_F(DirectChequePrint, UnderVoidPrintDoesNothingAtAll) {
    // With `true` the screen keeps its own print, so the whole path behind the button is under
    // test and not the fixture's replacement.
    gl700_frm& f = open(true);
    f.txtDate->setValue(Value::date(Date()));  // a date that would be refused
    f.chkVOID->click();
    // The button must be enabled, or the click would be ignored by Qt and the test would pass
    // without reaching the print.
    ASSERT_TRUE(f.cmdPreview->isEnabled());
    f.cmdPreview->click();
    // The empty date would have brought up a refusal, so no message at all shows that VOID ends
    // the print before the date is looked at.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(0, saves);
}

TEST_F(DirectChequePrint, ADateOutsideThePeriodStopsAClerkAndAsksTheSupervisor) {
    struct Case {
        const char* name;
        const char* user;
        Date date;
        bool previousYear;
        int answer;  // to the supervisor's question; 0 when none is asked
        bool prints;
    };
    // Period 3 is March 2024, so 31 March passes and 1 April does not. With the previous year
    // ticked the same period is March 2023, and a date in March 2024 is then refused. A missing
    // date is refused to the supervisor too, without a question.
    const Case cases[] = {
        {"March 2024", "CLERK", Date::fromYmd(2024, 3, 31), false, 0, true},
        {"April 2024", "CLERK", Date::fromYmd(2024, 4, 1), false, 0, false},
        {"no date", "CLERK", Date(), false, 0, false},
        {"previous year, March 2023", "CLERK", Date::fromYmd(2023, 3, 1), true, 0, true},
        {"previous year, March 2024", "CLERK", Date::fromYmd(2024, 3, 1), true, 0, false},
        {"supervisor, No", "SUPERVISOR", Date::fromYmd(2024, 4, 1), false, mb::kAnswerNo, false},
        {"supervisor, Yes", "SUPERVISOR", Date::fromYmd(2024, 4, 1), false, mb::kAnswerYes, true},
        {"supervisor, no date", "SUPERVISOR", Date(), false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full restart gives each case its own database, messages and files; the user is set
        // afterwards because SetUp makes it CLERK.
        TearDown();
        SetUp();
        app.appGlobals.gcid = c.user;
        gl700_frm& f = open();
        f.txtDate->setValue(Value::date(c.date));
        if (c.previousYear) f.chkPreviousYear->click();
        // A message is due when the print is stopped, and also when it goes on after the
        // supervisor's Yes; there `prints` is true but `answer` is not 0.
        const bool conflicts = !c.prints || c.answer != 0;
        if (conflicts)
            messages.expect("DUE TO THE DATE SELECTED CONFLICTS WITH FISCAL PERIOD",
                            c.answer ? c.answer : mb::kAnswerOk);
        f.cmdPreview->click();
        EXPECT_TRUE(messages.allAnswered());
        if (conflicts) {
            ASSERT_EQ(1u, messages.shown.size());
            EXPECT_EQ(QString("Warning"), messages.shown[0].title);
            // The supervisor gets a Yes/No question whose default is the second button, so
            // pressing Enter does not print; a plain refusal has OK alone.
            EXPECT_EQ(
                c.answer ? mb::kYesNo + mb::kExclamation + mb::kDefaultSecond : mb::kOk + mb::kStop,
                messages.shown[0].type);
        }
        EXPECT_EQ(c.prints, printed("sheets.pdf"));
        // The chooser is opened only for a print that goes ahead: the date is settled before the
        // clerk is asked what to print on.
        EXPECT_EQ(c.prints ? QStringList{"misc/gl710"} : QStringList{}, opened);
    }
}

TEST_F(DirectChequePrint, UnderOption66AClerksPrintOnSheetsOrAnEnvelopeIsSaved) {
    struct Case {
        const char* name;
        bool option66;
        const char* user;
        int stock;
        int answer;          // to the option's question; 0 when none is asked
        const char* output;  // the file printed, or null
        int saves;
    };
    // The question depends on the option and the user, the save on the stock as well: continuous
    // forms are asked about and printed but not saved. In the last case the question is answered
    // Yes and the chooser then returns 0, so nothing is printed and nothing saved.
    const Case cases[] = {
        {"option off", false, "CLERK", 2, 0, "sheets.pdf", 0},
        {"sheets", true, "CLERK", 2, mb::kAnswerYes, "sheets.pdf", 1},
        {"envelope", true, "CLERK", 3, mb::kAnswerYes, "envelopes.pdf", 1},
        {"continuous forms", true, "CLERK", 1, mb::kAnswerYes, "continuous.pdf", 0},
        {"question answered No", true, "CLERK", 2, mb::kAnswerNo, nullptr, 0},
        {"supervisor", true, "SUPERVISOR", 2, 0, "sheets.pdf", 0},
        {"chooser cancelled", true, "CLERK", 0, mb::kAnswerYes, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set after SetUp, which has just switched all options off.
        option(66, c.option66);
        app.appGlobals.gcid = c.user;
        stock = c.stock;
        gl700_frm& f = open();
        if (c.answer) {
            messages.expect("PRINTING OF A CHECK WILL AUTOMATICALLY SAVE AND UPDATE", c.answer);
        }
        f.cmdPreview->click();
        EXPECT_TRUE(messages.allAnswered());
        if (c.answer) {
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(QString("PRINTING OF A CHECK WILL AUTOMATICALLY SAVE AND UPDATE\nARE YOU "
                              "SURE YOU WANT TO [PRINT] CHECK?"),
                      messages.shown[0].text);
            // The second button is the default here too, so that No is the answer to a hasty
            // Enter.
            EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
        EXPECT_EQ(c.output ? std::vector<std::string>{c.output} : std::vector<std::string>{},
                  printedFiles());
        EXPECT_EQ(c.saves, saves);
        // Unsaved, the cheque stays on the screen for Save or another print.
        EXPECT_EQ(c.saves == 0, f.isVisible());
        // It is the fixture's save that releases the screen, so a released screen and a counted
        // save must go together.
        EXPECT_EQ(c.saves == 0, !f.isReleased());
    }
}

TEST_F(DirectChequePrint, TheLetterAndTheCopiesBoxChooseTheSheetAndEnvelopesTakePa905) {
    struct Case {
        const char* letter;
        int stock;
        int copies;  // the box's row: 0 "1", 1 "*"
        const char* layout;
        const char* output;
    };
    // On sheets the letter picks the layout: "C" gives pa913 and an empty letter pa910. The copies
    // box changes the destination and not the layout, so "*" sends the same pa913 to printer.pdf.
    // The envelope is pa905 even with the letter "C".
    const Case cases[] = {{"C", 2, 0, "pa913", "sheets.pdf"},
                          {"C", 2, 1, "pa913", "printer.pdf"},
                          {"", 2, 0, "pa910", "sheets.pdf"},
                          {"C", 3, 0, "pa905", "envelopes.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.output);
        TearDown();
        // Between TearDown and SetUp, because SetUp writes the letter into the new database.
        letter = c.letter;
        SetUp();
        stock = c.stock;
        gl700_frm& f = open();
        f.cmbCopies->setCurrentIndex(c.copies);
        // Called directly and not through the button, as the name of the layout is only in its
        // result.
        const EntryChequePrinted done = printDirectCheque(f, output);
        EXPECT_EQ(c.layout, done.layout);
        EXPECT_EQ(std::vector<std::string>{c.output}, printedFiles());
        // Runs of blanks in the extracted text depend on the layout, so they are reduced to one
        // before the search.
        const std::string page = torq::testing::singleSpaced(pdf(c.output));
        EXPECT_NE(std::string::npos, page.find("NORTHERN PROPERTIES")) << page;
    }
}

TEST_F(DirectChequePrint, TheChequeCarriesTheScreensValuesAndTheLineImageThirteenStubLines) {
    gl700_frm& f = open();
    setTotal("1400.00");
    // Thirteen more lines of 100.00 join the two of `open`: 60.00 + 40.00 + 1300.00 = 1400.00 over
    // 15 lines. The cheque balances again, and there are two lines more than the line image's stub
    // takes.
    for (int i = 3; i <= 15; ++i) addLine("LINE " + std::to_string(i), "100.00");
    ASSERT_EQ(15u, f.tmp_listing.size());
    ASSERT_TRUE(f.cmdPreview->isEnabled());
    const std::vector<std::string> all = {"(4000) RENT - $60.00", "(4000) PARKING - $40.00",
                                          "(4000) LINE 13 - $100.00", "(4000) LINE 14 - $100.00",
                                          "(4000) LINE 15 - $100.00"};
    stock = 1;
    f.cmdPreview->click();
    const std::string image = torq::testing::singleSpaced(pdf("continuous.pdf"));
    // The line image writes the amount without a thousands comma, "$**1400.00", while the sheet
    // below has "$****1,400.00".
    for (const char* face : {"NORTHERN PROPERTIES", "1 DEPOT RD", "OTTAWA, K1A 0B1", "MARCH RENT",
                             "ONE THOUSAND FOUR HUNDRED", "4711", "$**1400.00"})
        EXPECT_NE(std::string::npos, image.find(face)) << face << "\n" << image;
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(i < 3, image.find(all[i]) != std::string::npos) << all[i] << "\n" << image;

    // The same screen prints a second time on other stock. That works because option 66 is off:
    // the first print saved nothing and left the cheque open.
    stock = 2;
    f.cmdPreview->click();
    const std::string sheet = torq::testing::singleSpaced(pdf("sheets.pdf"));
    // The sheet's stub has room for all fifteen, so the two lines missing from the line image must
    // be here.
    for (const std::string& line : all)
        EXPECT_NE(std::string::npos, sheet.find(line)) << line << "\n" << sheet;
    EXPECT_NE(std::string::npos, sheet.find("$****1,400.00")) << sheet;
    EXPECT_EQ(0, saves);
}

TEST_F(DirectChequePrint, UnderOption171TheDuplicateCopyIsOfferedBeforeTheSave) {
    option(66, true);
    option(171, true);
    gl700_frm& f = open();
    // The answers are given in the order the questions should come: first the one about printing,
    // then the offer of a copy.
    messages.expect("[PRINT] CHECK?", mb::kAnswerYes);
    messages.expect("DO YOU WISH TO PRINT DUPLICATE | COPY OF PRINTED CHECKS", mb::kAnswerYes);
    // Replaces the save that `open` had set, in order to look at the files at the moment it is
    // called; checking after the click could not tell which came first.
    output.save = [this, &f] {
        EXPECT_TRUE(printed("duplicate.pdf")) << "the copy comes before the save";
        ++saves;
        f.release();
        return true;
    };
    f.cmdPreview->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(1, saves);
    const std::string copy = torq::testing::singleSpaced(pdf("duplicate.pdf"));
    EXPECT_NE(std::string::npos, copy.find("MAPLE LEAF MOTORS")) << copy;
    EXPECT_NE(std::string::npos, copy.find("NORTHERN PROPERTIES")) << copy;

    // Continuous forms offer no copy.
    TearDown();
    // SetUp has switched option 66 off again and only 171 is turned on, so the one question that
    // could appear is the offer of a copy. `open` below also replaces the save above, which refers
    // to the form just destroyed.
    SetUp();
    option(171, true);
    stock = 1;
    open().cmdPreview->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(std::vector<std::string>{"continuous.pdf"}, printedFiles());
}

TEST_F(DirectChequePrint, APrintWhoseSaveIsRefusedSaysTheChequeWasNotRecorded) {
    option(66, true);
    // The fixture's save will be called but return false, after the sheet has already been
    // printed.
    saveSucceeds = false;
    gl700_frm& f = open();
    messages.expect("[PRINT] CHECK?", mb::kAnswerYes);
    messages.expect("THE CHECK HAS BEEN PRINTED BUT IT WAS NOT RECORDED", mb::kAnswerOk);
    f.cmdPreview->click();
    EXPECT_TRUE(messages.allAnswered());
    // The question comes first and the notice second, so `shown[1]` is the one about the cheque
    // not being recorded.
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[1].type);
    // One call only: a refused save is not tried again.
    EXPECT_EQ(1, saves);
    EXPECT_TRUE(printed("sheets.pdf"));
    EXPECT_EQ(2u, f.tmp_listing.size());  // the screen keeps the cheque
    EXPECT_FALSE(f.isReleased());
}

}  // namespace
}  // namespace torq::payables::ui
