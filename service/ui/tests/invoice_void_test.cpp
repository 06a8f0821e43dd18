// The invoice void: the list of closed, unposted documents and its sorts;
// the refusals when the receivable holds more or less than the document's
// own line; the void of a document with its receivable, lines and audit
// row, and nothing else; a document posted after the list was shown; and a
// void killed midway.
#include "service/ui/oe400.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTreeWidget>
#include <cstdlib>

#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "service/invoice_void.h"
#include "support/history_screens.h"

namespace torq::service::ui {
namespace {

using namespace testing;

constexpr const char* kPayment =
    "NOTE: Customer payment must be DELETED prior to performing this function";
constexpr const char* kQuestion =
    "DO YOU WISH TO  V O I D  THIS INVOICE?\n {$RECEIVABLE$ WILL BE DELETED} ";

std::vector<std::string> listed(QTreeWidget* list, int column = 0) {
    std::vector<std::string> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.push_back(list->topLevelItem(i)->text(column).toStdString());
    return out;
}

class InvoiceVoidTest : public HistoryScreensTest {
  protected:
    frmInvoiceVoidList* open() { return start(new frmInvoiceVoidList(context, nullptr)); }
    int rowOf(frmInvoiceVoidList* f, const std::string& number) {
        for (size_t i = 0; i < f->rows().size(); ++i)
            if (f->rows()[i].number == number) return int(i);
        return -1;
    }
    // The live rows of the document in the five tables it touches.
    std::vector<long long> presence(const std::string& number) {
        const std::string n = "\"" + number + "\"";
        return {count("oe001h", "oe101 == " + n), count("oe002h", "oe201 == " + n),
                count("oe003h", "oe301 == " + n), count("oe004h", "oe401 == " + n),
                count("ar001", "ar102 == " + n)};
    }
};

TEST_F(InvoiceVoidTest, TheListShowsOnlyTheCompanysClosedUnpostedDocumentsInEitherOrder) {
    document("0000010", day(2024, 3, 1), {{"oe106", text("ZIMMER")}});
    document("0000011", day(2024, 3, 2), {{"oe106", text("ADAMS")}});
    document("0000012", day(2024, 3, 3), {{"oe106", text("BAKER")}, {"oe185", text("*")}});
    document("0000013", day(2024, 3, 4), {{"oe106", text("ALLEN")}, {"oe147", text("")}});
    document("0000014", day(2024, 3, 5), {{"oe106", text("CARTER")}});
    document("0000015", day(2024, 3, 6), {{"oe106", text("ABBOT")}}, 1, 0, kOtherCompany);
    auto* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Invoice Void", f->windowTitle().toStdString());
    EXPECT_EQ((std::vector<std::string>{"0000014", "0000011", "0000010"}), listed(f->grdInvoices));
    f->sortByName();
    EXPECT_EQ((std::vector<std::string>{"ADAMS", "CARTER", "ZIMMER"}), listed(f->grdInvoices, 4));
    EXPECT_EQ(f->grdInvoices->topLevelItem(0), f->grdInvoices->currentItem());
    f->sortByNumber();
    EXPECT_EQ((std::vector<std::string>{"0000014", "0000011", "0000010"}), listed(f->grdInvoices));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InvoiceVoidTest, WithoutALocationRowTheScreenWarnsAndGoesOn) {
    {
        db::Session writer(*location);
        writer.use("de_setup", "zap", db::OpenMode::Exclusive).zap();
    }
    document("0000010", day(2024, 3, 1));
    messages.expect("Please ensure that your CONNECT information in SETUP is properly defined",
                    framework::mb::kAnswerOk);
    auto* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ((std::vector<std::string>{"0000010"}), listed(f->grdInvoices));
    EXPECT_TRUE(messages.allAnswered());
}

// A receivable with a receipt line, one settled into the history, and none
// at all: each refused with the payment note, nothing changed.
TEST_F(InvoiceVoidTest, AReceivableOtherThanTheDocumentsOwnLineIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> open, history;  // line, amount
    };
    const Case cases[] = {
        {"receipt line", {{"  0", "100.00"}, {"  1", "-40.00"}}, {}},
        {"paid in full", {}, {{"  0", "100.00"}, {"  1", "-100.00"}}},
        {"no receivable", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number = "00000" + std::to_string(20 + (&c - cases));
        document(number, day(2024, 3, 1));
        for (const auto& [line, amount] : c.open) receivable(number, "C100", line, amount);
        for (const auto& [line, amount] : c.history)
            receivable(number, "C100", line, amount, "ar002");
        const std::vector<long long> before = presence(number);
        auto* f = open();
        ASSERT_NE(nullptr, f);
        messages.expect(kPayment, framework::mb::kAnswerOk);
        f->voidRow(rowOf(f, number));
        ASSERT_TRUE(messages.allAnswered());
        EXPECT_EQ(framework::mb::kStop, messages.shown.back().type);
        EXPECT_EQ("Warning", messages.shown.back().title.toStdString());
        EXPECT_EQ(before, presence(number));
        EXPECT_NE(-1, rowOf(f, number));
    }
    EXPECT_EQ(0, count("appaudit"));
}

TEST_F(InvoiceVoidTest, AVoidRemovesTheReceivableHeaderAndLinesAndNothingElse) {
    document("0000030", day(2024, 3, 1), {{"oe154", text("C100")}}, 2, 3);
    document("0000031", day(2024, 3, 1), {{"oe154", text("C100")}}, 1, 1);
    receivable("0000030", "C100", "  0", "250.00");
    receivable("0000031", "C100", "  0", "80.00");
    // What the closing wrote elsewhere: the part out of stock, the vehicle's cost.
    put("pt001", {{"pt100", text(kCompany)},
                  {"pt101", text("P1")},
                  {"pt111", whole(4)},
                  {"pt112", num("12.500")},
                  {"pt121", whole(4)}});
    put("ve001", {{"ve100", text("STOCK1")}, {"ve126", num("350.00")}});

    auto* f = open();
    ASSERT_NE(nullptr, f);
    // No, the default, changes nothing.
    messages.expect(kQuestion, framework::mb::kAnswerNo);
    f->voidRow(rowOf(f, "0000030"));
    EXPECT_EQ((framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond),
              messages.shown.back().type);
    EXPECT_EQ("Warning", messages.shown.back().title.toStdString());
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 0, 1}), presence("0000030"));

    messages.expect(kQuestion, framework::mb::kAnswerYes);
    f->voidRow(rowOf(f, "0000030"));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ((std::vector<long long>{0, 0, 0, 0, 0}), presence("0000030"));
    EXPECT_EQ((std::vector<long long>{1, 1, 1, 0, 1}), presence("0000031"));
    EXPECT_EQ((std::vector<std::string>{"0000031"}), listed(f->grdInvoices));
    // The removed rows stay in their tables, marked and without a company.
    db::Session reader(*location);
    reader.setDeleted(false);
    for (const auto& [table, company, number] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"oe001h", "oe100", "oe101"},
             {"oe002h", "oe200", "oe201"},
             {"oe003h", "oe300", "oe301"},
             {"ar001", "ar100", "ar102"}}) {
        db::Cursor& c = reader.use(table);
        int removed = 0;
        for (c.goTop(); !c.eof(); c.skip()) {
            if (c.text(number) != "0000030") continue;
            EXPECT_TRUE(c.isDeleted()) << table;
            EXPECT_EQ("", c.text(company)) << table;
            ++removed;
        }
        EXPECT_EQ(table == "oe002h" ? 2 : table == "oe003h" ? 3 : 1, removed) << table;
    }
    db::Cursor& part = reader.use("pt001");
    part.goTop();
    EXPECT_EQ(4, part.integer("pt111"));
    EXPECT_EQ("12.500", part.decimal("pt112").toString(3));
    EXPECT_EQ(4, part.integer("pt121"));
    db::Cursor& vehicle = reader.use("ve001");
    vehicle.goTop();
    EXPECT_EQ("350.00", vehicle.decimal("ve126").toString(2));
    // One audit row: who, which document, whose, how much.
    db::Cursor& audit = reader.use("appaudit");
    ASSERT_EQ(1, audit.recordCount());
    audit.goTop();
    EXPECT_EQ("CLERK", audit.text("cuserid"));
    EXPECT_EQ("VOID", audit.text("caction"));
    EXPECT_EQ("oe001h", audit.text("ccursor"));
    EXPECT_EQ(std::string("SVC  0000030"), audit.text("ckeyvalue"));
    const std::string changes = audit.value("mvalue").asString();
    for (const char* part : {"0000030", "C100", "250.00"})
        EXPECT_NE(std::string::npos, changes.find(part)) << changes;
}

TEST_F(InvoiceVoidTest, ADocumentPostedAfterTheListWasShownIsNotVoided) {
    document("0000040", day(2024, 3, 1));
    receivable("0000040", "C100", "  0", "60.00");
    auto* f = open();
    ASSERT_NE(nullptr, f);
    {
        // Another user's invoice journal posts it meanwhile.
        db::Session other(*location);
        db::Cursor& h = other.use("oe001h");
        h.goTop();
        ASSERT_TRUE(h.lock());
        h.replace("oe185", "*");
        h.unlock();
    }
    messages.expect(kQuestion, framework::mb::kAnswerYes);
    messages.expect(kVoidChangedMessage, framework::mb::kAnswerOk);
    f->voidRow(rowOf(f, "0000040"));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ((std::vector<long long>{1, 1, 0, 0, 1}), presence("0000040"));
    EXPECT_EQ(0, count("appaudit"));
    EXPECT_TRUE(listed(f->grdInvoices).empty());
}

TEST_F(InvoiceVoidTest, AReceiptAddedAfterTheQuestionKeepsTheDocument) {
    document("0000041", day(2024, 3, 1));
    receivable("0000041", "C100", "  0", "60.00");
    db::Session session(*location);
    receivable("0000041", "C100", "  1", "-60.00");
    EXPECT_EQ(InvoiceVoidOutcome::PaymentExists,
              voidInvoice(session, {kCompany, "0000041", "CLERK", {}}));
    EXPECT_EQ((std::vector<long long>{1, 1, 0, 0, 2}), presence("0000041"));
    EXPECT_EQ(InvoiceVoidOutcome::NoLongerOpen,
              voidInvoice(session, {kOtherCompany, "0000041", "CLERK", {}}));
}

// The helper's side: voids the document it is told, stopping midway until
// it is killed.
TORQ_CHILD(InvoiceVoidChild) {
    db::Installation installation(folder, historyCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "COMPANY");
    db::Session session(location);
    voidInvoice(session, {kCompany, "0000050", "CLERK", [&] {
                              torq::testing::reply("midway");
                              for (;;) pause();
                          }});
}

TEST_F(InvoiceVoidTest, AVoidKilledMidwayLeavesTheDocumentAndItsReceivableWhole) {
    document("0000050", day(2024, 3, 1), {}, 2, 3);
    receivable("0000050", "C100", "  0", "250.00");
    {
        torq::testing::ChildProcess child =
            torq::testing::startChild("InvoiceVoidChild", dir.path().toStdString());
        ASSERT_EQ("midway", child.answer(std::chrono::seconds(60)));
        child.killHard();
    }
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 0, 1}), presence("0000050"));
    EXPECT_EQ(0, count("appaudit"));
    // Run again to its end, the void takes all of it.
    db::Session session(*location);
    EXPECT_EQ(InvoiceVoidOutcome::Voided, voidInvoice(session, {kCompany, "0000050", "CLERK", {}}));
    EXPECT_EQ((std::vector<long long>{0, 0, 0, 0, 0}), presence("0000050"));
    EXPECT_EQ(1, count("appaudit"));
}

}  // namespace
}  // namespace torq::service::ui
