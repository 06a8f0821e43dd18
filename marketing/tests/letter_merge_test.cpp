// The letter merge on a template that uses every placeholder, the letter
// dates and month names, the removal of blank company and address lines,
// the postal code's extra line break, and a merge that never reads a value
// or an unknown placeholder as something to fill in; the letters' tables
// and the captions row of the export.
#include "marketing/letter_merge.h"

#include <gtest/gtest.h>

#include "marketing/customer_letter.h"
#include "marketing/letter_tables.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::marketing {
namespace {

Date ymd(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

TEST(LetterDates, EachLanguageWritesItsFormAndTheMonthNamesAreTheTables) {
    struct Case {
        const char* language;
        Date date;
        const char* text;
    };
    for (const Case& c : {Case{"EN", ymd(2024, 3, 5), "March 5, 2024"},
                          Case{"", ymd(2024, 3, 5), "March 5, 2024"},
                          Case{"PT", ymd(2024, 12, 25), "December 25, 2024"},
                          Case{"FR", ymd(2024, 3, 5), "Le 5 Mars 2024"},
                          Case{"fr", ymd(2024, 2, 29), "Le 29 Février 2024"},
                          Case{"SP", ymd(2024, 9, 15), "15 de Setiembre del 2024"},
                          Case{"IT", ymd(2024, 12, 1), "1 Dicembre 2024"},
                          Case{"EN", Date(), ""}})
        EXPECT_EQ(c.text, letterDate(c.date, c.language)) << c.language;

    const char* french[] = {"Janvier", "Février",  "Mars",      "Avril",   "Mai",      "Juin",
                            "Juillet", "Août",     "Septembre", "Octobre", "Novembre", "Décembre"};
    const char* italian[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                             "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    const char* spanish[] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                             "Julio", "Agosto",  "Setiembre", "Octubre", "Noviembre", "Diciembre"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(french[m - 1], fmt_month(ymd(2025, m, 28)));
        EXPECT_EQ(italian[m - 1], fmt_month_it(ymd(2025, m, 28)));
        EXPECT_EQ(spanish[m - 1], fmt_month_sp(ymd(2025, m, 28)));
    }
    EXPECT_EQ(fmt_month(Date::today()), fmt_month(Date()));
}

LetterValues smith() {
    LetterValues v;
    v.firstName = "JOHN ";
    v.initials = "Q    ";
    v.lastName = "SMITH";
    v.companyName = "";
    v.address1 = " 12 MAIN ST ";
    v.address2 = "";
    v.city = "TORONTO";
    v.province = "ON";
    v.postalCode = "M5V 2T6";
    v.vin = "1HGCM82633A004352";
    v.year = "2022";
    v.make = "HONDA";
    v.model = "CIVIC";
    v.nextDue = ymd(2025, 4, 22);
    v.months = "6";
    v.mileage = "8000";
    v.salesperson = "ANNE BELL";
    v.salesManager = "CARL DUFF";
    v.serviceAdvisor = "EVE FINN";
    v.message = "Winter tires are 10% off.";
    v.services = "OIL CHANGE\r\nTIRE ROTATION";
    v.company = {{"de101", "MAPLE MOTORS"}, {"de108", "555-0101"}, {"de109", "555-0102"},
                 {"de110", "555-0103"},     {"de111", "555-0201"}, {"de112", "555-0202"},
                 {"de113", "555-0203"},     {"de114", "info@maple.example"},
                 {"de128", "PAT PRINCIPAL"}, {"de129", "GIL GENERAL"}, {"de130", "SAM SECRETARY"},
                 {"de131", "RITA RECEPTION"}, {"de132", "MIKE MANAGER"}, {"de133", "FRED FINANCE"},
                 {"de134", "OWEN USED"},    {"de135", "BOB BODY"}, {"de136", "SUE SERVICE"},
                 {"de137", "ANDY APPOINT"}, {"de138", "WALT WARRANTY"}, {"de139", "CATHY CASH"},
                 {"de140", "FRANK FOREMAN"}, {"de141", "PAUL PARTS"}, {"de142", "AMY ASSIST"}};
    v.today = ymd(2025, 1, 15);
    v.dayOffset = 7;
    v.language = "EN";
    return v;
}

const char* const kEveryPlaceholder =
    "{Date}\r\n"
    "{Customer Name}\r\n"
    "{Company Name}\r\n"
    "{Address Line I}\r\n"
    "{Address Line II}\r\n"
    "{City}, {Province}  {Postal Code}\r\n"
    "\r\n"
    "Your {Year} {Make} {Model} ({VIN}) is due on {Next Due Date}: the {Months}-month, "
    "{Mileage} km service:\r\n{Services}\r\n"
    "{Message}\r\n"
    "{Salesperson} / {Sales Manager} / {Service Advisor}\r\n"
    "{Dealer Name} {Telephone Sales} {Telephone Service} {Telephone Parts} {Fax Sales} "
    "{Fax Service} {Fax Parts} {E-Mail}\r\n"
    "{Dealer Principal} {General Manager} {Secretary Tresurer} {General Reception} "
    "{F&I Business Manager} {Pre-Owned Car Manager} {Body Shop Manager} {Service Manager} "
    "{Appointment Co-Ordinator} {Warranty Clerk} {Cashier} {Shop Foreman} {Parts Manager} "
    "{Parts Assistant}";

const char* const kCompanyLines =
    "MAPLE MOTORS 555-0101 555-0102 555-0103 555-0201 555-0202 555-0203 info@maple.example\r\n"
    "PAT PRINCIPAL GIL GENERAL SAM SECRETARY RITA RECEPTION FRED FINANCE OWEN USED BOB BODY "
    "SUE SERVICE ANDY APPOINT WALT WARRANTY CATHY CASH FRANK FOREMAN PAUL PARTS AMY ASSIST";

TEST(LetterMerge, EveryPlaceholderFillsInForAnEnglishAndAFrenchCustomer) {
    const std::string english = std::string("January 22, 2025\r\n"
                                            "JOHN Q SMITH\r\n"
                                            "12 MAIN ST\r\n"
                                            "TORONTO, ON  M5V 2T6\r\n"
                                            "\r\n"
                                            "Your 2022 HONDA CIVIC (1HGCM82633A004352) is due on "
                                            "April 22, 2025: the 6-month, 8000 km service:\r\n"
                                            "OIL CHANGE\r\nTIRE ROTATION\r\n"
                                            "Winter tires are 10% off.\r\n"
                                            "ANNE BELL / CARL DUFF / EVE FINN\r\n") +
                                kCompanyLines;
    EXPECT_EQ(english, mergeLetter(kEveryPlaceholder, smith()));

    LetterValues french = smith();
    french.language = "FR";
    french.firstName = "MARIE";
    french.initials = "";
    french.lastName = "TREMBLAY";
    french.companyName = "ACME LTEE";
    french.address2 = "APP 4";
    const std::string merged = mergeLetter(kEveryPlaceholder, french);
    EXPECT_EQ(std::string("Le 22 Janvier 2025\r\n"
                          "MARIE TREMBLAY\r\n"
                          "ACME LTEE\r\n"
                          "12 MAIN ST\r\n"
                          "APP 4\r\n"
                          "TORONTO, ON  M5V 2T6\r\n"),
              merged.substr(0, merged.find("\r\n\r\n") + 2));
    EXPECT_NE(std::string::npos, merged.find("is due on Le 22 Avril 2025:"));
}

TEST(LetterMerge, ABlankLineGoesWithItsBreakAndThePostalCodeTakesOneMoreWithThePicture) {
    struct Case {
        const char* text;
        const char* address2;
        bool pictureOptions;
        const char* merged;
    };
    for (const Case& c : {
             // Alone on its line, the placeholder takes its CR LF, CR or LF along.
             Case{"A\r\n{Company Name}\r\nB", "", false, "A\r\nB"},
             Case{"A\r{Company Name}\rB", "", false, "A\rB"},
             Case{"A\n{Address Line II}\nB", "", false, "A\nB"},
             // In the middle of a line, or at the end, it goes alone.
             Case{"To {Company Name}Smith", "", false, "To Smith"},
             Case{"To {Address Line II}", "", false, "To "},
             // The postal code: an extra break only with the picture and a line removed.
             Case{"{Address Line II}\r\n{Postal Code}", "", false, "M5V 2T6"},
             Case{"{Address Line II}\r\n{Postal Code}", "", true, "M5V 2T6\r\n"},
             Case{"{Address Line II}\r\n{Postal Code}", "APT 2", true, "APT 2\r\nM5V 2T6"},
             Case{"{Postal Code}", "", true, "M5V 2T6"},
             Case{"{Address Line I}\r\n{Postal Code} {Postal Code}", "", true,
                  "12 MAIN ST\r\nM5V 2T6 M5V 2T6"},
         }) {
        LetterValues v = smith();
        v.address2 = c.address2;
        v.pictureOptions = c.pictureOptions;
        EXPECT_EQ(c.merged, mergeLetter(c.text, v)) << c.text;
    }
    LetterValues both = smith();
    both.address1 = "";
    both.pictureOptions = true;
    EXPECT_EQ("M5V 2T6\r\n", mergeLetter("{Address Line I}\r\n{Address Line II}\r\n{Postal Code}", both));
}

TEST(LetterMerge, AValueInBracesIsNeverMergedAgainAndUnknownTextStays) {
    LetterValues v = smith();
    v.lastName = "{Dealer Name}";
    v.message = "{Message} {VIN}";
    EXPECT_EQ("JOHN Q {Dealer Name} / {Message} {VIN}", mergeLetter("{Customer Name} / {Message}", v));
    EXPECT_EQ("{vin} {Unknown} {1HGCM82633A004352 { 1HGCM82633A004352",
              mergeLetter("{vin} {Unknown} {{VIN} { {VIN}", v));
    // Without a record's manager the company's sales manager signs.
    v.salesManager = "  ";
    EXPECT_EQ("MIKE MANAGER", mergeLetter("{Sales Manager}", v));
    // A customer without middle initials: one blank between the names.
    v.initials = "     ";
    v.lastName = "SMITH";
    EXPECT_EQ("JOHN SMITH", customerName(v));
}

class LetterTablesTest : public ::testing::Test {
  protected:
    testing::FollowUpCompany company;
    db::Session& session() { return company.session(); }
};

TEST_F(LetterTablesTest, TheExportCaptionsAreWrittenOnceAsItsFirstRow) {
    ensureExportCaptions(session());
    ensureExportCaptions(session());
    db::Cursor& exports = session().use("TRANS00");
    ASSERT_EQ(1, exports.recordCount());
    exports.goTop();
    EXPECT_EQ("Customer number", exports.text("TRAN002"));
    EXPECT_EQ("User", exports.text("TRAN029x"));
    for (const char* table : {"le001", "le002", "EM001", "emq001"})
        EXPECT_EQ(0, session().use(table).recordCount()) << table;
    // One template per code, type and language.
    db::Cursor& templates = session().use("le001", "templates");
    const db::FieldValues row = {{"le100", testing::text(testing::kCompany)},
                                 {"le101", testing::text("THK")},
                                 {"le103", testing::text("EN")}};
    templates.append(row);
    EXPECT_THROW(templates.append(row), db::DbError);
}

}  // namespace
}  // namespace torq::marketing

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::text;

// A company with its settings, staff, messages, schedule operations and one
// customer vehicle due for its 6-month step.
class CustomerLetterTest : public ::testing::Test {
  protected:
    CustomerLetterTest() {
        db::Cursor& de = company.session().use("de001", "settings");
        de.goTop();
        de.replace({{"de101", text("MAPLE MOTORS")}, {"de132", text("MIKE MANAGER")}});
        company.session().close("settings");
        company.add("sp001", {{"sp100", text(kCompany)}, {"sp101", text("M1")}, {"sp102", text("CARL DUFF")}});
        company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text("S1")}, {"sp202", text("ANNE BELL")}});
        company.add("sp003", {{"sp300", text(kCompany)}, {"sp301", text("A1")}, {"sp302", text("EVE FINN")}});
        const auto message = [&](const char* language, Date from, Date to, const char* body) {
            company.add("ms001", {{"ms100", text(kCompany)}, {"ms101", text(language)},
                                  {"ms102", Value::date(from)}, {"ms103", Value::date(to)},
                                  {"ms105", Value::memo(body)}});
        };
        message("EN", testing::ymd(2024, 1, 1), testing::ymd(2025, 1, 20), "OLD NEWS");
        message("EN", testing::ymd(2025, 1, 1), Date(), "WINTER TIRES");
        message("FR", testing::ymd(2025, 1, 1), Date(), "PNEUS D'HIVER");
        message("IT", testing::ymd(2024, 1, 1), testing::ymd(2025, 1, 20), "VECCHIO");
        db::Cursor& in = company.session().use("in001", "schedule");
        in.setOrder("IN001A");
        EXPECT_TRUE(in.seek(utf8::padRight(kCompany, 5) + "CAR  EN" + "  6"));
        in.replace({{"in105", text("OIL")}, {"in106", text("ROT")}});
        company.session().close("schedule");
        company.add("sr001", {{"sr100", text(kCompany)}, {"sr101", text("MAINT")},
                              {"sr102", text("OIL")}, {"sr103", Value::memo("OIL CHANGE")}});
        recno = company.vehicle("V-0000001", "1HGCM82633A004352",
                                {{"cu102", text("JOHN")}, {"cu103", text("Q")},
                                 {"cu104", text("SMITH")}, {"cu105", text("ACME LTD")},
                                 {"cu117", text("john@acme.example")}, {"cu145", testing::number(2022)},
                                 {"cu146", text("HONDA")}, {"cu147", text("CIVIC")},
                                 {"cu155", testing::number(6)}, {"cu156", testing::number(8000)},
                                 {"cu157", Value::date(testing::ymd(2025, 4, 22))},
                                 {"cu169", text("M1")}, {"cu171", text("S1")}, {"cu173", text("A1")}});
    }
    db::Cursor& customer() {
        db::Cursor& c = company.session().use("cu001", "letter_customer");
        c.go(recno);
        return c;
    }
    testing::FollowUpCompany company;
    long long recno = 0;
};

TEST_F(CustomerLetterTest, TheRecordsStaffMessageAndServicesFillTheLetter) {
    const CustomerLetter letters(company.session(), kCompany, testing::kToday, false);
    db::Cursor& c = customer();
    EXPECT_EQ("JOHN Q SMITH of ACME LTD: 2022 HONDA CIVIC due April 22, 2025 (6 months, 8000)\r\n"
              "OIL CHANGE\r\nROT\r\nWINTER TIRES\r\nANNE BELL CARL DUFF EVE FINN MAPLE MOTORS",
              letters.merge(c,
                            "{Customer Name} of {Company Name}: {Year} {Make} {Model} due "
                            "{Next Due Date} ({Months} months, {Mileage})\r\n{Services}\r\n"
                            "{Message}\r\n{Salesperson} {Sales Manager} {Service Advisor} "
                            "{Dealer Name}",
                            "EN", 7));
    // The message in force on the letter's date for its language, the latest
    // to take effect.
    EXPECT_EQ("WINTER TIRES", letters.merge(c, "{Message}", "EN", 0));
    EXPECT_EQ("WINTER TIRES", letters.merge(c, "{Message}", "EN", 7));
    EXPECT_EQ("PNEUS D'HIVER", letters.merge(c, "{Message}", "fr", 7));
    EXPECT_EQ("VECCHIO", letters.merge(c, "{Message}", "IT", 0));
    EXPECT_EQ("", letters.merge(c, "{Message}", "IT", 7));
    EXPECT_EQ("", letters.merge(c, "{Message}", "SP", 0));
    // No record's manager: the company's signs.
    c.replace("cu169", std::string_view(""));
    EXPECT_EQ("MIKE MANAGER", letters.merge(c, "{Sales Manager}", "EN"));
}

TEST_F(CustomerLetterTest, TheLetterLeavesItsExportRowAndWithEmailItsMailRow) {
    const CustomerLetter letters(company.session(), kCompany, testing::kToday, false);
    db::Cursor& c = customer();
    letters.record(c, "THK", "EN", "Dear JOHN", false, "ANNE");
    letters.record(c, "REM", "EN", "Dear JOHN, again", true, "ANNE");
    db::Cursor& exports = company.session().use("TRANS00");
    ASSERT_EQ(3, exports.recordCount());
    exports.go(1);
    EXPECT_EQ("Name", exports.text("TRAN003"));
    exports.go(3);
    EXPECT_EQ("V-0000001", exports.text("TRAN002"));
    EXPECT_EQ("JOHN Q SMITH", exports.text("TRAN003"));
    EXPECT_EQ("2022 HONDA CIVIC", exports.text("TRAN013"));
    EXPECT_EQ("REM", exports.text("TRAN014"));
    EXPECT_EQ("2025-04-22", exports.text("TRAN015"));
    EXPECT_EQ("ANNE", exports.text("TRAN029x"));
    db::Cursor& mails = company.session().use("EM001");
    ASSERT_EQ(1, mails.recordCount());
    mails.goTop();
    EXPECT_EQ("john@acme.example", mails.text("em103"));
    EXPECT_EQ("Dear JOHN, again", mails.text("em106"));
    EXPECT_EQ("REM", mails.text("em105"));
}

}  // namespace
}  // namespace torq::marketing
