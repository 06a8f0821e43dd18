// The payroll file editor driven offscreen as a new clerk would, on a
// fixture of one open and one registered file: the file found or not, its
// lock, the totals, a line added, changed, looked at and removed, the dates
// changed within their window, the notes and memos, the holiday chooser,
// the advance history and report, the import buttons, and the screen's fit
// at 1024 x 768 with its line details open and the list's room while they
// are hidden; and the Piece Work Entry box,
// which takes the entries out of the boxes and puts them back as they are
// stored when the piece-work screen closes.
#include "payroll/ui/py721.h"

#include <gtest/gtest.h>
#include <QScrollArea>

#include <map>

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "payroll/piece_work.h"
#include "payroll/ui/py721b.h"
#include "payroll/ui/py721d.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/payroll_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::ui {
namespace {

using framework::ui::ccheckbox;
using framework::ui::ctextbox;
using namespace payroll::testing;
namespace mb = framework::mb;

constexpr const char* kOpen = "200001";
constexpr const char* kRegistered = "200002";
constexpr const char* kEmpty = "200003";
constexpr const char* kLongName = "000202";

class Py721Test : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        registerPy721Form(registry);
        registerPy721bForm(registry);
        registerPy721dForm(registry);
        registry.add("misc/py722",
                     framework::testing::answering([this](QVariant* a) -> std::optional<QVariant> {
                         factorsShown << framework::testing::argumentText(a);
                         return std::optional<QVariant>();
                     }));
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
        addEmployees();
        addWeeklyEmployee();
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(kLongName)},
                         {"py102", Value::character("MAXIMILIANA")},
                         {"py104", Value::character("WOLFESCHLEGELSTEIN")},
                         {"py123", Value::character("Y")},
                         {"py124", Value::character("S")}});
        // Every employee of the company in Ontario, so each line calculates.
        {
            db::Cursor& e = session_->use("py001", "provinces");
            for (e.goTop(); !e.eof(); e.skip()) e.replace("py167", Value::character("ON "));
            session_->close("provinces");
        }
        header(kOpen, "", " ");
        header(kRegistered, "300001", " ");
        header(kEmpty, "", " ");
        line(kOpen, kFirst, "100.00", "B");
        line(kOpen, kLongName, "200.00", "S");
        line(kRegistered, kFirst, "300.00", "B");
    }
    void TearDown() override {
        if (form_ && !form_->isReleased()) {
            form_->stopWatchingEdits();
            form_->release();
        }
        form_.reset();
        PayrollTest::TearDown();
    }

    void header(const char* number, const char* registerNumber, const char* posted) {
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(number)},
                         {"py303", Value::character(posted)},
                         {"py304", Value::date(Date::fromYmd(2024, 3, 1))},
                         {"py305", Value::date(Date::fromYmd(2024, 3, 9))},
                         {"py306", Value::date(Date::fromYmd(2024, 3, 15))},
                         {"py307", Value::character(registerNumber)}});
    }
    void line(const char* number, const char* employee, const char* salary, const char* code) {
        append("py004", {{"py400", Value::character(kCompany)},
                         {"py401", Value::character(number)},
                         {"py402", Value::character(employee)},
                         {"py403", Value::numeric(money("40.00"))},
                         {"py404", Value::numeric(money("2.50"))},
                         {"py405", Value::numeric(money(salary))},
                         {"py443", Value::character(code)},
                         {"py408", Value::numeric(money(salary))}});
    }

    py721* open(const char* number) {
        if (form_ && !form_->isReleased()) form_->release();
        QVariant argument = number ? QVariant(QString(number)) : QVariant();
        form_.reset(static_cast<py721*>(
            registry.create("misc/py721", context, number ? &argument : nullptr)));
        if (!form_) return nullptr;
        form_->readingPauseMs = 0;
        form_->today = [] { return Date::fromYmd(2024, 3, 15); };
        if (!form_->start()) {
            form_.reset();
            return nullptr;
        }
        form_->show();
        QCoreApplication::processEvents();
        return form_.get();
    }

    static bool type(ctextbox* box, const QString& text) { return typeInto(box, text); }
    static void tick(ccheckbox* box) {
        box->click();
        QCoreApplication::processEvents();
    }
    static QString shown(const ctextbox* box) { return box->text().trimmed(); }
    void selectRow(py721& f, int row) {
        f.lines->setCurrentIndex(f.lines->model()->index(row, 1));
        QCoreApplication::processEvents();
    }
    void choose(py721& f, const QString& employee) {
        f.cmb101->showPopup();
        f.cmb101->hidePopup();
        for (int i = 0; i < f.cmb101->count(); ++i) {
            f.cmb101->setCurrentIndex(i);
            if (f.cmb101->value() == employee) {
                emit f.cmb101->activated(i);
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no employee " << employee.toStdString() << " to choose";
    }

    std::map<std::string, Value> stored(const char* number, const char* employee) {
        for (auto& row : rowsWhere("py004", "py402", employee))
            if (textOf(row.at("py400")) == kCompany && textOf(row.at("py401")) == number)
                return row;
        return {};
    }
    std::map<std::string, Value> fileHeader(const char* number) {
        for (auto& row : rowsWhere("py003", "py301", number))
            if (textOf(row.at("py300")) == kCompany) return row;
        return {};
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<py721> form_;

    // The editor on the open file, shown in a window of `room` (by default
    // the room of a 1024 x 768 screen's form area) on `screen`, a stand-in
    // 1024 x 768 screen (the headless one is smaller), which deletes it
    // when it goes; leaveScreen closes it first.
    py721* onScreen(QWidget& screen, QSize room = QSize()) {
        QVariant argument = QString(kOpen);
        auto* f = dynamic_cast<py721*>(registry.create("misc/py721", context, &argument));
        if (!f) return nullptr;
        screen.setGeometry(0, 0, 1024, 768);
        if (!f->start()) {
            f->setParent(&screen, Qt::Widget);
            return nullptr;
        }
        if (room.isEmpty()) room = framework::testing::formAreaRoomAt1024x768(*f);
        f->setParent(&screen, Qt::Widget);
        f->setGeometry(0, 0, room.width(), room.height());
        screen.show();
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    static void leaveScreen(py721* f) {
        f->stopWatchingEdits();
        f->release();
    }
    QStringList factorsShown;
};

TEST_F(Py721Test, AFileOpensWithItsDatesLinesAndTotalsAndAMissingOneSaysSo) {
    messages.expect("Please select Payroll No. before proceeding", mb::kAnswerOk);
    py721* none = open(nullptr);
    ASSERT_NE(nullptr, none);
    EXPECT_FALSE(none->hasFile());
    EXPECT_EQ(nullptr, none->lines->listRow(0));
    for (QWidget* w : std::initializer_list<QWidget*>{none->cmdNew, none->cmdModify,
                                                      none->cmdDelete, none->cmdDates})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ("Warning", messages.shown.back().title.toStdString());

    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Modify Payroll File", f->windowTitle().toStdString());
    EXPECT_EQ("03/01/2024", shown(f->creationDate).toStdString());
    EXPECT_EQ("03/15/2024", shown(f->depositDate).toStdString());
    EXPECT_EQ("03/09/2024", shown(f->payEndingDate).toStdString());
    ASSERT_NE(nullptr, f->lines->listRow(1));
    EXPECT_EQ(nullptr, f->lines->listRow(2));
    // The long name is cut so that the pay code stands in characters 21-23.
    const std::string name = f->lines->listRow(1)->values[1].asString();
    EXPECT_EQ("MAXIMILIANA WOLFESCH(S)", name);
    EXPECT_EQ("300.00", shown(f->totals[0]).toStdString());
    EXPECT_EQ("300.00", shown(f->totals[7]).toStdString());
    EXPECT_EQ("0.00", shown(f->totals[1]).toStdString());
    for (QWidget* w : std::initializer_list<QWidget*>{f->cmdNew, f->cmdModify, f->cmdDelete,
                                                      f->cmdDates, f->cmdCommissionPrint})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(Py721Test, AnEmptyFileShowsBlankTotalsAndARegisteredOneIsLockedLikeAPostedOne) {
    py721* empty = open(kEmpty);
    ASSERT_NE(nullptr, empty);
    for (ctextbox* t : empty->totals) EXPECT_EQ("", shown(t).toStdString());
    EXPECT_TRUE(empty->cmdNew->isEnabled());
    EXPECT_FALSE(empty->cmdModify->isEnabled());
    EXPECT_FALSE(empty->cmdDelete->isEnabled());
    EXPECT_FALSE(empty->cmdCommissionPrint->isEnabled());

    py721* f = open(kRegistered);
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->fileLocked());
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->cmdNew, f->cmdModify, f->cmdDelete, f->cmdDates,
                                         f->cmdTimeClock, f->cmdCommissionReport})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->cmdCommissionPrint->isEnabled());
    // The status bar says why the buttons are greyed.
    QApplication::setActiveWindow(f);
    (void)QTest::qWaitForWindowActive(f);
    EXPECT_EQ(
        "Payroll file 200002 is in payroll register 300001: it can only be looked at, "
        "not changed.",
        host.status.toStdString());
    // Looking at a line and the notes stay open on a locked file.
    selectRow(*f, 0);
    f->inquire();
    EXPECT_EQ(py721::State::inquiring, f->state());
    EXPECT_TRUE(f->employeeNotes->isEnabled());
    EXPECT_TRUE(f->managerNotes->isEnabled());
}

// Each line loads its own rate into the entry box, browsing and modifying:
// moving from a line with a rate to one without shows 0.00, never the rate
// of the line before.
TEST_F(Py721Test, TheEntryBoxShowsTheRateOfTheLineChosenNotOfTheOneBefore) {
    {
        db::Cursor& l = session_->use("py004", "rates");
        for (l.goTop(); !l.eof(); l.skip())
            if (textOf(l.value("py401")) == kOpen && textOf(l.value("py402")) == kLongName)
                l.replace("py404", Value::numeric(money("25.00")));
            else if (textOf(l.value("py401")) == kOpen)
                l.replace("py404", Value::numeric(Decimal()));
        session_->close("rates");
    }
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    const struct {
        int row;
        const char* rate;
    } walk[] = {{1, "25.00"}, {0, "0.00"}, {1, "25.00"}, {0, "0.00"}};
    for (const auto& w : walk) {
        SCOPED_TRACE(w.row);
        selectRow(*f, w.row);
        EXPECT_EQ(w.rate, shown(f->rate).toStdString());
        f->cmdModify->click();
        EXPECT_EQ(py721::State::modifying, f->state());
        EXPECT_EQ(w.rate, shown(f->rate).toStdString());
        f->cmdCancel->click();
        EXPECT_EQ(py721::State::browse, f->state());
    }
}

// The headless screen of this program is smaller than 1024 x 768: the
// editor is laid out inside a window of that screen's room less a title
// bar, as a 1024 x 768 display would show it.
TEST_F(Py721Test, TheEditorWithItsLineDetailsOpenFitsA1024x768Screen) {
    QWidget screen;
    py721* f = onScreen(screen, QSize(1024, 768 - 30));
    ASSERT_NE(nullptr, f);
    const QRect room(f->mapToGlobal(QPoint(0, 0)), QSize(1024, 768 - 30));
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, room).join("\n").toStdString());
    f->lines->setCurrentIndex(f->lines->model()->index(0, 1));
    f->modify();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->cntDetails->isVisible());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, room).join("\n").toStdString());
    leaveScreen(f);
}

// Each of the eight totals stands under its own column, at the size a
// 1024x768 screen gives the editor and as the list is scrolled sideways:
// the salaries' total under Salary, nothing under Hours.
TEST_F(Py721Test, EachTotalStandsUnderItsOwnColumn) {
    QWidget screen;
    py721* f = onScreen(screen, QSize(1024, 768 - 30));
    ASSERT_NE(nullptr, f);
    QHeaderView* header = f->lines->horizontalHeader();
    const auto columnAt = [&](const ctextbox* box) {
        const int middle =
            f->lines->viewport()->mapFromGlobal(box->mapToGlobal(box->rect().center())).x();
        const int column = header->logicalIndexAt(middle);
        return column < 0
                   ? std::string("none")
                   : f->lines->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    };
    const std::vector<std::string> expected = {"Salary",   "Commission", "Benefit", "Bonus",
                                               "Vacation", "Advance",    "Other",   "Total"};
    for (int scrolled : {0, f->lines->horizontalScrollBar()->maximum()}) {
        SCOPED_TRACE(scrolled);
        f->lines->horizontalScrollBar()->setValue(scrolled);
        QCoreApplication::processEvents();
        for (size_t i = 0; i < f->totals.size(); ++i) {
            if (f->totals[i]->isVisible()) {
                EXPECT_EQ(expected[i], columnAt(f->totals[i]))
                    << shown(f->totals[i]).toStdString();
            }
        }
    }
    EXPECT_TRUE(f->totals[0]->isVisible());
    EXPECT_EQ("300.00", shown(f->totals[0]).toStdString());
    leaveScreen(f);
}

// While browsing the list has the room of the hidden line details too:
// at the room a 1024x768 screen's form area gives the editor it shows
// many rows, and Modify's line details take their room back from it.
TEST_F(Py721Test, WhileBrowsingTheListHasTheRoomOfTheHiddenLineDetails) {
    QWidget screen;
    py721* f = onScreen(screen);
    ASSERT_NE(nullptr, f);
    const auto rowsInView = [f] {
        return f->lines->viewport()->height() / f->lines->verticalHeader()->defaultSectionSize();
    };
    EXPECT_GE(rowsInView(), 10);
    EXPECT_EQ(0, f->lines->horizontalScrollBar()->maximum());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(f->mapToGlobal(QPoint(0, 0)), f->size()))
                      .join("\n")
                      .toStdString());
    selectRow(*f, 1);
    f->modify();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->cntDetails->isVisible());
    EXPECT_GE(rowsInView(), 3);
    EXPECT_TRUE(f->lines->viewport()->rect().contains(
        f->lines->visualRect(f->lines->currentIndex())));
    leaveScreen(f);
}

// Modify shows the line's details where the list lent them its room: the
// window and every box outside the list stay where they were, so the
// clerk's eye finds the box it was on; the list keeps its top and its
// width and the line chosen in view, and has its room back on Cancel.
TEST_F(Py721Test, ModifyLeavesTheWindowAndEveryBoxOutsideTheListWhereTheyWere) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 1);
    QWidget* listing = f->findChild<QWidget*>("fraListing");
    ASSERT_NE(nullptr, listing);
    const auto placeOf = [f](const QWidget* w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
    const auto places = [&] {
        std::map<QString, QRect> at;
        at["window"] = f->frameGeometry();
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || !w->isVisible() || f->cntDetails->isAncestorOf(w) ||
                w == listing || listing->isAncestorOf(w))
                continue;
            at[w->objectName()] = placeOf(w);
        }
        return at;
    };
    const std::map<QString, QRect> before = places();
    ASSERT_GT(before.size(), 20u);
    const QRect listBefore = placeOf(listing);
    f->cmdModify->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(py721::State::modifying, f->state());
    ASSERT_TRUE(f->cntDetails->isVisible());
    const std::map<QString, QRect> after = places();
    for (const auto& [name, rect] : before) {
        ASSERT_TRUE(after.count(name)) << name.toStdString() << " was hidden";
        const QRect moved = after.at(name);
        EXPECT_EQ(rect, moved) << name.toStdString() << " moved from " << rect.x() << ","
                               << rect.y() << " " << rect.width() << "x" << rect.height() << " to "
                               << moved.x() << "," << moved.y() << " " << moved.width() << "x"
                               << moved.height();
    }
    const QRect listShown = placeOf(listing);
    EXPECT_EQ(listBefore.topLeft(), listShown.topLeft());
    EXPECT_EQ(listBefore.width(), listShown.width());
    EXPECT_LT(listShown.bottom(), placeOf(f->cntDetails).top());
    EXPECT_LE(placeOf(f->cntDetails).bottom(), listBefore.bottom());
    EXPECT_TRUE(f->lines->viewport()->rect().contains(
        f->lines->visualRect(f->lines->currentIndex())));
    f->cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(before.at("window"), f->frameGeometry());
    EXPECT_EQ(listBefore, placeOf(listing));
}

// At 1024x768 the main window's form area is 1024x689 (below the menu and
// the toolbar, above the status bar); less a window's frame that is the
// room a form is fitted into. The editor needs no more, so it opens whole,
// its notes and advance history in view without a scroll bar of its own.
TEST_F(Py721Test, TheEditorNeedsNoMoreThanTheFormAreaOfA1024x768Screen) {
    QVariant argument = QString(kOpen);
    std::unique_ptr<framework::ui::cbaseform> made(
        registry.create("misc/py721", context, &argument));
    auto* f = dynamic_cast<py721*>(made.get());
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->start());
    EXPECT_EQ("", framework::testing::formAreaShortfall(*f).toStdString());
    f->stopWatchingEdits();
    f->release();
    made.release()->deleteLater();
}

// New, a pick from the active employees, and the line is there with the
// employee's defaults; the same employee again is refused.
TEST_F(Py721Test, AnAddedLineTakesTheEmployeesDefaultsAndASecondOneIsRefused) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    f->cmdNew->click();
    EXPECT_EQ(py721::State::adding, f->state());
    EXPECT_TRUE(f->cmb101->isEnabled());
    EXPECT_FALSE(f->salary->isEnabled());
    EXPECT_FALSE(f->cmdNew->isEnabled());
    EXPECT_TRUE(f->cmdAccept->isEnabled());
    // Accept with a blank choice does nothing.
    f->cmdAccept->click();
    EXPECT_EQ(py721::State::adding, f->state());
    choose(*f, kWeekly);
    EXPECT_EQ(py721::State::browse, f->state());
    const auto line = stored(kOpen, kWeekly);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ("25.00", textOf(line.at("py404")));
    EXPECT_EQ("1000.00", textOf(line.at("py405")));
    EXPECT_EQ("40.00", textOf(line.at("py403")));
    EXPECT_EQ(nullptr, f->lines->listRow(3));
    // In its place by employee number.
    ASSERT_NE(nullptr, f->lines->listRow(1));
    EXPECT_EQ(kWeekly, f->lines->listRow(1)->values[0].asString());
    EXPECT_EQ("1300.00", shown(f->totals[0]).toStdString());
    EXPECT_EQ("Line of employee 000201 added to payroll file 200001.", host.status.toStdString());

    messages.expect("Employee already exists for this Payroll File", mb::kAnswerOk);
    f->cmdNew->click();
    choose(*f, kWeekly);
    EXPECT_EQ("Warning", messages.shown.back().title.toStdString());
    EXPECT_EQ(3u, rowsWhere("py004", "py401", kOpen).size());
}

// An employee whose province the deduction figures do not cover gets the
// calculation's refusal, and no line is written.
TEST_F(Py721Test, AnEmployeeOfAProvinceWithoutFiguresIsRefusedAndNothingWritten) {
    {
        db::Cursor& e = session_->use("py001", "no_province");
        e.setOrder("PY001A");
        ASSERT_TRUE(e.seek(std::string("ABC  ") + kSecond));
        e.replace("py167", Value::character("ZZ "));
        session_->close("no_province");
    }
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    messages.expect("NO PAYROLL TAX TABLE", mb::kAnswerOk);
    f->cmdNew->click();
    choose(*f, kSecond);
    EXPECT_TRUE(stored(kOpen, kSecond).empty());
    EXPECT_EQ(py721::State::adding, f->state());
}

// A key ends the wait after Accept that leaves the amounts to be read.
TEST_F(Py721Test, AKeyEndsTheWaitAfterAccept) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    f->readingPauseMs = 60000;
    selectRow(*f, 0);
    f->cmdModify->click();
    QTimer::singleShot(50, f, [f] { QTest::keyClick(f->cmdAccept, Qt::Key_Space); });
    QElapsedTimer waited;
    waited.start();
    f->cmdAccept->click();
    EXPECT_LT(waited.elapsed(), 30000);
    EXPECT_EQ(py721::State::browse, f->state());
}

// Modify loads the line, the override boxes follow the stored marks without
// enabling their amounts, a typed tax and insurance are stored as Accept
// writes them, and the factors show when asked, without the wait.
TEST_F(Py721Test, ModifyAndAcceptStoreTheTypedAmountsAndTheOverrides) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    f->cmdNew->click();
    choose(*f, kWeekly);
    selectRow(*f, 1);
    f->cmdModify->click();
    ASSERT_EQ(py721::State::modifying, f->state());
    EXPECT_TRUE(f->cntDetails->isVisible());
    EXPECT_FALSE(f->cmdNew->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_FALSE(f->cmb101->isEnabled());
    EXPECT_EQ(f->lineHours[0], f->focusWidget());
    EXPECT_EQ("40.00", shown(f->insurance).toStdString());
    const size_t federal = size_t(Override::federalTax);
    EXPECT_FALSE(f->overrideAmount[federal]->isEnabled());

    tick(f->overrideBox[federal]);
    EXPECT_TRUE(f->overrideAmount[federal]->isEnabled());
    ASSERT_TRUE(type(f->overrideAmount[federal], "20.00"));
    ASSERT_TRUE(type(f->insurance, "45.00"));
    ASSERT_TRUE(type(f->lineHours[1], "2.00"));
    // 40 x 25.00 + 1.5 x 2 x 25.00
    EXPECT_EQ("1075.00", shown(f->salary).toStdString());
    EXPECT_EQ("42.00", shown(f->hours).toStdString());
    tick(f->chkUpdateDetail);
    f->cmdAccept->click();
    EXPECT_EQ(1, factorsShown.size());
    EXPECT_EQ(py721::State::browse, f->state());
    EXPECT_FALSE(f->cntDetails->isVisible());
    const auto line = stored(kOpen, kWeekly);
    EXPECT_EQ("20.00", textOf(line.at("py415")));
    EXPECT_EQ("0.00", textOf(line.at("py424")));
    EXPECT_EQ("45.00", textOf(line.at("py422")));
    EXPECT_EQ("0.00", textOf(line.at("py423")));
    EXPECT_EQ("1075.00", textOf(line.at("py405")));
    EXPECT_TRUE(line.at("py446").asBool());
    EXPECT_EQ("Line of employee 000201 saved.", host.status.toStdString());

    // Opened again, the mark is ticked and its amount waits for a click.
    selectRow(*f, 1);
    f->cmdModify->click();
    EXPECT_TRUE(f->overrideBox[federal]->isChecked());
    EXPECT_FALSE(f->overrideAmount[federal]->isEnabled());
    EXPECT_EQ("20.00", shown(f->overrideAmount[federal]).toStdString());
}

// Quebec's parental insurance was taken off the net pay but shown nowhere
// on the line.
TEST_F(Py721Test, AQuebecLineShowsItsParentalInsuranceBesideTheEmploymentInsurance) {
    {
        db::Cursor& e = session_->use("py001", "quebec");
        for (e.goTop(); !e.eof(); e.skip())
            if (textOf(e.value("py101")) == kFirst)
                e.replace({{"py167", Value::character("QC ")},
                           {"py158", Value::character("Y")},
                           {"py138", Value::character("Y")},
                           {"py1e2", Value::character("Y")}});
        session_->close("quebec");
    }
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    ASSERT_EQ(py721::State::modifying, f->state());
    ASSERT_TRUE(type(f->lineHours[0], "40.00"));
    f->cmdAccept->click();
    ASSERT_EQ(py721::State::browse, f->state()) << host.status.toStdString();
    const std::string parental = textOf(stored(kOpen, kFirst).at("py444"));
    EXPECT_NE("0.00", parental);
    selectRow(*f, 0);
    f->cmdModify->click();
    EXPECT_TRUE(f->parental->isVisible());
    EXPECT_TRUE(f->parental->isReadOnly());
    EXPECT_EQ(parental, shown(f->parental).toStdString());
    EXPECT_EQ("Quebec Parental Insurance (QPIP)", f->parental->accessibleName().toStdString());
}

TEST_F(Py721Test, ALineChangedByAnotherUserIsShownAgainAndNothingIsWritten) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    ASSERT_TRUE(type(f->commission, "50.00"));
    {
        db::Cursor& l = session_->use("py004", "other_user");
        l.setOrder("PY004A");
        ASSERT_TRUE(l.seek(std::string("ABC  ") + kOpen + kFirst));
        l.replace("py438", Value::numeric(money("7.00")));
        session_->close("other_user");
    }
    messages.expect("THIS PAYROLL LINE WAS CHANGED BY ANOTHER USER", mb::kAnswerOk);
    f->cmdAccept->click();
    EXPECT_EQ(py721::State::modifying, f->state());
    EXPECT_EQ("0.00", textOf(stored(kOpen, kFirst).at("py406")));
    EXPECT_EQ("7.00", textOf(stored(kOpen, kFirst).at("py438")));
    // Accepted again over what the other user left, it is stored.
    ASSERT_TRUE(type(f->commission, "50.00"));
    f->cmdAccept->click();
    EXPECT_EQ(py721::State::browse, f->state());
    EXPECT_EQ("50.00", textOf(stored(kOpen, kFirst).at("py406")));
}

TEST_F(Py721Test, TypedValuesAreAskedAboutBeforeCancelDropsThem) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    ASSERT_TRUE(type(f->commission, "50.00"));
    messages.expect("DISCARD THE CHANGES MADE TO THIS PAYROLL LINE?", mb::kAnswerNo);
    f->cmdCancel->click();
    EXPECT_EQ(py721::State::modifying, f->state());
    messages.expect("DISCARD THE CHANGES MADE TO THIS PAYROLL LINE?", mb::kAnswerYes);
    f->cmdCancel->click();
    EXPECT_EQ(py721::State::browse, f->state());
    EXPECT_EQ("0.00", textOf(stored(kOpen, kFirst).at("py406")));
    // Nothing typed: Cancel asks nothing.
    selectRow(*f, 0);
    f->cmdModify->click();
    f->cmdCancel->click();
    EXPECT_EQ(py721::State::browse, f->state());
}

TEST_F(Py721Test, TooWideAnAmountOrDaysIsRefusedAtTheBoxAndAcceptWritesNothing) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    f->vacationDays->setFocus();
    f->vacationDays->setText("1000.0");
    EXPECT_FALSE(f->vacationDays->validate());
    f->cmdAccept->click();
    EXPECT_EQ(py721::State::modifying, f->state());
    EXPECT_EQ("0.0", textOf(stored(kOpen, kFirst).at("py413")));
    messages.escapeUnexpected = true;
}

// Looking at a line shows its details read-only with the employee's
// posted advances; Return gives the browse state back with "$0.00".
TEST_F(Py721Test, ALineLookedAtShowsItsAdvancesAndReturnComesBack) {
    const auto advance = [&](const char* employee, const char* amount) {
        append("py00c", {{"pyc00", Value::character(kCompany)},
                         {"pyc01", Value::character(employee)},
                         {"pyc02", Value::date(Date::fromYmd(2024, 2, 1))},
                         {"pyc03", Value::numeric(money(amount))},
                         {"pyc04", Value::character("300001")}});
    };
    advance(kFirst, "300.00");
    advance(kFirst, "-50.00");
    advance(kLongName, "-40.00");
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    emit f->lines->doubleClicked(f->lines->model()->index(0, 1));
    QCoreApplication::processEvents();
    ASSERT_EQ(py721::State::inquiring, f->state());
    EXPECT_EQ("Return", f->cmdCancel->text().toStdString());
    EXPECT_TRUE(f->cntDetails->isVisible());
    EXPECT_FALSE(f->lineHours[0]->isEnabled());
    EXPECT_FALSE(f->cmdModify->isEnabled());
    EXPECT_FALSE(f->cmdAccept->isEnabled());
    EXPECT_EQ(f->cmdCancel, f->focusWidget());
    EXPECT_EQ("$250.00", f->advanceBalance->text().toStdString());
    ASSERT_NE(nullptr, f->advanceHistory->listRow(1));
    EXPECT_EQ(nullptr, f->advanceHistory->listRow(2));
    // Another line double-clicked shows that one.
    selectRow(*f, 1);
    emit f->lines->doubleClicked(f->lines->model()->index(1, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ("$-40.00", f->advanceBalance->text().toStdString());
    f->cmdCancel->click();
    EXPECT_EQ(py721::State::browse, f->state());
    EXPECT_EQ("Cancel", f->cmdCancel->text().toStdString());
    EXPECT_EQ("$0.00", f->advanceBalance->text().toStdString());
    EXPECT_FALSE(f->cntDetails->isVisible());
    EXPECT_TRUE(f->cmdModify->isEnabled());
}

// Delete asks nothing, takes the line's entries with it and gives its
// imported commissions back; a posted line stays; the last line gone
// blanks the totals.
TEST_F(Py721Test, DeleteRemovesTheLineWithItsEntriesAndTheLastOneBlanksTheTotals) {
    append("py008", {{"py800", Value::character(kCompany)},
                     {"py801", Value::character(kOpen)},
                     {"py803", Value::character(kFirst)}});
    append("cm001", {{"cm100", Value::character(kCompany)},
                     {"cm101", Value::character("SMAN")},
                     {"cm118", Value::character("*")},
                     {"cm125", Value::character(kOpen)},
                     {"cm126", Value::character(kFirst)}});
    {
        db::Cursor& l = session_->use("py004", "posted_line");
        l.setOrder("PY004A");
        ASSERT_TRUE(l.seek(std::string("ABC  ") + kOpen + kLongName));
        l.replace("py409", Value::character("*"));
        session_->close("posted_line");
    }
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdDelete->click();
    EXPECT_TRUE(stored(kOpen, kFirst).empty());
    for (const auto& entry : rowsWhere("py008", "py803", kFirst))
        EXPECT_EQ("", textOf(entry.at("py800")));
    const auto commission = rowsWhere("cm001", "cm101", "SMAN");
    ASSERT_EQ(1u, commission.size());
    EXPECT_EQ("+", textOf(commission[0].at("cm118")));
    EXPECT_EQ("", textOf(commission[0].at("cm125")));
    EXPECT_EQ("Line of employee 000101 removed from payroll file 200001.",
              host.status.toStdString());
    EXPECT_EQ("200.00", shown(f->totals[0]).toStdString());

    // The posted line is left, without a message.
    selectRow(*f, 0);
    f->cmdDelete->click();
    EXPECT_FALSE(stored(kOpen, kLongName).empty());
    EXPECT_TRUE(messages.shown.empty());

    // The last line of the empty file.
    py721* e = open(kEmpty);
    e->cmdNew->click();
    choose(*e, kWeekly);
    selectRow(*e, 0);
    e->cmdDelete->click();
    for (ctextbox* t : e->totals) EXPECT_EQ("", shown(t).toStdString());
    EXPECT_FALSE(e->cmdModify->isEnabled());
    EXPECT_FALSE(e->cmdDelete->isEnabled());
    EXPECT_FALSE(e->cmdCommissionPrint->isEnabled());
}

// With today 15 March 2024: a clerk enters 15 January to 14 April, the
// supervisor back to 1 January 1980, nobody 15 April; a cleared date
// writes nothing and sends the focus to the empty box; the change ends on
// the pay ending date with all three written together.
TEST_F(Py721Test, TheDatesChangeWithinTheirWindowAndAreWrittenTogether) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    f->cmdDates->click();
    EXPECT_EQ(py721::State::dates, f->state());
    EXPECT_EQ(f->creationDate, f->focusWidget());
    EXPECT_FALSE(f->cmdNew->isEnabled());
    EXPECT_FALSE(f->lines->isEnabled());
    const struct {
        const char* user;
        const char* date;
        bool taken;
    } cases[] = {{"CLERK", "01/15/2024", true},      {"CLERK", "01/14/2024", false},
                 {"CLERK", "04/14/2024", true},      {"CLERK", "04/15/2024", false},
                 {"SUPERVISOR", "01/01/1980", true}, {"SUPERVISOR", "12/31/1979", false},
                 {"SUPERVISOR", "04/15/2024", false}};
    for (const auto& c : cases) {
        app.appGlobals.gcid = c.user;
        EXPECT_EQ(c.taken, type(f->creationDate, c.date)) << c.user << " " << c.date;
    }
    EXPECT_TRUE(messages.shown.empty());
    app.appGlobals.gcid = "CLERK";
    ASSERT_TRUE(type(f->creationDate, "03/02/2024"));
    EXPECT_EQ(Date::fromYmd(2024, 3, 2), fileHeader(kOpen).at("py304").asDate());

    // A cleared deposit date writes nothing and keeps the focus on it.
    ASSERT_TRUE(type(f->depositDate, "  /  /    "));
    EXPECT_EQ(f->depositDate, f->focusWidget());
    ASSERT_TRUE(type(f->creationDate, "03/03/2024"));
    EXPECT_EQ(Date::fromYmd(2024, 3, 2), fileHeader(kOpen).at("py304").asDate());
    EXPECT_EQ(f->depositDate, f->focusWidget());
    ASSERT_TRUE(type(f->depositDate, "03/22/2024"));
    EXPECT_EQ(py721::State::dates, f->state());
    ASSERT_TRUE(type(f->payEndingDate, "03/16/2024"));
    EXPECT_EQ(py721::State::browse, f->state());
    const auto h = fileHeader(kOpen);
    EXPECT_EQ(Date::fromYmd(2024, 3, 3), h.at("py304").asDate());
    EXPECT_EQ(Date::fromYmd(2024, 3, 22), h.at("py306").asDate());
    EXPECT_EQ(Date::fromYmd(2024, 3, 16), h.at("py305").asDate());
    EXPECT_FALSE(f->creationDate->isEnabled());
    EXPECT_TRUE(f->cmdDates->isEnabled());
    EXPECT_NE(std::string::npos, host.status.toStdString().find("pay ending 03/16/2024"));
}

// A file registered by another user after the editor opened refuses a
// change with a message, and the list shows it locked.
TEST_F(Py721Test, AFileRegisteredMeanwhileRefusesTheChange) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    {
        db::Cursor& h = session_->use("py003", "other_user");
        h.setOrder("PY003A");
        ASSERT_TRUE(h.seek(std::string("ABC  ") + kOpen));
        h.replace("py307", Value::character("300009"));
        session_->close("other_user");
    }
    messages.expect("registered or posted", mb::kAnswerOk);
    selectRow(*f, 0);
    f->cmdDelete->click();
    EXPECT_FALSE(stored(kOpen, kFirst).empty());
    EXPECT_TRUE(f->fileLocked());
    EXPECT_FALSE(f->cmdNew->isEnabled());
}

// The manager's notes are written as their box is left; the employee's
// notes of a line looked at too.
TEST_F(Py721Test, TheNotesAreWrittenAsTheirBoxesAreLeft) {
    append("de002", {});
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    f->managerNotes->setFocus();
    f->managerNotes->setPlainText("Pay the bonus on Friday");
    f->cmdClose->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ("Pay the bonus on Friday", payrollManagerNotes(*session_));

    selectRow(*f, 0);
    f->inquire();
    f->employeeNotes->setFocus();
    f->employeeNotes->setPlainText("Moved to nights");
    f->cmdCancel->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ("Moved to nights", lineEmployee(*session_, kCompany, kFirst)->notes);
}

TEST_F(Py721Test, TheMemosEditTheFilesAndTheLinesStatementMessages) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    framework::testing::whenShown<py721d>([](py721d& memo) {
        memo.memo->setPlainText("Happy holidays");
        memo.noteEdit();
        memo.cmdSave->click();
    });
    f->cmdPayrollMemo->click();
    EXPECT_EQ("Happy holidays", *payrollFileMessage(*session_, kCompany, kOpen));

    selectRow(*f, 0);
    framework::testing::whenShown<py721d>([](py721d& memo) {
        EXPECT_EQ("Employee Memo and/or Special Payroll Manager Notes",
                  memo.windowTitle().toStdString());
        memo.memo->setPlainText("Cheque at the desk");
        memo.noteEdit();
        memo.cmdSave->click();
    });
    f->cmdEmployeeMemo->click();
    EXPECT_EQ("Cheque at the desk", *payrollLineMessage(*session_, kCompany, kOpen, kFirst));
    EXPECT_EQ("Happy holidays", *payrollFileMessage(*session_, kCompany, kOpen));

    // Without an employee in the entry box the employee memo opens nothing.
    py721* empty = open(kEmpty);
    ASSERT_NE(nullptr, empty);
    empty->cmdEmployeeMemo->click();
    EXPECT_TRUE(messages.shown.empty());
}

// The holiday chooser proposes 8 x days x the rate, keeps what is typed
// over it, and answers with its eleven characters; the editor ticks the
// holiday override with them. Cancel answers nothing.
TEST_F(Py721Test, TheHolidayChooserFillsTheHolidayPayAndCancelChangesNothing) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    ASSERT_TRUE(type(f->rate, "20.00"));
    ASSERT_TRUE(type(f->lineHours[0], "80.00"));
    framework::testing::whenShown<py721b>([](py721b& chooser) {
        type(chooser.days, "1");
        EXPECT_EQ("160.00", chooser.pay->text().trimmed().toStdString());
        chooser.cmdOk->click();
    });
    f->cmdHoliday->click();
    const size_t holiday = size_t(Override::holiday);
    EXPECT_TRUE(f->overrideBox[holiday]->isChecked());
    EXPECT_EQ("160.00", shown(f->overrideAmount[holiday]).toStdString());
    EXPECT_EQ("1.0", shown(f->holidayDays).toStdString());

    framework::testing::whenShown<py721b>([](py721b& chooser) { chooser.cmdCancel->click(); });
    f->cmdHoliday->click();
    EXPECT_EQ("160.00", shown(f->overrideAmount[holiday]).toStdString());
}

// The report button previews the employees whose advances do not sum to
// zero, an inactive one and one who repaid more among them; one who repaid
// all is not listed, and with nobody to list nothing shows.
TEST_F(Py721Test, TheOutstandingAdvancesReportListsTheBalancesLeft) {
    const auto advance = [&](const char* employee, const char* amount) {
        append("py00c", {{"pyc00", Value::character(kCompany)},
                         {"pyc01", Value::character(employee)},
                         {"pyc02", Value::date(Date::fromYmd(2024, 2, 1))},
                         {"pyc03", Value::numeric(money(amount))}});
    };
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    f->cmdAdvances->click();  // nobody owes: no preview to wait for
    advance(kFirst, "300.00");
    advance(kFirst, "-300.00");
    advance(kSecond, "-40.00");
    advance(kLongName, "125.00");
    {
        db::Cursor& e = session_->use("py001", "inactive");
        e.setOrder("PY001A");
        ASSERT_TRUE(e.seek(std::string("ABC  ") + kLongName));
        e.replace("py123", Value::character("N"));
        session_->close("inactive");
    }
    bool previewed = false;
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        previewed = true;
        preview.reject();
    });
    f->cmdAdvances->click();
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(f->session()->isOpen("detail1"));

    ASSERT_TRUE(fillOutstandingAdvanceCursors(*session_, kCompany, "NORTH MOTORS", "1 MAIN ST"));
    const std::filesystem::path pdf = root_ / "py101.pdf";
    {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = pdf.string();
        report::SessionData rows(*session_, "detail1");
        std::string said;
        report::setMessageHook([&said](report::MessageIcon, const std::string&,
                                       const std::string& text) { said = text; });
        const report::OutputResult written = report::runReport(store.load("py101"), rows, request);
        report::setMessageHook({});
        ASSERT_EQ(report::OutputResult::Done, written);
        EXPECT_NE(std::string::npos, said.find("CREATION OF .PDF FILE")) << said;
    }
    const std::string text = torq::testing::pdfText(pdf.string());
    EXPECT_TRUE(torq::testing::hasPhrase(text, "OUTSTANDING ADVANCES PAID {EMPLOYEE}")) << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "PAUL LEE")) << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "-40.00")) << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "MAXIMILIANA WOLFESCHLEGELSTEIN")) << text;
    EXPECT_FALSE(torq::testing::hasPhrase(text, "ANNE B. ROY")) << text;
}

TEST_F(Py721Test, TheImportButtonsOpenTheirScreensByName) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    QStringList opened;
    for (const char* name : {"misc/py721a", "misc/py721c"})
        registry.add(name, framework::testing::answering([&opened, name](QVariant*) {
                         opened << name;
                         return std::optional<QVariant>(QString());
                     }));
    f->cmdTimeClock->click();
    f->cmdCommissionReport->click();
    EXPECT_EQ((QStringList{"misc/py721a", "misc/py721c"}), opened);
}

}  // namespace
}  // namespace torq::payroll::ui

namespace torq::payroll::ui {
namespace {

// The line of kFirst holding one entry of 2.00 hours at 1.5 x and 15.00 of
// piece work: 40 x 2.50 + 1.5 x 2 x 2.50 of salary and 15.00 of other
// earnings.
class Py721PieceWorkTest : public Py721Test {
  protected:
    void SetUp() override {
        Py721Test::SetUp();
        append("py008", {{"py800", Value::character(kCompany)},
                         {"py801", Value::character(kOpen)},
                         {"py803", Value::character(kFirst)},
                         {"py804", Value::date(Date::fromYmd(2024, 3, 12))},
                         {"py806", Value::numeric(money("2.00"))},
                         {"py809", Value::numeric(money("15.00"))},
                         {"py810", Value::numeric(money("7.50"))},
                         {"py811", Value::numeric(money("22.50"))}});
        db::Cursor& l = session_->use("py004", "with_entry");
        l.setOrder("PY004A");
        l.seek(std::string("ABC  ") + kOpen + kFirst);
        l.replace({{"py410", Value::numeric(money("2.00"))},
                   {"py405", Value::numeric(money("107.50"))},
                   {"py407", Value::numeric(money("15.00"))}});
        session_->close("with_entry");
    }
    // The boxes the entries count in: the four hours, salary, other, hours.
    QStringList boxes(py721& f) {
        return {shown(f.lineHours[0]), shown(f.lineHours[1]), shown(f.lineHours[2]),
                shown(f.lineHours[3]), shown(f.salary),       shown(f.other),
                shown(f.hours)};
    }
};

TEST_F(Py721PieceWorkTest, TheBoxOpensTheEntriesOnlyWhileALineIsModifiedWithPieceWorkOn) {
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    EXPECT_FALSE(f->chkPieceWork->isEnabled()) << "the switch is off";
    f->cmdCancel->click();

    setPieceWork(true);
    f = open(kOpen);
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(f->chkPieceWork->isEnabled());
    selectRow(*f, 0);
    f->inquire();
    EXPECT_FALSE(f->chkPieceWork->isEnabled()) << "looked at";
    f->reset();
    f->cmdNew->click();
    EXPECT_FALSE(f->chkPieceWork->isEnabled()) << "added";
    f->cmdCancel->click();
    selectRow(*f, 0);
    f->cmdModify->click();
    EXPECT_TRUE(f->chkPieceWork->isEnabled());
}

TEST_F(Py721PieceWorkTest, OpeningAndClosingThePieceWorkScreenLeavesTheBoxesAsTheyWere) {
    setPieceWork(true);
    QStringList arguments;
    registry.add("misc/py723",
                 framework::testing::answering([&](QVariant* a) -> std::optional<QVariant> {
                     arguments = a->toStringList();
                     return std::optional<QVariant>();
                 }));
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    const QStringList before = boxes(*f);
    EXPECT_EQ((QStringList{"40.00", "2.00", "0.00", "0.00", "107.50", "15.00", "42.00"}), before);
    tick(f->chkPieceWork);
    EXPECT_FALSE(f->chkPieceWork->isChecked());
    EXPECT_EQ((QStringList{"(000101)  ANNE B. ROY", kOpen, "", kFirst, "2.50"}), arguments);
    EXPECT_EQ(before, boxes(*f));
    EXPECT_EQ(py721::State::modifying, f->state());
    // Nothing changed: Cancel asks nothing.
    f->cmdCancel->click();
    EXPECT_EQ(py721::State::browse, f->state());
}

TEST_F(Py721PieceWorkTest, EntriesChangedInThePieceWorkScreenReplaceTheOldOnesInTheBoxes) {
    setPieceWork(true);
    // The screen removes the entry and records 4.00 hours at 2.0 x with
    // 30.00 of piece work at the rate it was given.
    registry.add("misc/py723",
                 framework::testing::answering([&](QVariant* a) -> std::optional<QVariant> {
                     const QStringList args = a->toStringList();
                     const Decimal rate = Decimal::parse(args.value(4).toStdString());
                     for (const TimeEntry& e : timeEntries(*session_, kCompany, kOpen, kFirst))
                         removeTimeEntry(*session_, kCompany, kOpen, kFirst, e.recno);
                     TimeEntry e;
                     e.date = Date::fromYmd(2024, 3, 13);
                     e.hours.at20 = money("4.00");
                     e.pieceWork = money("30.00");
                     saveTimeEntry(*session_, kCompany, kOpen, kFirst, e, rate);
                     return std::optional<QVariant>();
                 }));
    py721* f = open(kOpen);
    ASSERT_NE(nullptr, f);
    selectRow(*f, 0);
    f->cmdModify->click();
    ASSERT_TRUE(type(f->rate, "3.00"));
    tick(f->chkPieceWork);
    // 40 x 3.00 + 2 x 4 x 3.00 from the hours at the new rate.
    EXPECT_EQ((QStringList{"40.00", "0.00", "4.00", "0.00", "144.00", "30.00", "44.00"}),
              boxes(*f));
    EXPECT_EQ(money("24.00"), pieceWorkSums(*session_, kCompany, kOpen, kFirst).earned);
    EXPECT_NE(std::string::npos, host.status.toStdString().find("000101"));
    // The line itself is written only by Accept.
    EXPECT_EQ("15.00", textOf(stored(kOpen, kFirst).at("py407")));
    messages.expect("DISCARD THE CHANGES MADE TO THIS PAYROLL LINE?", mb::kAnswerNo);
    f->cmdCancel->click();
    f->accept();
    EXPECT_EQ("30.00", textOf(stored(kOpen, kFirst).at("py407")));
    EXPECT_EQ("4.00", textOf(stored(kOpen, kFirst).at("py411")));
}

}  // namespace
}  // namespace torq::payroll::ui
