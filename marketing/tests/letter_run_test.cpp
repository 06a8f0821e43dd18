// The service and sales letter generators over a company of a few
// customers and templates: who is selected for each code, which template
// each gets, how the letters are placed (print rows, e-mail rows, SPECIAL),
// the pictures, the layouts by font, a Cancel, and the letters as printed.
#include "marketing/letter_run.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "framework/app_globals.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "vehicles/company_texts.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::kToday;
using testing::number;
using testing::text;
using testing::ymd;

Value date(Date d) {
    return Value::date(d);
}

// GoogleTest builds a new fixture object for each TEST_F, so the company, its templates and the
// option flags never carry over from one test to the next. Within one test they do: a second run
// sees the tables the first left open in the session and the records it wrote.
class LetterRunTest : public ::testing::Test {
  protected:
    // Sixty options, all off. option() writes into this string by position, so a number outside 1
    // to 60 has no character to set.
    LetterRunTest() {
        globals.gcdealercode = kCompany;
        globals.gcdealername = "MAPLE MOTORS";
        globals.gcid = "ANNE";
        globals.gccompaccessoptions = QString(60, '0');
    }

    // An empty type stores the template for any make, and a named type such as "CAR" stores it for
    // that make alone. The font travels with the template into the row, which is how the layout
    // tests steer a letter; the size is 12 throughout.
    void serviceTemplate(const char* code, const char* type, const char* language,
                         const std::string& body, const char* font = "ARIAL") {
        company.add("le001", {{"le100", text(kCompany)}, {"le101", text(code)},
                              {"le102", text(type)}, {"le103", text(language)},
                              {"le104", Value::memo(body)}, {"le105", text(font)},
                              {"le106", text("12")}});
    }
    // Sales templates are told apart by code and language only; unlike the service ones they have
    // no make. The title is made from the code, so "DOB" is stored with "DOB LETTER".
    void salesTemplate(const char* code, const char* language, const std::string& body,
                       const char* font = "ARIAL") {
        company.add("le002", {{"le200", text(kCompany)}, {"le201", text(code)},
                              {"le202", text(std::string(code) + " LETTER")},
                              {"le203", text(language)}, {"le204", Value::memo(body)},
                              {"le205", text(font)}, {"le206", text("12")}});
    }
    // Options are numbered from 1 and the string from 0, so option(20) sets the character at index
    // 19.
    void option(int n, bool on = true) {
        globals.gccompaccessoptions[n - 1] = on ? '1' : '0';
    }
    // Switches the company to e-mail letters. goTop() comes first because replace() writes to the
    // record the cursor stands on, and the alias is closed so the test leaves no cursor of its own
    // open.
    void emailLetters() {
        db::Cursor& de = company.session().use("de001", "settings");
        de.goTop();
        de.replace("de150", true);
        company.session().close("settings");
    }
    // Writes a real 40 by 20 image, since the run reads the picture's bytes from disk. It returns
    // the bare file name, because that is what the records hold; the folder is found from the
    // company's location. A failed save is reported but does not stop the test.
    std::string picture(const char* name, Qt::GlobalColor colour) {
        const std::filesystem::path folder = vehicles::companyPictureFolder(company.location());
        std::filesystem::create_directories(folder);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string())));
        return name;
    }

    // The month of February 2025 is the range for the service tests. Customer, letter type, order,
    // e-mail and export stay at their defaults, so each test sets only what it is about.
    LetterArguments arguments(const char* code) const {
        LetterArguments a;
        a.code = code;
        a.from = ymd(2025, 2, 1);
        a.to = ymd(2025, 2, 28);
        a.today = kToday;
        return a;
    }
    // Each call gets its own progress object that nobody cancels. The Cancel test therefore calls
    // le100 directly with its own.
    LetterRun service(const LetterArguments& a) {
        framework::RunProgress progress;
        return le100(company.session(), globals, a, progress);
    }
    LetterRun sales(const LetterArguments& a) {
        framework::RunProgress progress;
        return le200(company.session(), globals, a, progress);
    }
    // In a service run this field holds the running number and the VIN, as in "1-BOOKLET", while
    // sales rows hold the bare VIN. Tests that need the plain VIN of a service row read the letter
    // or the sort key instead.
    static std::vector<std::string> vins(const std::vector<PrintRow>& rows) {
        std::vector<std::string> out;
        for (const PrintRow& r : rows) out.push_back(r.vin);
        return out;
    }
    // With a template whose whole body is "{VIN}", the letter text is the VIN itself, so this
    // doubles as the list of selected vehicles.
    static std::vector<std::string> letters(const std::vector<PrintRow>& rows) {
        std::vector<std::string> out;
        for (const PrintRow& r : rows) out.push_back(r.letter);
        return out;
    }

    testing::FollowUpCompany company;
    framework::AppGlobals globals;
};

TEST_F(LetterRunTest, EachCodeSelectsItsRecordsAndACustomerNumberTakesEveryVehicle) {
    // No make and English on all four, so every vehicle finds a template and a missing letter can
    // only come from the selection.
    serviceTemplate("BOK", "", "EN", "{VIN}");
    serviceTemplate("THK", "", "EN", "{VIN}");
    serviceTemplate("APP", "", "EN", "{VIN}");
    serviceTemplate("REM", "", "EN", "{VIN}");
    const Date due = ymd(2025, 2, 10);
    company.vehicle("V-1", "BOOKLET", {{"cu134", Value::logical(true)}});
    // The "*" in cu1b5 marks the booklet letter as done: the normal BOK run passes this vehicle
    // over and the reprint run takes it alone.
    company.vehicle("V-1", "BOOKLETDONE",
                    {{"cu134", Value::logical(true)}, {"cu1b5", text("*")}});
    company.vehicle("V-2", "THANKS", {{"cu136", Value::logical(true)}});
    company.vehicle("V-2", "DUE", {{"cu157", date(due)}});
    // One day past the end of the range, 28 February, so an APP run leaves it out.
    company.vehicle("V-3", "DUELATER", {{"cu157", date(ymd(2025, 3, 1))}});
    // The date is in range, so only the "H" keeps this vehicle out of the APP run.
    company.vehicle("V-3", "DUEHELD", {{"cu157", date(due)}, {"cu1b9", text("H")}});
    // The "*" in cu1b7 moves a vehicle from APP to REM. REMIND has it and gets the reminder;
    // REMINDNOAPP has the same date and cu139 but no "*", so it still counts as an APP letter.
    company.vehicle("V-4", "REMIND",
                    {{"cu157", date(due)}, {"cu139", Value::logical(true)}, {"cu1b7", text("*")}});
    company.vehicle("V-4", "REMINDNOAPP", {{"cu157", date(due)}, {"cu139", Value::logical(true)}});
    // Due in range like the others, but an "S-" record, so the APP run must not list it. It is the
    // one record that letter type 2 finds below.
    company.customer("S-5", "S-5", {{"cu157", date(due)}, {"cu137", Value::logical(true)}});
    company.vehicle("V-6", "DEALER", {{"cu157", date(due)}});
    // Record 10 is the tenth one added above, the DEALER vehicle. Adding another customer before
    // it would make this change the wrong record. With "D-6" in cu101 the vehicle is due in range
    // and still gets no letter.
    company.session().use("cu001", "edit").go(10);
    company.session().cursor("edit").replace("cu101", std::string_view("D-6"));
    company.session().close("edit");

    struct Case {
        const char* code;
        bool reprint;
        std::vector<std::string> vins;
    };
    // Vehicles without the mark a code asks for act as the counter-examples, so each list checks
    // exclusion as well as selection. The reprint flag is printed with a failure because two codes
    // appear twice.
    for (const Case& c : {Case{"BOK", false, {"BOOKLET"}},
                          Case{"BOK", true, {"BOOKLETDONE"}},
                          Case{"THK", false, {"THANKS"}},
                          Case{"APP", false, {"DUE", "REMINDNOAPP"}},
                          Case{"REM", false, {"REMIND"}},
                          Case{"REM", true, {}}}) {
        LetterArguments a = arguments(c.code);
        a.reprint = c.reprint;
        const LetterRun run = service(a);
        std::vector<std::string> got = letters(run.printRows);
        EXPECT_EQ(c.vins, got) << c.code << " reprint " << c.reprint;
    }

    // One customer: every vehicle, whatever its marks, holds and dates.
    LetterArguments one = arguments("APP");
    one.customer = "V-3";
    // DUELATER was added before DUEHELD, so the expected order shows that the rows come out by
    // sort key and not in the order they were stored.
    EXPECT_EQ((std::vector<std::string>{"DUEHELD", "DUELATER"}), letters(service(one).printRows));
    // An unknown customer number gives no rows; it must not fall back to a run over everybody.
    one.customer = "V-9";
    EXPECT_TRUE(service(one).printRows.empty());
    // The running number goes before the VIN.
    one.customer = "V-1";
    EXPECT_EQ((std::vector<std::string>{"1-BOOKLET", "2-BOOKLETDONE"}), vins(service(one).printRows));
    // A letter type other than 1 or 2 produces nothing.
    LetterArguments odd = arguments("APP");
    odd.letterType = 3;
    // The letter count is checked as well as the rows elsewhere, so a letter counted but not
    // placed would show here.
    EXPECT_EQ(0, service(odd).letters);
    // Letter type 2: the "S-" records, whatever the code's condition.
    LetterArguments salesType = arguments("APP");
    salesType.letterType = 2;
    EXPECT_EQ((std::vector<std::string>{"S-5"}), letters(service(salesType).printRows));
}

TEST_F(LetterRunTest, AFutureAppointmentHoldsBackTheLetterOfARunButNotOfOneCustomer) {
    serviceTemplate("APP", "", "EN", "{VIN}");
    company.vehicle("V-1", "BOOKED", {{"cu157", date(ymd(2025, 2, 10))}});
    company.vehicle("V-2", "PASTBOOKING", {{"cu157", date(ymd(2025, 2, 10))}});
    // An appointment dated today already holds the letter back; the one dated yesterday, added
    // next, does not. The pair pins the boundary to the day.
    company.add("ap002", {{"ap200", text(kCompany)}, {"ap204", text("BOOKED")}, {"ap201", date(kToday)}});
    company.add("ap002", {{"ap200", text(kCompany)}, {"ap204", text("PASTBOOKING")},
                          {"ap201", date(kToday.addDays(-1))}});
    EXPECT_EQ((std::vector<std::string>{"PASTBOOKING"}), letters(service(arguments("APP")).printRows));
    LetterArguments one = arguments("APP");
    // Naming the customer skips the appointment check, so the same vehicle that the run left out
    // is now printed.
    one.customer = "V-1";
    EXPECT_EQ((std::vector<std::string>{"BOOKED"}), letters(service(one).printRows));
}

TEST_F(LetterRunTest, TheTemplateChainFallsBackByLanguageThenToAnyMakeAndTheFirstAppointment) {
    // The bodies differ in their first words, so the letter text shows which template was chosen,
    // and {Date} shows in which language it was merged.
    serviceTemplate("APP", "CAR", "EN", "CAR EN {Date}");
    serviceTemplate("APP", "CAR", "IT", "CAR IT {Date}", "IMPACT");
    serviceTemplate("APP", "", "EN", "ANY EN");
    serviceTemplate("A-1", "CAR", "FR", "FIRST FR {Date}");
    serviceTemplate("A-1", "VAN", "EN", "FIRST VAN");
    const Value due = date(ymd(2025, 2, 10));
    // The previous months are the switch: 0 makes the vehicle a first appointment and tries the
    // A-1 templates before the APP ones, while 6 goes straight to APP.
    struct Case {
        const char* vin;
        const char* type;
        const char* language;
        long long previousMonths;
        const char* letter;
        const char* font;
    };
    // The date follows the template's language, not the customer's. ENGLISH0 shows how far the A-1
    // chain goes: there is no A-1 for CAR in English, but the French one for the same make still
    // wins over the English APP template. TRUCK0 finds no A-1 for its make and none for any make,
    // then no APP for TRUCK, and ends at the any-make APP text.
    const Case cases[] = {
        // A French customer whose make has no French APP template: the
        // English one, merged in English.
        {"FRENCH6", "CAR", "FR", 6, "CAR EN January 15, 2025", "ARIAL"},
        {"ITALIAN6", "CAR", "IT", 6, "CAR IT 15 Gennaio 2025", "IMPACT"},
        // A first appointment: the A-1 chain first, in its own language.
        {"FRENCH0", "CAR", "FR", 0, "FIRST FR Le 15 Janvier 2025", "ARIAL"},
        {"ENGLISH0", "CAR", "EN", 0, "FIRST FR Le 15 Janvier 2025", "ARIAL"},
        // A-1 only for other makes and no blank make in English: APP.
        {"TRUCK0", "TRUCK", "EN", 0, "ANY EN", "ARIAL"},
        {"VAN0", "VAN", "SP", 0, "FIRST VAN", "ARIAL"},
    };
    for (const Case& c : cases)
        company.vehicle(std::string("V-") + c.vin, c.vin,
                        {{"cu150", text(c.type)}, {"cu118", text(c.language)},
                         {"cu153", number(c.previousMonths)}, {"cu157", due}});
    const LetterRun run = service(arguments("APP"));
    // Fatal, because each case below looks for its own row and the counts must agree first.
    ASSERT_EQ(std::size(cases), run.printRows.size());
    for (const Case& c : cases) {
        // With the default order the sort key is the plain VIN, so rows are found by it. Their
        // positions differ from those of the cases because the rows are sorted.
        const auto row = std::find_if(run.printRows.begin(), run.printRows.end(),
                                      [&](const PrintRow& r) { return r.seq == c.vin; });
        ASSERT_NE(run.printRows.end(), row) << c.vin;
        EXPECT_EQ(c.letter, row->letter) << c.vin;
        EXPECT_EQ(c.font, row->font) << c.vin;
    }
    // No template at all: the built-in address block in ARIAL 12.
    LetterArguments thanks = arguments("THK");
    // Naming the customer selects TRUCK0 although it has no THK mark, and no THK template is
    // stored, so neither the make, the language nor the any-make step can find one.
    thanks.customer = "V-TRUCK0";
    const LetterRun block = service(thanks);
    ASSERT_EQ(1u, block.printRows.size());
    // The address block ends with the VIN. "TRUCK0" has six characters, hence the last six are
    // compared; the letter must be at least that long for the position to be valid.
    EXPECT_EQ("TRUCK0", block.printRows[0].letter.substr(block.printRows[0].letter.size() - 6));
    EXPECT_EQ("ARIAL", block.printRows[0].font);
    EXPECT_EQ("12", block.printRows[0].size);
}

TEST_F(LetterRunTest, TheDaysTextSetsTheMergesOffsetAndAnyOtherGivesNone) {
    struct Case {
        const char* days;
        int offset;
    };
    // The text must match exactly, capitals included: "+7 days" and "+5 DAYS" both give 0, as the
    // empty text does. An unlisted number is not read as a number.
    for (const Case& c : {Case{"+0 DAYS", 0}, Case{"+7 DAYS", 7}, Case{"+14 DAYS", 14},
                          Case{"+21 DAYS", 21}, Case{"+28 DAYS", 28}, Case{"+5 DAYS", 0},
                          Case{"+7 days", 0}, Case{"", 0}})
        EXPECT_EQ(c.offset, letterDayOffset(c.days)) << c.days;
    serviceTemplate("THK", "", "EN", "{Date}");
    company.vehicle("V-1", "VIN1", {{"cu136", Value::logical(true)}});
    LetterArguments a = arguments("THK");
    a.days = "+14 DAYS";
    // Today is 15 January 2025 here, so 14 days more give the 29th. at() throws on an empty
    // result, so a run that selects nobody fails the test cleanly.
    EXPECT_EQ("January 29, 2025", service(a).printRows.at(0).letter);
    // "+10 DAYS" is not one of the known texts, so the date is today's and not the 25th.
    a.days = "+10 DAYS";
    EXPECT_EQ("January 15, 2025", service(a).printRows.at(0).letter);
}

TEST_F(LetterRunTest, WithEmailLettersARunMailsThoseWithAnAddressAndOneCustomerIsPrinted) {
    emailLetters();
    serviceTemplate("THK", "", "EN", "Dear {Customer Name}");
    // The two customers differ in having an address, and that alone decides between the work table
    // and the print rows.
    company.vehicle("V-1", "MAILED", {{"cu136", Value::logical(true)}, {"cu102", text("JOHN")},
                                      {"cu104", text("SMITH")},
                                      {"cu117", text("john@acme.example")}});
    company.vehicle("V-2", "PRINTED", {{"cu136", Value::logical(true)}, {"cu102", text("MARY")},
                                       {"cu104", text("JONES")}});
    LetterArguments a = arguments("THK");
    const LetterRun run = service(a);
    EXPECT_EQ("X", run.workTable);
    // A mailed letter does not appear among the print rows too, so each customer gets one letter
    // by one way.
    EXPECT_EQ((std::vector<std::string>{"Dear MARY JONES"}), letters(run.printRows));
    std::vector<MailRow> mails = workTableRows(company.session());
    ASSERT_EQ(1u, mails.size());
    EXPECT_EQ("john@acme.example", mails[0].email);
    EXPECT_EQ("Dear JOHN SMITH", mails[0].letter);
    // A second run of the same session adds to X; the queue takes X whole.
    service(a);
    EXPECT_EQ(2u, workTableRows(company.session()).size());
    EXPECT_EQ(2, workTableCount(company.session()));
    // Queuing returns the number of rows moved and closes X, after which the count reads 0 instead
    // of failing on a table that is not open.
    EXPECT_EQ(2, queueWorkTable(company.session(), kCompany, "ANNE"));
    EXPECT_FALSE(company.session().isOpen(kWorkTable));
    EXPECT_EQ(0, workTableCount(company.session()));
    EXPECT_EQ(2, company.count("emq001", "emq101", "ANNE"));

    // One customer: printed, and no work table.
    a.customer = "V-1";
    const LetterRun one = service(a);
    EXPECT_EQ("", one.workTable);
    EXPECT_EQ((std::vector<std::string>{"Dear JOHN SMITH"}), letters(one.printRows));
    EXPECT_FALSE(company.session().isOpen(kWorkTable));
    // A run with nothing to mail still makes X.
    a.customer.clear();
    // No customer here meets the REM condition, so X is made but stays empty. Callers may rely on
    // its name after a finished run that was not for one customer.
    a.code = "REM";
    EXPECT_EQ("X", service(a).workTable);
    EXPECT_TRUE(company.session().isOpen(kWorkTable));
    dropWorkTable(company.session());
}

TEST_F(LetterRunTest, TheExportRowsAreWrittenOnlyWhenAskedAndTheMailRowWithTheEmailChoice) {
    serviceTemplate("THK", "", "EN", "Dear {Customer Name}");
    company.vehicle("V-1", "MAILED", {{"cu136", Value::logical(true)},
                                      {"cu117", text("john@acme.example")}});
    company.vehicle("V-2", "PRINTED", {{"cu136", Value::logical(true)}});
    LetterArguments a = arguments("THK");
    // Both flags are off here. This run must leave TRANS00 empty, or the totals checked after the
    // second run would include its rows.
    service(a);
    EXPECT_EQ(0, company.session().use("TRANS00", "t").recordCount());
    company.session().close("t");
    a.exportRows = true;
    a.email = true;
    service(a);
    // Both customers get an export row, but only the one with an address gets a mail row, so the
    // two tables are expected to differ.
    EXPECT_EQ(2, company.count("TRANS00", "TRAN014", "THK"));
    EXPECT_EQ(1, company.count("EM001", "em103", "john@acme.example"));
    EXPECT_EQ(1, company.count("EM001", "em105", "THK"));
}

TEST_F(LetterRunTest, ACancelledRunMakesNothing) {
    emailLetters();
    serviceTemplate("THK", "", "EN", "Dear {Customer Name}");
    // All five qualify and have an address, so a run left to finish would fill X, and TRANS00 as
    // well with the export flag set below. The empty tables therefore come from the Cancel.
    for (int n = 1; n <= 5; ++n)
        company.vehicle("V-" + std::to_string(n), "VIN" + std::to_string(n),
                        {{"cu136", Value::logical(true)}, {"cu117", text("a@b.example")}});
    testing::CancelAfter cancel(3);
    LetterArguments a = arguments("THK");
    a.exportRows = true;
    // The Cancel falls partway through the five customers. What was merged before it is dropped as
    // well: no rows, no work table and no export rows, so a cancelled run can simply be started
    // again.
    const LetterRun run = le100(company.session(), globals, a, cancel);
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ("", run.workTable);
    EXPECT_TRUE(run.printRows.empty());
    EXPECT_FALSE(company.session().isOpen(kWorkTable));
    EXPECT_EQ(0, company.session().use("TRANS00", "t").recordCount());
    // The result built for the caller keeps the cancelled state, whatever counts are passed in.
    EXPECT_TRUE(run.runResult(3, 5).cancelled);
}

TEST_F(LetterRunTest, TwoFontsGiveTwoLayoutsInTheirOrderAndAnUnknownFontIsNotPrinted) {
    // Make picks the template and the template brings the font, so the vehicles' makes decide the
    // layouts. AAA sets no make of its own and is expected to get the CAR letter.
    serviceTemplate("THK", "CAR", "EN", "Impact letter of {Customer Name}", "IMPACT");
    serviceTemplate("THK", "VAN", "EN", "Arial letter of {Customer Name}", "ARIAL");
    serviceTemplate("THK", "BUS", "EN", "Unknown font letter", "WINGDINGS");
    company.vehicle("V-1", "AAA", {{"cu136", Value::logical(true)}, {"cu102", text("ANN")},
                                   {"cu104", text("ZED")}});
    company.vehicle("V-2", "BBB", {{"cu136", Value::logical(true)}, {"cu150", text("VAN")},
                                   {"cu102", text("BOB")}, {"cu104", text("YOUNG")}});
    company.vehicle("V-3", "CCC", {{"cu136", Value::logical(true)}, {"cu150", text("BUS")}});
    company.vehicle("V-4", "DDD", {{"cu136", Value::logical(true)}, {"cu150", text("VAN")},
                                   {"cu102", text("CAL")}, {"cu104", text("ABLE")}});
    // A birthday letter of SPECIAL, sorted in by its key.
    createSpecial(company.session());
    addSpecial(company.session(), {"BBB", "Birthday letter of BOB", "12", "ARIAL", "BBB", {}, false});
    LetterArguments a = arguments("THK");
    const LetterRun run = service(a);
    std::vector<std::string> shown;
    std::vector<std::vector<std::string>> order;
    // The callback runs once per layout, and while it runs the results table holds the rows of
    // that layout only. They have to be read inside the callback, since the table is closed once
    // the call returns.
    forEachLetterLayout(company.session(), run.printRows, run.sortedOutput, run.picture,
                        [&](const std::string& layout) {
                            shown.push_back(layout);
                            order.emplace_back();
                            db::Cursor& r = company.session().cursor(kResults);
                            for (r.goTop(); !r.eof(); r.skip()) order.back().push_back(r.text("seq"));
                        });
    // The order is that of the layouts, not of the rows: AAA has the lowest key of all, yet its
    // IMPACT letter comes second, in LE103. CCC appears in neither list because its font has no
    // layout.
    EXPECT_EQ((std::vector<std::string>{"LE100", "LE103"}), shown);
    EXPECT_EQ((std::vector<std::string>{"BBB", "BBB", "DDD"}), order.at(0));
    EXPECT_EQ((std::vector<std::string>{"AAA"}), order.at(1));
    EXPECT_FALSE(company.session().isOpen(kResults));
    EXPECT_EQ("LE100", letterLayout("ARIAL"));
    EXPECT_EQ("", letterLayout(""));
    // Font names are matched with their capitals, so "arial" has no layout, just like an empty
    // name.
    EXPECT_EQ("", letterLayout("arial"));
    EXPECT_EQ("LE105", letterLayout("TEMPUS SANS ITC"));

    // Printed: each letter of its layout, as merged.
    const std::filesystem::path folder = company.root() / "pdf";
    std::filesystem::create_directories(folder);
    // One file is written per layout, in the same order as above, so files[0] is the Arial one and
    // files[1] the Impact one.
    const std::vector<std::filesystem::path> files = writeLetterPdfs(company.session(), run, folder);
    ASSERT_EQ(2u, files.size());
    const std::string arial = torq::testing::pdfText(files[0].string());
    EXPECT_TRUE(torq::testing::hasPhrase(arial, "Arial letter of BOB YOUNG")) << arial;
    EXPECT_TRUE(torq::testing::hasPhrase(arial, "Birthday letter of BOB")) << arial;
    EXPECT_TRUE(torq::testing::hasPhrase(arial, "Arial letter of CAL ABLE")) << arial;
    // Three letters on three pages: each letter starts a new page and none runs over.
    EXPECT_EQ(3u, torq::testing::pdfPages(files[0].string()).size());
    const std::string impact = torq::testing::pdfText(files[1].string());
    EXPECT_TRUE(torq::testing::hasPhrase(impact, "Impact letter of ANN ZED")) << impact;
    EXPECT_EQ(std::string::npos, (arial + impact).find("Unknown font"));
    // By last name: the rows' keys are the last names.
    a.order = 2;
    const LetterRun byName = service(a);
    EXPECT_EQ((std::vector<std::string>{"ABLE", "YOUNG", "ZED"}),
              [&] {
                  std::vector<std::string> keys;
                  for (const PrintRow& r : byName.printRows)
                      if (r.vin != "BBB" && r.font != "WINGDINGS") keys.push_back(r.seq);
                  return keys;
              }());
}

TEST_F(LetterRunTest, TheCompanyPictureAndTheSignatureFollowTheirOptionsAndFiles) {
    serviceTemplate("APP", "", "EN", "{VIN}");
    const std::string logo = picture("LOGO.PNG", Qt::blue);
    const std::string signature = picture("ANNE.PNG", Qt::red);
    vehicles::setCompanyPicture(company.session(), kCompany, "09", logo);
    // The customer's cu171 names an sp002 record, and that record names the signature file. S1
    // leads to a file that exists and S2 to one that was never written.
    company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text("S1")},
                          {"sp222", text(signature)}});
    company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text("S2")},
                          {"sp222", text("MISSING.PNG")}});
    const Value due = date(ymd(2025, 2, 10));
    company.vehicle("V-1", "SIGNED", {{"cu157", due}, {"cu171", text("S1")}});
    company.vehicle("V-2", "NOFILE", {{"cu157", due}, {"cu171", text("S2")}});
    company.vehicle("V-3", "NOBODY", {{"cu157", due}});

    // The rows are sorted by VIN, which puts NOBODY at 0, NOFILE at 1 and SIGNED at 2, whatever
    // the order in which they were added.
    LetterRun run = service(arguments("APP"));
    // The bytes are loaded even when the option is off; the option only sets the print flag. The
    // signature's okprint works the same way.
    EXPECT_FALSE(run.picture.bytes.empty());
    EXPECT_FALSE(run.picture.print);  // option 20 off
    ASSERT_EQ(3u, run.printRows.size());
    EXPECT_FALSE(run.printRows[2].picture.empty());  // SIGNED
    EXPECT_FALSE(run.printRows[2].okprint);          // option 42 off
    EXPECT_TRUE(run.printRows[0].picture.empty());   // NOBODY
    EXPECT_TRUE(run.printRows[1].picture.empty());   // NOFILE

    option(20);
    option(42);
    run = service(arguments("APP"));
    EXPECT_TRUE(run.picture.print);
    EXPECT_TRUE(run.printRows[2].okprint);
    // Other codes' options do not count.
    option(20, false);
    option(42, false);
    // These are the neighbouring options, and APP must look only at its own two, 20 and 42. Those
    // are switched off first, or they would hide a mix-up.
    option(19);
    option(41);
    run = service(arguments("APP"));
    EXPECT_FALSE(run.picture.print);
    EXPECT_FALSE(run.printRows[2].okprint);

    // No picture file: no picture, flag false.
    std::filesystem::remove(vehicles::companyPictureFolder(company.location()) / logo);
    // The option is switched on again, so the false flag below can only come from the missing
    // file.
    option(20);
    run = service(arguments("APP"));
    EXPECT_TRUE(run.picture.bytes.empty());
    EXPECT_FALSE(run.picture.print);
}

// The birthday and anniversary letters of le200 into SPECIAL.
TEST_F(LetterRunTest, TheBirthdayWindowReadsMonthAndDayInTheYearsOfItsEnds) {
    // The only sales template here, so whether a letter exists depends on the customer's date and
    // code alone.
    salesTemplate("DOB", "EN", "Happy birthday {Customer Name}");
    struct Case {
        const char* vin;
        Date birthday;
        const char* code;
        Date from, to;
        bool letter;
    };
    // The window crosses the new year. 5 January is tried in 2024, which is too early, and in
    // 2025, which fits. 25 December fits in 2024. 15 January misses in both years. 29 February
    // does not exist in 2025 but must still fall inside 25 February to 5 March, and 6 March is one
    // day too late.
    const Date dec20 = ymd(2024, 12, 20), jan10 = ymd(2025, 1, 10);
    const Case cases[] = {
        {"JAN05", ymd(1970, 1, 5), "DOB", dec20, jan10, true},
        {"DEC25", ymd(1980, 12, 25), "DOB", dec20, jan10, true},
        {"JAN15", ymd(1990, 1, 15), "DOB", dec20, jan10, false},
        {"NOCODE", ymd(1970, 1, 5), "", dec20, jan10, false},
        {"NODATE", Date(), "DOB", dec20, jan10, false},
        {"LEAP", ymd(1984, 2, 29), "DOB", ymd(2025, 2, 25), ymd(2025, 3, 5), true},
        {"MARCH6", ymd(1984, 3, 6), "DOB", ymd(2025, 2, 25), ymd(2025, 3, 5), false},
    };
    for (const Case& c : cases)
        company.vehicle(std::string("V-") + c.vin, c.vin,
                        {{"cu161", date(c.birthday)}, {"cu1j9", text(c.code)}});
    for (const Case& c : cases) {
        // The range changes from case to case, so each one gets its own run and a newly made
        // SPECIAL. The run covers all the customers, and the December window also brings in
        // others, so only the case's own VIN is looked for.
        createSpecial(company.session());
        LetterArguments a;
        a.letterType = 1;
        a.code = "DOB";
        a.from = c.from;
        a.to = c.to;
        a.today = kToday;
        sales(a);
        const std::vector<PrintRow> rows = specialRows(company.session());
        const bool has = std::any_of(rows.begin(), rows.end(),
                                     [&](const PrintRow& r) { return r.vin == c.vin; });
        EXPECT_EQ(c.letter, has) << c.vin;
    }
    // Without SPECIAL open the call is refused.
    company.session().close(kSpecial);
    LetterArguments a;
    a.letterType = 1;
    a.code = "DOB";
    EXPECT_THROW(sales(a), std::logic_error);
}

TEST_F(LetterRunTest, TheCustomersOwnCodeWinsInItsLanguageElseTheFallbackInEnglish) {
    // Three templates could serve the Italian customer's birthday. His own code BD1 has no Italian
    // text, and the English BD1 is passed over too: the letter falls back to the run's code, DOB,
    // in English.
    salesTemplate("BD1", "FR", "BD1 FR");
    salesTemplate("BD1", "EN", "BD1 EN");
    salesTemplate("DOB", "EN", "DOB EN");
    salesTemplate("AN1", "EN", "AN1 EN", "IMPACT");
    const Date birthday = ymd(1970, 2, 10);
    company.vehicle("V-1", "FRENCH", {{"cu118", text("FR")}, {"cu161", date(birthday)},
                                      {"cu1j9", text("BD1")}, {"cu104", text("ZOLA")}});
    company.vehicle("V-2", "ITALIAN", {{"cu118", text("IT")}, {"cu161", date(birthday)},
                                       {"cu1j9", text("BD1")}, {"cu104", text("ABEL")}});
    // Anniversaries use their own pair of fields, cu160 for the date and cu1k0 for the code, where
    // birthdays use cu161 and cu1j9. With no birthday code set, this customer gets a letter from
    // the ANN run only.
    company.vehicle("V-3", "ANNIVERSARY", {{"cu160", date(ymd(2020, 2, 12))},
                                           {"cu1k0", text("AN1")}});
    createSpecial(company.session());
    LetterArguments a;
    a.letterType = 1;
    a.order = 2;
    a.code = "DOB";
    a.from = ymd(2025, 2, 1);
    a.to = ymd(2025, 2, 28);
    a.today = kToday;
    LetterRun run = sales(a);
    // Letters of type 1 go to SPECIAL and not into the returned rows, so a caller that prints only
    // the run would miss them.
    EXPECT_TRUE(run.printRows.empty());
    a.code = "ANN";
    // SPECIAL is not made anew between the two runs, so the two birthday letters and this
    // anniversary letter end up together.
    sales(a);
    std::vector<PrintRow> rows = specialRows(company.session());
    ASSERT_EQ(3u, rows.size());
    // Read by last name, each with its sort key.
    EXPECT_EQ("ITALIAN", rows[0].vin);
    EXPECT_EQ("DOB EN", rows[0].letter);
    EXPECT_EQ("ABEL", rows[0].seq);
    EXPECT_EQ("FRENCH", rows[1].vin);
    EXPECT_EQ("BD1 FR", rows[1].letter);
    EXPECT_EQ("ANNIVERSARY", rows[2].vin);
    EXPECT_EQ("AN1 EN", rows[2].letter);
    EXPECT_EQ("IMPACT", rows[2].font);
}

TEST_F(LetterRunTest, SalesLettersGoToTheSalesRecordsOfTheRangeTypeAndSalesperson) {
    emailLetters();
    salesTemplate("NEW", "EN", "New offer for {Customer Name}");
    const Date in = ymd(2025, 2, 10);
    // One text serves as customer number, VIN and first name, so rows are easy to recognise.
    // Inside the lambda the parameter hides the helper number().
    const auto record = [&](const char* number, const char* type, const char* salesperson,
                            Date on, const char* email = "") {
        company.customer(number, number,
                         {{"cu175", date(on)}, {"cu178", text(type)}, {"cu171", text(salesperson)},
                          {"cu102", text(number)}, {"cu117", text(email)}});
    };
    record("S-1", "RT", "S1", in);
    record("S-2", "FL", "S2", in);
    // Type and salesperson match S-1, so only the date, one day after the range, keeps this record
    // out.
    record("S-3", "RT", "S1", ymd(2025, 3, 1));
    // The one record with an address. With e-mail letters on it goes to the work table, which is
    // why it is missing from the printed lists below although it matches three of the four cases
    // by date, type or salesperson.
    record("S-4", "RT", "S2", in, "four@example.com");
    // The customer number says "V-" and the VIN says "S-". A run over the range takes it, by its
    // VIN, but asking for S-5 alone gives nothing.
    company.customer("V-5", "S-5", {{"cu175", date(in)}});
    struct Case {
        const char* type;
        const char* salesperson;
        std::vector<std::string> vins;
    };
    // An empty type or salesperson does not filter. When both are given both must hold: S-2 is the
    // only FL record but belongs to S2, so FL with S1 selects nobody.
    for (const Case& c : {Case{"", "", {"S-1", "S-2", "S-5"}}, Case{"RT", "", {"S-1"}},
                          Case{"", "S2", {"S-2"}}, Case{"FL", "S1", {}}}) {
        LetterArguments a;
        a.letterType = 2;
        a.code = "NEW";
        a.from = ymd(2025, 2, 1);
        a.to = ymd(2025, 2, 28);
        a.customerType = c.type;
        a.salesperson = c.salesperson;
        a.today = kToday;
        const LetterRun run = sales(a);
        EXPECT_EQ(c.vins, vins(run.printRows)) << c.type << "/" << c.salesperson;
        EXPECT_FALSE(run.sortedOutput);
        // Every one of these runs makes or adds to X. Dropping it keeps the mail rows of one case
        // from piling up into the next.
        dropWorkTable(company.session());
    }
    // One VIN: printed even with an address; a customer number not "S-"
    // selects nothing.
    LetterArguments one;
    one.letterType = 2;
    one.code = "NEW";
    one.customer = "S-4";
    one.today = kToday;
    LetterRun run = sales(one);
    EXPECT_EQ((std::vector<std::string>{"S-4"}), vins(run.printRows));
    EXPECT_EQ("", run.workTable);
    one.customer = "S-5";
    EXPECT_TRUE(sales(one).printRows.empty());
}

}  // namespace
}  // namespace torq::marketing
