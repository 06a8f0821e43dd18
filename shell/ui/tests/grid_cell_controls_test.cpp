// The grid-cell controls in a grid over a work cursor: the receipt's
// check-box and text-box cells write their rule's row back and call their
// host; the transport cell asks its question and, on Yes, writes the
// vehicle; a refused entry changes no field.
#include "shell/ui/grid_cell_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <optional>

#include "framework/ui/cgrid.h"
#include "framework/ui/testing/scripted_messages.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"

namespace torq::shell::ui {
namespace {

using framework::ui::cgrid;
using F = db::FieldDecl;
namespace mb = framework::mb;

// Amounts enter the tests as text and are parsed into Decimal, so an expected "20.00" is compared
// exactly, with no floating-point value in between.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// The receipt entry's side: the sums over the grid's cursor, and what the
// receipt control rule set.
class Receipt : public ReceiptHost {
  public:
    explicit Receipt(db::Cursor& grid) : grid_(grid) {}
    // Adds c8 over the ticked rows. With lskipamount it returns that sum, otherwise what is left
    // of the receipt: with amount 100.00 and one ticked row of 80.00, true gives 80.00 and false
    // gives 20.00.
    Decimal updateamount(bool lskipamount) override {
        Decimal sum;
        // The loop runs the shared cursor to its end. The record number is kept and gone back to,
        // so that a cell in the middle of writing its row finds the cursor still on it.
        const long long here = grid_.recno();
        for (grid_.goTop(); !grid_.eof(); grid_.skip())
            if (grid_.value("c1").asBool()) sum += grid_.value("c8").asDecimal();
        grid_.go(here);
        return lskipamount ? sum : amount - sum;
    }
    Decimal txtamount() const override { return amount; }
    bool chkapplycreditnote() const override { return false; }
    bool chkapplyonaccount() const override { return false; }
    QString userId() const override { return "CLERK"; }
    bool position43() const override { return false; }
    void setTxtapplied(const Decimal& a) override { applied = a; }
    void setSaveEnabled(bool e) override { save = e; }
    void setLedgerEnabled(bool e) override { ledger = e; }

    Decimal amount;
    Decimal applied;
    bool save = false;
    // Optional, so that a test can tell "not called" from "called with false"; resetting it
    // between two steps shows whether the second step called the setter.
    std::optional<bool> ledger;

  private:
    db::Cursor& grid_;
};

// Builds a database in a temporary directory with the shell's tables plus a three-field ve001. The
// directory is declared before the database objects, so it is removed after they are gone.
class GridCellControlsTest : public ::testing::Test {
  protected:
    GridCellControlsTest() {
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareTables(*catalogue);
        catalogue->declare(
            db::DatabaseKind::Company,
            db::TableDecl{"ve001",
                          {F::character("ve100", 15, "Id"), F::character("ve119", 15, "Status"),
                           F::character("ve1f5", 15, "Transport")},
                          {},
                          1});
        const std::string root = dir.path().toStdString();
        // The tables must be declared before this line, since the installation is given the
        // finished catalogue; the location is then built on the installation and the session on
        // the location.
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(*installation, "COMPANY", true);
        session.emplace(*location);
    }
    ~GridCellControlsTest() override {
        // The grid points at a cursor made by the session, so it goes first; after it each object
        // goes before the one it was built on.
        grid.reset();
        session.reset();
        location.reset();
        installation.reset();
    }
    // Makes two open rows with balances (c9) of 80.00 and 50.00. Neither is ticked and c8 is left
    // unset. The cursor is left on record 1.
    db::Cursor& paymentCursor() {
        db::Cursor& c = session->createCursor(
            "oGrid",
            db::TableDecl{"oGrid",
                          {F::logical("c1"), F::numeric("c8", 10, 2), F::numeric("c9", 10, 2),
                           F::numeric("c11", 10, 2), F::logical("dirty")},
                          {},
                          1});
        for (const char* balance : {"80.00", "50.00"})
            c.append({{"c9", Value::numeric(d(balance))}});
        c.goTop();
        return c;
    }
    // Moves the cursor to the record and leaves it there, so a caller that depends on the current
    // row must go back itself.
    Decimal at(db::Cursor& c, long long recno, const char* field) {
        c.go(recno);
        return c.value(field).asDecimal();
    }

    QTemporaryDir dir;
    framework::testing::ScriptedMessages messages;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    std::optional<db::Session> session;
    std::unique_ptr<cgrid> grid = std::make_unique<cgrid>();
};

TEST_F(GridCellControlsTest, TheReceiptCheckBoxAppliesTheRowAndRunsTheControlRule) {
    db::Cursor& c = paymentCursor();
    grid->setRecordSource(&c, {{"c1", "Select"}, {"c8", "Amount "}});
    Receipt receipt(c);
    // 100.00 covers the first balance of 80.00 in full and leaves 20.00 for the second row, whose
    // balance is 50.00. The second tick therefore shows that a row gets the smaller of its balance
    // and the remainder.
    receipt.amount = d("100.00");
    // Grid columns are counted from 1 here: 1 is c1, and the text box's test passes 2 for c8. The
    // Qt model used further down counts from 0, so its index(1, 1) is the second row's c8.
    CheckBoxCell* select = ar5_checkbox(grid.get(), 1, receipt);
    select->toggle(1);
    EXPECT_EQ(false, receipt.ledger);  // something left to apply: disabled
    receipt.ledger.reset();
    select->toggle(2);
    EXPECT_EQ(d("80.00"), at(c, 1, "c8"));
    EXPECT_EQ(d("20.00"), at(c, 2, "c8"));
    EXPECT_EQ(d("0.00"), receipt.applied);
    EXPECT_TRUE(receipt.save);
    EXPECT_FALSE(receipt.ledger.has_value());  // a clerk's ledger controls stay as they are
    // The grid shows what the rule wrote.
    EXPECT_EQ("20.00", grid->model()->index(1, 1).data().toString().trimmed());
    // Unticking empties the row's amount and gives its 20.00 back to the remainder. With something
    // left to apply, saving is switched off again.
    select->toggle(2);
    EXPECT_EQ(Decimal(), at(c, 2, "c8"));
    EXPECT_EQ(d("20.00"), receipt.applied);
    EXPECT_FALSE(receipt.save);
}

TEST_F(GridCellControlsTest, TheReceiptTextBoxBoundsTheAmountAndRefusesANonNumber) {
    db::Cursor& c = paymentCursor();
    c.go(1);
    // The row starts ticked with 80.00, which is also its balance, so both out-of-range entries
    // below must end at 80.00.
    c.replace({{"c1", Value::logical(true)}, {"c8", Value::numeric(d("80.00"))}});
    grid->setRecordSource(&c, {{"c1", "Select"}, {"c8", "Amount "}});
    Receipt receipt(c);
    receipt.amount = d("100.00");
    TextBoxCell* amount = ar5_textbox(grid.get(), 2, receipt);
    // A number out of range does not hold the user in the cell: leave returns true and the row
    // reads 80.00 afterwards, for an entry above the balance as for a negative one.
    EXPECT_TRUE(amount->leave(1, "150.00"));
    EXPECT_EQ(d("80.00"), at(c, 1, "c8"));
    EXPECT_TRUE(amount->leave(1, "-5.00"));
    EXPECT_EQ(d("80.00"), at(c, 1, "c8"));
    EXPECT_TRUE(amount->leave(1, "30.00"));
    EXPECT_EQ(d("30.00"), at(c, 1, "c8"));
    // The remainder follows the accepted entry: 100.00 less 30.00.
    EXPECT_EQ(d("70.00"), receipt.applied);
    // Text that is no number is the case where leave returns false, and the 30.00 already in the
    // row stays.
    EXPECT_FALSE(amount->leave(1, "abc"));
    EXPECT_EQ(d("30.00"), at(c, 1, "c8"));
}

TEST_F(GridCellControlsTest, TheTransportCheckBoxAsksAndTakesTheVehicleOffOnYesOnly) {
    db::Cursor& ve001 = session->use("ve001");
    for (const char* id : {"V1", "V2"})
        ve001.append({{"ve100", Value::character(id)},
                      {"ve119", Value::character("IN TRANSIT")},
                      {"ve1f5", Value::character("T-7")}});
    db::Cursor& c = session->createCursor(
        "ogrid", db::TableDecl{"ogrid",
                               {F::logical("lselect"), F::character("ve1f5", 15),
                                F::numeric("recnum_ve1", 10, 0)},
                               {},
                               1});
    // recnum_ve1 ties a grid row to its vehicle by record number: the two vehicles appended above
    // are records 1 and 2 of ve001.
    for (long long r : {1, 2})
        c.append({{"ve1f5", Value::character("T-7")},
                  {"recnum_ve1", Value::numeric(Decimal::fromInt(r))}});
    c.goTop();
    grid->setRecordSource(&c, {{"lselect", ""}, {"ve1f5", "Transport"}});
    CheckBoxCell* cell = ve9_checkbox(grid.get(), 1, ve001, messages);

    // The answer has to be queued before the toggle, because the cell asks its question inside
    // that call. Row 1 is answered No and row 2 Yes.
    messages.expect("FROM TRANSPORT ID: T-7?", mb::kAnswerNo);
    cell->toggle(1);
    messages.expect("DO YOU WISH TO \"REMOVE\"", mb::kAnswerYes);
    cell->toggle(2);
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ("Warning", messages.shown[0].title);
    // The second button, No, is the default, so pressing Return at once leaves the vehicle on its
    // transport.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);

    c.go(1);
    // The tick does not stay after either answer; what tells the rows apart is the transport, kept
    // after No and blanked after Yes.
    EXPECT_FALSE(c.value("lselect").asBool());
    EXPECT_EQ("T-7", c.text("ve1f5"));
    c.go(2);
    EXPECT_FALSE(c.value("lselect").asBool());
    EXPECT_EQ("", c.text("ve1f5"));
    ve001.go(1);
    // After No the vehicle keeps its status. After Yes the status changes and the transport is
    // blanked in ve001, in step with the grid row.
    EXPECT_EQ("IN TRANSIT", ve001.text("ve119"));
    ve001.go(2);
    EXPECT_EQ("IN INVENTORY", ve001.text("ve119"));
    EXPECT_EQ("", ve001.text("ve1f5"));
}

}  // namespace
}  // namespace torq::shell::ui
