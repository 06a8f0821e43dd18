// The parts journal prints: which rows each choice takes and in what order,
// the selection texts, the header, the company's rows only, and both
// layouts read back from PDF.
#include "parts/journal_print.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/report/tests/support/report_test_support.h"
#include "platform/testing/program_files.h"
#include "platform/value/utf8.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

namespace fs = std::filesystem;
using testing::kCompany;
using testing::kOtherCompany;
using testing::layers;

class JournalPrintTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        for (const char* company : {kCompany, kOtherCompany})
            for (const char* number : {"B-2", "A-1"}) {
                testing::PartSetup p;
                p.company = company;
                p.number = number;
                p.layers = layers({{20, "1.000"}});
                addPart(p);
            }
        // Batch 7 on 1 March: a receipt of B-2 and a withdrawal of A-1; batch 8 on
        // 10 March: a return; batch 9 on 20 March: a count and a transfer;
        // the other company books the same batch numbers.
        for (const char* company : {kCompany, kOtherCompany}) {
            book(company, "B-2", "REC", 5, 7, Date::fromYmd(2026, 3, 1));
            book(company, "A-1", "WDL", 2, 7, Date::fromYmd(2026, 3, 1));
            book(company, "A-1", "RET", 1, 8, Date::fromYmd(2026, 3, 10));
            Adjustment a;
            a.quantity = 15;
            a.onHandSeen = 17;
            a.cost = Decimal::parse("1.000");
            a.warehouse = "Main";
            a.date = Date::fromYmd(2026, 3, 20);
            a.batch = 9;
            a.description = "COUNT";
            adjust_parts(*session_, company, "A-1", a);
            a.toWarehouse = "ALT-1";
            a.quantity = 3;
            adjust_parts(*session_, company, "B-2", a);
        }
        // A journal row whose part is gone drops out.
        book(kCompany, "B-2", "REC", 1, 7, Date::fromYmd(2026, 3, 1));
        db::Cursor& parts = session_->use("pt001", "gone");
        parts.append({{"pt100", Value::character(kCompany)}, {"pt101", Value::character("C-3")}});
        session_->close("gone");
        book(kCompany, "C-3", "REC", 1, 7, Date::fromYmd(2026, 3, 1));
        db::Cursor& again = session_->use("pt001", "gone");
        again.goBottom();
        again.markDeleted();
        session_->close("gone");
    }

    void book(const char* company, const char* part, const char* type, long long q, long long batch,
              Date date) {
        Movement m;
        m.type = type;
        m.quantity = q;
        m.cost = Decimal::parse("1.000");
        m.date = date;
        m.batch = batch;
        m.description = std::string(type) + " OF " + part;
        m.reference = company;
        update_parts(*session_, company, part, m);
    }

    // The rows of BATCH_RPT as "batch part type".
    std::vector<std::string> printed(JournalKind kind, JournalSelection selection) {
        const long long n = part73(*session_, kCompany, kind, selection, {"PARTS HOUSE", "ON"});
        std::vector<std::string> rows;
        db::Cursor& r = session_->cursor("BATCH_RPT");
        for (r.goTop(); !r.eof(); r.skip())
            rows.push_back(std::string(utf8::trim(r.text("pt709"))) + " " + r.text("pt701") + " " +
                           r.text("pt703"));
        EXPECT_EQ(n, static_cast<long long>(rows.size()));
        return rows;
    }
    std::string selectionText() { return session_->cursor("header1").text("rpt103"); }
};

using Rows = std::vector<std::string>;

TEST_F(JournalPrintTest, EachChoiceTakesItsRowsInItsOrderWithItsSelectionText) {
    using C = JournalChoice;
    const Date first = Date::fromYmd(2026, 3, 5), last = Date::fromYmd(2026, 3, 15);
    const struct {
        const char* what;
        JournalKind kind;
        JournalSelection selection;
        Rows rows;
        const char* text;
    } cases[] = {
        {"a batch by part",
         JournalKind::ReceiptsAndWithdrawals,
         {C::CurrentBatch, 7},
         {"7 A-1 WDL", "7 B-2 REC", "7 B-2 REC"},
         ""},
        {"another batch", JournalKind::ReceiptsAndWithdrawals, {C::PreviousBatch, 8}, {}, ""},
        {"returns only", JournalKind::Returns, {C::PreviousBatch, 8}, {"8 A-1 RET"}, ""},
        {"adjustments and transfers",
         JournalKind::Adjustments,
         {C::CurrentBatch, 9},
         {"9 A-1 ADJ", "9 B-2 ADJ"},
         ""},
        {"all batches",
         JournalKind::ReceiptsAndWithdrawals,
         {C::AllBatches},
         {"7 A-1 WDL", "7 B-2 REC", "7 B-2 REC"},
         ""},
        {"between dates",
         JournalKind::Returns,
         {C::AllBatches, 0, first, last},
         {"8 A-1 RET"},
         "From 03/05/2026 To 03/15/2026"},
        {"from a date",
         JournalKind::Adjustments,
         {C::AllBatches, 0, first},
         {"9 A-1 ADJ", "9 B-2 ADJ"},
         "From 03/05/2026"},
        {"up to a date",
         JournalKind::ReceiptsAndWithdrawals,
         {C::AllBatches, 0, Date(), first},
         {"7 A-1 WDL", "7 B-2 REC", "7 B-2 REC"},
         "Up To 03/05/2026"},
        {"up to before everything",
         JournalKind::Adjustments,
         {C::AllBatches, 0, Date(), Date::fromYmd(2026, 3, 19)},
         {},
         "Up To 03/19/2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rows, printed(c.kind, c.selection)) << c.what;
        EXPECT_EQ(c.text, selectionText()) << c.what;
    }
}

TEST_F(JournalPrintTest, TheHeaderNamesTheJournalAndTheReturnsAddressIsCut) {
    printed(JournalKind::Adjustments, {JournalChoice::CurrentBatch, 9});
    db::Cursor& head = session_->cursor("header1");
    EXPECT_EQ("INVENTORY ADJUSTMENT ENTRY", head.text("rpt100"));
    EXPECT_EQ("PARTS HOUSE", head.text("rpt101"));
    EXPECT_EQ("ON", head.text("rpt102"));
    db::Cursor& settings = session_->use("de001", "setup");
    settings.append({{"de100", Value::character(kCompany)},
                     {"de104", Value::character("SAINT-LAMBERT-DE-LAU")},
                     {"de105", Value::character("QC")}});
    session_->close("setup");
    EXPECT_EQ("SAINT-LAMBERT-DE-LAU, QC", returnsAddress(*session_));
    EXPECT_STREQ("PART52", journalLayout(JournalKind::Returns));
    EXPECT_STREQ("PART59", journalLayout(JournalKind::Adjustments));
}

TEST_F(JournalPrintTest, BothLayoutsPrintTheBatchAndNoOtherCompanysRow) {
    std::vector<std::string> shown;
    report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& text) {
        shown.push_back(text);
    });
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    const struct {
        JournalKind kind;
        JournalSelection selection;
        std::vector<const char*> phrases;
    } cases[] = {
        {JournalKind::ReceiptsAndWithdrawals,
         {JournalChoice::AllBatches, 0, Date(), Date::fromYmd(2026, 3, 5)},
         {"PARTS RECEIPTS & WITHDRAWALS", "Up To 03/05/2026", "REC OF B-2", "WDL OF A-1",
          "03/01/2026"}},
        {JournalKind::Adjustments,
         {JournalChoice::CurrentBatch, 9},
         {"INVENTORY ADJUSTMENT ENTRY", "A-1", "ALT-1", "COUNT"}},
    };
    session_->setCentury(true);  // the journal screens show four-digit years
    int n = 0;
    for (const auto& c : cases) {
        ASSERT_LT(0, part73(*session_, kCompany, c.kind, c.selection, {"PARTS HOUSE", "ON"}));
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / ("journal" + std::to_string(++n) + ".pdf")).string();
        {
            report::SessionData rows(*session_, "BATCH_RPT");
            ASSERT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(journalLayout(c.kind)), rows, request));
        }
        std::string text;
        for (const std::string& page : report::testing::pdfPages(request.fileName)) text += page;
        for (const char* phrase : c.phrases)
            EXPECT_TRUE(report::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
        EXPECT_FALSE(report::testing::hasPhrase(text, kOtherCompany)) << text;
        EXPECT_FALSE(report::testing::hasPhrase(text, "C-3")) << text;
    }
    report::setMessageHook({});
}

}  // namespace
}  // namespace torq::parts
