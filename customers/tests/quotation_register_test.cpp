// The quotation register: which rows it keeps, their order and salespeople,
// the name rules, the progress text, its layout printed to a PDF and its
// export file read back as a worksheet.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <filesystem>

#include "customers/quotation_register.h"
#include "customers/tests/support/customer_company.h"
#include "framework/program_folders.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/report/tests/support/report_test_support.h"

namespace torq::customers {
namespace {

using namespace customers::testing;
namespace rt = report::testing;

// Both ends of the range belong to the register: a quotation dated on either day is kept.
const Date kFrom = Date::fromYmd(2026, 3, 1);
const Date kTo = Date::fromYmd(2026, 3, 31);

class QuotationRegister : public ::testing::Test {
  protected:
    // The salespeople are chosen to catch wrong matches. ABC begins with the code AB, so a lookup
    // by prefix could pick the wrong name, and XX exists but is deleted, so its name must not
    // appear.
    QuotationRegister() {
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("AB")}, {"sp202", text("ANNE BAKER")}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("CD")}, {"sp202", text("CARL DUNN")}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("ABC")}, {"sp202", text("NOT ANNE")}});
        const long long gone = company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("XX")}, {"sp202", text("LEFT US")}});
        // The table is opened under an alias of its own and closed again, so the deletion leaves
        // no extra work area behind in the company's session.
        db::Cursor& sp = company.session().use("sp002", "gone");
        sp.go(gone);
        sp.markDeleted();
        company.session().close("gone");
    }

    // Adds one customer record whose cu175 and cu176 give the date and time that the register
    // sorts by. The caller's extra fields are taken by value because the two are appended to them.
    // The record number is returned, so a test can go back to the row.
    long long quote(const std::string& number, Date asOf, const std::string& time,
                    db::FieldValues more = {}, const std::string& code = kCompany) {
        more.push_back({"cu175", Value::date(asOf)});
        more.push_back({"cu176", text(time)});
        return company.customer(number, "", more, code);
    }

    // The register's column `field` in row order.
    std::vector<std::string> column(db::Session& s, const char* field) {
        std::vector<std::string> out;
        db::Cursor& r = s.cursor(kQuotationResults);
        for (r.goTop(); !r.eof(); r.skip()) out.push_back(r.text(field));
        return out;
    }

    // Owns the tables behind the sessions. GoogleTest makes a new fixture for each test, so rows
    // added by one test are not seen by another, and sessions held in a test body are gone before
    // this member is destroyed.
    CustomerCompany company;
};

// Rows are added out of order on purpose. The date sorts before the time: Q-FROM at 23:59 on the
// first day comes ahead of Q-EARLY at 09:05 on the 10th, and Q-TO at 08:00 on the last day comes
// at the end. Numbers that begin with S or V, the other company's quotation and the deleted one
// are left out.
TEST_F(QuotationRegister, KeepsTheCompanysQuotationsOfTheRangeInTheOrderTheyWereTaken) {
    quote("Q-TO", kTo, "08:00");
    quote("Q-AFTER", kTo.addDays(1), "08:00");
    quote("Q-LATE", Date::fromYmd(2026, 3, 10), "16:45");
    quote("Q-FROM", kFrom, "23:59");
    quote("Q-BEFORE", kFrom.addDays(-1), "12:00");
    quote("Q-EARLY", Date::fromYmd(2026, 3, 10), "09:05");
    quote("S-SALE", Date::fromYmd(2026, 3, 10), "10:00");
    quote("V-SERVICE", Date::fromYmd(2026, 3, 10), "10:00");
    quote("Q-THEIRS", Date::fromYmd(2026, 3, 10), "10:00", {}, kOtherCompany);
    const long long deleted = quote("Q-DELETED", Date::fromYmd(2026, 3, 10), "10:00");
    db::Cursor& cu = company.session().use("cu001", "del");
    cu.go(deleted);
    cu.markDeleted();
    company.session().close("del");

    auto s = company.newSession();
    // Set before the build, because Q-DELETED is in range and would otherwise depend on the
    // session's default.
    s->setDeleted(true);
    std::vector<std::string> progress;
    EXPECT_EQ(4, buildQuotationRegister(*s, kCompany, kFrom, kTo,
                                        [&](const std::string& t) { progress.push_back(t); }));
    EXPECT_EQ((std::vector<std::string>{"Q-FROM", "Q-EARLY", "Q-LATE", "Q-TO"}),
              column(*s, "cu1d9"));
    // one text per kept row, the share of the eleven records read so far
    ASSERT_EQ(4u, progress.size());
    for (const std::string& t : progress) {
        // Searching backwards from position 0 can match nowhere but at the start, so this tests
        // the prefix.
        EXPECT_EQ(0u, t.rfind("Percent complete: ", 0)) << t;
        EXPECT_EQ('%', t.back()) << t;
    }
    // The period text is written into the rows during the build, so the four-digit years need a
    // new build to show.
    s->setCentury(true);
    buildQuotationRegister(*s, kCompany, kFrom, kTo);
    EXPECT_EQ("From: 03/01/2026 To: 03/31/2026", column(*s, "period").front());
    // From later than To selects nothing
    EXPECT_EQ(0, buildQuotationRegister(*s, kCompany, kTo, kFrom));
    // The earlier builds left four rows, so a count of zero shows that a build replaces the old
    // results even when it finds nothing.
    EXPECT_EQ(0, s->cursor(kQuotationResults).recordCount());
}

// The times 09:01 to 09:05 fix the row order, so position n in each expected list belongs to Q-n.
TEST_F(QuotationRegister, TheResponsibleSalespersonAndTheNames) {
    const Date day = Date::fromYmd(2026, 3, 5);
    quote("Q-1", day, "09:01",
          {{"cu171", text("AB")},
           {"cu172", text("CD")},
           {"cu102", text("JOHN")},
           {"cu104", text("SMITH")}});
    quote("Q-2", day, "09:02",
          {{"cu172", text("CD")},
           {"cu105", text("ACME TRUCKING LTD")},
           {"cu102", text("JOHN")},
           {"cu104", text("SMITH")}});
    quote("Q-3", day, "09:03", {{"cu102", text(" MARY ")}, {"cu104", text(" JONES ")}});
    quote("Q-4", day, "09:04", {{"cu171", text("XX")}, {"cu172", text("ZZ")}});
    quote("Q-5", day, "09:05", {{"cu171", text("A")}});
    auto s = company.newSession();
    ASSERT_EQ(5, buildQuotationRegister(*s, kCompany, kFrom, kTo));
    // The responsible salesperson is cu171, or cu172 when cu171 is empty, as in Q-2. A code
    // without a usable record is still shown: XX is deleted and A matches neither AB nor ABC, so
    // both keep the code and get an empty name.
    EXPECT_EQ((std::vector<std::string>{"AB", "CD", "", "XX", "A"}), column(*s, "sp101"));
    EXPECT_EQ((std::vector<std::string>{"ANNE BAKER", "CARL DUNN", "", "", ""}),
              column(*s, "sp102"));
    // This name follows cu171 alone, so Q-2 is empty here although sp102 fell back to CARL DUNN.
    EXPECT_EQ((std::vector<std::string>{"ANNE BAKER", "", "", "", ""}), column(*s, "sp202"));
    EXPECT_EQ((std::vector<std::string>{"CD", "CD", "", "ZZ", ""}), column(*s, "sp201alt"));
    EXPECT_EQ((std::vector<std::string>{"CARL DUNN", "CARL DUNN", "", "", ""}),
              column(*s, "sp202alt"));
    // A company name in cu105 wins over the personal names. Otherwise surname and first name are
    // trimmed and joined by a comma, which remains by itself when both are empty.
    EXPECT_EQ(
        (std::vector<std::string>{"SMITH, JOHN", "ACME TRUCKING LTD", "JONES, MARY", ",", ","}),
        column(*s, "custname"));
}

TEST_F(QuotationRegister, ThePrintedRegisterListsTheRowsInTheirOrder) {
    company.add("de001", {{"de100", text(kCompany)}, {"de101", text("MAPLE RIDGE MOTORS")}});
    quote("Q-0000003", Date::fromYmd(2026, 3, 20), "10:00", {{"cu104", text("THIRD")}});
    quote("Q-0000001", Date::fromYmd(2026, 3, 2), "10:00", {{"cu104", text("FIRST")}});
    quote("Q-0000002", Date::fromYmd(2026, 3, 20), "09:00", {{"cu104", text("SECOND")}});
    auto s = company.newSession();
    ASSERT_EQ(3, buildQuotationRegister(*s, kCompany, kFrom, kTo));
    // The dealer's name is stored in de001 and not in the results, so that table is open on its
    // first row before the layout runs.
    s->use("de001").goTop();
    rt::TempFolder folder;
    const std::string pdf = folder.file("register.pdf");
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(nullptr)).load("CU300");
    report::SessionData rows(*s, kQuotationResults);
    // The hook swallows messages so that the run cannot stop on one. It outlives this test unless
    // it is reset, and the check on runReport is an EXPECT so that a failure still reaches the
    // reset.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = pdf;
    EXPECT_EQ(report::OutputResult::Done, report::runReport(layout, rows, request));
    report::setMessageHook(nullptr);
    const std::vector<std::string> pages = rt::pdfPages(pdf);
    ASSERT_EQ(1u, pages.size());
    const std::string& page = pages[0];
    EXPECT_NE(std::string::npos, page.find("MAPLE RIDGE MOTORS"));
    EXPECT_NE(std::string::npos, page.find("QUOTATION REGISTER"));
    const size_t first = page.find("Q-0000001");
    const size_t second = page.find("Q-0000002");
    const size_t third = page.find("Q-0000003");
    // find() gives npos, the largest size_t, for missing text, so the comparison of second with
    // third would pass if the third number were absent. A missing first or second number fails the
    // comparisons by itself.
    ASSERT_NE(std::string::npos, third);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // A customer with a surname and no first name keeps the comma but no space after it.
    EXPECT_NE(std::string::npos, page.find("SECOND,"));
}

// The style of each cell of the second row of the first sheet: whether it
// holds a number, and its number format's code.
struct CellKind {
    bool number = false;
    // Stays empty for a cell the sheet leaves out, and for a number format whose code is not
    // known.
    std::string format;
};
// A cell in the sheet part carries just a style index, so the styles part is read first to turn
// each index into a format code. Cells are placed by their reference, so a column that the sheet
// skips keeps a default CellKind and does not shift the ones after it.
std::vector<CellKind> secondRowKinds(const std::string& file) {
    std::vector<std::string> formats;  // by style index
    {
        QXmlStreamReader styles(QByteArray::fromStdString(rt::zipEntry(file, "xl/styles.xml")));
        // Format 14 is built into the workbook format and has no numFmt element of its own, so its
        // code is supplied here.
        std::map<int, std::string> codes = {{14, "mm-dd-yy"}};
        bool inXfs = false;
        while (!styles.atEnd()) {
            styles.readNext();
            if (styles.isStartElement() && styles.name() == u"numFmt")
                codes[styles.attributes().value("numFmtId").toInt()] =
                    styles.attributes().value("formatCode").toString().toStdString();
            // The styles part also has xf elements under cellStyleXfs. Counting those would shift
            // the indexes, since a cell's s attribute counts within cellXfs.
            if (styles.isStartElement() && styles.name() == u"cellXfs") inXfs = true;
            if (styles.isEndElement() && styles.name() == u"cellXfs") inXfs = false;
            if (inXfs && styles.isStartElement() && styles.name() == u"xf")
                formats.push_back(codes[styles.attributes().value("numFmtId").toInt()]);
        }
    }
    std::vector<CellKind> out;
    QXmlStreamReader sheet(
        QByteArray::fromStdString(rt::zipEntry(file, "xl/worksheets/sheet1.xml")));
    bool second = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"row")
            second = sheet.attributes().value("r") == u"2";
        if (second && sheet.isStartElement() && sheet.name() == u"c") {
            const QString ref = sheet.attributes().value("r").toString();
            int column = 0;
            // The letters are read as a base-26 number with A as 1: X2 gives 24 and AA2 gives 26 +
            // 1 = 27. The row digits are skipped.
            for (QChar ch : ref)
                if (ch.isLetter()) column = column * 26 + (ch.toLatin1() - 'A' + 1);
            if (int(out.size()) < column) out.resize(size_t(column));
            CellKind& k = out[size_t(column - 1)];
            const QString type = sheet.attributes().value("t").toString();
            // A cell without a type attribute is a number by default in this format.
            k.number = type.isEmpty() || type == "n";
            // A missing s attribute converts to 0, which is the default style.
            const int style = sheet.attributes().value("s").toInt();
            if (style >= 0 && size_t(style) < formats.size()) k.format = formats[size_t(style)];
        }
    }
    return out;
}

// The customer name looks like a formula and the file name ends in CSV, so the test shows that
// neither changes what is written: a workbook with the name as plain text.
TEST_F(QuotationRegister, TheExportIsAWorksheetWhateverTheNamesExtension) {
    quote("Q-1", Date::fromYmd(2026, 3, 9), "11:15",
          {{"cu105", text("=HYPERLINK(\"http://x\")")},
           {"cu145", number(2024)},
           {"cu160", Value::date(Date::fromYmd(2026, 3, 30))},
           {"cu171", text("AB")}});
    auto s = company.newSession();
    ASSERT_EQ(1, buildQuotationRegister(*s, kCompany, kFrom, kTo));
    rt::TempFolder folder;
    const std::string file = folder.file("REGISTER.CSV");
    writeQuotationExport(*s, file);
    EXPECT_EQ("PK", rt::readFile(file).substr(0, 2));  // a workbook, not text
    const auto cells = rt::xlsxCells(file);
    // One header row and one data row; the indexes below rely on both being there.
    ASSERT_EQ(2u, cells.size());
    const std::vector<std::string> header = {
        "period", "sp101", "sp102", "sp201", "sp202", "sp201alt", "sp202alt", "custname", "cu101",
        "cu106",  "cu107", "cu108", "cu109", "cu111", "cu112",    "cu113",    "cu114",    "cu117",
        "cu145",  "cu146", "cu147", "cu148", "cu150", "cu160",    "cu175",    "cu176",    "cu1d9"};
    std::vector<std::string> names;
    for (const std::string& c : cells[0]) names.push_back(c);
    // Column names are compared without regard to case.
    for (std::string& n : names) std::transform(n.begin(), n.end(), n.begin(), ::tolower);
    EXPECT_EQ(header, names);
    // Columns count from 0 in the header order above: 7 is custname, 18 is cu145, 23 and 24 are
    // the dates cu160 and cu175, and 25 is the time cu176.
    EXPECT_EQ("=HYPERLINK(\"http://x\")", cells[1][7]);
    EXPECT_EQ("2024", cells[1][18]);
    EXPECT_EQ("11:15", cells[1][25]);
    const std::vector<CellKind> kinds = secondRowKinds(file);
    // The last column, cu1d9, is filled in this row, so the size reaches 27 and the indexes below
    // are in range.
    ASSERT_EQ(27u, kinds.size());
    EXPECT_FALSE(kinds[7].number);  // the name is a text cell, never a formula
    EXPECT_TRUE(kinds[18].number);
    // A worksheet stores a date as a plain number, so it is the year in the number format that
    // makes it show as a date.
    for (int dateColumn : {23, 24}) {
        EXPECT_TRUE(kinds[size_t(dateColumn)].number) << dateColumn;
        EXPECT_NE(std::string::npos, kinds[size_t(dateColumn)].format.find("yy")) << dateColumn;
    }
    // A formula would be stored in an f element, so the sheet must contain none.
    EXPECT_EQ(std::string::npos, rt::zipEntry(file, "xl/worksheets/sheet1.xml").find("<f>"));
}

TEST_F(QuotationRegister, AFileThatCannotBeWrittenGivesTheWritersError) {
    quote("Q-1", Date::fromYmd(2026, 3, 9), "11:15");
    auto s = company.newSession();
    ASSERT_EQ(1, buildQuotationRegister(*s, kCompany, kFrom, kTo));
    // The folder is never created, so the writer cannot open the file. The row built just before
    // shows that the error does not come from an empty register.
    const std::string file = (company.root() / "no-such-folder" / "REGISTER.XLS").string();
    EXPECT_THROW(writeQuotationExport(*s, file), report::OutputError);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace torq::customers
