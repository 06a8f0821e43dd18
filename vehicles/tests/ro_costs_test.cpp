// The cost lines of stock and sold vehicles: the refresh and its totals,
// the control numbers, the payable documents with their amounts, settling
// and the refusal of changes to posted or paid documents, deletion rights,
// a stock kept in another database file, and the worksheet figures.
#include "vehicles/ro_costs.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/db/db_error.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "support/ro_cost_company.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles {
namespace {

using namespace vehicles::testing;

constexpr const char* kId = "000000000000001";
constexpr const char* kVin = "1ABCDEFGH12345678";

Decimal dec(const char* s) {
    return Decimal::parse(s);
}

class RoCostsTest : public ::testing::Test {
  protected:
    // The company is built with the catalogue for cost lines, so the payables and counter tables
    // are there beside the vehicle ones.
    RoCostsTest() : company(roCostCatalogue()) {}

    db::Session& session() { return company.session(); }

    // Fills the first slot and leaves the others empty, which is the case of a deal or stock entry
    // with a single unit.
    VehicleSlots slot1(const std::string& id = kId) {
        VehicleSlots vehicleSlots;
        vehicleSlots.ids[0] = id;
        return vehicleSlots;
    }

    // A complete entry that passes the accept checks as long as its total is not zero. Tests
    // change the single fields they are about.
    CostEntry entry(const char* amount, const char* tax1 = "0", const char* tax2 = "0") {
        CostEntry e;
        e.roNumber = "R1";
        e.date = Date::fromYmd(2026, 12, 1);
        e.type = "RO";
        e.supplier = "SUP1";
        e.description = "BRAKES";
        e.amount = dec(amount);
        e.firstTax = dec(tax1);
        e.secondTax = dec(tax2);
        e.account = "5000";
        return e;
    }

    // Reads the stored field of the vehicle kId, which the test must have added, from the
    // company's own table or from the one the prefix names. The guard puts the session's settings
    // back, and the value is taken before the cursor closes.
    Decimal vehicleField(const char* name, const std::string& prefix = {}) {
        db::Session::SettingsGuard guard(session());
        db::Cursor& c = openStockTable(session(), prefix, "VE001", "read_vehicle");
        c.setOrder("VE001A");
        c.seek(std::string(kId));
        const Decimal d = c.decimal(name);
        session().close("read_vehicle");
        return d;
    }

    // The index key is built from fixed widths: company and supplier are each padded to five
    // characters, then the control number follows. Without the padding the parts would not line up
    // and no row would be found.
    std::string docKey(const std::string& control) {
        return std::string("VEH  ") + "SUP1 " + control;
    }

    VehicleCompany company;
    // The fixture is built anew for each test, so a test may change options, country or user here
    // without touching the others.
    RoCostContext context = roContext();
};

TEST_F(RoCostsTest, RefreshRecomputesTheTotalFromTheLinesAndWritesThePacks) {
    // The vehicle starts with a total that no line supports, so a refresh that trusted the stored
    // figure would leave 55.00.
    company.vehicle(kId, kVin, "STK1", {{"ve126", money("55.00")}});
    company.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-1")}});
    // No lines: the stale total goes to 0.00 at opening.
    CostListing listing = refreshStockCosts(session(), context, slot1(), dec("150"), "S-1");
    EXPECT_TRUE(listing.rows.empty());
    EXPECT_EQ(dec("0"), vehicleField("ve126"));
    // The pack goes to two places in one refresh: the vehicle's ve144 and cu1h5 of the deal with
    // the given number.
    EXPECT_EQ(dec("150"), vehicleField("ve144"));
    EXPECT_EQ(dec("150"),
              field(rowByKey(session(), "cu001", "CU001E", "VEH  S-1"), "cu1h5").asDecimal());

    // Lines of another subsystem count at the next refresh, whoever wrote them.
    company.add("ve002", {{"ve200", text(kId)},
                          {"ve205", money("40.00")},
                          {"ve212", text("*")},
                          {"ve206", text(std::string(50, 'D'))}});
    // Both rows go straight into the table and leave the vehicle's ve126 alone, so 42.50 can only
    // come from adding up 40.00 and 2.50.
    company.add("ve002", {{"ve200", text(kId)}, {"ve205", money("2.50")}});
    listing = refreshStockCosts(session(), context, slot1(), dec("150"), "S-1");
    // The rows are indexed below, so a wrong count ends the test here.
    ASSERT_EQ(2u, listing.rows.size());
    EXPECT_EQ(dec("42.50"), listing.total);
    EXPECT_EQ(dec("42.50"), vehicleField("ve126"));
    // A post-update line lists its first 36 characters and the mark; the
    // stored description stays whole.
    EXPECT_EQ(std::string(36, 'D') + " [POST-UPDATE-COST]", listing.rows[0].description);
    EXPECT_EQ(std::string(50, 'D'),
              readCostLine(session(), "", CostTable::Stock, listing.rows[0].recno).description);
    // Deleting the last lines brings the total back to 0.00.
    for (const auto& row : listing.rows)
        listing = deleteStockLine(session(), context, slot1(), dec("150"), "S-1", row.recno);
    EXPECT_TRUE(listing.rows.empty());
    EXPECT_EQ(dec("0"), vehicleField("ve126"));
}

TEST_F(RoCostsTest, SlotsSplitTheirTextsAndSlotOneFallsBackToTheVin) {
    // With slots 15 wide, A and its 14 blanks fill the first, and B opens the second. Each slot is
    // trimmed, and those past the end of the text are empty. A null text gives empty slots too.
    const auto ids = splitSlots(std::string("A") + std::string(14, ' ') + "B", 15);
    EXPECT_EQ("A", ids[0]);
    EXPECT_EQ("B", ids[1]);
    EXPECT_EQ("", ids[2]);
    EXPECT_EQ("", splitSlots(std::nullopt, 15)[0]);

    company.vehicle(kId, kVin, "STK1");
    // No ids are given, so slot one is looked up by its VIN and comes back holding the vehicle's
    // id.
    const VehicleSlots vehicleSlots =
        resolveStockSlots(session(), "", {"", "", "", ""}, {kVin, "", "", ""});
    EXPECT_EQ(kId, vehicleSlots.ids[0]);
    // Without option 80 a line is added with no payable document, which keeps this test to the
    // stock side.
    context.companyOptions = allBut({80});
    const AddedLine added =
        addStockLine(session(), context, vehicleSlots, dec("0"), "", entry("12.00"));
    // The new line must hang on the id that was found, not on the VIN.
    EXPECT_EQ(kId, field(rowByKey(session(), "ve002", "VE002A", kId), "ve200").asString());
    EXPECT_EQ(dec("12.00"), vehicleField("ve126"));
    EXPECT_EQ(1u, added.listing.rows.size());
}

TEST_F(RoCostsTest, ControlNumbersStartAtAMillionAndWrapPastTheLast) {
    company.vehicle(kId, kVin, "STK1");
    context.companyOptions = allBut({80});  // numbered even without payables
    EXPECT_EQ("1000000",
              addStockLine(session(), context, slot1(), {}, "", entry("1")).controlNumber);
    EXPECT_EQ("1000001",
              addStockLine(session(), context, slot1(), {}, "", entry("1")).controlNumber);
    // The counter is in the first row of bc001. Putting it on the last seven-digit number makes
    // the next line wrap.
    db::Cursor& bc = session().use("bc001", "set_counter");
    bc.goTop();
    bc.replace("bc102", 9999999LL);
    session().close("set_counter");
    // After 9999999 comes 1000001 and not 1000000. The second line above already has that number,
    // so numbers are distinct only within one round.
    EXPECT_EQ("1000001",
              addStockLine(session(), context, slot1(), {}, "", entry("1")).controlNumber);
    // Three numbers were given out, yet neither payables table has a row.
    EXPECT_EQ(0, countRows(session(), "pa003"));
    EXPECT_EQ(0, countRows(session(), "pa001"));
}

TEST_F(RoCostsTest, PayableDocumentAmountsByCase) {
    // The three pa columns show how the total is split. The second tax counts as contained in the
    // amount: 100.00 with taxes 5.00 and 7.00 gives pa304 = 100.00 - 7.00 = 93.00 and pa309 =
    // 93.00 + 5.00 + 7.00 = 105.00.
    struct Case {
        const char* name;
        const char* country;
        const char* type;
        const char* amount;
        const char* tax1;
        const char* tax2;
        const char* pa304;
        const char* pa309;
        const char* docType;
        // A settled document is expected in pa002 and an open one in pa001. What decides is the
        // total with tax: an amount of 0 with a tax of 5.00 still owes 5.00 and stays open.
        bool settled;
    };
    const Case cases[] = {
        {"both taxes", "CAN", "RO", "100.00", "5.00", "7.00", "93.00", "105.00", "INV", false},
        {"zero total settles at once", "CAN", "RO", "0", "0", "0", "0.00", "0.00", "INV", true},
        {"zero amount with a tax stays open", "CAN", "RO", "0", "5.00", "0", "0.00", "5.00", "INV",
         false},
        {"credit memo", "CAN", "CR", "-50.00", "-2.50", "0", "-50.00", "-52.50", "C/N", false},
        {"one tax in the USA", "USA", "RO", "100.00", "8.00", "0", "100.00", "108.00", "INV",
         false},
    };
    company.vehicle(kId, kVin, "STK1");
    // The document takes its currency and province from this supplier row, which is checked
    // through pa310 and pa311.
    company.add("su001", {{"su100", text(kCompany)},
                          {"su101", text("SUP1")},
                          {"su106", text("ON")},
                          {"su107", text("CAD")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.country = c.country;
        CostEntry e = entry(c.amount, c.tax1, c.tax2);
        e.type = c.type;
        // Each case gets its own control number, so its rows can be found although vehicle and
        // supplier are the same throughout.
        const std::string control =
            addStockLine(session(), context, slot1(), {}, "", e).controlNumber;
        const auto line = rowByKey(session(), "ve002", "VE002C", control);
        // The cost line keeps the amount as entered, without the first tax. The vehicle's cost is
        // summed from this figure, not from the document's total.
        EXPECT_EQ(dec(c.amount), field(line, "ve205").asDecimal());
        // The star in ve213 is put on a line that was added together with its document. Rows
        // written straight into ve002 in these tests do not have it.
        EXPECT_EQ("*", str(line, "ve213"));
        const auto reg = rowByKey(session(), "pa003", "PA003A", docKey(control));
        ASSERT_FALSE(reg.empty());
        EXPECT_EQ(dec(c.pa304), field(reg, "pa304").asDecimal());
        EXPECT_EQ(dec(c.tax1), field(reg, "pa307").asDecimal());
        EXPECT_EQ(dec(c.tax2), field(reg, "pa308").asDecimal());
        EXPECT_EQ(dec(c.pa309), field(reg, "pa309").asDecimal());
        EXPECT_EQ(dec(c.amount), field(reg, "pa313").asDecimal());
        EXPECT_EQ("5000", str(reg, "pa312"));
        EXPECT_EQ("STK1", str(reg, "pa342"));
        EXPECT_EQ("CAD", str(reg, "pa310"));
        EXPECT_EQ("ON", str(reg, "pa311"));
        // A new document is not posted. A star in this field is what later makes a change refused.
        EXPECT_EQ("", str(reg, "pa322"));
        const auto open = rowByKey(session(), "pa001", "PA001A", docKey(control));
        const auto settled = rowByKey(session(), "pa002", "PA002A", docKey(control));
        // The document must be in exactly one of the two tables: found as settled and absent as
        // open, or the reverse.
        EXPECT_EQ(c.settled, open.empty());
        EXPECT_EQ(c.settled, !settled.empty());
        // The two tables share their field endings, so the checks below use one prefix: p + "06"
        // is pa106 for an open document and pa206 for a settled one.
        const auto& item = c.settled ? settled : open;
        const std::string p = c.settled ? "pa2" : "pa1";
        // The item number is three characters wide, padded on the left. The document itself is
        // item 0, and payments follow with higher numbers.
        EXPECT_EQ("  0", str(item, p + "03"));
        EXPECT_EQ(c.docType, str(item, p + "04"));
        EXPECT_EQ(dec(c.pa309), field(item, p + "06").asDecimal());
        EXPECT_EQ("R1", str(item, p + "09"));
        // In the USA the first tax goes to field 14 and field 12 stays zero. Elsewhere the two
        // taxes go to 12 and 13.
        if (std::string(c.country) == "USA") {
            EXPECT_EQ(dec(c.tax1), field(item, p + "14").asDecimal());
            EXPECT_EQ(dec("0"), field(item, p + "12").asDecimal());
        } else {
            EXPECT_EQ(dec(c.tax1), field(item, p + "12").asDecimal());
            EXPECT_EQ(dec(c.tax2), field(item, p + "13").asDecimal());
        }
    }
}

TEST_F(RoCostsTest, AcceptChecksComeInTheirOrderOnlyWithPayables) {
    // The entry has neither a total nor an account, so it runs into both questions one after the
    // other.
    CostEntry e = entry("0");
    e.account.clear();
    // The two flags are the answers given so far: the first confirms the missing account, the
    // second the zero total. The caller asks again with the answer set until the result is Ok.
    EXPECT_EQ(AcceptCheck::AskNoAccount, nextAcceptCheck(context, e, false, false));
    EXPECT_EQ(AcceptCheck::AskZeroTotal, nextAcceptCheck(context, e, true, false));
    EXPECT_EQ(AcceptCheck::Ok, nextAcceptCheck(context, e, true, true));
    e.supplier.clear();
    // A missing supplier cannot be confirmed away, even with both flags set.
    EXPECT_EQ(AcceptCheck::Incomplete, nextAcceptCheck(context, e, true, true));
    context.companyOptions = allBut({80});
    // With payables off, the same entry with no supplier, account or total passes at once.
    EXPECT_EQ(AcceptCheck::Ok, nextAcceptCheck(context, e, false, false));
}

TEST_F(RoCostsTest, AChangeFollowsAnOpenDocumentAndIsRefusedForAPostedOrPaidOne) {
    company.vehicle(kId, kVin, "STK1");
    const AddedLine first =
        addStockLine(session(), context, slot1(), {}, "", entry("100.00", "5.00"));
    CostEntry changed = entry("200.00", "10.00");
    changed.supplier = "OTHER";  // the supplier keys the document and stays
    ChangedLine result = changeStockLine(session(), context, slot1(), {}, "", first.recno, changed);
    ASSERT_FALSE(result.refused);
    EXPECT_EQ(dec("200.00"), vehicleField("ve126"));
    const auto reg = rowByKey(session(), "pa003", "PA003A", docKey(first.controlNumber));
    // The change reaches both the register and the open item: 200.00 + 10.00 = 210.00.
    EXPECT_EQ(dec("210.00"), field(reg, "pa309").asDecimal());
    const auto open = rowByKey(session(), "pa001", "PA001A", docKey(first.controlNumber));
    EXPECT_EQ(dec("210.00"), field(open, "pa106").asDecimal());
    EXPECT_EQ("SUP1", readCostLine(session(), "", CostTable::Stock, first.recno).supplier);

    // Posted: nothing changes on either side.
    {
        db::Session::SettingsGuard guard(session());
        // With exact comparison off, a key that matches the beginning of the index entry is
        // enough. The guard restores the setting at the end of the block.
        session().setExact(false);
        db::Cursor& pa003 = session().use("pa003", "post_it");
        pa003.setOrder("PA003A");
        ASSERT_TRUE(pa003.seek(docKey(first.controlNumber)));
        pa003.replace("pa322", "*");
        session().close("post_it");
    }
    // The refusal names the control number, and the line and the vehicle's total both keep 200.00,
    // so the document is checked before anything is written.
    result = changeStockLine(session(), context, slot1(), {}, "", first.recno, entry("1.00"));
    ASSERT_TRUE(result.refused);
    EXPECT_NE(std::string::npos, result.refused->message.find(first.controlNumber));
    EXPECT_EQ(dec("200.00"), vehicleField("ve126"));
    EXPECT_EQ(dec("200.00"), readCostLine(session(), "", CostTable::Stock, first.recno).amount);

    // Paid: a payment line beside the document refuses it too.
    const AddedLine second = addStockLine(session(), context, slot1(), {}, "", entry("30.00"));
    // The payment has the document's supplier and number but item 1. The document's own row is
    // unchanged, so it is the second row that causes the refusal.
    company.add("pa001", {{"pa100", text(kCompany)},
                          {"pa101", text("SUP1")},
                          {"pa102", text(second.controlNumber)},
                          {"pa103", text("  1")},
                          {"pa106", money("-30.00")}});
    EXPECT_TRUE(
        changeStockLine(session(), context, slot1(), {}, "", second.recno, entry("9.00")).refused);

    // A line made elsewhere changes alone, whatever its control number.
    const long long outside = company.add(
        "ve002",
        {{"ve200", text(kId)}, {"ve205", money("7.00")}, {"ve208", text(first.controlNumber)}});
    // This line has the control number of the posted document but no star in ve213, so the
    // document is not consulted and the change goes through.
    result = changeStockLine(session(), context, slot1(), {}, "", outside, entry("8.00"));
    EXPECT_FALSE(result.refused);
    // The total is 200.00 from the first line, 30.00 from the second, whose change was refused,
    // and 8.00 from this one.
    EXPECT_EQ(dec("238.00"), vehicleField("ve126"));
}

TEST_F(RoCostsTest, OnlyTheAdministratorDeletesLinesMadeElsewhere) {
    // The star stands for a line made here, which may be deleted at once. Without it an ordinary
    // user is refused.
    EXPECT_EQ(DeleteRule::Delete, deleteRule(context, "*"));
    EXPECT_EQ(DeleteRule::Refuse, deleteRule(context, ""));
    // The user name is compared without its outer blanks and without regard to case. The
    // administrator flag below leads to the same question under another name.
    context.userId = " supervisor ";
    EXPECT_EQ(DeleteRule::AskSupervisor, deleteRule(context, ""));
    context.userId = "ADMIN";
    context.administrator = true;
    EXPECT_EQ(DeleteRule::AskSupervisor, deleteRule(context, ""));
    // A deletion leaves the payables as they are.
    company.vehicle(kId, kVin, "STK1");
    const AddedLine added = addStockLine(session(), context, slot1(), {}, "", entry("10.00"));
    deleteStockLine(session(), context, slot1(), {}, "", added.recno);
    // The open item outlives its cost line, while the vehicle's total drops back to zero.
    EXPECT_FALSE(rowByKey(session(), "pa001", "PA001A", docKey(added.controlNumber)).empty());
    EXPECT_EQ(dec("0"), vehicleField("ve126"));
}

TEST_F(RoCostsTest, AStockInAnotherFolderGetsItsLinesThereAndThePayablesHere) {
    // A context of its own points at the other stock, and the fixture's context stays on the
    // company's tables.
    RoCostContext shared = roContext(kSharedStock);
    {
        // The vehicle is written through the prefixed table, so it exists in the shared stock and
        // not in the company's own ve001.
        db::Cursor& v = openStockTable(session(), kSharedStock, "VE001", "shared_vehicle");
        v.append({{"ve100", text(kId)}, {"ve107", text(kVin)}, {"ve111", text("SHARED")}});
        session().close("shared_vehicle");
    }
    const AddedLine added = addStockLine(session(), shared, slot1(), dec("20"), "", entry("75.00"));
    ASSERT_EQ(1u, added.listing.rows.size());
    // The record number belongs to the shared table, and the listing returned must come from the
    // same one.
    EXPECT_EQ(added.recno, added.listing.rows[0].recno);
    EXPECT_EQ(dec("75.00"), added.listing.total);
    EXPECT_EQ(dec("75.00"), vehicleField("ve126", kSharedStock));
    EXPECT_EQ(dec("20"), vehicleField("ve144", kSharedStock));
    // The company's own cost table stays empty, so the line was not written twice.
    EXPECT_EQ(0, countRows(session(), "ve002"));
    const auto reg = rowByKey(session(), "pa003", "PA003A", docKey(added.controlNumber));
    // The stock number on the company's document is read from the vehicle in the other file.
    EXPECT_EQ("SHARED", str(reg, "pa342"));
}

// The process dies after the company's unit committed and before the
// stock's file took its share: the number and the document are here, and
// the next open of the company writes the line and the totals there, once.
TEST_F(RoCostsTest, ALineCutOffBeforeTheStockCommittedReachesTheStockAtTheNextOpen) {
    RoCostContext shared = roContext(kSharedStock);
    {
        db::Cursor& v = openStockTable(session(), kSharedStock, "VE001", "shared_vehicle");
        v.append({{"ve100", text(kId)}, {"ve107", text(kVin)}, {"ve111", text("SHARED")}});
        session().close("shared_vehicle");
    }
    // A type of its own cannot be taken for a database error, and EXPECT_THROW accepts no other.
    struct CutOff {};
    // On SQLite the two files commit one after the other, which leaves a gap for the hook to
    // strike in.
    const bool split = torq::testing::testBackend() == "sqlite";
    db::setBetweenUnitCommits([] { throw CutOff(); });
    std::string control;
    if (split) {
        EXPECT_THROW(addStockLine(session(), shared, slot1(), dec("20"), "", entry("75.00")),
                     CutOff);
    } else {
        // On a server one unit holds both files: nothing comes between.
        control =
            addStockLine(session(), shared, slot1(), dec("20"), "", entry("75.00")).controlNumber;
    }
    // The hook is not tied to this session. Left in place it would go on throwing at later
    // commits, so it is cleared before any check runs.
    db::setBetweenUnitCommits({});
    if (split) {
        // The running session does not catch up by itself: the shared total is still zero and no
        // line is there, although the company's document exists.
        EXPECT_EQ(dec("0"), vehicleField("ve126", kSharedStock));
        EXPECT_EQ(0, countRows(session(), kSharedStock + std::string("ve002")));
    }
    const auto documents = [&] { return countRows(session(), "pa003"); };
    EXPECT_EQ(1, documents());
    // The first opening writes the outstanding share, and the second must find nothing left to do.
    // A repeat would show as a second line.
    for (int open = 0; open < 2; ++open) {
        db::Location again(company.location().installation(), "LOC1");
        db::Session s(again);
        EXPECT_EQ(1, countRows(s, kSharedStock + std::string("ve002")));
    }
    EXPECT_EQ(dec("75.00"), vehicleField("ve126", kSharedStock));
    EXPECT_EQ(dec("20"), vehicleField("ve144", kSharedStock));
    // Catching up touches the stock alone and makes no second document.
    EXPECT_EQ(1, documents());
    if (!split) {
        // The control number is known only where the call returned, as the thrown exception takes
        // the result with it.
        EXPECT_FALSE(rowByKey(session(), "pa003", "PA003A", docKey(control)).empty());
    }
}

TEST_F(RoCostsTest, UnitCostsFollowTheInventoryValueAndTheFactor) {
    // The inventory value is ve115 less ve166, here 10000.00 - 500.00. The factor in ve193 works
    // through its excess over 1, so 1.10 adds a tenth of the value before that deduction.
    company.vehicle(kId, kVin, "STK1",
                    {{"ve115", money("10000.00")},
                     {"ve166", money("500.00")},
                     {"ve168", money("100.00")},
                     {"ve193", money("1.10")}});
    company.vehicle("000000000000002", "2MOTOR00000000000", "M1", {{"ve115", money("800.00")}});
    company.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-9")}});
    // The deal has no cu002 row: one is made, empty; the motor is not on it yet.
    UnitCosts costs = stockUnitCosts(session(), context, kVin, "S-9");
    // value 9500.00; + 100.00; + ROUND((9500 + 500) x 0.10, 2) = 1000.00
    ASSERT_TRUE(costs.units[0]);
    EXPECT_EQ(dec("10600.00"), *costs.units[0]);
    // The second unit has no cost at all, which is different from a cost of zero.
    EXPECT_FALSE(costs.units[1]);
    EXPECT_EQ(1, countRows(session(), "cu002"));
    {
        db::Cursor& cu002 = session().use("cu002", "put_motor");
        cu002.goTop();
        // Writing the motor's VIN into cu241 is what ties it to the deal as the second unit.
        cu002.replace("cu241", "2MOTOR00000000000");
        session().close("put_motor");
    }
    costs = stockUnitCosts(session(), context, kVin, "S-9");
    // The motor adds its plain 800.00 to 10600.00. It has no factor, and an empty one adds nothing
    // instead of counting as zero and taking the value away.
    EXPECT_EQ(dec("11400.00"), costs.total);
    // The second call uses the row the first one made.
    EXPECT_EQ(1, countRows(session(), "cu002"));
    // The dealer type chooses the captions: MA names the four slots differently, and NV calls the
    // first one a vehicle.
    EXPECT_EQ((std::array<std::string, 4>{"BOAT", "MOTOR", "MOTOR", "TRAILER"}),
              unitCaptions("MA"));
    EXPECT_EQ("VEHICLE", unitCaptions("NV")[0]);
}

TEST_F(RoCostsTest, TheSoldLineProgramRunsOnlyWithOptionOneFortyOne) {
    std::vector<std::string> calls;
    // The hook is held outside the test and refers to the local list, so it has to be removed
    // before that list goes out of scope.
    setSoldLineHook([&](const std::string& customer, const std::string& ro, Date date,
                        const Decimal& amount, const std::string& text) {
        calls.push_back(customer + "|" + ro + "|" + date.toDtos() + "|" + amount.toString(2) + "|" +
                        text);
    });
    EXPECT_TRUE(runSoldLineHook(context, "S-5", entry("12.50")));
    context.companyOptions = allBut({141});
    // The result tells whether the hook ran. With option 141 off it is false, and the list keeps
    // its single call.
    EXPECT_FALSE(runSoldLineHook(context, "S-5", entry("12.50")));
    setSoldLineHook(nullptr);
    // The last part is empty although the entry has the description BRAKES, so the description is
    // not what the hook receives as its text.
    EXPECT_EQ((std::vector<std::string>{"S-5|R1|20261201|12.50|"}), calls);
}

// --- the worksheet --------------------------------------------------------

class WorksheetTest : public RoCostsTest {
  protected:
    // The extra fields go after the standard ones, so a field named twice takes the later value.
    // That is how a test replaces the delivery date of the standard deal.
    long long deal(db::FieldValues more = {}) {
        db::FieldValues v = {{"cu100", text(kCompany)},
                             {"cu101", text(kVin)},
                             {"cu1d9", text("S-5")},
                             {"cu1k3", text(kId)},
                             {"cu1a4", money("20000.00")},
                             {"cu1m9", money("6.00")},
                             {"cu1h5", money("300.00")},
                             {"cu190", money("25000.00")},
                             {"cu1n0", Value::date(Date::fromYmd(2026, 11, 1))},
                             {"cu160", Value::date(Date::fromYmd(2026, 12, 1))}};
        v.insert(v.end(), more.begin(), more.end());
        return company.add("cu001", v);
    }
};

TEST_F(WorksheetTest, CarryingCostPackAndOptionEight) {
    const long long recno = deal();
    // The deal is found by company, VIN and vehicle id together. Under another company the same
    // vehicle gives no result.
    ASSERT_EQ(recno, findWorksheetDeal(session(), kCompany, kVin, kId));
    EXPECT_FALSE(findWorksheetDeal(session(), "OTHER", kVin, kId));
    context.companyOptions = allBut({8, 7});
    const WorksheetDeal d = readWorksheetDeal(session(), context, recno, kId);
    WorksheetBoxes boxes = openingBoxes(context, d);
    EXPECT_EQ(dec("300.00"), boxes.pack);
    // 20000.00 at 6 percent for 30 of 365 days is 98.63. With option 8 off it is shown but not
    // charged: 20000.00 + 300.00 + 50.00 = 20350.00, which leaves 4650.00 of 25000.00.
    WorksheetFigures f = recalcWorksheet(context, d, boxes, dec("50.00"));
    EXPECT_EQ(30, f.days);
    EXPECT_EQ(dec("98.63"), f.carryingCost);
    EXPECT_EQ(dec("20350.00"), f.totalCost);
    EXPECT_EQ(dec("4650.00"), f.profit);
    // Turning option 8 on adds the carrying cost: 20350.00 + 98.63 = 20448.63. The deal is not
    // read again, so the option takes effect in the calculation.
    context.companyOptions = allBut({7});
    f = recalcWorksheet(context, d, boxes, dec("50.00"));
    EXPECT_EQ(dec("20448.63"), f.totalCost);

    // Without position 26 the pack is folded into the cost; the total stays.
    context.userOptions = allBut({26});
    context.companyOptions = allBut({8, 7});
    boxes = openingBoxes(context, d);
    EXPECT_EQ(dec("20300.00"), boxes.cost);
    EXPECT_EQ(dec("0"), boxes.pack);
    EXPECT_EQ(dec("20350.00"), recalcWorksheet(context, d, boxes, dec("50.00")).totalCost);
    const std::string result = worksheetResult(boxes);
    EXPECT_EQ(84u, result.size());
    // The result has fixed columns: cost in 9 characters, rate in 6, pack in 9 and the date in 10,
    // which makes the 34 compared here.
    EXPECT_EQ(" 20300.00  6.00     0.0011/01/2026", result.substr(0, 34));
    boxes.receiptDate = {};
    // An empty date still fills its ten characters, so the columns after it do not move.
    EXPECT_EQ("  /  /    ", worksheetResult(boxes).substr(24, 10));
}

TEST_F(WorksheetTest, DaysRunToTodayWithoutADeliveryDate) {
    const long long recno = deal({{"cu160", Value::date({})}});
    const WorksheetDeal d = readWorksheetDeal(session(), context, recno, kId);
    const WorksheetBoxes boxes = openingBoxes(context, d);
    // Without a delivery date the count runs from 1 November to the context's today, 57 days later
    // on 28 December.
    EXPECT_EQ(57, recalcWorksheet(context, d, boxes, {}).days);
    // Moving today by one day adds one day with the same deal and boxes, so the date is taken from
    // the context at each calculation.
    context.today = context.today.addDays(1);
    EXPECT_EQ(58, recalcWorksheet(context, d, boxes, {}).days);
}

TEST_F(WorksheetTest, ProfitAddsSwitchedItemsAndIncomesByDealerType) {
    // The 100.00 in cu1c5 counts because de1f9 is switched on below. The 1.00 in cu1c4 has no
    // switch set and must not show up in the profit.
    const long long recno = deal({{"cu1c5", money("100.00")}, {"cu1c4", money("1.00")}});
    company.add("cu003", {{"cu300", text(kCompany)},
                          {"cu301", text("S-5")},
                          {"cu387", money("10.00")},
                          {"cu389", money("5.00")},
                          {"cu397", money("20.00")},
                          {"cu399", money("2.00")},
                          {"cu391", money("1000.00")}});
    // This 40.00 is taken off the profit as a further cost.
    company.add("cu002",
                {{"cu200", text(kCompany)}, {"cu201", text("S-5")}, {"cu205", money("40.00")}});
    company.add("de001", {{"de1f9", Value::logical(true)}});
    context.companyOptions = allBut({8, 7});
    WorksheetDeal d = readWorksheetDeal(session(), context, recno, kId);
    const WorksheetBoxes boxes = openingBoxes(context, d);
    // 25000 - 20300 - 40 + 100 (de1f9 only) + 22 (income B)
    EXPECT_EQ(dec("4782.00"), recalcWorksheet(context, d, boxes, {}).profit);
    // The dealer type changes which incomes count, and the profit falls by 37.00. The deal is read
    // again under the new type, while the boxes stay as they were.
    context.dealerType = "UV";
    d = readWorksheetDeal(session(), context, recno, kId);
    EXPECT_EQ(dec("4745.00"), recalcWorksheet(context, d, boxes, {}).profit);
    context.companyOptions = allBut({8});
    // Option 7 brings in the 1000.00 of cu391, without the deal being read again.
    EXPECT_EQ(dec("5745.00"), recalcWorksheet(context, d, boxes, {}).profit);
}

TEST_F(WorksheetTest, SoldLinesCountPostUpdateOnesAndUnitsComeFromHistory) {
    const long long recno = deal({{"cu144", Value::logical(true)}});
    // The vehicle is put into the history table ve001h and not into ve001, so the unit cost
    // further down can only be found there.
    company.vehicle(kId, kVin, "STK1", {{"ve115", money("19000.00")}}, "ve001h");
    const WorksheetDeal d = readWorksheetDeal(session(), context, recno, kId);
    EXPECT_TRUE(d.costPosted);
    CostEntry e = entry("80.00");
    e.description = std::string(40, 'X');
    // The posted state of the deal goes along with the new line and gives it the post-update mark.
    // The 40-character description is then listed with its first 36.
    const long long line = addSoldLine(session(), context, kId, d.costPosted, e);
    VehicleSlots vehicleSlots = slot1();
    CostListing listing = listCostLines(session(), "", CostTable::Sold, vehicleSlots);
    ASSERT_EQ(1u, listing.rows.size());
    EXPECT_EQ(dec("80.00"), listing.total);
    EXPECT_EQ(std::string(36, 'X') + " [POST-UPDATE-COST]", listing.rows[0].description);
    e.amount = dec("90.00");
    // A sold line is changed by its record number, and the total is taken from a fresh listing.
    changeSoldLine(session(), context, line, e);
    EXPECT_EQ(dec("90.00"), listCostLines(session(), "", CostTable::Sold, vehicleSlots).total);
    // The unit ids come from the deal, so the history is searched for the vehicles that belonged
    // to it.
    const UnitCosts units = soldUnitCosts(session(), context, d.unitIds);
    EXPECT_EQ(dec("19000.00"), units.total);
    deleteSoldLine(session(), context, line);
    EXPECT_TRUE(listCostLines(session(), "", CostTable::Sold, vehicleSlots).rows.empty());
}

}  // namespace
}  // namespace torq::vehicles
