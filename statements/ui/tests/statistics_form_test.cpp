// The statistics entry form's frame: which record and which FROM and TO it
// opens with, the missing record, the empty location list, checkfield, each
// box written as it is left and kept when the form closes, a refused value
// kept out of the record, two users on one record, and the first opening of
// a new company.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/ui/box_values.h"
#include "statements/ui/tests/support/statistics_form_fixture.h"

namespace torq::statements::ui {
namespace {

using namespace testing;
namespace mb = framework::mb;
using framework::ui::ctextbox;

Date ymd(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

TEST_F(StatisticsFormTest, TheFormOpensOnThePeriodsRecordWithTheFirstAndLastDayOfItsMonth) {
    // The record shown is told by a figure of its own.
    for (const char* year : {"TY", "LY"})
        for (int p = 1; p <= 12; ++p)
            setStored(year, p, {{126, p * 10 + (year == std::string("LY") ? 5 : 0)}});
    const struct {
        const char* what;
        int yearEnd, fiscalYear;
        QVariant argument;
        Date from, to;
        long long shown;     // fs126 of the record
        const char* record;  // as the form says it
    } cases[] = {
        {"year end 12, period 1", 12, 2024, QVariantList{1, 0}, ymd(2024, 1, 1), ymd(2024, 1, 31),
         10, "This Year, period 1"},
        {"year end 3, period 1", 3, 2024, QVariantList{1, 0}, ymd(2023, 4, 1), ymd(2023, 4, 30), 10,
         "This Year, period 1"},
        {"year end 3, period 11, last year", 3, 2024, QVariantList{11, 1}, ymd(2023, 2, 1),
         ymd(2023, 2, 28), 115, "Last Year, period 11"},
        // February ends on its real last day, the 29th in a leap year.
        {"year end 12, period 2 of a leap year", 12, 2024, QVariantList{2, 0}, ymd(2024, 2, 1),
         ymd(2024, 2, 29), 20, "This Year, period 2"},
        {"two years back", 12, 2024, QVariantList{5, 2}, ymd(2022, 5, 1), ymd(2022, 5, 31), 55,
         "Last Year, period 5"},
        {"no argument", 12, 2024, QVariant(), ymd(2024, 1, 1), ymd(2024, 1, 31), 10,
         "This Year, period 1"},
        {"a period alone", 12, 2024, QVariant(7), ymd(2024, 7, 1), ymd(2024, 7, 31), 70,
         "This Year, period 7"},
        {"a period that is no number", 12, 2024, QVariantList{"X", 0}, ymd(2024, 1, 1),
         ymd(2024, 1, 31), 10, "This Year, period 1"},
        {"year end 6, period 12", 6, 2025, QVariantList{12, 0}, ymd(2025, 6, 1), ymd(2025, 6, 30),
         120, "This Year, period 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fiscalYear(c.yearEnd, c.fiscalYear);
        StatisticsForm* form = open(kGenericStatisticsForm, c.argument);
        ASSERT_NE(nullptr, form);
        EXPECT_EQ("Integration", form->windowTitle());
        EXPECT_TRUE(form->isModalForm());
        EXPECT_EQ(c.from, ledger::ui::boxDate(form->txtStart));
        EXPECT_EQ(c.to, ledger::ui::boxDate(form->txtEnd));
        EXPECT_EQ(Value::numeric(n(c.shown)), form->statisticBox(126)->value().value());
        auto* record = form->findChild<QLabel*>("lblRecord");
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(QString("Record shown: ") + c.record, record->text());
        form->release();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StatisticsFormTest, AMissingRecordClosesTheFormBeforeItShowsAndWritesNothing) {
    // A row marked deleted holds the key of "TY" period 3, so that the
    // record cannot be made until the table is packed.
    {
        auto s = newSession();
        db::Cursor& c = s->use("fs000");
        c.append({{"fs100", Value::character(kCompany)},
                  {"fs101", Value::character("TY")},
                  {"fs102", Value::numeric(n(3))},
                  {"fs250", Value::numeric(n(4))}});
        c.markDeleted();
    }
    EXPECT_EQ(nullptr, open(kKiaStatisticsForm, QVariantList{3, 0}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(stored("TY", 3, 250).has_value());
    // The other records were made; the form opens on them.
    EXPECT_EQ(24, rows());
    StatisticsForm* other = open(kKiaStatisticsForm, QVariantList{4, 0});
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(4, other->period());
}

TEST_F(StatisticsFormTest, WithoutACompanyLocationTheFormSaysSoAndOpensOnTheCompanysRecord) {
    {
        auto s = newSession();
        s->use("de_setup", "zap", db::OpenMode::Exclusive).zap();
    }
    setStored("LY", 2, {{250, 6}});
    messages.expect("Please ensure that your CONNECT information in SETUP is properly defined",
                    mb::kAnswerOk);
    StatisticsForm* form = open(kMazdaStatisticsForm, QVariantList{2, 1});
    ASSERT_NE(nullptr, form);
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk, messages.shown[0].type & 0xF);
    EXPECT_EQ("LY", form->yearCode());
    EXPECT_EQ(Value::numeric(n(6)), form->statisticBox(250)->value().value());
}

TEST_F(StatisticsFormTest, AFromAfterToOrAToBeforeFromEmptiesTheBoxJustLeft) {
    StatisticsForm* form = open(kGenericStatisticsForm, QVariantList{3, 0});
    ASSERT_NE(nullptr, form);
    ctextbox* from = form->txtStart;
    ctextbox* to = form->txtEnd;
    ctextbox* elsewhere = form->statisticBox(103);
    const auto put = [&](ctextbox* box, Date date) {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        box->setText(date.isEmpty() ? QString()
                                    : QString("%1/%2/%3")
                                          .arg(date.month(), 2, 10, QChar('0'))
                                          .arg(date.day(), 2, 10, QChar('0'))
                                          .arg(date.year()));
        elsewhere->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    const struct {
        const char* what;
        Date fromBefore, toBefore;
        bool leaveFrom;  // the box typed into and left
        Date typed;
        Date fromAfter, toAfter;
    } cases[] = {
        {"FROM after TO", ymd(2024, 3, 1), ymd(2024, 3, 10), true, ymd(2024, 3, 15), Date(),
         ymd(2024, 3, 10)},
        {"TO before FROM", ymd(2024, 3, 10), ymd(2024, 3, 31), false, ymd(2024, 3, 9),
         ymd(2024, 3, 10), Date()},
        {"equal dates pass", ymd(2024, 3, 1), ymd(2024, 3, 10), true, ymd(2024, 3, 10),
         ymd(2024, 3, 10), ymd(2024, 3, 10)},
        {"TO empty: any FROM passes", ymd(2024, 3, 1), Date(), true, ymd(2024, 12, 31),
         ymd(2024, 12, 31), Date()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        from->setValue(Value::date(c.fromBefore));
        to->setValue(Value::date(c.toBefore));
        ctextbox* box = c.leaveFrom ? from : to;
        put(box, c.typed);
        EXPECT_EQ(c.fromAfter, ledger::ui::boxDate(from));
        EXPECT_EQ(c.toAfter, ledger::ui::boxDate(to));
        // The focus goes back to a box it emptied.
        const bool emptied =
            (c.leaveFrom ? c.fromAfter : c.toAfter).isEmpty() && !c.typed.isEmpty();
        EXPECT_EQ(emptied, box->hasFocus());
    }
    // Neither date is stored anywhere.
    EXPECT_EQ(24, rows());
}

TEST_F(StatisticsFormTest, EachBoxWritesItsFieldAsItIsLeftAndClosingKeepsEveryValue) {
    StatisticsForm* form = open(kGenericStatisticsForm, QVariantList{6, 0});
    ASSERT_NE(nullptr, form);
    ctextbox* units = form->statisticBox(126);
    ctextbox* writeDown = form->statisticBox(127);
    EXPECT_TRUE(typeInto(units, "12", writeDown));
    // Written at once, before the form closes.
    EXPECT_EQ(n(12), stored("TY", 6, 126));
    // A value still in the box as the window closes is written too.
    typeInto(writeDown, "1500.25");
    EXPECT_EQ(n(0), stored("TY", 6, 127));
    form->close();
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(Decimal::parse("1500.25"), stored("TY", 6, 127));
    EXPECT_EQ(n(12), stored("TY", 6, 126));
    // Only that record changed.
    EXPECT_EQ(n(0), stored("TY", 5, 126));
    EXPECT_EQ(n(0), stored("LY", 6, 126));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StatisticsFormTest, AValueThatDoesNotFitTheFieldIsRefusedAtTheBoxAndNotWritten) {
    setStored("TY", 1, {{250, 3}});
    StatisticsForm* form = open(kGenericStatisticsForm, QVariantList{1, 0});
    ASSERT_NE(nullptr, form);
    ctextbox* box = form->statisticBox(250);
    ctextbox* next = form->statisticBox(251);
    // Ten digits and a minus sign pass the width of N(13,2).
    EXPECT_FALSE(typeInto(box, "-9999999999", next));
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    ASSERT_EQ(1, messages.notices.size());
    EXPECT_TRUE(messages.notices[0].contains("does not fit")) << messages.notices[0].toStdString();
    EXPECT_EQ(n(3), stored("TY", 1, 250));
    // Closing with the refused value asks before dropping it; No keeps the form.
    messages.expect("", mb::kAnswerNo);
    form->close();
    EXPECT_FALSE(form->isReleased());
    // Mended, it is written as the box is left.
    EXPECT_TRUE(typeInto(box, "8", next));
    EXPECT_EQ(n(8), stored("TY", 1, 250));
    typeInto(box, "-9999999999");
    messages.expect("", mb::kAnswerYes);
    form->close();
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(n(8), stored("TY", 1, 250));
    EXPECT_TRUE(messages.allAnswered());
}

// Digits typed past the field's ten are refused as they come, and the
// shorter number the box is left holding is not the user's: leaving it with
// Tab or for another box refuses the entry and puts the stored value back;
// Tab keeps the focus, a click into another box goes there. Nothing is
// written, now or as the box is left again.
TEST_F(StatisticsFormTest, DigitsPastTheFieldsLimitAreRefusedAsTheBoxIsLeftAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* typed;
        bool byTab;
    };
    const Case cases[] = {
        {"one digit over, Tab", "12345678901", true},
        {"far over, Tab", "99999999999999", true},
        {"far over, another box", "99999999999999", false},
    };
    setStored("TY", 1, {{250, 3}});
    StatisticsForm* form = open(kGenericStatisticsForm, QVariantList{1, 0});
    ASSERT_NE(nullptr, form);
    ctextbox* box = form->statisticBox(250);
    ctextbox* next = form->statisticBox(251);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.notices.clear();
        typeInto(box, c.typed);
        if (c.byTab)
            QTest::keyClick(box, Qt::Key_Tab);
        else
            next->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE((c.byTab ? box : next)->hasFocus());
        ASSERT_FALSE(messages.notices.isEmpty());
        EXPECT_TRUE(messages.notices.last().contains(
            "at most 10 digits before the decimal point; 9999999999.99 is the largest value here"))
            << messages.notices.last().toStdString();
        EXPECT_TRUE(host.status.contains("9999999999.99 is the largest value here"))
            << host.status.toStdString();
        EXPECT_EQ(n(3), stored("TY", 1, 250));
        EXPECT_EQ(Decimal::parse("3"), box->value()->asDecimal());
        // Left again, the box holds the stored value: nothing changes.
        if (!c.byTab) {
            box->setFocus();
            QCoreApplication::processEvents();
        }
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(n(3), stored("TY", 1, 250));
    }
    // Closing with a cut number in the box writes none of it either.
    typeInto(box, "99999999999999");
    messages.expect("", mb::kAnswerYes);
    form->close();
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(n(3), stored("TY", 1, 250));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(StatisticsFormTest, TwoUsersOnOneRecordEachWriteWhatTheyChangeAndTheLastWriteStands) {
    StatisticsForm* first = open(kGenericStatisticsForm, QVariantList{2, 0});
    StatisticsForm* second = open(kGenericStatisticsForm, QVariantList{2, 0});
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(24, rows());
    ASSERT_TRUE(QTest::qWaitForWindowActive(first) || true);
    QApplication::setActiveWindow(first);
    EXPECT_TRUE(typeInto(first->statisticBox(250), "5", first->statisticBox(251)));
    QApplication::setActiveWindow(second);
    (void)QTest::qWaitForWindowActive(second);
    EXPECT_TRUE(typeInto(second->statisticBox(252), "6", second->statisticBox(253)));
    EXPECT_EQ(n(5), stored("TY", 2, 250));
    EXPECT_EQ(n(6), stored("TY", 2, 252));
    EXPECT_TRUE(typeInto(second->statisticBox(250), "9", second->statisticBox(251)));
    EXPECT_EQ(n(9), stored("TY", 2, 250));
    first->close();
    second->close();
    EXPECT_EQ(n(9), stored("TY", 2, 250));
    EXPECT_EQ(n(6), stored("TY", 2, 252));
}

TEST_F(StatisticsFormTest, ANewCompanysFirstOpeningMakesItsTwentyFourRecords) {
    EXPECT_EQ(0, rows());
    StatisticsForm* form = open(kSuzukiStatisticsForm, QVariantList{12, 1});
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(24, rows());
    for (const char* year : {"TY", "LY"})
        for (int p = 1; p <= 12; ++p) EXPECT_EQ(n(0), stored(year, p, 299)) << year << p;
    form->release();
    ASSERT_NE(nullptr, open(kGenericStatisticsForm, QVariantList{1, 0}));
    EXPECT_EQ(24, rows());
}

TEST_F(StatisticsFormTest,
       AutoCalculateAsksFirstThenWritesTheCalculatedFiguresAndKeepsTheTypedOnes) {
    setStored("TY", 3, {{103, 9}, {250, 2}, {126, 4}});
    {
        // One new vehicle in stock on the period's last day.
        auto s = newSession();
        s->use("ve001").append({{"ve100", Value::character("V1")},
                                {"ve124", Value::character("NEW")},
                                {"ve119", Value::character("IN INVENTORY")},
                                {"ve114", Value::date(ymd(2024, 3, 1))},
                                {"ve115", Value::numeric(n(100))}});
    }
    StatisticsForm* form = open(kGenericStatisticsForm, QVariantList{3, 0});
    ASSERT_NE(nullptr, form);
    // Without a FROM date the button does nothing, and asks nothing.
    const Value from = form->txtStart->value().value();
    form->txtStart->setValue(Value::date(Date()));
    form->Command1->click();
    EXPECT_TRUE(messages.shown.empty());
    form->txtStart->setValue(from);
    // No: nothing changes.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    form->Command1->click();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Warning", messages.shown[0].title);
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ(n(9), stored("TY", 3, 103));
    EXPECT_EQ(n(2), stored("TY", 3, 250));
    EXPECT_EQ("Auto Calculate: nothing was changed.", host.status);
    // Yes: the calculated figures are written and shown; a typed one stays.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    form->Command1->click();
    EXPECT_TRUE(messages.allAnswered());
    // The status bar says which record was written and what changed, by the
    // boxes' names: the count and the ageing of the vehicle, and the two
    // figures typed over.
    EXPECT_EQ(
        "Auto Calculate: TY period 3 written, 4 of its 68 calculated figures changed: "
        "INVENTORIES, New - Standard, CAR; INVENTORY AGING, NEW VEHICLES, 0 - 30 Days, UNITS; "
        "INVENTORY AGING, NEW VEHICLES, 0 - 30 Days, DOLLARS; NEW VEHICLE DEPARTMENT, line 1, "
        "UNITS.",
        host.status.toStdString());
    EXPECT_EQ(n(1), stored("TY", 3, 103));
    EXPECT_EQ(n(0), stored("TY", 3, 250));
    EXPECT_EQ(n(4), stored("TY", 3, 126));
    EXPECT_EQ(Value::numeric(n(1)), form->statisticBox(103)->value().value());
    EXPECT_EQ(Value::numeric(n(0)), form->statisticBox(250)->value().value());
    // A second click over the same data gives the same figures.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    form->Command1->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(n(1), stored("TY", 3, 103));
    EXPECT_EQ(n(4), stored("TY", 3, 126));
    EXPECT_EQ("Auto Calculate: TY period 3 written, 0 of its 68 calculated figures changed.",
              host.status);
    // Only that record changed.
    EXPECT_EQ(n(0), stored("TY", 2, 103));
}

TEST_F(StatisticsFormTest, CancelInTheProgressWindowStopsTheRunAndLeavesTheRecordAsItWas) {
    setStored("TY", 3, {{103, 9}, {250, 2}});
    {
        // Enough stock for the run to give the screen a few turns.
        auto s = newSession();
        std::vector<std::vector<Value>> rows;
        db::Cursor& ve001 = s->use("ve001");
        const auto& fields = ve001.structure().fields;
        const auto at = [&](const char* name) {
            for (size_t i = 0; i < fields.size(); ++i)
                if (fields[i].name == name) return i;
            ADD_FAILURE() << name;
            return size_t(0);
        };
        for (int i = 0; i < 100000; ++i) {
            std::vector<Value> row(fields.size());
            for (size_t f = 0; f < fields.size(); ++f) row[f] = ve001.value(fields[f].name);
            row[at("ve100")] = Value::character("V" + std::to_string(i));
            row[at("ve124")] = Value::character("NEW");
            row[at("ve119")] = Value::character("IN INVENTORY");
            row[at("ve114")] = Value::date(ymd(2024, 3, 1));
            rows.push_back(std::move(row));
        }
        ve001.appendRows(rows);
    }
    StatisticsForm* form = open(kGenericStatisticsForm, QVariantList{3, 0});
    ASSERT_NE(nullptr, form);
    bool pressed = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        framework::ui::RunProgressDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<framework::ui::RunProgressDialog*>(w)) dialog = d;
        if (!dialog || pressed) return;
        EXPECT_EQ("Auto Calculate", dialog->windowTitle());
        // The run is quicker than the window's delay on a small company:
        // its Cancel is pressed as soon as the run gives the screen a turn.
        dialog->cmdCancel->click();
        pressed = true;
    });
    watch.start();
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    form->Command1->click();
    watch.stop();
    ASSERT_TRUE(pressed) << "the run ended before its window showed";
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(n(9), stored("TY", 3, 103));
    EXPECT_EQ(n(2), stored("TY", 3, 250));
    EXPECT_EQ(Value::numeric(n(9)), form->statisticBox(103)->value().value());
    EXPECT_EQ(framework::RunProgress::cancelledBeforeCommit(), host.status);
    EXPECT_EQ(nullptr, form->findChild<framework::ui::RunProgressDialog*>());
}

TEST_F(StatisticsFormTest, TheCalculationControlsStandOutsideTheTabOrder) {
    StatisticsForm* form = open(kGenericStatisticsForm, QVariantList{1, 0});
    ASSERT_NE(nullptr, form);
    for (QWidget* w : {static_cast<QWidget*>(form->txtStart), static_cast<QWidget*>(form->txtEnd),
                       static_cast<QWidget*>(form->Command1)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(framework::ui::isKeptOutOfTabOrder(w));
        EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus);
    }
    EXPECT_TRUE(form->Command1->text().isEmpty());
    EXPECT_EQ("Auto Calculate", form->Command1->accessibleName());
    EXPECT_EQ("Auto Calculate", form->Command1->toolTip());
    EXPECT_FALSE(form->Command1->icon().isNull());
    // No save, cancel or exit button.
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        EXPECT_FALSE(framework::ui::isCommandButton(b)) << b->text().toStdString();
}

}  // namespace
}  // namespace torq::statements::ui
