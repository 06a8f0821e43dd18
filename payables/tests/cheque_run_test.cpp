// The cheque run's rules: numbering the queue from a starting number, the
// duplicate-number stop, the rows each step takes, the register update in
// its seven tables with the next-cheque counter, the transfers' bank file
// written as one unit with the file creation number of the originator
// settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>

#include "payables/cheque_run.h"
#include "payables/etransfer_file.h"
#include "payables/transfer_notice.h"
#include "platform/db/cursor.h"
#include "shell/bank_deposit_file.h"
#include "shell/counters.h"
#include "support/cheque_run_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// A last number of 0 sets no end to the range. A debit text is written in place of the counted
// numbers.
ChequeRunChoice run(long long first, long long last = 0, std::string debit = {}) {
    ChequeRunChoice c;
    c.company = kCompany;
    c.currency = "CAN";
    c.first = first;
    c.last = last;
    c.debitText = std::move(debit);
    return c;
}

// The bound is the highest queue record the update may take, normally queueBound at the time
// printing began. The kind is Cheques, so tests of transfers must change it before calling
// clearJournal.
JournalUpdate chequeUpdate(const ChequeRunChoice& choice, long long bound) {
    JournalUpdate u;
    u.choice = choice;
    u.kind = UpdateKind::Cheques;
    u.bound = bound;
    return u;
}

class ChequeRun : public ChequeRunTest {
  protected:
    // ACME2 has an e-mail and a bank account, so numbering treats its rows as transfers. ACME has
    // no bank account and gets cheques. The counter starts at 1001, the first number most tests
    // use.
    void SetUp() override {
        ChequeRunTest::SetUp();
        addSupplier(kSupplier, "ACME SUPPLY");
        addSupplier("ACME2", "ACME SECOND SUPPLY", "pay@acme2.example", "003-01234-000012345678");
        setCounter(kCompany, "023", 1001);
    }
    // Queues n cheques of ACME with sync ids from 100 and gives what queue returned for the last
    // one, or 0 when n is 0.
    long long cheques(int n) {
        long long last = 0;
        for (int i = 0; i < n; ++i) last = queue(Queued().sync(100 + i));
        return last;
    }
};

TEST_F(ChequeRun, NumberingGivesTheRangeToTheCurrencysPendingChequesOnly) {
    const struct {
        const char* name;
        long long first, last;
        std::string debit;
        std::vector<std::string> expected;
    } cases[] = {
        {"end 0", 1001, 0, "", {"1001", "1002", "1003", "1004", "1005"}},
        {"1001 to 1003 over five", 1001, 1003, "", {"1001", "1002", "1003", "", ""}},
        {"a debit text",
         1001,
         0,
         "WIRE0405",
         {"WIRE0405", "WIRE0405", "WIRE0405", "WIRE0405", "WIRE0405"}},
    };
    for (const auto& c : cases) {
        // Each case needs an empty queue, so the fixture is torn down and built again by hand.
        // Rows left from the case before would shift the list that numbers() gives.
        TearDown();
        SetUp();
        cheques(5);
        // Rows no numbering touches: another company's, another currency's,
        // a held-back one and a printed one.
        queue(Queued().forCompany(kOtherCompany).numbered("OLD"));
        queue(Queued().in("USA").numbered("OLD"));
        queue(Queued().numbered("HELD").heldBack(true));
        queue(Queued().numbered("900").printedAs("Y"));
        const NumberingResult r = fillupChequeNumbers(*session_, run(c.first, c.last, c.debit));
        EXPECT_FALSE(r.stopped()) << c.name;
        std::vector<std::string> expected = c.expected;
        // numbers() lists the whole queue in stored order, so the four untouched rows follow the
        // five cheques with the numbers they were queued with.
        for (const char* kept : {"OLD", "OLD", "HELD", "900"}) expected.push_back(kept);
        EXPECT_EQ(expected, numbers()) << c.name;
    }
}

TEST_F(ChequeRun, ATransferIsMarkedEveryRunAndAChequeOnceItsAccountIsGone) {
    queue(Queued().by("ACME2").sync(7));
    queue(Queued().sync(8));
    fillupChequeNumbers(*session_, run(1001));
    EXPECT_EQ((std::vector<std::string>{"E-TRANSFER", "1001"}), numbers());
    // The debit text replaces the cheque's 1001 but not the transfer's mark, because the bank
    // account decides first and the number only afterwards.
    fillupChequeNumbers(*session_, run(2001, 0, "D12345"));
    EXPECT_EQ((std::vector<std::string>{"E-TRANSFER", "D12345"}), numbers());
    // Without its bank account the first row is a cheque like the other. It takes 3001, and the
    // second row moves from D12345 to 3002.
    setBankAccount("ACME2", "");
    fillupChequeNumbers(*session_, run(3001));
    EXPECT_EQ((std::vector<std::string>{"3001", "3002"}), numbers()) << "renumbered every run";
}

TEST_F(ChequeRun, ANumberTheSuppliersLinesCarryStopsNumberingWithAWarningPerTable) {
    // The payee is ACME SUPPLY WEST on the second row only, so the warning's text shows which row
    // stopped the numbering.
    queue(Queued().sync(1));
    queue(Queued().sync(2).payTo("ACME SUPPLY WEST"));
    queue(Queued().sync(3));
    // ACME's lines carry "1002" already, open and paid.
    payment(kSupplier, 55, "10.00");
    // payment() left ACME a line in pa001 and in pa002. Each gets the number 1002 in its own
    // field, pa108 or pa208, so the second queued cheque meets it in both tables.
    for (const char* table : {"pa001", "pa002"}) {
        db::Cursor& c = session_->use(table, "mark");
        c.goTop();
        c.replace(std::string(table) == "pa001" ? "pa108" : "pa208", Value::character("1002"));
        session_->close("mark");
    }
    const NumberingResult r = fillupChequeNumbers(*session_, run(1001));
    // One warning comes from each of the two tables, though a single row caused both.
    ASSERT_EQ(2u, r.warnings.size());
    // The payee is shown at a width of 50: the 16 characters of ACME SUPPLY WEST and 34 blanks.
    // The text is compared whole, so a change in the padding fails here.
    EXPECT_EQ(
        " [WARNING] \nDUPLICATE CHEQUE# HAS BEEN ENTERED FOR THIS SUPPLIER (UNIQUE CHEQUE# IS "
        "REQUIRED)\n\nSUPPLIER: (ACME)\nPAYABLE TO: ACME SUPPLY WEST" +
            std::string(34, ' ') + "\nCHEQUE#: 1002",
        r.warnings[0]);
    // 1001 had been given before the stop and stays. The row that met the duplicate and the one
    // after it are left without a number.
    EXPECT_EQ((std::vector<std::string>{"1001", "", ""}), numbers()) << "stopped at the row";
    // Another start runs through; a debit text is never checked.
    EXPECT_FALSE(fillupChequeNumbers(*session_, run(2001)).stopped());
    // The text 1002 is the very number that stopped the first run, yet it goes on all three rows.
    EXPECT_FALSE(fillupChequeNumbers(*session_, run(1001, 0, "1002")).stopped());
    // Another supplier's line with that number does not count.
    EXPECT_EQ((std::vector<std::string>{"1002", "1002", "1002"}), numbers());
}

TEST_F(ChequeRun, TheStepsTakeTheirRowsOfTheCompanyInStoredOrder) {
    queue(Queued().by("ACME2").numbered("E-TRANSFER"));
    queue(Queued().numbered("1001"));
    queue(Queued().forCompany(kOtherCompany).numbered("1002"));
    queue(Queued().numbered(""));
    queue(Queued().numbered("1003").heldBack(true));
    queue(Queued().numbered("D55").printedAs("Y"));
    queue(Queued().numbered("1004"));
    // Gives the record numbers a step would take. The rows above are records 1 to 7 in the order
    // queued, so the expected lists can be read against them. A bound of 0 sets no limit.
    const auto recnos = [&](QueueStep step, ChequeRunChoice c = run(1001), long long bound = 0) {
        std::vector<long long> out;
        for (const QueueEntry& e : queueRows(*session_, c, step, bound)) out.push_back(e.recno);
        return out;
    };
    // Record 3 is another company's, 4 has no number, 5 is held back and 6 is already printed.
    // That leaves the transfer and the two cheques.
    EXPECT_EQ((std::vector<long long>{1, 2, 7}), recnos(QueueStep::PendingList));
    EXPECT_EQ((std::vector<long long>{2, 7}), recnos(QueueStep::Printing));
    // Record 7 lies beyond the bound of 6, as a cheque queued after printing began would.
    EXPECT_EQ((std::vector<long long>{2}), recnos(QueueStep::Printing, run(1001), 6));
    EXPECT_EQ((std::vector<long long>{1}), recnos(QueueStep::Transfers));
    // Re-creation turns the choice round: it takes rows already printed, and only those whose
    // number is the debit text. The blanks around D55 show that the text is trimmed before it is
    // compared.
    ChequeRunChoice again = run(1001, 0, " D55 ");
    again.recreate = true;
    EXPECT_EQ((std::vector<long long>{6}), recnos(QueueStep::Transfers, again));
    EXPECT_EQ((std::vector<long long>{6}), recnos(QueueStep::PendingList, again));
    // With no debit text there is nothing to match, so re-creation takes no row rather than all
    // the printed ones.
    again.debitText = "";
    EXPECT_TRUE(recnos(QueueStep::Transfers, again).empty());
    // The bound covers the whole queue, whatever company or state its rows have, since it is a
    // position in the table and not a count of pending rows.
    EXPECT_EQ(7, queueBound(*session_));
}

TEST_F(ChequeRun, TheUpdateEntersAPrintedChequeInEveryTable) {
    queue(Queued().of("1130.00").sync(41).withMemo("JANUARY"));
    payment(kSupplier, 41, "1130.00");
    // The same sync id in the other company is not this cheque's.
    payment(kSupplier, 41, "5.00", kOtherCompany);
    // Gives the row its number 1001. A row without a number would not be taken by the update.
    fillupChequeNumbers(*session_, run(1001));
    const JournalUpdateResult r =
        clearJournal(*session_, chequeUpdate(run(1001), queueBound(*session_)));
    EXPECT_EQ(1, r.taken);
    const auto q = rows("pa007");
    EXPECT_EQ("1001", textOf(q[0].at("pa702")));
    EXPECT_EQ("Y", textOf(q[0].at("pa710")));
    const auto reg = rows("pa008");
    ASSERT_EQ(1u, reg.size());
    // Fields pa700 to pa716 are compared with pa800 to pa816. The queue was read after the update,
    // so the register must hold the final number and the printed mark too, not the row as it was
    // before.
    for (int n = 0; n <= 16; ++n) {
        const std::string s = (n < 10 ? "0" : "") + std::to_string(n);
        EXPECT_EQ(textOf(q[0].at("pa7" + s)), textOf(reg[0].at("pa8" + s))) << s;
    }
    const auto items = rows("gl006");
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(kCompany, textOf(items[0].at("gl600")));
    EXPECT_EQ("OUTSTANDING CHECK", textOf(items[0].at("gl601")));
    EXPECT_EQ("1130.00", textOf(items[0].at("gl605")));
    EXPECT_EQ("1001", textOf(items[0].at("gl606")));
    // The bank item keeps the sync id of the cheque, 41, beside its number, so it can be traced
    // back to the same payment.
    EXPECT_EQ("41", textOf(items[0].at("gl609")));
    EXPECT_EQ("1010", textOf(items[0].at("gl607")));
    EXPECT_EQ("", textOf(items[0].at("gl608")));
    EXPECT_EQ("20240115", textOf(items[0].at("gl602")));
    // Each entry names a table, its company field and the field that takes the cheque number. Both
    // companies have rows with sync id 41, so matching on the sync id alone would put 1001 on the
    // other company's rows as well.
    for (const auto& [table, company, field] :
         {std::tuple{"pa004", "pa400", "pa405"}, std::tuple{"pa005", "pa500", "pa506"},
          std::tuple{"pa001", "pa100", "pa108"}, std::tuple{"pa002", "pa200", "pa208"}})
        for (const auto& row : rows(table))
            EXPECT_EQ(textOf(row.at(company)) == kCompany ? "1001" : "", textOf(row.at(field)))
                << table << " " << textOf(row.at(company));
    // One cheque numbered 1001 moves the counter to 1002, and the result reports the same value
    // that was stored.
    EXPECT_EQ(1002, counter(kCompany, "023"));
    EXPECT_EQ(1002, r.counter);
    // A second update finds nothing pending.
    EXPECT_EQ(0, clearJournal(*session_, chequeUpdate(run(1001), queueBound(*session_))).taken);
    // The printed mark set by the first update keeps the row out of the second, so the register
    // still has one row.
    EXPECT_EQ(1u, rows("pa008").size());
}

TEST_F(ChequeRun, TheCounterOnlyRisesToTheHighestNumberEntered) {
    // The counter becomes the highest number entered plus one, if that is above what it held. Only
    // leading digits count: 405WIRE reads as 405 and gives 406, while WIRE0405 has none and
    // changes nothing. With 5000 stored, cheque 1001 would give 1002, so 5000 stays.
    const struct {
        const char* name;
        long long counterBefore;
        std::vector<std::string> numbers;
        bool transfer;
        long long expected;
    } cases[] = {
        {"1001 to 1003", 1001, {"1001", "1002", "1003"}, false, 1004},
        {"highest, not last", 1001, {"1003", "1001"}, false, 1004},
        {"405WIRE", 400, {"405WIRE"}, false, 406},
        {"WIRE0405", 1001, {"WIRE0405"}, false, 1001},
        {"lower numbers", 5000, {"1001"}, false, 5000},
        {"no row taken", 1001, {}, false, 1001},
        {"a transfer", 1001, {"E-TRANSFER"}, true, 1001},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // Replaces the 1001 from SetUp, so the cases can start below or above the numbers they
        // enter.
        setCounter(kCompany, "023", c.counterBefore);
        for (const std::string& n : c.numbers)
            queue(Queued().by(c.transfer ? "ACME2" : kSupplier).numbered(n));
        JournalUpdate u = chequeUpdate(run(1001), queueBound(*session_));
        // The kind must agree with the row. Left at Cheques the update would pass the transfer by,
        // and the counter would stay for the wrong reason.
        if (c.transfer) u.kind = UpdateKind::Transfers;
        clearJournal(*session_, u);
        EXPECT_EQ(c.expected, counter(kCompany, "023")) << c.name;
        // The shell's own reading of the counter must agree with the stored value.
        EXPECT_EQ(c.expected, shell::chequeCounter(*session_, kCompany)) << c.name;
    }
}

TEST_F(ChequeRun, TheUpdateLeavesRowsBeyondTheCountOtherCurrenciesHeldAndUnnumbered) {
    queue(Queued().numbered("1001").sync(1));
    queue(Queued().in("USA").numbered("1002").sync(2));
    queue(Queued().numbered("1003").heldBack(true).sync(3));
    queue(Queued().numbered("").sync(4));
    queue(Queued().by("ACME2").numbered("E-TRANSFER").sync(5));
    queue(Queued().forCompany(kOtherCompany).numbered("1006").sync(6));
    // Taken with six rows queued. The row added next is record 7 and, though otherwise ready to be
    // entered, lies past the bound.
    const long long bound = queueBound(*session_);
    queue(Queued().numbered("1007").sync(7));  // queued after printing began
    EXPECT_EQ(1, clearJournal(*session_, chequeUpdate(run(1001), bound)).taken);
    const auto q = rows("pa007");
    std::vector<std::string> printed;
    for (const auto& row : q) printed.push_back(textOf(row.at("pa710")));
    // Each row after the first fails on one condition: currency, held back, no number, a transfer
    // in a cheque update, another company, or beyond the bound.
    EXPECT_EQ((std::vector<std::string>{"Y", "", "", "", "", "", ""}), printed);
    EXPECT_EQ(1u, rows("pa008").size());
    EXPECT_EQ(1u, rows("gl006").size());
}

TEST_F(ChequeRun, ATransferUpdatedUnderADebitTextCarriesItInAllSevenTables) {
    queue(Queued().by("ACME2").numbered("E-TRANSFER").sync(9));
    // The last argument asks for two applications, so pa005 has a second row to mark below.
    payment("ACME2", 9, "123.45", kCompany, 2);
    {  // one application carries a number already and keeps it
        db::Cursor& c = session_->use("pa005", "mark");
        c.goTop();
        // Moves to the second application. The first stays blank, so the test sees one row filled
        // and one kept.
        c.skip();
        c.replace("pa506", Value::character("KEEP"));
        session_->close("mark");
    }
    JournalUpdate u = chequeUpdate(run(1001, 0, "D12345"), queueBound(*session_));
    // chequeUpdate sets the kind to Cheques, which would leave the E-TRANSFER row alone.
    u.kind = UpdateKind::Transfers;
    const JournalUpdateResult r = clearJournal(*session_, u);
    // The result lists the transfers entered together with the supplier's e-mail, which a notice
    // to the supplier needs.
    ASSERT_EQ(1u, r.transfers.size());
    EXPECT_EQ("pay@acme2.example", textOf(Value::character(r.transfers[0].email)));
    // The queue row itself changes from E-TRANSFER to the debit text, so a later re-creation can
    // find it by that text.
    EXPECT_EQ("D12345", textOf(rows("pa007")[0].at("pa702")));
    EXPECT_EQ("D12345", textOf(rows("pa008")[0].at("pa802")));
    EXPECT_EQ("D12345", textOf(rows("gl006")[0].at("gl606")));
    EXPECT_EQ("D12345", textOf(rows("pa004")[0].at("pa405")));
    EXPECT_EQ("D12345", textOf(rows("pa005")[0].at("pa506")));
    // Only a blank number is filled, so an application that carries one from elsewhere is not
    // overwritten.
    EXPECT_EQ("KEEP", textOf(rows("pa005")[1].at("pa506")));
    EXPECT_EQ("D12345", textOf(rows("pa001")[0].at("pa108")));
    EXPECT_EQ("D12345", textOf(rows("pa002")[0].at("pa208")));
    // A transfer uses no cheque number, so the counter stays where SetUp put it.
    EXPECT_EQ(1001, counter(kCompany, "023"));
}

TEST_F(ChequeRun, ATransferWithoutADebitTextKeepsItsMarkAndTheBankItemItsFirstEight) {
    queue(Queued().by("ACME2").numbered("E-TRANSFER").sync(9));
    JournalUpdate u = chequeUpdate(run(1001), queueBound(*session_));
    u.kind = UpdateKind::Transfers;
    clearJournal(*session_, u);
    EXPECT_EQ("E-TRANSFER", textOf(rows("pa008")[0].at("pa802")));
    // The register takes all ten characters of the mark, but gl606 receives only the first eight,
    // E-TRANSF. A search for bank items by the full mark would miss this one.
    EXPECT_EQ("E-TRANSF", textOf(rows("gl006")[0].at("gl606")));
}

TEST_F(ChequeRun, AChequeWithoutASyncIdWritesNoPaymentRecords) {
    // Sync id 0 means that no payment belongs to the cheque. The payment added next has sync id 0
    // as well, so a plain comparison of ids would wrongly join the two.
    queue(Queued().numbered("1001").sync(0).inBatch("000042"));
    payment(kSupplier, 0, "9.00");  // a payment taken at invoice entry
    clearJournal(*session_, chequeUpdate(run(1001), queueBound(*session_)));
    // The cheque still reaches the register. Only the payment and invoice tables are left alone.
    EXPECT_EQ(1u, rows("pa008").size());
    EXPECT_EQ("", textOf(rows("pa004")[0].at("pa405")));
    EXPECT_EQ("", textOf(rows("pa001")[0].at("pa108")));
}

// Adds a temporary folder to the cheque run fixture. The folder belongs to the fixture object, so
// calling TearDown and SetUp inside a test does not empty it.
class TransferFileTest : public ChequeRun {
  protected:
    // Writes the transfers of `choice` in `format` at `path` (BANK.TXT in the
    // test's folder), as the run's "E-Transfer" does; `file` gets what it held.
    shell::WrittenBankFile write(const ChequeRunChoice& choice, shell::BankFormat format,
                                 TransferFile* file = nullptr, std::string path = {},
                                 shell::OriginatorBlock block = shell::OriginatorBlock::Payables) {
        if (path.empty()) path = bankFile();
        // writeBankFile reads the originator settings and hands them to the callback, which builds
        // the bytes. The file creation number is therefore settled before the text that contains
        // it is made.
        return shell::writeBankFile(
            *session_, kCompany, block, path, [&](const shell::BankOriginator& o) {
                TransferFile f = transferFile(*session_, choice, format, o, day(2024, 1, 16));
                // The callback returns only the bank file, so the rows and the bound that a
                // following update needs are copied out here.
                if (file) *file = f;
                return f.file;
            });
    }
    std::string bankFile() const { return dir.filePath("BANK.TXT").toStdString(); }
    QTemporaryDir dir;
};

TEST_F(TransferFileTest, TheUpdateAfterAFileTakesTheTransfersWrittenAndLeavesExceptions) {
    // The empty bank account makes this supplier's transfer an exception. The row is queued as
    // E-TRANSFER by hand, since numbering would treat it as a cheque.
    addSupplier("NOBNK", "NO BANK YET", "", "");
    queue(Queued().by("ACME2").of("123.45").numbered("E-TRANSFER").payTo("ACME SECOND SUPPLY"));
    queue(Queued().by("ACME2").of("0.00").numbered("E-TRANSFER").payTo("ZERO"));
    queue(Queued().by("NOBNK").of("5.00").numbered("E-TRANSFER").payTo("NO BANK YET"));
    setOriginator("1234567890", 7);
    TransferFile f;
    const shell::WrittenBankFile written = write(run(1001), shell::BankFormat::Royal, &f);
    ASSERT_TRUE(written.file) << written.refusal;
    EXPECT_EQ(2u, f.file.exceptions.size());
    // Of the three rows, the 0.00 amount and the missing account are exceptions, so only record 1
    // was written.
    EXPECT_EQ((std::vector<long long>{1}), f.rows);
    const std::string bytes = read(bankFile());
    EXPECT_EQ(f.file.bytes, bytes);
    // The credit and the trailer are the second and third records, which shows that the exceptions
    // left no record or gap between them.
    EXPECT_NE(std::string::npos, bytes.find("000002C   1234567890 ACME2"));
    EXPECT_NE(std::string::npos, bytes.find("000003ZTRL1234567890000001"));
    // The file carried number 7, and the settings now hold 8 for the next one.
    EXPECT_EQ("8", textOf(rows("py002")[0].at("py210")));
    // The update gets the bound and the rows of the file itself, not fresh ones. Without the row
    // list the two exceptions would be marked as printed although the bank was never told to pay
    // them.
    JournalUpdate u = chequeUpdate(run(1001), f.bound);
    u.kind = UpdateKind::Transfers;
    u.rows = f.rows;
    EXPECT_EQ(1, clearJournal(*session_, u).taken);
    std::vector<std::string> printed;
    for (const auto& row : rows("pa007")) printed.push_back(textOf(row.at("pa710")));
    EXPECT_EQ((std::vector<std::string>{"Y", "", ""}), printed);
}

TEST_F(TransferFileTest, ReCreationWithoutADebitTextWritesHeaderAndTrailerOnlyInEveryFormat) {
    // Neither row qualifies. This one is printed, but no debit text is given to match it, and the
    // next one is still pending, which re-creation does not take.
    queue(Queued().by("ACME2").of("55.00").numbered("D12345").printedAs("Y"));
    queue(Queued().by("ACME2").of("12.00").numbered("E-TRANSFER"));
    setOriginator("1234567890", 7);
    ChequeRunChoice again = run(1001);
    again.recreate = true;
    int number = 7;
    for (const shell::BankFormatEntry& format : shell::bankFormats()) {
        // A new TransferFile for each format, so rows from one pass cannot show up in the next.
        TransferFile f;
        const shell::WrittenBankFile written = write(again, format.format, &f);
        ASSERT_TRUE(written.file) << format.code;
        shell::BankFileParameters empty;
        empty.format = format.format;
        // The expected file is built from settings written out here and without deposits. Its
        // number goes up by one per format, in step with the number writeBankFile draws.
        empty.originator = shell::BankOriginator{
            "1234567890", number++,   "00310", "TORQ MOTORS", "TORQ MOTORS OF NORTH BAY LTD",
            "01234",      "100200300"};
        empty.fileDate = empty.otherDate = day(2024, 1, 16);
        EXPECT_EQ(shell::bankFileText(empty).bytes, read(bankFile()))
            << format.code << ": the number grows every file";
        EXPECT_TRUE(f.rows.empty());
    }
    // From 7 to 12 is one step for each of five formats. Adding a format to the list changes this
    // number.
    EXPECT_EQ("12", textOf(rows("py002")[0].at("py210")));
}

TEST_F(TransferFileTest, TheCreationNumberIsRefusedWithoutSettingsOrPast9999) {
    // The number is four digits long at most. At 9998 the file is written and 9999 is stored,
    // while at 9999 there is no next number to store and the file is refused.
    const struct {
        const char* name;
        std::string id;
        int number;
        bool row;
        bool drawn;
    } cases[] = {
        {"no row", "", 0, false, false},
        {"blank id", "  ", 5, true, false},
        {"at 9999", "1234567890", 9999, true, false},
        {"at 9998", "1234567890", 9998, true, true},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.row) setOriginator(c.id, c.number);
        // The other company has valid settings in each case, so a lookup that ignored the company
        // would find a row even where ours has none.
        setOriginator("OTHER", 50, kOtherCompany);
        const auto d = write(run(1001), shell::BankFormat::Td);
        EXPECT_EQ(c.drawn, d.file.has_value()) << c.name;
        EXPECT_EQ(c.drawn, d.refusal.empty()) << c.name;
        // The folder outlives the TearDown and SetUp calls above, so the one case that writes a
        // file has to stay last. Placed earlier, its BANK.TXT would fail this check for the
        // refused cases after it.
        EXPECT_EQ(c.drawn, QFile::exists(QString::fromStdString(bankFile()))) << c.name;
        for (const auto& row : rows("py002")) {
            const bool ours = textOf(row.at("py200")) == kCompany;
            // Our row gains one only if a file was written: 9998 becomes 9999, but 5 and 9999
            // stay. The other company's row is 50 throughout.
            const int expected = ours ? (c.drawn ? c.number + 1 : c.number) : 50;
            EXPECT_EQ(std::to_string(expected), textOf(row.at("py210"))) << c.name;
        }
    }
}

// A file that cannot be put in place, before or after its bytes are
// written, raises no number and leaves the old file as it was.
TEST_F(TransferFileTest, AFailedWriteRaisesNothingAndLeavesTheOldFile) {
    queue(Queued().by("ACME2").of("123.45").numbered("E-TRANSFER").payTo("ACME SECOND SUPPLY"));
    setOriginator("1234567890", 7);
    // A plain file under this name makes any path below it impossible to create, so the write
    // fails early.
    std::ofstream(dir.filePath("NOT-A-FOLDER").toStdString()) << "OLD";
    // A folder that is not empty cannot be replaced by a file, so this write fails at the point of
    // putting the file in place.
    QDir(dir.path()).mkpath("FULL/inside");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a folder that is a file", dir.filePath("NOT-A-FOLDER/BANK.TXT").toStdString()},
        {"a full folder in the file's place", dir.filePath("FULL").toStdString()},
    };
    for (const auto& c : cases) {
        const auto d = write(run(1001), shell::BankFormat::Royal, nullptr, c.path);
        EXPECT_FALSE(d.file) << c.name;
        EXPECT_NE(std::string::npos,
                  d.refusal.find("THE BANK FILE COULD NOT BE WRITTEN: " + c.path))
            << d.refusal;
        // The number must still be 7 after each failure. If it were raised before the file was in
        // place, the bank would see a gap.
        EXPECT_EQ("7", textOf(rows("py002")[0].at("py210"))) << c.name;
    }
    EXPECT_EQ("OLD", read(dir.filePath("NOT-A-FOLDER").toStdString()));
    EXPECT_TRUE(QDir(dir.filePath("FULL/inside")).exists());
    // Hidden entries are included because a leftover temporary file might have a name starting
    // with a dot.
    const auto entries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
    EXPECT_EQ(QStringList({"FULL", "NOT-A-FOLDER"}), QDir(dir.path()).entryList(entries))
        << "no temporary file is left";
    // The same transfer is written to a good path after the failures, which shows that they did
    // not block the next file.
    const auto d = write(run(1001), shell::BankFormat::Royal);
    ASSERT_TRUE(d.file) << d.refusal;
    EXPECT_NE(std::string::npos, read(bankFile()).find("0007"))
        << "the next file carries the number no failed file took";
    EXPECT_EQ("8", textOf(rows("py002")[0].at("py210")));
}

// More credits than a format counts: the file is refused whole, nothing is
// written over the old one and the number stays.
TEST_F(TransferFileTest, AFileTooLargeForItsFormatIsRefusedBeforeAnythingIsWritten) {
    setOriginator("1234567890", 7);
    // An old file is put in place first, so the test can tell a refusal before writing from one
    // that comes after.
    std::ofstream(bankFile()) << "OLD";
    shell::BankFileParameters p;
    p.format = shell::BankFormat::Bmo;
    shell::BankDeposit credit;
    credit.amount = Decimal::parse("1.00");
    credit.payee = "ACME";
    credit.bankAccount = "003-01234-000012345678";
    // One credit more than the 99999 the format holds.
    p.deposits.assign(100000, credit);
    // Called directly rather than through write(), because the credits are made up in memory and
    // not read from the queue. Only the originator has to be filled in by the callback.
    const auto d = shell::writeBankFile(*session_, kCompany, shell::OriginatorBlock::Payables,
                                        bankFile(), [&](const shell::BankOriginator& o) {
                                            p.originator = o;
                                            return shell::bankFileText(p);
                                        });
    EXPECT_FALSE(d.file);
    EXPECT_EQ(
        "THE BANK FILE CANNOT BE WRITTEN: 100000 CREDITS, MORE THAN THE 99999 A BMO FILE HOLDS.",
        d.refusal);
    EXPECT_EQ("OLD", read(bankFile()));
    // The refusal comes from building the text, after the number was handed out, so this shows
    // that handing it out does not yet store the next one.
    EXPECT_EQ("7", textOf(rows("py002")[0].at("py210")));
}

TEST_F(TransferFileTest, ThePayrollBlockHasItsOwnNumber) {
    // One settings row holds both blocks: PAYROLL001 with number 3, and the payables id with
    // number 7. Different numbers show which block was used.
    session_->use("py002", "p")
        .append({{"py200", Value::character(kCompany)},
                 {"py201", Value::character("PAYROLL001")},
                 {"py202", Value::numeric(Decimal::fromInt(3))},
                 {"py209", Value::character("1234567890")},
                 {"py210", Value::numeric(Decimal::fromInt(7))}});
    session_->close("p");
    const auto d =
        write(run(1001), shell::BankFormat::Hsbc, nullptr, {}, shell::OriginatorBlock::Payroll);
    ASSERT_TRUE(d.file);
    // Position 0 means the file begins with this text, which carries the payroll id and its number
    // 3, not those of payables.
    EXPECT_EQ(0u, read(bankFile()).find("\"A\",\"PAYROLL001\",\"0003\""));
    EXPECT_EQ("4", textOf(rows("py002")[0].at("py202")));
    // Only the payroll number went up, from 3 to 4. Raising both would leave a gap in the payables
    // files.
    EXPECT_EQ("7", textOf(rows("py002")[0].at("py210")));
}

TEST(TransferNotice, EveryTextIsEscapedAndTheAccountShowsItsLastFourDigits) {
    EnteredTransfer t;
    t.entry.payee = "ACME <SECOND> & SONS";
    // The blanks around the address and its quotation marks test two things at once: values are
    // trimmed in both bodies, and quotation marks are escaped in the HTML body only.
    t.entry.address1 = " 12 \"MAIN\" ST ";
    t.entry.date = Date::fromYmd(2024, 1, 15);
    t.entry.amount = Decimal::parse("123.45");
    t.entry.currency = "CAN";
    // The stub's lines are parted by a lone carriage return. It becomes a full line end in the
    // plain text and a line break tag in the HTML, while the b tag is data and must appear as
    // text.
    t.entry.stub = "INV 1001 <b>\rINV 1002";
    t.entry.memo = "THANK YOU";
    t.supplierName = "ACME SECOND SUPPLY";
    t.email = "pay@acme2.example";
    t.bankAccount = "003-01234-000012345678";
    NoticeSender s;
    s.userId = "CLERK";
    s.senderAddress = "office@dealer.example";
    s.dealerName = " TORQ MOTORS ";
    const mail::Message m = transferNotice(t, s);
    // The blanks around the dealer's name are trimmed before it goes into the subject.
    EXPECT_EQ("TORQ MOTORS - E-Transfer Payment", m.subject);
    EXPECT_EQ("pay@acme2.example", m.to.at(0).address);
    EXPECT_EQ("ACME SECOND SUPPLY", m.to.at(0).name);
    EXPECT_EQ("CLERK", m.from.name);
    // The plain part holds the same words without markup; the HTML body
    // bolds the labels and escapes the values.
    EXPECT_EQ(
        ":PAYABLE TO:\r\nACME <SECOND> & SONS\r\n12 \"MAIN\" ST\r\n\r\n"
        "\r\n\r\nDATE: 01/15/2024\r\nAMOUNT: $123.45 CAN\r\n\r\n"
        "DEPOSITED IN BANK ACCOUNT: ****5678\r\n\r\n:PAYMENT STUB:\r\n"
        "INV 1001 <b>\r\nINV 1002\r\n\r\nTHANK YOU\r\n",
        m.textBody);
    EXPECT_NE(std::string::npos,
              m.htmlBody.find("<b>:PAYABLE TO:</b><br>ACME &lt;SECOND&gt; &amp; SONS<br>12 "
                              "&quot;MAIN&quot; ST<br><br><br><br><b>DATE: </b>01/15/2024<br>"
                              "<b>AMOUNT: </b>$123.45 CAN<br><br><b>DEPOSITED IN BANK ACCOUNT: "
                              "</b>****5678<br><br><b>:PAYMENT STUB:</b><br>INV 1001 &lt;b&gt;"
                              "<br>INV 1002<br><br>THANK YOU"))
        << m.htmlBody;
    // Looks for the last eight digits, so a mask that showed more than the final 5678 would be
    // noticed.
    EXPECT_EQ(std::string::npos, m.htmlBody.find("12345678"));
    // An account with no digits still gives the four stars.
    EXPECT_EQ("****", maskedAccount(""));
}

}  // namespace
}  // namespace torq::payables
