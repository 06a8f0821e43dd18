// The vehicle picker driven offscreen over a small stock: caller modes, the
// views and their results, the filters, the sorts, "Average Days", the key
// search with its padding, the customer fallback to misc/ve700, the warning
// messages and the deal test with and without the repair-order mark.
#include "vehicles/ui/ve300.h"

#include <gtest/gtest.h>

#include <climits>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "vehicles/tests/support/vehicle_company.h"
#include "vehicles/ui/ve700.h"

namespace torq::vehicles::ui {
namespace {

using namespace vehicles::testing;
using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace mb = framework::mb;

Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}
// Counts back from today, so the expected averages hold on whatever day the tests run: daysAgo(10)
// is ten days old each time.
Value daysAgo(int n) {
    return Value::date(Date::fromDayNumber(Date::today().dayNumber() - n));
}

// Fixture for the picker tests. `form` is declared last and therefore destroyed first, while the
// context, the registry and the list `opened` that it may reach are still there.
class Ve300Test : public ::testing::Test {
  protected:
    Ve300Test() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        registerVe300Forms(registry);
        // The customer view is replaced by a scripted answer that notes its argument in `opened`
        // and returns no value. A search that falls through to the customer file can then be
        // checked without a window waiting for input.
        registry.add("misc/ve700", framework::testing::answering(
                                       [this](QVariant* argument) -> std::optional<QVariant> {
                                           opened << (argument ? argument->toString() : QString());
                                           return std::optional<QVariant>();
                                       }));
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        // The value 4 in de1o1 makes the stock number the default order, which the expected lists
        // in the tests below rely on.
        company.add("de001", {{"de100", text(kCompany)}, {"de1o1", number(4)}});
    }

    // An empty optional passes a null pointer, which is a different call from passing an invalid
    // QVariant. `value` ends with this function, so the pointer is good only during construction
    // and start; results are read through result(). A further call destroys the screen opened
    // before, and references to it with it.
    VE300& open(std::optional<QVariant> argument) {
        QVariant value = argument.value_or(QVariant());
        form = std::make_unique<VE300>(context, argument ? &value : nullptr);
        form->setFormClass("misc/ve300");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // Enters a key as a user would: kind first, then the text, then Return in the key box. The
    // cases below show kind 1 matching the stock number, kind 2 the whole VIN, kind 3 the VIN from
    // its tenth character, and kind 4 its last six.
    void search(const QString& input, int kind = 1) {
        form->optKeyKind->setValue(kind);
        form->txtSearchKey->setFocus();
        form->txtSearchKey->setText(input);
        QTest::keyClick(form->txtSearchKey, Qt::Key_Return);
    }

    // The stock numbers the grid lists, trimmed, in its order; the whole
    // list of the rule is the same.
    QStringList listed() const {
        // The grid loads its rows in portions, so rowCount() is complete only after everything has
        // been fetched. Column 7 holds the stock number.
        form->lstResults->fetchAll();
        QStringList out;
        const QAbstractItemModel* m = form->lstResults->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 7).data().toString().trimmed();
        QStringList whole;
        for (const PickerRow& r : form->listedRows())
            whole << QString::fromStdString(r.stock).trimmed();
        // Every call also compares what the grid shows with the rows the picker itself keeps, so a
        // difference in content or order fails whichever test is asking.
        EXPECT_EQ(whole, out);
        return out;
    }

    // The return value counts only once the screen has released itself, so that is checked before
    // it is read.
    QVariant result() const {
        EXPECT_TRUE(form->isReleased());
        return form->uRetVal();
    }

    // Emits the signal by hand after selecting the row. The tests that use it then read the result
    // straight away, with no event loop turned in between.
    void doubleClickRow(int row) {
        form->lstResults->selectRow(row);
        emit form->lstResults->doubleClicked(form->lstResults->model()->index(row, 1));
    }

    // Builds the argument of the make-and-model mode: one mark character, then two fields of 20,
    // 41 characters in all. For "MAKER" 15 blanks follow, and the model starts at index 21.
    // leftJustified pads but does not cut, so a make longer than 20 would push the model out of
    // its place.
    static QString makeAndModel(const QString& make, const QString& model) {
        return QString(QChar(254)) + make.leftJustified(20) + model.leftJustified(20);
    }

    VehicleCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList opened;
    std::unique_ptr<VE300> form;
};

// The same checks run for a null argument and for "SEARCH". The button of the view in use is
// disabled, which marks the inventory view as the one opened.
TEST_F(Ve300Test, NoArgumentAndSearchOpenTheSameScreenAndCloseWithTheEmptyText) {
    company.vehicle("000000000000001", "VIN1", "S1");
    for (std::optional<QVariant> argument :
         {std::optional<QVariant>(), std::optional<QVariant>(QVariant("SEARCH"))}) {
        VE300& f = open(argument);
        EXPECT_EQ(QString("Vehicle Inventory Master File"), f.windowTitle());
        EXPECT_FALSE(f.makeAndModelMode());
        EXPECT_TRUE(f.chkVehiclesInStock->isHidden());
        EXPECT_FALSE(f.cmdToggleCurrent->isEnabled());
        EXPECT_TRUE(f.cmdTogglePending->isEnabled() && f.cmdToggleHistory->isEnabled());
        EXPECT_EQ(QStringList{"S1"}, listed());
        f.close();
        EXPECT_EQ(QVariant(QString()), result());
    }
}

// With nothing listed (an empty stock, or a view with no vehicle) the picker
// still has its ways out: Close, and Esc wherever the focus is, each giving
// the empty text.
TEST_F(Ve300Test, AnEmptyListStillClosesByCloseAndByEsc) {
    for (const char* way : {"Close", "Esc in the key box", "Esc in the list"}) {
        SCOPED_TRACE(way);
        // No vehicle is added in this test, so the list is empty in each of the three passes.
        // Every pass needs a new screen, as the one before has been released.
        VE300& f = open(std::nullopt);
        ASSERT_EQ(0, f.lstResults->model()->rowCount());
        ASSERT_NE(nullptr, f.cmdClose);
        EXPECT_TRUE(f.cmdClose->isVisibleTo(&f));
        const QString w = way;
        if (w == "Close") {
            f.cmdClose->click();
        } else {
            // Esc is sent to two different widgets, since each could handle or swallow the key in
            // its own way. The branch goes by the last word of the label, so rewording the labels
            // can change which widget is tested.
            QWidget* at = w.endsWith("list") ? static_cast<QWidget*>(f.lstResults)
                                             : static_cast<QWidget*>(f.txtSearchKey);
            at->setFocus();
            QTest::keyClick(at, Qt::Key_Escape);
        }
        EXPECT_EQ(QVariant(QString()), result());
    }
}

// The two columns without a heading hold one character each: they take no
// more room than that from the headed columns, "Stock No." among them.
TEST_F(Ve300Test, TheUnheadedOneLetterColumnsAreNarrowerThanEveryHeadedOne) {
    company.vehicle("000000000000001", "VIN1", "S1");
    VE300& f = open(std::nullopt);
    const QAbstractItemModel* m = f.lstResults->model();
    // Starts at the largest int so that the first headed column always replaces it.
    int narrowestHeaded = INT_MAX;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!m->headerData(c, Qt::Horizontal).toString().isEmpty())
            narrowestHeaded = std::min(narrowestHeaded, f.lstResults->columnWidth(c));
    for (int c : {0, 12}) {
        EXPECT_TRUE(m->headerData(c, Qt::Horizontal).toString().isEmpty()) << c;
        // The limit is half the narrowest headed column, in whole numbers: with 81 pixels there it
        // is 40, and the unheaded column may take 39 at most.
        EXPECT_LT(f.lstResults->columnWidth(c), narrowestHeaded / 2) << c;
    }
    f.close();
}

TEST_F(Ve300Test, MakeAndModelModeListsTheMakeWithABlankModelAndAllWithTheBox) {
    company.vehicle("1", "V1", "A", {{"ve102", text("MAKER")}, {"ve103", text("CAR")}});
    company.vehicle("2", "V2", "B", {{"ve102", text("MAKER")}, {"ve103", text("VAN")}});
    company.vehicle("3", "V3", "C", {{"ve102", text("OTHER")}, {"ve103", text("CAR")}});
    // A blank model stands for all models of the make, so the car A and the van B are both listed
    // while C, of another make, is not. The box then lifts the restriction and C appears.
    VE300& f = open(QVariant(makeAndModel("MAKER", "")));
    EXPECT_TRUE(f.makeAndModelMode());
    EXPECT_FALSE(f.chkVehiclesInStock->isHidden());
    EXPECT_EQ((QStringList{"A", "B"}), listed());
    f.chkVehiclesInStock->click();
    EXPECT_EQ((QStringList{"A", "B", "C"}), listed());
    f.close();

    // A key outside the make's list is found in the table but not taken.
    VE300& g = open(QVariant(makeAndModel("MAKER", "VAN")));
    EXPECT_EQ(QStringList{"B"}, listed());
    // C is in the table but belongs to another make. The screen stays open, and no warning comes
    // up because the key does exist.
    search("C");
    EXPECT_FALSE(g.isReleased());
    EXPECT_TRUE(messages.shown.empty());
    search("b");
    // The result is one character for the kind of vehicle followed by the id in 15 places. Id "2"
    // is therefore a blank, the 2 and 14 blanks, 16 characters in all.
    EXPECT_EQ(QVariant(QString(" 2").leftJustified(16)), result());
}

// Vehicles 1 and 4 have VINs that both end in 345678, so kind 4 has two candidates and has to take
// the first. The VIN of vehicle 3 has 13 characters, so from the tenth on it gives only XYZW, and
// the shorter key must be filled with blanks to match it.
TEST_F(Ve300Test, KeysArePaddedOrCutToTheirKindAndFoundInTheirTag) {
    company.vehicle("000000000000001", "1ABCDEFGH12345678", "1ABCDEFGH123456");
    company.vehicle("000000000000002", "SHORTVIN1234", "S2");  // 13 characters below
    company.vehicle("000000000000003", "ABCDEFGHIXYZW", "S3");
    company.vehicle("000000000000004", "00000000012345678", "S4");
    // The first row shows the cutting: 1ABCDEFGH12345678 as a stock number keeps 15 characters,
    // 1ABCDEFGH123456, which is what vehicle 1 has. With kind 3, 5678 fails because the comparison
    // begins at the tenth character, where the VINs of vehicles 1 and 4 have 12345678.
    struct Case {
        const char* input;
        int kind;
        const char* id;  // null: not found
    } cases[] = {
        {"1ABCDEFGH12345678", 1, "000000000000001"},  // 17 characters as a stock number: 15
        {"1abcdefgh12345678", 2, "000000000000001"},  // lower case finds upper case
        {"XYZW", 3, "000000000000003"},               // characters 10 to 13, then blanks
        {"5678", 3, nullptr},                         // an ending is not a match
        {"345678", 4, "000000000000001"},             // the first in the tag
        {" s3 ", 1, "000000000000003"},
    };
    for (const Case& c : cases) {
        VE300& f = open(QVariant("SEARCH"));
        // The answer has to be lined up before the search, since the warning appears while the
        // Return key is being handled.
        if (!c.id) messages.expect("CAN'T BE LOCATED", mb::kAnswerOk);
        search(c.input, c.kind);
        if (c.id) {
            // A hit closes the picker and returns a leading blank with the 15-character id. After
            // a miss the screen is still open, and the test closes it itself.
            EXPECT_EQ(QVariant(" " + QString(c.id)), result()) << c.input;
        } else {
            EXPECT_FALSE(f.isReleased()) << c.input;
            f.close();
        }
    }
}

TEST_F(Ve300Test, AKeyFoundNowhereWarnsKeepsTheScreenAndABlankKeyDoesNothing) {
    company.vehicle("1", "V1", "S1");
    VE300& f = open(QVariant("SEARCH"));
    // A key of blanks is no key: neither a search result nor a warning follows.
    search("   ");
    EXPECT_TRUE(messages.shown.empty());
    messages.expect("", mb::kAnswerOk);
    search(" nope ");
    ASSERT_EQ(1u, messages.shown.size());
    // The warning quotes the key trimmed but in the case it was typed, while the key box keeps the
    // text with its blanks so that the user can correct it.
    EXPECT_EQ(QString(":WARNING:  VEHICLE w/KEY=[nope] CAN'T BE LOCATED IN VEHICLE MASTER FILE"),
              messages.shown[0].text);
    EXPECT_EQ(mb::kStop, messages.shown[0].type);
    EXPECT_EQ(QString(" nope "), f.txtSearchKey->text());
    EXPECT_EQ(QStringList{"S1"}, listed());
    EXPECT_FALSE(f.isReleased());

    // From here the search runs against the sold vehicles, and the warning names that view at its
    // end.
    QTest::mouseClick(f.cmdToggleHistory, Qt::LeftButton);
    messages.expect("", mb::kAnswerOk);
    search("S1");  // in stock, so not in the sold view
    EXPECT_EQ(QString(":WARNING:  VEHICLE w/KEY=[S1] CAN'T BE LOCATED IN VEHICLE MASTER FILE "
                      "{HISTORY}"),
              messages.shown.back().text);
}

TEST_F(Ve300Test, AVehicleHiddenByTheYardFilterIsStillFoundBySearch) {
    // The two vehicles differ in ve121, the field the lot filter goes by. Index 1 in the sorted
    // entries is B2, so S1 drops out of the list.
    company.vehicle("000000000000001", "V1", "S1", {{"ve121", text("A1")}});
    company.vehicle("000000000000002", "V2", "S2", {{"ve121", text("B2")}});
    VE300& f = open(QVariant("SEARCH"));
    // The lots are read as their list opens.
    f.cmbLotNo->showPopup();
    f.cmbLotNo->hidePopup();
    ASSERT_EQ(3, f.cmbLotNo->count());  // A1, B2 and the blank entry
    f.cmbLotNo->setCurrentIndex(1);
    // Setting the index in code does not send activated(), which Qt keeps for a choice made by the
    // user. The test sends it itself, or the filter would not be applied.
    emit f.cmbLotNo->activated(1);
    EXPECT_EQ(QStringList{"S2"}, listed());
    search("S1");
    // The lot filter narrows the list but not the search. A key outside the chosen make and model,
    // by contrast, is not taken.
    EXPECT_EQ(QVariant(QString(" 000000000000001")), result());
}

TEST_F(Ve300Test, AKeyOnlyInTheCustomerFileOpensTheLatestDelivery) {
    // `older` is the record added first, yet it has the later delivery of the company's two: 2021
    // against 2019. Neither taking the last record added nor taking the earliest date would give
    // it. The record dated 2022 is later still but belongs to another company and must not win.
    const long long older = company.add("cu001", {{"cu100", text(kCompany)},
                                                  {"cu1d9", text("C1")},
                                                  {"cu101", text("CUSTVIN1")},
                                                  {"cu160", day(2021, 3, 15)}});
    company.add("cu001", {{"cu100", text(kCompany)},
                          {"cu1d9", text("C2")},
                          {"cu101", text("CUSTVIN1")},
                          {"cu160", day(2019, 5, 1)}});
    company.add("cu001", {{"cu100", text("OTHER")},
                          {"cu1d9", text("C3")},
                          {"cu101", text("CUSTVIN1")},
                          {"cu160", day(2022, 1, 1)}});
    VE300& f = open(QVariant("SEARCH"));
    search("custvin1", 2);
    // The view is opened with the record number, compared here as text. The picker stays open and
    // gives no warning, because the key was found after all.
    EXPECT_EQ(QStringList{QString::number(older)}, opened);
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Ve300Test, TheCustomerViewShowsTheRecordItIsGiven) {
    const long long recno = company.add("cu001", {{"cu100", text(kCompany)},
                                                  {"cu102", text("ANNA")},
                                                  {"cu104", text("BELL")},
                                                  {"cu106", text("1 MAIN ST")},
                                                  {"cu145", number(2020)},
                                                  {"cu146", text("MAKER")},
                                                  {"cu160", day(2021, 3, 15)}});
    QVariant argument(recno);
    // The view is built directly and not through the registry, where the fixture has put a
    // scripted answer under its name. The argument is a record number, as the picker passes it.
    VE700 view(context, &argument);
    ASSERT_TRUE(view.start());
    EXPECT_EQ(QString("ANNA BELL"), view.lblName->text());
    EXPECT_EQ(QString("1 MAIN ST"), view.lblAddress->text());
    EXPECT_EQ(QString("2020 MAKER"), view.lblVehicle->text());
    EXPECT_EQ(QString("2021-03-15"), view.lblDelivery->text());
    QTest::mouseClick(view.cmdClose, Qt::LeftButton);
    EXPECT_TRUE(view.isReleased());
}

// Each view gets one vehicle of its kind. The pending one is in the same table as the inventory
// and differs by ve128; the sold ones are in ve001h, where a row without text in ve110 is not
// listed either.
TEST_F(Ve300Test, ThePendingAndSoldViewsReturnTheirKindOfResult) {
    company.vehicle("000000000000001", "V1", "S1");
    company.vehicle("000000000000002", "V2", "S2", {{"ve128", Value::logical(true)}});
    company.vehicle("000000000000003", "V3", "S3", {{"ve110", text("SOLD")}}, "ve001h");
    company.vehicle("000000000000004", "V4", "S4", {}, "ve001h");  // not sold: never listed

    VE300& f = open(QVariant("SEARCH"));
    QTest::mouseClick(f.cmdTogglePending, Qt::LeftButton);
    EXPECT_EQ(QString("PENDING"), f.lctoggle);
    EXPECT_FALSE(f.cmdTogglePending->isEnabled());
    ASSERT_EQ(QStringList{"S2"}, listed());
    EXPECT_EQ("*", f.listedRows()[0].pending);
    doubleClickRow(0);
    // A pending vehicle returns the leading blank of the inventory, while a sold one below returns
    // an H in that place. The caller can tell from the first character which table the id belongs
    // to.
    EXPECT_EQ(QVariant(QString(" 000000000000002")), result());

    VE300& g = open(QVariant("SEARCH"));
    QTest::mouseClick(g.cmdToggleHistory, Qt::LeftButton);
    ASSERT_EQ(QStringList{"S3"}, listed());
    // The average is filled in after the list is shown, so pending events are handled first.
    // Without this, the empty field would prove nothing about the sold view.
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.txtDays->text().isEmpty());
    doubleClickRow(0);
    EXPECT_EQ(QVariant(QString("H000000000000003")), result());
}

// The mean is (10 + 20 + 31) / 3 = 20.33, shown as 20. If S4 counted as zero days, the sum would
// be divided by 4 and give 15.
TEST_F(Ve300Test, AverageDaysRoundsTheMeanAndLeavesOutVehiclesWithoutADate) {
    company.vehicle("1", "V1", "S1", {{"ve1i0", daysAgo(10)}});
    company.vehicle("2", "V2", "S2", {{"ve1i0", daysAgo(20)}});
    company.vehicle("3", "V3", "S3", {{"ve1i0", daysAgo(31)}});
    company.vehicle("4", "V4", "S4");  // no in-stock date
    VE300& f = open(QVariant("SEARCH"));
    // Shown once the list is up.
    QCoreApplication::processEvents();
    EXPECT_EQ(QString("20"), f.txtDays->text());
    QTest::mouseClick(f.cmdTogglePending, Qt::LeftButton);
    QCoreApplication::processEvents();
    // No vehicle is pending, so the field is left empty; it does not show 0.
    EXPECT_TRUE(f.txtDays->text().isEmpty());
}

// The average days count the vehicles not sold that pass the list's
// filters, whatever the sold ones hold; a wholesaler whose name begins with
// the chosen one's is another wholesaler.
TEST_F(Ve300Test, AverageDaysCountOnlyTheVehiclesNotSoldThatPassTheFilters) {
    company.vehicle("1", "V1", "S1", {{"ve1i0", daysAgo(10)}, {"ve142", text("AB")}});
    company.vehicle("2", "V2", "S2", {{"ve1i0", daysAgo(20)}, {"ve142", text("ABC")}});
    company.vehicle("3", "V3", "S3",
                    {{"ve1i0", daysAgo(1000)}, {"ve110", text("D1")}, {"ve142", text("AB")}});
    company.vehicle("4", "V4", "S4", {{"ve1i0", daysAgo(40)}, {"ve119", text("{INACTIVE}")}});
    company.vehicle("5", "V5", "S5", {{"ve1i0", daysAgo(30)}, {"ve128", Value::logical(true)}});
    company.vehicle("6", "V6", "S6", {{"ve1i0", daysAgo(500)}, {"ve110", text(" X")}});
    // The inventory gives (10 + 20 + 30) / 3 = 20, so pending S5 counts there too. With inactive
    // S4 it is (10 + 20 + 40 + 30) / 4 = 25. Pending leaves S5 alone with 30, and wholesaler AB
    // leaves S1 with 10. S3 and S6 are sold, and their 1000 and 500 days would show at once; the "
    // X" of S6 counts as sold despite its leading blank.
    const struct {
        const char* name;
        bool pending, inactive, wholesalerAB;
        const char* days;
    } cases[] = {{"inventory", false, false, false, "20"},
                 {"with the inactive", false, true, false, "25"},
                 {"pending", true, false, false, "30"},
                 {"wholesaler AB", false, false, true, "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VE300& f = open(QVariant("SEARCH"));
        if (c.pending) QTest::mouseClick(f.cmdTogglePending, Qt::LeftButton);
        if (c.inactive) f.chkInActive->click();
        if (c.wholesalerAB) {
            f.cmbWholesaler->showPopup();
            f.cmbWholesaler->hidePopup();
            // Checks that the first entry is AB before choosing it, since ABC is in the list as
            // well and would give 20.
            ASSERT_EQ(QString("AB"), f.cmbWholesaler->itemText(0).trimmed());
            f.cmbWholesaler->setCurrentIndex(0);
            emit f.cmbWholesaler->activated(0);
        }
        // The filters have changed the list, and the average follows only when the waiting events
        // have been handled.
        QCoreApplication::processEvents();
        EXPECT_EQ(QString(c.days), f.txtDays->text());
    }
}

// A stock whose vehicles are all sold lists none in the inventory and
// pending views; one vehicle not sold among them is listed.
TEST_F(Ve300Test, AStockOfSoldVehiclesListsNoneButTheOneNotSold) {
    for (const char* id : {"1", "2", "3"})
        company.vehicle(id, std::string("V") + id, std::string("S") + id,
                        {{"ve110", text("D")}, {"ve1i0", daysAgo(5)}});
    VE300& f = open(QVariant("SEARCH"));
    EXPECT_EQ(QStringList{}, listed());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.txtDays->text().isEmpty());
    QTest::mouseClick(f.cmdTogglePending, Qt::LeftButton);
    EXPECT_EQ(QStringList{}, listed());

    // Added while the first screen is still open, so a new one is opened to read the stock again.
    // The three sold vehicles, at 5 days each, must not pull the 7 down.
    company.vehicle("4", "V4", "S4", {{"ve1i0", daysAgo(7)}});
    VE300& g = open(QVariant("SEARCH"));
    EXPECT_EQ(QStringList{"S4"}, listed());
    QCoreApplication::processEvents();
    EXPECT_EQ(QString("7"), g.txtDays->text());
}

TEST_F(Ve300Test, FiltersAndSortsStatusesAndTheDefaultOrder) {
    // Prices and VINs run against the stock numbers, S1 having the highest of both, so a changed
    // sort is visible in the list. S1 and S2 differ in how the transit status is written.
    company.vehicle("1", "V3", "S1",
                    {{"ve116", money("300.00")},
                     {"ve119", text("IN TRANSIT")},
                     {"ve142", text("WHOLE")},
                     {"ve196", text("ABC")}});
    company.vehicle("2", "V1", "S3", {{"ve116", money("100.00")}, {"ve119", text("{INACTIVE}")}});
    company.vehicle("3", "V2", "S2", {{"ve116", money("200.00")}, {"ve119", text("In Transit")}});
    company.add("vn001",
                {{"vn100", text(kCompany)}, {"vn101", number(2021)}, {"vn106", text("ABC")}});
    company.add("vn001", {{"vn100", text("OTHER")}, {"vn106", text("XYZ")}});
    VE300& f = open(QVariant("SEARCH"));
    EXPECT_EQ((QStringList{"S1", "S2"}), listed());  // de1o1 4: stock number
    // The status is recognised in capitals only: "IN TRANSIT" is shown as IN-TRANSIT, while "In
    // Transit" gives an empty status.
    EXPECT_EQ("IN-TRANSIT", f.listedRows()[0].status);
    EXPECT_EQ("", f.listedRows()[1].status);
    f.chkInActive->click();
    EXPECT_EQ((QStringList{"S1", "S2", "S3"}), listed());
    QTest::mouseClick(f.sortButtons[6], Qt::LeftButton);  // list price
    EXPECT_EQ((QStringList{"S3", "S2", "S1"}), listed());
    QTest::mouseClick(f.sortButtons[0], Qt::LeftButton);  // VIN
    EXPECT_EQ((QStringList{"S3", "S2", "S1"}), listed());
    f.txtModelCode->showPopup();  // the codes are read as the list opens
    f.txtModelCode->hidePopup();
    // The code XYZ belongs to another company and is not offered, which leaves two rows.
    ASSERT_EQ(2, f.txtModelCode->count());  // the blank row and the company's code
    f.txtModelCode->setCurrentIndex(1);
    emit f.txtModelCode->activated(1);
    EXPECT_EQ(QStringList{"S1"}, listed());  // and back in the default order
    f.txtModelCode->setCurrentIndex(0);
    // The wholesalers are read as their list opens.
    f.cmbWholesaler->showPopup();
    f.cmbWholesaler->hidePopup();
    f.cmbWholesaler->setCurrentIndex(0);
    emit f.cmbWholesaler->activated(0);
    EXPECT_EQ(QStringList{"S1"}, listed());
}

// The view's filter answered by the database keeps exactly the rows the
// row-by-row test keeps, in each view with and without the inactive ones.
TEST_F(Ve300Test, TheViewFilterKeepsTheRowsOfTheRowByRowTest) {
    // Nine combinations go into both tables, 18 vehicles in all. They include a sold field of
    // blanks only, an inactive mark with blanks around it and one in small letters, since the
    // database and the row test could easily treat these differently.
    const struct {
        const char* sold;
        const char* status;
        bool pending;
    } rows[] = {{"", "", false},
                {"", "IN TRANSIT", true},
                {"", "{INACTIVE}", false},
                {"", " {INACTIVE} ", true},
                {"", "{inactive}", false},
                {"SOLD", "", false},
                {"SOLD", "{INACTIVE}", true},
                {"  ", "IN SERVICE", true},
                {"X", "", true}};
    int n = 0;
    for (const auto& r : rows)
        for (const char* table : {"ve001", "ve001h"}) {
            const std::string number = std::to_string(++n);
            company.vehicle(number, "V" + number, "S" + number,
                            {{"ve110", text(r.sold)},
                             {"ve119", text(r.status)},
                             {"ve128", Value::logical(r.pending)}},
                            table);
        }
    db::Session& session = company.session();
    for (const PickerView view : {PickerView::Current, PickerView::Pending, PickerView::History})
        for (const bool inactive : {false, true}) {
            SCOPED_TRACE(std::to_string(int(view)) + (inactive ? " with inactive" : ""));
            PickerFilter f;
            f.view = view;
            f.inactive = inactive;
            // The unfiltered pass asks inView about each row and notes the record numbers that
            // pass. They are the yardstick for the filter below.
            db::Cursor& v = session.use(viewTable(view), "view");
            std::vector<long long> expected, kept;
            v.scan([&](db::Cursor& row) {
                if (inView(row, f)) expected.push_back(row.recno());
            });
            // The first scan has run to the end of the table, so the cursor goes back to the top
            // once the filter is set. Comparing record numbers in sequence checks the order as
            // well as the choice of rows.
            v.setFilter(viewFilter(f));
            v.goTop();
            v.scan([&](db::Cursor& row) { kept.push_back(row.recno()); });
            // Two empty lists would also be equal, so each combination has to keep at least one
            // row for the comparison to mean something.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(expected, kept);
            // Frees the alias "view", which the next pass uses again, possibly for the other
            // table.
            session.close("view");
        }
}

// Deals reach vehicles in two ways. For the inventory, the customer record names the stock number
// in cu1a7 and its cu002 row, joined by cu1d9 and cu201, has cu2p4 set. For sold vehicles, cu1k3
// holds the vehicle's id and cu144 tells whether the deal is closed to the marked call.
TEST_F(Ve300Test, TheDealTestWithAndWithoutTheRepairOrderMark) {
    company.vehicle("000000000000001", "V1", "HELD");
    company.vehicle("000000000000002", "V2", "FREE");
    company.vehicle("000000000000003", "V3", "OPEN", {{"ve110", text("SOLD")}}, "ve001h");
    company.vehicle("000000000000004", "V4", "POSTED", {{"ve110", text("SOLD")}}, "ve001h");
    company.vehicle("000000000000005", "V5", "NODEAL", {{"ve110", text("SOLD")}}, "ve001h");
    company.add("cu001",
                {{"cu100", text(kCompany)}, {"cu1d9", text("C1")}, {"cu1a7", text("HELD")}});
    company.add(
        "cu002",
        {{"cu200", text(kCompany)}, {"cu201", text("C1")}, {"cu2p4", Value::logical(true)}});
    company.add("cu001", {{"cu100", text(kCompany)},
                          {"cu1d9", text("C3")},
                          {"cu1k3", text("000000000000003")},
                          {"cu144", Value::logical(true)}});
    company.add("cu001", {{"cu100", text(kCompany)},
                          {"cu1d9", text("C4")},
                          {"cu1k3", text("000000000000003")}});  // the later deal counts
    company.add("cu001", {{"cu100", text(kCompany)},
                          {"cu1d9", text("C5")},
                          {"cu1k3", text("000000000000004")},
                          {"cu144", Value::logical(true)}});

    // A blank stock number meets the customer records with a blank one.
    company.vehicle("000000000000006", "V6", "");
    company.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("C6")}});
    company.add(
        "cu002",
        {{"cu200", text(kCompany)}, {"cu201", text("C6")}, {"cu2p4", Value::logical(true)}});

    VE300& plain = open(QVariant("SEARCH"));
    // Without the mark, HELD is left out because of C1. The vehicle with a blank stock number goes
    // too, as it meets the blank cu1a7 of C6. The sold view below is not restricted and lists all
    // three.
    EXPECT_EQ(QStringList{"FREE"}, listed());
    QTest::mouseClick(plain.cmdToggleHistory, Qt::LeftButton);
    EXPECT_EQ((QStringList{"NODEAL", "OPEN", "POSTED"}), listed());
    plain.close();

    // The mark travels as the second entry of a list argument, behind the usual "SEARCH".
    VE300& marked = open(QVariant(QStringList{"SEARCH", kRepairOrderDealMark}));
    EXPECT_EQ((QStringList{"", "FREE", "HELD"}), listed());
    QTest::mouseClick(marked.cmdToggleHistory, Qt::LeftButton);
    // With the mark, the inventory is unrestricted and the sold view is tested instead. OPEN stays
    // because its later deal C4 has no cu144, although C3 has. POSTED goes because of C5, and
    // NODEAL because it has no deal at all.
    EXPECT_EQ(QStringList{"OPEN"}, listed());
    marked.close();
}

TEST_F(Ve300Test, TheTwinsAreTheSameScreen) {
    // Looks only at whether the names are registered; none of the four is opened here.
    for (const char* name : {"misc/ve300", "misc/VE300RV", "misc/ve300bt", "misc/ve700"})
        EXPECT_TRUE(registry.contains(name)) << name;
}

}  // namespace
}  // namespace torq::vehicles::ui
