// The override register: the panel's selection (type boxes, open or closed
// documents, R.O. dates), the rows of the override register and of the
// non-inventory list in their order, and the layout OE400 read back from
// its PDF.
#include "service/oe200.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

#include <gtest/gtest.h>

#include <QString>

#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;
using testing::TestDocument;
namespace fs = std::filesystem;

Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value yes() {
    return Value::logical(true);
}
// Every date in these tests falls in 2024, so only month and day are given.
Date day(int m, int d) {
    return Date::fromYmd(2024, m, d);
}

// A header of `type` and status, opened on `opened`.
TestDocument header(const std::string& number, const char* type, const char* status, Date opened,
                    const char* mark = "") {
    // The document starts with no lines, and tests add labour, parts and products as needed. Its
    // number is set apart from the field list and is later read back padded to seven digits from
    // oe101.
    TestDocument doc;
    doc.number = number;
    doc.header = {
        {"oe146", text(type)},          {"oe147", text(status)},         {"oe1i0", text(mark)},
        {"oe102", Value::date(opened)}, {"oe103", text("VIN" + number)}, {"oe104", text("JOHN")},
        {"oe105", text("Q")},           {"oe106", text("SMITH")}};
    return doc;
}

// The line number in oe202 is what a part's oe302 refers to. A test that wants a part tied to this
// labour must use the same value in both.
db::FieldValues labour(int line, const char* code, const char* amount, bool override) {
    return {{"oe202", whole(line)},
            {"oe203", text(code)},
            {"oe205", num(amount)},
            {"oe210", Value::logical(override)}};
}

// Input for both part() and product(), filled by position in the tests, so the order of the
// members matters. The defaults describe an ordinary stock line of quantity 1 with no override.
struct PartLine {
    int labourLine;
    const char* part;
    bool override = false;
    bool nonInventory = false;
    const char* supplier = "";
    const char* reference = "";
    const char* quantity = "1";
};
// The price is fixed at 12.50, so the listed rows can be told from product rows, whose price is
// 7.25 unless a test gives another.
db::FieldValues part(const PartLine& p) {
    return {{"oe302", whole(p.labourLine)},
            {"oe304", text(p.part)},
            {"oe306", text("EA")},
            {"oe307", num(p.quantity)},
            {"oe308", num("12.50")},
            {"oe311", Value::logical(p.override)},
            {"oe317", Value::logical(p.nonInventory)},
            {"oe318", text(p.supplier)},
            {"oe319", text(p.reference)}};
}
// Ignores labourLine, because a product hangs on no labour line. That is why product rows are
// listed with an empty op-code and an amount of 0.00.
db::FieldValues product(const PartLine& p, const char* price = "7.25") {
    return {{"oe404", text(p.part)},
            {"oe406", text("BX")},
            {"oe407", num(p.quantity)},
            {"oe408", num(price)},
            {"oe411", Value::logical(p.override)},
            {"oe418", Value::logical(p.nonInventory)},
            {"oe419", text(p.supplier)},
            {"oe420", text(p.reference)}};
}

// Fixture with two ways in: selected() runs only the choice of documents, while listed() builds
// the whole register. The register stays open after listed(), and printed() then reads it, so
// printed() works only after a listed() call.
class Oe200Test : public testing::ServiceTest {
  protected:
    // The range ends on the 28th, so a document of the 29th or later would fall outside it. Types
    // and the open or closed choice keep their defaults until a test changes them.
    Oe200Selection closedIn(int month) {
        Oe200Selection s;
        s.company = kCompany;
        s.from = day(month, 1);
        s.to = day(month, 28);
        return s;
    }
    // The numbers calc_report1 would examine.
    std::vector<std::string> selected(const Oe200Selection& s) {
        std::vector<std::string> out;
        forEachSelectedDocument(*session_, s,
                                [&](const db::Cursor& h) { out.push_back(h.text("oe101")); });
        return out;
    }
    // Each listed row as "number op-code part amount quantity price".
    std::vector<std::string> listed(const Oe200Selection& s, bool noSupplier) {
        calc_report1(*session_, s, {"TORQ MOTORS", "1 MAIN ST"}, noSupplier);
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor(kOverrideRegisterCursor);
        // Walks the cursor in the order the register left it, so the expected lists check the
        // sorting too. Quantities are shown without decimals, so 2.5 reads as 3.
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("oe101") + " " + c.text("oe203") + "|" + c.text("oe304") + " " +
                          c.decimal("oe205").toString(2) + " " + c.decimal("oe307").toString(0) +
                          " " + c.decimal("oe308").toString(2));
        return out;
    }
    std::string printed() {
        const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
        report::OutputRequest out;
        out.destination = report::Destination::Pdf;
        out.fileName = (root_ / "OE400.pdf").string();
        std::vector<std::string> messages;
        // Messages raised while printing are collected here and take no part in the checks.
        report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& t) {
            messages.push_back(t);
        });
        {
            session_->select(kOverrideRegisterCursor);
            report::SessionData rows(*session_, kOverrideRegisterCursor);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(kOverrideRegisterLayout), rows, out));
        }
        // The hook refers to the local list of messages, so it must be gone before this function
        // returns.
        report::setMessageHook({});
        return torq::testing::pdfText(out.fileName);
    }
};

TEST_F(Oe200Test, TypeBoxesSelectTheirTypesAndAllSevenSelectEveryType) {
    const Date d = day(3, 10);
    // Document 2 is an RO with "IN" in oe1i0, document 6 has the type ZZ that belongs to no box,
    // and document 7 has IN as its real type. They tell the type field from the mark and a full
    // set of boxes from no filter at all.
    testing::writeDocuments(
        *session_,
        {header("1", "RO", "H", d), header("2", "RO", "H", d, "IN"), header("3", "PT", "H", d),
         header("4", "RT", "H", d), header("5", "WR", "H", d), header("6", "ZZ", "H", d),
         header("7", "IN", "H", d)},
        Generation::history());
    struct Case {
        std::array<bool, kOe200Types> types;
        std::vector<std::string> expected;
    } cases[] = {
        {{true, true, true, true, true, true, true},
         {"0000001", "0000002", "0000003", "0000004", "0000005", "0000006", "0000007"}},
        {{false, true, false, false, false, false, false}, {"0000001", "0000002"}},
        {{true, false, false, false, false, false, true}, {"0000003", "0000004", "0000007"}},
        {{true, true, true, true, true, true, false},
         {"0000001", "0000002", "0000003", "0000004", "0000005"}},
    };
    // All seven boxes let even ZZ through. With only the last one cleared, ZZ drops out together
    // with the IN document, so six ticks filter by type and seven do not. Document 2 follows the
    // RO box and never the last one, so its mark does not decide.
    for (const Case& c : cases) {
        Oe200Selection s = closedIn(3);
        s.types = c.types;
        EXPECT_EQ(c.expected, selected(s));
    }
    // No tick at all selects nothing. It must not be taken as no filter, which is what all seven
    // ticks mean.
    Oe200Selection none = closedIn(3);
    none.types.fill(false);
    EXPECT_FALSE(anyTypeTicked(none));
    EXPECT_TRUE(selected(none).empty());
}

TEST_F(Oe200Test, OpenOrClosedDocumentsAndTheDateRange) {
    testing::writeDocuments(*session_,
                            {header("1", "RO", "", day(1, 5)), header("2", "RO", "H", day(3, 5)),
                             header("9", "RO", "", Date())},
                            Generation::current());
    // History holds both ends of March 1 to 28, a document just after it, one that is still open
    // and one without a date, so each rule of the selection has a row that breaks it.
    testing::writeDocuments(*session_,
                            {header("3", "RO", "H", day(3, 1)), header("4", "RO", "H", day(3, 28)),
                             header("5", "RO", "H", day(4, 1)), header("6", "RO", "", day(3, 9)),
                             header("7", "RO", "H", Date())},
                            Generation::history());
    // Matches the dates but belongs to another company, so it must never appear.
    testing::writeDocument(*session_, header("8", "RO", "H", day(3, 9)), Generation::current(),
                           testing::kOtherCompany);

    Oe200Selection open = closedIn(3);
    open.nonUpdated = true;  // the dates play no part
    // Document 2 is closed though still in the current tables, and document 6 is open but lies in
    // history. Neither is listed, so open documents are taken from the current tables by their
    // status.
    EXPECT_EQ((std::vector<std::string>{"0000001", "0000009"}), selected(open));

    // Both ends of the range count. An empty date ranks before every real one: an empty start with
    // March 27 as end takes the undated 7 as well as 3, two empty dates take only 7, and an empty
    // end takes nothing.
    struct Case {
        Date from, to;
        std::vector<std::string> expected;
    } cases[] = {
        {day(3, 1), day(3, 28), {"0000003", "0000004"}},
        {day(3, 28), day(3, 1), {}},
        {Date(), day(3, 27), {"0000003", "0000007"}},
        {Date(), Date(), {"0000007"}},
        {day(3, 2), Date(), {}},
    };
    for (const Case& c : cases) {
        Oe200Selection s = closedIn(3);
        s.from = c.from;
        s.to = c.to;
        EXPECT_EQ(c.expected, selected(s)) << c.from << " " << c.to;
    }
}

TEST_F(Oe200Test, OverrideRowsFollowTheirLabourLinesAndSortByDateNumberCodeAndPart) {
    TestDocument a = header("20", "RO", "H", day(3, 2));
    a.labour = {labour(1, "BRAKES", "80.00", true), labour(2, "ALIGN", "40.00", false),
                labour(3, "TIRES", "20.00", false)};
    a.parts = {part({1, "PAD-B", true}), part({1, "PAD-A", true}),
               part({2, "SHIM", true, false, "", "", "2.5"}), part({2, "BOLT"}),
               part({5, "ORPHAN", true})};
    a.products = {product({0, "WIPER", true}), product({0, "CLOTH"})};
    // The number is lower than 20 but the date is later, so this document coming last shows that
    // the date sorts before the number.
    TestDocument b = header("10", "RO", "H", day(3, 3));
    b.products = {product({0, "BIG", true}, "12345.67")};
    TestDocument c = header("30", "RO", "H", day(3, 1));
    c.products = {product({0, "MAT", true})};
    testing::writeDocuments(*session_, {a, b, c}, Generation::history());

    // A labour override gives a row of its own with no part and zero quantity, as for BRAKES.
    // ALIGN is not overridden and gets no such row, yet it lends its code and 40.00 to the SHIM
    // line. TIRES has neither an override nor an overridden part and is absent. An empty code or
    // part sorts first.
    EXPECT_EQ((std::vector<std::string>{
                  "0000030 |MAT 0.00 1 7.25",
                  "0000020 |WIPER 0.00 1 7.25",
                  "0000020 ALIGN|SHIM 40.00 3 12.50",
                  "0000020 BRAKES| 80.00 0 0.00",
                  "0000020 BRAKES|PAD-A 80.00 1 12.50",
                  "0000020 BRAKES|PAD-B 80.00 1 12.50",
                  "0000010 |BIG 0.00 1 12345.67",
              }),
              listed(closedIn(3), false));
    db::Cursor& r = session_->cursor(kOverrideRegisterCursor);
    r.goTop();
    EXPECT_EQ("JOHN Q SMITH", r.text("cname"));
    // The override register leaves this heading field empty; the non-inventory list puts its
    // subtitle there.
    EXPECT_EQ("", session_->cursor("header1").text("rpt103"));

    // Prints the register that listed() left open above. The price 12345.67 is expected with a
    // thousands separator, which the layout adds.
    const std::string pdf = printed();
    for (const char* shown :
         {"INVOICE OVERRIDE REGISTER", "TORQ MOTORS", "BRAKES", "PAD-A", "0000030", "12,345.67"})
        EXPECT_NE(std::string::npos, pdf.find(shown)) << shown << "\n" << pdf;
}

TEST_F(Oe200Test, NonInventoryListTakesLinesMissingSupplierOrReferenceWhateverTheirMarks) {
    TestDocument a = header("40", "RO", "H", day(3, 2));
    a.labour = {labour(1, "DIAG", "50.00", true)};
    // One part lacks only the supplier, one only the reference, BOTH lacks neither, and STOCKED
    // lacks both but is not non-inventory. Only the first two belong in the list, so one missing
    // value is enough, and override marks make no difference.
    a.parts = {part({1, "NO-SUP", true, true, "", "REF1"}),
               part({1, "NO-REF", false, true, "SUP1", ""}),
               part({1, "BOTH", true, true, "SUP1", "REF1"}), part({1, "STOCKED", true, false})};
    a.products = {product({0, "BOUGHT", false, true}), product({0, "MARKED", true, false})};
    testing::writeDocument(*session_, a, Generation::history());

    // The overridden labour line DIAG gets no row of its own in this list, unlike in the override
    // register. It only supplies the code and the amount for its parts.
    EXPECT_EQ((std::vector<std::string>{"0000040 |BOUGHT 0.00 1 7.25",
                                        "0000040 DIAG|NO-REF 50.00 1 12.50",
                                        "0000040 DIAG|NO-SUP 50.00 1 12.50"}),
              listed(closedIn(3), true));
    EXPECT_EQ(kNoSupplierSubtitle, session_->cursor("header1").text("rpt103"));
}

TEST_F(Oe200Test, NothingSelectedGivesNoRowsAndWritesNothing) {
    TestDocument a = header("50", "RO", "H", day(3, 2));
    a.labour = {labour(1, "DIAG", "50.00", true)};
    testing::writeDocument(*session_, a, Generation::history());
    // A count of the stored data taken before the run, compared afterwards to show that building
    // the register changes no table.
    const auto before = testing::census(*session_);
    // The document is dated in March and the selection covers April, so nothing matches, but the
    // register cursor is still opened and has to be closed.
    EXPECT_TRUE(listed(closedIn(4), false).empty());
    EXPECT_EQ(before, testing::census(*session_));
    closeOverrideRegister(*session_);
    EXPECT_FALSE(session_->isOpen(kOverrideRegisterCursor));
}

}  // namespace
}  // namespace torq::service
