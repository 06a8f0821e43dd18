// The verification of closed documents against the journal: documents
// posted as the repair-order journal posts them (GST and PST, freight, a
// credit memo, a parts return, a stock vehicle, two documents on one stock
// number) list nothing; an unposted document, a missing tax line or a
// changed receivable amount lists exactly that document.
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "service/invoice_verify.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QString>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/test_database.h"
#include "service/ro_journal.h"
#include "support/service_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service {
namespace {

using testing::kCompany;
using testing::TestDocument;

Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
// Every document closes on this one day, and verify() selects from this day to this day, so each
// run covers all of them.
const Date kDay = Date::fromYmd(2024, 5, 3);

// A closed document: labour `labour` on one line, parts `parts` under it,
// taxed at 5% GST and 8% PST.
TestDocument closed(const std::string& number, const char* type, const char* labour,
                    const char* parts, db::FieldValues more = {}) {
    TestDocument doc;
    doc.number = number;
    doc.header = {
        {"oe146", text(type)},        {"oe147", text("H")},   {"oe102", Value::date(kDay)},
        {"oe132", Value::date(kDay)}, {"oe106", text("DOE")}, {"oe150", num(labour)},
        {"oe151", num(parts)},        {"oe143", num("5")},    {"oe144", num("8")}};
    // The extra fields follow the standard ones, so a document that sets its own tax rates has
    // those fields in the list twice, its own values last.
    doc.header.insert(doc.header.end(), more.begin(), more.end());
    doc.labour = {{{"oe202", whole(1)}, {"oe203", text("DIAG")}, {"oe205", num(labour)}}};
    // The part is written even when its amount is 0.00, so every document has one labour line and
    // one part.
    doc.parts = {{{"oe302", whole(1)},
                  {"oe304", text("FILTER")},
                  {"oe307", whole(1)},
                  {"oe308", num(parts)}}};
    return doc;
}

// A test writes closed documents into the history, calls post() to give them their journal lines,
// may damage some with change(), and reads back through verify() what the verification lists. The
// journal lines come from the program's own distribution, so the two sides are checked against
// each other and not against figures typed in here.
class InvoiceVerifyLedgerTest : public testing::ServiceTest {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's within this string, which then serves as the root folder.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torq-vfyledger-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        catalogue_ = testing::serviceCatalogue();
        // All three sets of tables have to be declared before the installation is built on the
        // catalogue.
        customers::declareTables(*catalogue_);
        vehicles::declareTables(*catalogue_);
        ledger::declareTables(*catalogue_);
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        // The company's account numbers. The tests find journal lines by them later: 1200 for the
        // receivable, 2320 for the PST and 2330 for the single U.S. tax, so a number changed here
        // must be changed there too.
        session_->use("gl005", "t")
            .append({{"gl500", text(kCompany)},
                     {"gl506", text("2310")},
                     {"gl507", text("2320")},
                     {"gl509", text("2330")},
                     {"gl516", text("1400")},
                     {"gl519", text("4900")},
                     {"gl528", text("1200")},
                     {"gl529", text("1210")},
                     {"gl535", text("4100")},
                     {"gl536", text("4000")},
                     {"gl589", text("5100")}});
        session_->close("t");
    }
    // Takes the country from country_, as verify() does. Posting and verification must see the
    // same country, province and options, or they would work out different taxes and sound
    // documents would be listed.
    RoJournalCompany company() const {
        RoJournalCompany c;
        c.code = kCompany;
        c.country = country_;
        c.province = "ON";
        c.options = std::string(200, '0');
        c.currentYear = 2024;
        return c;
    }
    // Writes the journal lines the posting writes for every closed document.
    void post() {
        // Takes whatever is in the history at this moment. A document written after the call stays
        // unposted, which the first test relies on; a second call would append every line again.
        const auto docs = readDocuments(*session_, Generation::history(), kCompany, 0,
                                        [](const RoDocument&) { return true; });
        // Built once from all the documents, then asked for each document's distribution in turn.
        const DistributionContext context = distributionContext(*session_, company(), docs);
        db::Cursor& gl = session_->use("gl003", "t_gl");
        for (const RoDocument& d : docs) {
            const Distribution dist = context.of(d);
            // All lines of a document carry the same description and control number, the two
            // things by which a journal line can be traced back to its document.
            for (const DistributionLine& l : dist.lines)
                gl.append({{"gl300", text(kCompany)},
                           {"gl301", text(l.account)},
                           {"gl306", text(dist.description)},
                           {"gl307", Value::numeric(l.amount)},
                           {"gl311", text(dist.controlNumber)}});
        }
        session_->close("t_gl");
    }
    // Changes (or, with no amount, deletes) the journal line of `number` on `account`.
    void change(const std::string& number, const char* account, const char* amount) {
        // `number` is the padded form, such as 0000008 for the document written as 8, because it
        // is compared with the end of the description. Every line that fits both number and
        // account is changed, not just the first.
        db::Cursor& gl = session_->use("gl003", "t_gl");
        gl.scan([&](db::Cursor& c) {
            if (c.text("gl306").ends_with(" - " + number) && c.text("gl301") == account) {
                if (amount)
                    c.replace("gl307", num(amount));
                else
                    c.markDeleted();
            }
        });
        session_->close("t_gl");
    }
    // The listing printed through OE400a to PDF and read back.
    std::string printed() {
        namespace fs = std::filesystem;
        const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
        report::OutputRequest out;
        out.destination = report::Destination::Pdf;
        out.fileName = (root_ / "OE400a.pdf").string();
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        {
            session_->select(kVerifyCursor);
            report::SessionData rows(*session_, kVerifyCursor);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(kVerifyLayout), rows, out));
        }
        report::setMessageHook({});
        return torq::testing::pdfText(out.fileName);
    }
    std::vector<std::string> verify(bool print = false) {
        VerifyRequest r;
        r.selection.company = kCompany;
        r.selection.from = kDay;
        r.selection.to = kDay;
        // Has to agree with company(): same country, province ON and all options off.
        r.tax = {country_, "ON", std::string(200, '0')};
        r.kind = Verification::Ledger;
        // Leaves its result in cursors of the session, the title in header1 and the listed
        // documents in kVerifyCursor, which are read by name below.
        calc_report2(*session_, r);
        EXPECT_EQ(kVerifyLedgerTitle, session_->cursor("header1").text("rpt100"));
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor(kVerifyCursor);
        // Each listed document becomes one string, its number and three amounts with two decimals,
        // so that a test can compare the whole listing, order included, in one step.
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("oe101") + " " + c.decimal("amt1").toString(2) + " " +
                          c.decimal("amt2").toString(2) + " " + c.decimal("amt3").toString(2));
        if (print) pdf_ = printed();
        // The rows are already copied into `out`, so the cursors can go; the tests call verify()
        // more than once in the same session.
        closeVerification(*session_);
        return out;
    }
    // Set this before post(), since both the posting and the verification read it.
    std::string country_ = "CAN";
    std::string pdf_;
};

TEST_F(InvoiceVerifyLedgerTest, PostedDocumentsPassAndEachBrokenPostingIsListed) {
    // Documents 5 and 6 share the stock number STK1, so lines found by control number belong to
    // both and must not disturb either. Document 7 has zero tax rates and needs no tax lines.
    // Documents 8 and 9 are plain ones, kept to be damaged below.
    testing::writeDocuments(
        *session_,
        {closed("1", "RO", "100.00", "50.00"),
         closed("2", "RO", "100.00", "0.00", {{"oe138", num("10.00")}}),
         closed("3", "CR", "40.00", "0.00"), closed("4", "RT", "0.00", "30.00"),
         closed("5", "RO", "60.00", "0.00", {{"oe184", text("STK1")}}),
         closed("6", "IN", "20.00", "0.00", {{"oe184", text("STK1")}}),
         closed("7", "RO", "10.00", "0.00", {{"oe143", num("0")}, {"oe144", num("0")}}),
         closed("8", "RO", "100.00", "0.00"), closed("9", "RO", "100.00", "0.00")},
        Generation::history());
    post();
    // The empty listing is the baseline: whatever is listed later comes from the changes made
    // after it.
    EXPECT_TRUE(verify().empty());

    // Written after post(), so it has no journal lines at all. Its amounts are 200.00 + 10.00 GST
    // + 16.00 PST = 226.00, with 26.00 tax.
    testing::writeDocument(*session_, closed("10", "RO", "200.00", "0.00"), Generation::history());
    change("0000008", "2320", nullptr);   // the PST line lost
    // One cent is enough to list the document, and its row still shows the computed 113.00, not
    // the 113.01 now in the journal.
    change("0000009", "1200", "113.01");  // the receivable changed
    // G = 100 + 5 + 8; the receivable as posted 113.00; X = 13.00.
    EXPECT_EQ(
        (std::vector<std::string>{"0000008 113.00 113.00 13.00", "0000009 113.00 113.00 13.00",
                                  "0000010 226.00 226.00 26.00"}),
        verify());
}

TEST_F(InvoiceVerifyLedgerTest, AUsCompanysSingleTaxLineIsFound) {
    // Comes before post(), so that the posting already follows the U.S. rule and writes one tax
    // line on 2330 in place of the GST and PST lines.
    country_ = "USA";
    testing::writeDocument(
        *session_,
        closed("1", "RO", "100.00", "50.00",
               {{"oe145", num("6")}, {"oe139", num("10.00")}, {"oe170", Value::logical(true)}}),
        Generation::history());
    post();
    EXPECT_TRUE(verify().empty());
    // Only the tax amount is spoiled and the receivable stays right, so the document can be listed
    // for its tax line alone.
    change("0000001", "2330", "-1.00");
    EXPECT_EQ(1u, verify().size());
}

}  // namespace
}  // namespace torq::service
