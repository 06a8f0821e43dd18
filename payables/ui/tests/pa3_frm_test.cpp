// The payable invoice entry driven offscreen as a clerk would, through the
// scripted message service: the Idle screen and its lists, the U.S.
// captions, the invoice date's window, Add with the supplier look-up left,
// cancelled or closed, the entry checks, the expand button and the
// projects picker.
#include "payables/ui/pa3_frm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "customers/customer_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/window_placement.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "shell/lookup_tables.h"
#include "shell/postal_tables.h"
#include "shell/screen_registry.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/calc_frm.h"
#include "shell/ui/shared_forms.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ccombobox;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using testing::kCompany;
using testing::kOtherCompany;
using testing::money;
namespace mb = framework::mb;

// What the supplier look-up answers, and the mode it was opened with.
QString lookupAnswer;
QString lookupMode;

Value text(const char* t) {
    return Value::character(t);
}

class Pa3FrmTest : public testing::PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = testing::payableCatalogue();
        ledger::declareTables(*c);
        customers::declareTables(*c);
        vehicles::declareTables(*c);
        parts::declareTables(*c);
        shell::declarePostalCodeTables(*c);
        shell::declareLookupTables(*c);
        return c;
    }
    void SetUp() override {
        testing::PayableTest::SetUp();
        const auto add = [&](const char* table, std::vector<std::pair<std::string, Value>> fields) {
            session_->use(table, "setup").append(fields);
            session_->close("setup");
        };
        for (const auto& [account, type, inactive] :
             std::vector<std::tuple<const char*, const char*, bool>>{
                 {"1000", "CURRENT ASSETS", false},
                 {"1010", "CURRENT ASSETS", false},
                 {"3900", "SHAREHOLDER'S EQUITY", false},
                 {"5000", "EXPENSE", false},
                 {"5100", "EXPENSE", true}})
            add("gl001", {{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                          {"gl103", text(type)},
                          {"gl1d8", Value::logical(inactive)}});
        add("gl001", {{"gl100", text(kOtherCompany)}, {"gl101", text("9999")}});
        add("gl005", {{"gl500", text(kCompany)},
                      {"gl503", text("1010")},
                      {"gl524", text("7777")},  // not in the chart
                      {"gl504", text("1000")},
                      {"gl530", text("1400")}});
        add("cp002", {{"cp200", text("ON")}, {"cp201", text("ONTARIO")}});
        add("cr001", {{"cr100", text(kCompany)},
                      {"cr101", text("CAN")},
                      {"cr102", Value::numeric(money("1"))}});
        add("cr001", {{"cr100", text(kCompany)},
                      {"cr101", text("USA")},
                      {"cr102", Value::numeric(money("1.35"))}});
        add("mt001",
            {{"mt100", text(kCompany)}, {"mt101", text("JOB1")}, {"mt102", text("FIRST JOB")}});
        add("mt001",
            {{"mt100", text(kCompany)}, {"mt101", text("JOB2")}, {"mt102", text("SECOND JOB")}});
        for (const char* code : {"ACME", "****1"})
            add("su001", {{"su100", text(kCompany)},
                          {"su101", text(code)},
                          {"su102", Value::character(std::string(code) + " SUPPLY")},
                          {"su106", text("ON")},
                          {"su107", text("CAN")},
                          {"su115", Value::numeric(Decimal::fromInt(30))},
                          {"su120", Value::numeric(money("5"))},
                          {"su122", Value::numeric(money("8"))}});
        add("su001", {{"su100", text(kOtherCompany)}, {"su101", text("OTHER")}});
        country("CAN");

        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gcid = "CLERK";
        registerPayableInvoiceEntry(registry);
        registry.add("su_srch", framework::testing::answering([](QVariant* argument) {
                         lookupMode = argument ? argument->toString() : QString();
                         return QVariant(lookupAnswer);
                     }));
        shell::ui::registerSharedForms(registry);
        lookupAnswer = "ACME";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    void TearDown() override {
        close();
        testing::PayableTest::TearDown();
    }
    void country(const char* code) {
        db::Cursor& de = session_->use("de001", "setup");
        de.goTop();
        if (de.eof()) de.append({{"de100", text(kCompany)}});
        de.replace({{"de106", text(code)},
                    {"de1b1", Value::numeric(money("5"))},
                    {"de1b2", Value::numeric(money("8"))},
                    {"de1b3", Value::numeric(money("7"))}});
        session_->close("setup");
    }
    frmPA_Inquiry& open(const QVariant* argument = nullptr) {
        close();
        QVariant value = argument ? *argument : QVariant();
        form_.reset(static_cast<frmPA_Inquiry*>(
            registry.create("misc/pa3_frm", context, argument ? &value : nullptr)));
        EXPECT_TRUE(form_->start());
        form_->show();
        QApplication::setActiveWindow(form_.get());
        (void)QTest::qWaitForWindowActive(form_.get());
        return *form_;
    }
    void close() {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
    }
    static void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static void type(ctextbox* box, const QString& t) {
        focus(box);
        box->selectAll();
        QTest::keyClicks(box, t);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // A click on a tick box lands on its box: the blank part to the right of
    // its caption, which the layout may stretch, takes no click.
    static void tick(QCheckBox* box) {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
    }
    static QString shown(const ctextbox* box) { return box->text().trimmed(); }
    static QString typedDate(Date d) {
        return QString("%1/%2/%3")
            .arg(d.month(), 2, 10, QChar('0'))
            .arg(d.day(), 2, 10, QChar('0'))
            .arg(d.year());
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost bar;  // the main window's status bar, where a test wants it
    FormContext context;
    std::unique_ptr<frmPA_Inquiry> form_;
};

TEST_F(Pa3FrmTest, TheIdleScreenIsClearedAndItsListsAreTheCompanys) {
    frmPA_Inquiry& f = open();
    EXPECT_EQ(frmPA_Inquiry::State::Idle, f.state());
    EXPECT_EQ(QString("Invoice Entry"), f.windowTitle());
    EXPECT_EQ(QString(""), f.lblMode->text());
    EXPECT_EQ(QString("Add"), f.cmdSave->text());
    EXPECT_EQ(QString("Exit"), f.cmdExit->text());
    EXPECT_EQ(QString("INV"), f.cmbType->value());
    EXPECT_EQ(Date::today(), f.txtPA303->value()->asDate());
    EXPECT_EQ(QString(""), shown(f.txtPA302));
    EXPECT_EQ(QString("0.00"), shown(f.txtPA304));
    EXPECT_EQ(QString("0.00"), shown(f.txtPer2));  // the company's rate cleared again
    for (size_t i = 0; i < f.paymentKinds.size(); ++i)
        EXPECT_EQ(i == 7, f.paymentKinds[i]->isChecked());
    for (QWidget* w :
         std::initializer_list<QWidget*>{f.cmbType, f.txtPA303, f.txtReference, f.txtPA304,
                                         f.txtPer1, f.txtPA309, f.cmbPA310, f.txtPA3B6})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.cmdInquire->isVisible());
    EXPECT_TRUE(f.chkCopy->isEnabled());
    using C = std::vector<EntryChoice>;
    const PayableEntryLists& l = f.lists();
    EXPECT_EQ((C{{"****1", "****1 SUPPLY"}, {"", "DEFAULT"}}), l.cards);
    EXPECT_EQ((C{{"1010", "ACCOUNT 1010"}, {"1000", "ACCOUNT 1000"}, {"", "DEFAULT"}}), l.banks);
    EXPECT_EQ("1400", l.inventoryAccounts[0]);
}

// The lists over large tables are read when first wanted: until then a box
// holds its chosen row alone, found by its code; opened, the same rows in
// the same order as the whole list, the choice kept.
// A button whose caption is only signs ("<>", "...") keeps it and says what
// it does when pointed at and to a screen reader.
TEST_F(Pa3FrmTest, ButtonsCaptionedBySignsSayWhatTheyDo) {
    frmPA_Inquiry& f = open();
    int signed_ = 0;
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        const QString caption = b->text();
        if (caption.isEmpty() || std::any_of(caption.begin(), caption.end(),
                                             [](QChar c) { return c.isLetterOrNumber(); }))
            continue;
        ++signed_;
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    }
    // The expand button, the parts import and the line searches at least.
    EXPECT_GE(signed_, 3);
    EXPECT_EQ("<>", f.findChild<QAbstractButton*>("cmdEXPANDscreen")->text().toStdString());
}

// The distribution panels at the foot of the form show their headings and
// first lines whole, not a sliver of them, also where the form scrolls.
TEST_F(Pa3FrmTest, TheDistributionPanelsShowTheirHeadingsAndFirstLinesWhole) {
    frmPA_Inquiry& f = open();
    f.resize(1000, 600);
    QApplication::processEvents();
    auto* area = f.findChild<QScrollArea*>("scrLines");
    ASSERT_NE(nullptr, area);
    const QRect view(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
    for (QGroupBox* panel : area->widget()->findChildren<QGroupBox*>()) {
        const QPoint top = panel->mapToGlobal(QPoint());
        EXPECT_TRUE(view.contains(top)) << panel->title().toStdString();
    }
    // The fourth line of the panel that shows lines at the start is in view
    // with its first.
    for (int line : {kVehicleLines, kVehicleLines + 3}) {
        const QWidget* box = f.lineAccounts[size_t(line)];
        ASSERT_TRUE(box->isVisible()) << "line " << line + 1;
        const QRect at(box->mapToGlobal(QPoint()), box->size());
        EXPECT_TRUE(view.contains(at)) << "line " << line + 1;
    }
    // Every panel's first line stands under its heading, level with the
    // others, not down the middle of a panel stretched to the tallest.
    const auto top = [&](const QWidget* w) { return w->mapTo(area->widget(), QPoint()).y(); };
    const int first = top(f.lineAccounts[size_t(kVehicleLines)]);
    EXPECT_NEAR(first, top(f.lineAccounts[0]), 4) << "line 1";
    EXPECT_NEAR(first, top(f.lineVins[0]), 4) << "the vehicle box of line 1";
}

// On the smallest screen the distribution lines show several at a time, and
// the wheel over them scrolls the lines, never the form around them, also
// once the lines are at their first or last row.
TEST_F(Pa3FrmTest, TheDistributionLinesShowSeveralRowsAndTheWheelScrollsThem) {
    frmPA_Inquiry& f = open();
    f.resize(1013, 640);
    QCoreApplication::processEvents();
    auto* lines = f.findChild<QScrollArea*>("scrLines");
    ASSERT_NE(nullptr, lines);
    EXPECT_GE(lines->viewport()->height(), 6 * f.lineAmounts[0]->height());
    auto* form = f.findChild<QScrollArea*>("formScrollArea");
    QScrollBar* outer = form ? form->verticalScrollBar() : nullptr;
    if (outer) outer->setValue(outer->maximum() / 2);
    const int outerAt = outer ? outer->value() : 0;
    QScrollBar* inner = lines->verticalScrollBar();
    ASSERT_GT(inner->maximum(), 0);
    const auto wheel = [&](int delta) {
        const QPointF at = lines->viewport()->rect().center();
        QWheelEvent e(at, lines->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(lines->viewport(), &e);
    };
    struct Case {
        int start;  // the lines' scroll position before the turn
        int delta;
        bool moves;  // the lines scroll
    } cases[] = {{0, -120, true},
                 {0, 120, false},
                 {inner->maximum(), -120, false},
                 {inner->maximum(), 120, true}};
    for (const Case& c : cases) {
        inner->setValue(c.start);
        wheel(c.delta);
        EXPECT_EQ(c.moves, inner->value() != c.start) << c.start << " " << c.delta;
        if (outer) {
            EXPECT_EQ(outerAt, outer->value()) << c.start << " " << c.delta;
        }
    }
}

// On a 1024x768 screen the whole screen, its command row among them, stands
// in the main window's form area with every control at its readable size,
// the supplier's invoice number wide enough for its fifteen characters.
TEST_F(Pa3FrmTest, TheScreenFitsASmallScreensFormAreaWithoutScrolling) {
    frmPA_Inquiry& f = *static_cast<frmPA_Inquiry*>(registry.create("misc/pa3_frm", context, nullptr));
    form_.reset(&f);
    ASSERT_TRUE(f.start());
    const QSize room(1008, 621);
    const QSize needed = f.neededSize();
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_FALSE(f.fitInto(room));
    EXPECT_EQ(nullptr, f.scrollArea());
    // The layout keeps every box at least at its minimum width.
    const QFontMetrics metrics = f.txtReference->fontMetrics();
    EXPECT_GE(f.txtReference->minimumWidth(), metrics.horizontalAdvance("1-OFFICE-JAN-27"));
}

// On a 1920x1080 screen the window opens as tall as its lines ask, bounded
// by the main window's form area there: the fifteen lines that may name a
// vehicle, and the plus panel's first lines beside them, show without the
// lines scrolling (the 38 lines together ask for more than the screen's
// height; the rest scroll). At 1024x768 the same asking stays bounded by
// that room (the test above).
TEST_F(Pa3FrmTest, OnALargeScreenTheWindowTakesTheHeightItsLinesAskFor) {
    frmPA_Inquiry& f =
        *static_cast<frmPA_Inquiry*>(registry.create("misc/pa3_frm", context, nullptr));
    form_.reset(&f);
    ASSERT_TRUE(f.start());
    const QSize room = QSize(1920, 1001) - framework::ui::frameAllowance(f);
    EXPECT_FALSE(f.fitInto(room));
    const QSize opened = f.size().boundedTo(room);  // as the window is placed there
    EXPECT_EQ(room.height(), opened.height());
    QWidget display;
    display.setGeometry(0, 0, 1920, 1080);
    f.setParent(&display, Qt::Widget);
    f.setGeometry(QRect(QPoint(0, 0), opened));
    display.show();
    QCoreApplication::processEvents();
    auto* lines = f.findChild<QScrollArea*>("scrLines");
    ASSERT_NE(nullptr, lines);
    for (ctextbox* last : {f.lineAmounts[14], f.lineAmounts[30]}) {
        const QRect at(last->mapTo(lines->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(lines->viewport()->rect().contains(at)) << last->objectName().toStdString();
    }
    EXPECT_EQ("", framework::testing::layoutFaults(&f, &f, QRect(f.mapToGlobal(QPoint(0, 0)), room))
                      .join("; ")
                      .toStdString());
    f.setParent(nullptr);
}

TEST_F(Pa3FrmTest, AListReadWhenWantedHoldsTheWholeListInOrderOnceOpened) {
    using C = std::vector<EntryChoice>;
    frmPA_Inquiry& f = open();
    const struct {
        ccombobox* box;
        EntryList list;
        C whole;
        std::string chosen;
        std::vector<std::string> notListed;  // codes setValue refuses
    } cases[] = {
        {f.lineAccounts[0],
         EntryList::Accounts,
         {{"1000", "ACCOUNT 1000"}, {"1010", "ACCOUNT 1010"}, {"5000", "ACCOUNT 5000"}, {}},
         "1010",
         {"3900", "5100", "101", "9999"}},
        {f.lineAccounts[14],
         EntryList::AccountsWithEquity,
         {{"1000", "ACCOUNT 1000"},
          {"1010", "ACCOUNT 1010"},
          {"3900", "ACCOUNT 3900"},
          {"5000", "ACCOUNT 5000"},
          {}},
         "3900",
         {"5100", "9999"}},
        {f.cmbPA310, EntryList::Currencies, {{"CAN", ""}, {"USA", ""}}, "USA", {"", "US"}},
        {f.cmbPA311, EntryList::Provinces, {{"ON", "ONTARIO"}, {}}, "ON", {"O"}},
        {f.cmbProjectsMasterFile,
         EntryList::Projects,
         {{"JOB1", "FIRST JOB"}, {"JOB2", "SECOND JOB"}},
         "JOB2",
         {"", "JOB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(c.whole, payableEntryList(*session_, kCompany, c.list));
        for (const std::string& code : c.notListed) {
            EXPECT_EQ(std::nullopt, payableEntryChoice(*session_, kCompany, c.list, code)) << code;
            EXPECT_FALSE(c.box->setValue(QString::fromStdString(code))) << code;
        }
        ASSERT_TRUE(c.box->setValue(QString::fromStdString(c.chosen)));
        EXPECT_EQ(1, c.box->rows().size());
        c.box->showPopup();
        c.box->hidePopup();
        QList<QStringList> rows;
        for (const EntryChoice& e : c.whole)
            rows << QStringList{QString::fromStdString(e.code), QString::fromStdString(e.name)};
        EXPECT_EQ(rows, c.box->rows());
        EXPECT_EQ(QString::fromStdString(c.chosen), c.box->value());
    }
}

TEST_F(Pa3FrmTest, AUsCompanyReadsTaxAndStateWithoutThePstBoxes) {
    for (const char* c : {"USA", "CAN"}) {
        SCOPED_TRACE(c);
        country(c);
        frmPA_Inquiry& f = open();
        const bool usa = std::string(c) == "USA";
        EXPECT_EQ(QString(usa ? "Tax Amount" : "GST Amount"), f.lblGst->text());
        EXPECT_EQ(QString(usa ? "State" : "Province"), f.lblProvince->text());
        EXPECT_EQ(!usa, f.txtPA308->isVisible());
        EXPECT_EQ(!usa, f.txtPer3->isVisible());
        EXPECT_EQ(!usa, f.lblPst->isVisible());
        EXPECT_EQ(!usa, f.lblPstPercent->isVisible());
    }
}

TEST_F(Pa3FrmTest, AddTakesANumberAndCancelOrTheCloseBoxGivesItBack) {
    setCounter(kCompany, "011", 1000009);
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_EQ(QString("AP-INVOICE-ENTRY"), lookupMode);
    ASSERT_EQ(frmPA_Inquiry::State::Add, f.state());
    EXPECT_EQ(QString("[ADD]"), f.lblMode->text());
    EXPECT_EQ(QString("1000010"), shown(f.txtPA302));
    EXPECT_EQ(QString("Invoice Entry - ACME SUPPLY"), f.windowTitle());
    EXPECT_EQ(QString("(ACME) ACME SUPPLY"), f.lblName->text());
    EXPECT_EQ(QString("Save"), f.cmdSave->text());
    EXPECT_EQ(QString("Cancel"), f.cmdExit->text());
    EXPECT_EQ(QString("5.00"), shown(f.txtPer2));
    EXPECT_EQ(QString("8.00"), shown(f.txtPer3));
    EXPECT_EQ(Date::today().addDays(30), f.txtDueDate->value()->asDate());
    EXPECT_EQ(f.txtReference, f.focusWidget());
    EXPECT_FALSE(f.cmdInquire->isVisible());
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_EQ(frmPA_Inquiry::State::Idle, f.state());
    EXPECT_EQ(1000009, counter(kCompany, "011"));
    // The next Add shows the same number; the close box gives it back too.
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_EQ(QString("1000010"), shown(f.txtPA302));
    f.close();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(1000009, counter(kCompany, "011"));
    EXPECT_TRUE(rows("pa003").empty());
}

TEST_F(Pa3FrmTest, ALookUpLeftOrAnswerNotOnFileLeavesTheScreenIdleWithNothingWritten) {
    for (const char* answer : {"EXIT", "OTHER", "NOSUCH", ""}) {
        SCOPED_TRACE(answer);
        lookupAnswer = answer;
        frmPA_Inquiry& f = open();
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        EXPECT_EQ(frmPA_Inquiry::State::Idle, f.state());
        EXPECT_EQ(QString("Add"), f.cmdSave->text());
        EXPECT_EQ(QString("Exit"), f.cmdExit->text());
        EXPECT_EQ(QString(""), shown(f.txtPA302));
        EXPECT_FALSE(f.txtPA304->isEnabled());
    }
    EXPECT_EQ(std::nullopt, counter(kCompany, "011"));
    EXPECT_TRUE(rows("pa003").empty());
}

TEST_F(Pa3FrmTest, AScreenOpenedForASupplierTakesItsNumberAtSave) {
    const QVariant code("ACME");
    lookupMode = "not opened";
    frmPA_Inquiry& f = open(&code);
    EXPECT_EQ(frmPA_Inquiry::State::OpenedForSupplier, f.state());
    EXPECT_EQ(QString("Invoice Entry - ACME SUPPLY"), f.windowTitle());
    EXPECT_EQ(QString("Save"), f.cmdSave->text());
    EXPECT_EQ(QString(""), shown(f.txtPA302));
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
    EXPECT_EQ(QString("1000000"), shown(f.txtPA302));
    EXPECT_EQ(QString("not opened"), lookupMode);
}

TEST_F(Pa3FrmTest, TheInvoiceDateMustFallInsideItsWindow) {
    const Date today = Date::today();
    const struct {
        const char* user;
        QString date;
        bool taken;
    } cases[] = {{"CLERK", typedDate(today.addDays(365)), true},
                 {"CLERK", typedDate(today.addDays(366)), false},
                 {"SUPERVISOR", typedDate(today.addDays(366)), false},
                 {"CLERK", typedDate(today.addDays(-61)), false},
                 {"SUPERVISOR", typedDate(today.addDays(-61)), true},
                 {"SUPERVISOR", "12/31/1979", false},
                 {"SUPERVISOR", "01/01/1980", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.date.toStdString());
        app.appGlobals.gcid = c.user;
        frmPA_Inquiry& f = open();
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        focus(f.txtPA303);
        f.txtPA303->selectAll();
        QTest::keyClicks(f.txtPA303, c.date);
        focus(f.txtPA304);
        QCoreApplication::processEvents();
        EXPECT_EQ(!c.taken, f.txtPA303->hasFocus());
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(Pa3FrmTest, AClerkTypesAHeaderAndTheFiguresFollow) {
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    type(f.txtReference, "INV-1");
    type(f.txtPA304, "1000.00");
    EXPECT_EQ(QString("50.00"), shown(f.txtPA307));
    EXPECT_EQ(QString("80.00"), shown(f.txtPA308));
    EXPECT_EQ(QString("1130.00"), shown(f.txtPA309));
    type(f.txtPer1, "2");
    EXPECT_EQ(QString("20.00"), shown(f.txtPA305));
    EXPECT_EQ(QString("1107.40"), shown(f.txtPA309));
    // A typed GST wins over its percent until a digit goes into the percent.
    type(f.txtPA307, "40.00");
    EXPECT_TRUE(f.overrides().gst);
    EXPECT_EQ(QString("4.08"), shown(f.txtPer2));
    EXPECT_EQ(QString("1098.40"), shown(f.txtPA309));
    type(f.txtPer2, "5");
    EXPECT_FALSE(f.overrides().gst);
    EXPECT_EQ(QString("49.00"), shown(f.txtPA307));
    // A foreign currency shows the exchange amount at once.
    f.cmbPA310->setValue("USA");
    emit f.cmbPA310->activated(f.cmbPA310->currentIndex());
    EXPECT_EQ(QString("$387.59"), f.lblFExchange2->text());
    // What the clerk typed is dropped only after the question, which says
    // that the screen stays for the next invoice.
    messages.expect(frmPA_Inquiry::kCancelQuestion, mb::kAnswerYes);
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(frmPA_Inquiry::State::Idle, f.state());
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(rows("pa003").empty());
    EXPECT_EQ(999999, *counter(kCompany, "011"));  // the first number given back
}

TEST_F(Pa3FrmTest, TheEntryChecksSendTheFocusBackSilently) {
    writeDocument(kCompany, "ACME", "1000001", {{"INV", "10.00"}});
    db::Cursor& lines = session_->use("pa001", "ref");
    lines.goTop();
    lines.replace("pa109", text("ABC123"));
    session_->close("ref");
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    type(f.txtReference, "abc123");
    EXPECT_TRUE(f.duplicateInvoice());
    focus(f.txtPA304);
    EXPECT_TRUE(f.txtReference->hasFocus());
    type(f.txtReference, "abc124");
    EXPECT_FALSE(f.duplicateInvoice());
    type(f.txtPA304, "-5.00");
    focus(f.txtPer1);
    EXPECT_TRUE(f.txtPA304->hasFocus());
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);  // Save stops on the amount
    EXPECT_TRUE(f.txtPA304->hasFocus());
    EXPECT_TRUE(messages.shown.empty());
}

// Digits typed past the amount's limit are refused with the number as the
// clerk typed it, and the refusal leaves the status bar once the amount is
// mended as a clerk mends it: the held amount typed over with 600, Tab, and
// on to the G/L line.
TEST_F(Pa3FrmTest, AnAmountTypedPastItsDigitsIsQuotedWholeAndItsRefusalGoesOnceMended) {
    framework::testing::ReadableStatusBarHost readable;
    context.host = &readable;
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    type(f.txtReference, "N-701");
    focus(f.txtPA304);
    QTest::keyClicks(f.txtPA304, "12345678901234");
    const std::string refusal =
        "\"12345678901234\" does not fit: at most 7 digits before the decimal point; "
        "9999999.99 is the largest value here.";
    EXPECT_EQ(refusal, readable.status.toStdString());
    EXPECT_EQ(QString("1234567"), shown(f.txtPA304));
    QTest::keyClick(f.txtPA304, Qt::Key_Tab);  // refused again; the amount before comes back
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txtPA304, QApplication::focusWidget());
    const QString said = readable.status;
    EXPECT_EQ(refusal, said.toStdString());
    QTest::keyClicks(f.txtPA304, "600");
    QTest::keyClick(f.txtPA304, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_NE(f.txtPA304, QApplication::focusWidget());
    EXPECT_EQ(QString("600.00"), shown(f.txtPA304));
    EXPECT_NE(said, readable.status);
    type(f.lineAmounts[0], "600.00");
    EXPECT_NE(said, readable.status);
    EXPECT_EQ("", readable.status.toStdString());
    close();  // before the status bar goes
    context.host = nullptr;
}

TEST_F(Pa3FrmTest, AnApplicationThatDoesNotEqualTheInvoiceSaysSoAndKeepsTheEntry) {
    context.host = &bar;
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    ASSERT_EQ(frmPA_Inquiry::State::Add, f.state());
    type(f.txtReference, "B-100");
    type(f.txtPer3, "0");  // no PST: the lines must add up to the amount alone
    type(f.txtPA304, "1000.00");
    ASSERT_TRUE(f.lineAccounts[0]->setValue("5000"));
    f.accountChanged(1);
    ASSERT_TRUE(f.lineAmounts[0]->isEnabled());
    type(f.lineAmounts[0], "900.00");
    EXPECT_EQ(QString("900.00"), shown(f.txtTempA));
    // Each Save says why it stops, with both figures, and sends the cursor
    // to the lines; the entry stays as typed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        messages.expect("The G/L application totals 900.00 but must equal the invoice's amount, "
                        "1000.00. Correct the G/L application lines; the invoice was not saved.",
                        mb::kAnswerOk);
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
        EXPECT_EQ(f.lineAccounts[0], QApplication::focusWidget());
        EXPECT_EQ(QString("900.00"), shown(f.lineAmounts[0]));
        EXPECT_TRUE(rows("pa003").empty());
    }
    // Mended, the same Save saves without a word in a box.
    type(f.lineAmounts[0], "1000.00");
    const size_t boxes = messages.shown.size();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_EQ(boxes, messages.shown.size());
    EXPECT_EQ(frmPA_Inquiry::State::Idle, f.state());
    ASSERT_EQ(1u, rows("pa003").size());
    EXPECT_EQ(money("1050.00"), rows("pa003")[0].at("pa309").asDecimal());  // with its GST
}

TEST_F(Pa3FrmTest, APaymentOnAnInvoiceOfNothingSaysSoWithTheCursorOnTheAmountPaid) {
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    ASSERT_EQ(frmPA_Inquiry::State::Add, f.state());
    type(f.txtReference, "ZERO-1");
    tick(f.paymentKinds[0]);  // cash, of the total 0.00
    type(f.txtAmount, "200.00");
    messages.expect("( PAYABLE TOTAL = $0.00 )", mb::kAnswerYes);
    messages.expect("A payment of 200.00 cannot be taken on an invoice whose payable total is "
                    "0.00: clear the payment's Amount; the invoice was not saved.",
                    mb::kAnswerOk);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
    EXPECT_EQ(f.txtAmount, QApplication::focusWidget());
    EXPECT_EQ(QString("200.00"), shown(f.txtAmount));
    EXPECT_TRUE(rows("pa003").empty());
}

TEST_F(Pa3FrmTest, EnterInTheTermDiscountMovesToTheBoxBeforeTheTickedPayment) {
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    type(f.txtReference, "INV-1");
    type(f.txtPA304, "1000.00");
    // By the ticked box ("Cash" .. "Other", "Invoice"): the box the focus
    // lands on, or none when it stays in the term discount.
    const int landsOn[] = {7, 0, 1, 2, 3, 4, 5, -1};
    for (size_t kind = 0; kind < f.paymentKinds.size(); ++kind) {
        focus(f.paymentKinds[kind]);
        QTest::keyClick(f.paymentKinds[kind], Qt::Key_Space);
        ASSERT_TRUE(f.paymentKinds[kind]->isChecked()) << kind;
        focus(f.txtPA327);
        f.txtPA327->selectAll();
        QTest::keyClicks(f.txtPA327, "10.00");
        QTest::keyClick(f.txtPA327, Qt::Key_Return);
        QCoreApplication::processEvents();
        QWidget* expected = landsOn[kind] < 0 ? static_cast<QWidget*>(f.txtPA327)
                                              : f.paymentKinds[size_t(landsOn[kind])];
        EXPECT_EQ(expected, QApplication::focusWidget()) << kind;
    }
    // The box was left through its own check: the percent follows the amount.
    EXPECT_EQ(QString("1.00"), shown(f.txtPer4));
}

TEST_F(Pa3FrmTest, TheExpandButtonAndTheProjectsPicker) {
    frmPA_Inquiry& f = open();
    f.resize(975, f.height());
    QTest::mouseClick(f.cmdEXPANDscreen, Qt::LeftButton);
    EXPECT_EQ(1172, f.width());
    QTest::mouseClick(f.cmdEXPANDscreen, Qt::LeftButton);
    EXPECT_EQ(975, f.width());
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    f.cmbProjectsMasterFile->setValue("JOB2");
    emit f.cmbProjectsMasterFile->activated(f.cmbProjectsMasterFile->currentIndex());
    EXPECT_EQ(QString("JOB2"), shown(f.txtPA3B6));
    EXPECT_EQ(QString(""), f.cmbProjectsMasterFile->value());
}

TEST_F(Pa3FrmTest, TheDatePickerAndTheCalculatorFillTheirBoxesUnderTheSuppliersTitle) {
    using framework::testing::whenShown;
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    const Date wanted = Date::today().addDays(-3);
    QString title;
    whenShown<shell::ui::calc_dt>([&](shell::ui::calc_dt& calc) {
        title = calc.windowTitle();
        calc.calendar()->setSelectedDate(QDate(wanted.year(), wanted.month(), wanted.day()));
        calc.choose();
    });
    emit f.txtPA303->customContextMenuRequested(QPoint());
    EXPECT_EQ(wanted, f.txtPA303->value()->asDate());
    EXPECT_TRUE(title.contains("ACME SUPPLY"));
    EXPECT_EQ(f.txtPA303, f.focusWidget());
    whenShown<shell::ui::calc_frm>([](shell::ui::calc_frm& calc) {
        for (QChar k : QString("500*2=")) calc.press(k);
        calc.choose();
    });
    emit f.txtPA304->customContextMenuRequested(QPoint());
    EXPECT_EQ(QString("1000.00"), shown(f.txtPA304));
    EXPECT_EQ(QString("1130.00"), shown(f.txtPA309));  // recalculated
    // Cancelled: 0.00 changes nothing.
    whenShown<shell::ui::calc_frm>([](shell::ui::calc_frm& calc) { calc.cancel(); });
    emit f.txtPA304->customContextMenuRequested(QPoint());
    EXPECT_EQ(QString("1000.00"), shown(f.txtPA304));
    EXPECT_EQ(f.txtPA304, f.focusWidget());
}

TEST_F(Pa3FrmTest, AClerkFillsTheLinesWithTwoVehiclesPaysByChequeAndSaves) {
    {
        db::Cursor& suppliers = session_->use("su001", "setup");
        for (suppliers.goTop(); !suppliers.eof(); suppliers.skip())
            if (suppliers.text("su101") == "ACME")
                suppliers.replace({{"su118", text("5000")},
                                   {"su162", Value::numeric(money("60"))},
                                   {"su158", text("1400")},
                                   {"su163", Value::numeric(money("40"))}});
        session_->close("setup");
        session_->use("gl001", "setup")
            .append({{"gl100", text(kCompany)}, {"gl101", text("1400")},
                     {"gl102", text("NEW VEHICLES")}, {"gl103", text("CURRENT ASSETS")}});
        session_->close("setup");
        db::Cursor& stock = session_->use("ve001", "setup");
        stock.append({{"ve100", text("SEQ1")}, {"ve111", text("ST100")}});
        stock.append({{"ve100", text("SEQ2")}, {"ve111", text("ST200")}});
        session_->close("setup");
    }
    context.host = &bar;
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    ASSERT_EQ(frmPA_Inquiry::State::Add, f.state());
    // Lines 1 and 2 carry the supplier's accounts; line 3 waits for one.
    EXPECT_EQ(QString("5000"), f.lineAccounts[0]->value());
    EXPECT_EQ(QString("1400"), f.lineAccounts[1]->value());
    EXPECT_TRUE(f.lineAmounts[1]->isEnabled());
    EXPECT_FALSE(f.lineAmounts[2]->isEnabled());
    EXPECT_FALSE(f.lineVins[2]->isEnabled());
    // Line 15 lists the equity account, line 1 does not; no line lists an
    // inactive one.
    EXPECT_TRUE(f.lineAccounts[14]->setValue("3900"));
    EXPECT_FALSE(f.lineAccounts[3]->setValue("3900"));
    EXPECT_FALSE(f.lineAccounts[14]->setValue("5100"));
    EXPECT_FALSE(f.lineAccounts[3]->setValue("5100"));
    for (int line : {3, 14}) f.lineAccounts[size_t(line)]->setValue(QString(8, ' '));
    type(f.txtReference, "INV-9");
    type(f.txtPA304, "1000.00");
    // The first entry into an amount box shares the base of 1080.00.
    focus(f.lineAmounts[0]);
    EXPECT_EQ(QString("648.00"), shown(f.lineAmounts[0]));
    EXPECT_EQ(QString("432.00"), shown(f.lineAmounts[1]));
    EXPECT_EQ(QString("1080.00"), shown(f.txtTempA));
    type(f.lineAmounts[0], "548.00");
    type(f.lineVins[1], "ST100");  // a stock vehicle: no question
    EXPECT_TRUE(messages.shown.empty());
    // A third line on the inventory account: an unknown vehicle asks, No
    // empties the box.
    f.lineAccounts[2]->setValue("1400");
    f.accountChanged(3);
    EXPECT_TRUE(f.lineVins[2]->isEnabled());
    messages.expect("VEHICLE DOES NOT EXIST IN CURRENT INVENTORY", mb::kAnswerNo);
    type(f.lineVins[2], "NOSUCH");
    EXPECT_EQ(QString(), shown(f.lineVins[2]));
    EXPECT_EQ(f.lineVins[2], QApplication::focusWidget());
    type(f.lineVins[2], "ST200");
    focus(f.lineAmounts[2]);  // the rest fill
    EXPECT_EQ(QString("100.00"), shown(f.lineAmounts[2]));
    // Cash fills the amount paid with the total, Invoice empties it again;
    // then a cheque from the bank account 1010.
    tick(f.paymentKinds[0]);
    EXPECT_EQ(QString("1130.00"), shown(f.txtAmount));
    EXPECT_FALSE(f.txtNumber->isEnabled());
    tick(f.paymentKinds[7]);
    EXPECT_EQ(QString("0.00"), shown(f.txtAmount));
    tick(f.paymentKinds[1]);
    EXPECT_TRUE(f.paymentKinds[1]->isChecked());
    EXPECT_FALSE(f.paymentKinds[7]->isChecked());
    EXPECT_EQ(QString("1130.00"), shown(f.txtAmount));
    EXPECT_FALSE(f.cmbCard->isEnabled());
    // Without the cheque's number, then without its bank, the save says
    // which box is empty and puts the cursor there; with both it goes through.
    messages.expect("A payment by cheque needs its cheque number: type it in Cheque #; the "
                    "invoice was not saved.",
                    mb::kAnswerOk);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
    EXPECT_EQ(f.txtNumber, QApplication::focusWidget());
    type(f.txtNumber, "1234");
    messages.expect("A payment by cheque needs the bank it is drawn on: choose it in Bank; the "
                    "invoice was not saved.",
                    mb::kAnswerOk);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
    EXPECT_EQ(f.cmbBank, QApplication::focusWidget());
    EXPECT_TRUE(rows("pa003").empty());
    ASSERT_TRUE(f.cmbBank->setValue("1010"));
    messages.expect("( INVOICE, INCLUDES PAYMENT )", mb::kAnswerYes);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(frmPA_Inquiry::State::Idle, f.state());
    // The cleared screen is no sign by itself: the status bar says what went,
    // for whom, for how much and under which control number.
    EXPECT_EQ("Invoice INV-9 saved (supplier (ACME) ACME SUPPLY, 1130.00, control number "
              "1000000); the Payable Invoice Journal posts it.",
              bar.status.toStdString());
    const auto reg = rows("pa003");
    ASSERT_EQ(1u, reg.size());
    EXPECT_EQ(money("1130.00"), reg[0].at("pa309").asDecimal());
    EXPECT_EQ("ST100", testing::textOf(reg[0].at("pa344")));
    EXPECT_EQ(money("432.00"), reg[0].at("pa315").asDecimal());
    EXPECT_EQ("ST200", testing::textOf(reg[0].at("pa346")));
    EXPECT_EQ(money("432.00"), rowsWhere("ve001", "ve100", "SEQ1").at(0).at("ve126").asDecimal());
    EXPECT_EQ(money("100.00"), rowsWhere("ve001", "ve100", "SEQ2").at(0).at("ve126").asDecimal());
    EXPECT_EQ(2u, rows("ve002").size());
    // Paid in full by the cheque: the document is in history with its
    // payment, the cheque in the register and the bank's outstanding items.
    EXPECT_TRUE(rows("pa001").empty());
    EXPECT_EQ(2u, rows("pa002").size());
    EXPECT_EQ("1234", testing::textOf(reg[0].at("pa328")));
    EXPECT_EQ("1010", testing::textOf(reg[0].at("pa352")));
    ASSERT_EQ(1u, rows("pa004").size());
    EXPECT_EQ(money("1130.00"), rows("pa004")[0].at("pa403").asDecimal());
    ASSERT_EQ(1u, rows("pa008").size());
    EXPECT_EQ("1234", testing::textOf(rows("pa008")[0].at("pa802")));
    ASSERT_EQ(1u, rows("gl006").size());
    EXPECT_EQ(money("1130.00"), rows("gl006")[0].at("gl605").asDecimal());
    // Idle again: the lines are cleared and disabled.
    EXPECT_EQ(QString(""), f.lineAccounts[0]->value().trimmed());
    EXPECT_FALSE(f.lineAmounts[0]->isEnabled());
}

TEST_F(Pa3FrmTest, TheScreenIsOnTheAccountingMenu) {
    shell::ScreenRegistry screens;
    addPayableInvoiceEntryScreen(screens);
    bool found = false;
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Kovi, "Accounting"))
        found = found || (e.group == "Accounting" && e.formClass == "misc/pa3_frm");
    EXPECT_TRUE(found);
}



// A line's account is chosen in its open list by a click or by the keys;
// Escape in the open list closes the list alone, and Escape on the screen
// asks before the typed invoice goes. The invoice stays whole throughout.
TEST_F(Pa3FrmTest, TheLinesListTakesAChoiceAndEscapeClosesOnlyTheList) {
    setCounter(kCompany, "011", 1000009);
    enum class Act { Click, Keys, Escape };
    const struct {
        Act act;
        QString account;  // line 1's account afterwards
    } cases[] = {{Act::Click, "5000"}, {Act::Keys, "5000"}, {Act::Escape, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.act));
        frmPA_Inquiry& f = open();
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        ASSERT_EQ(frmPA_Inquiry::State::Add, f.state());
        type(f.txtReference, "A-100");
        type(f.txtPA304, "1000.00");
        type(f.txtPA3B7, "32.50");
        ccombobox* box = f.lineAccounts[0];
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
        int row = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i) == "5000") row = i;
        ASSERT_GE(row, 0);
        switch (c.act) {
            case Act::Click: {
                // The pointer moves onto the row first, as a user's does.
                const QRect cell = list->visualRect(list->model()->index(row, 0));
                QTest::mouseMove(list->viewport(), cell.center());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
                break;
            }
            case Act::Keys:
                QTest::keyClick(list, Qt::Key_Home);
                for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
                break;
            case Act::Escape:
                QTest::keyClick(list, Qt::Key_Escape);
                break;
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(f.isReleased());
        EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
        EXPECT_EQ(c.account, box->value().trimmed());
        EXPECT_EQ(c.account.isEmpty() ? QString() : QString("5000"),
                  QString::fromStdString(f.entryLines().lines[0].account));
        EXPECT_EQ(c.account == "5000", f.lineAmounts[0]->isEnabled());
        EXPECT_EQ(QString("A-100"), shown(f.txtReference));
        EXPECT_EQ(QString("1000.00"), shown(f.txtPA304));
        EXPECT_EQ(QString("32.50"), shown(f.txtPA3B7));
        EXPECT_EQ(QString("1000010"), shown(f.txtPA302));
        EXPECT_TRUE(messages.shown.empty());
        // Escape on the screen itself asks; No keeps the invoice, Yes drops
        // it and gives its number back.
        messages.expect("Discard your changes and close?", mb::kAnswerNo);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_FALSE(f.isReleased());
        EXPECT_EQ(QString("A-100"), shown(f.txtReference));
        messages.expect("Discard your changes and close?", mb::kAnswerYes);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(1000009, counter(kCompany, "011"));
        messages.shown.clear();
    }
    EXPECT_TRUE(rows("pa003").empty());
}

}  // namespace
}  // namespace torq::payables::ui
