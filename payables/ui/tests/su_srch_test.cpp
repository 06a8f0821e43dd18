// The supplier look-up driven offscreen over a company of three suppliers
// and a card account: the starting option, the search as typed, the card
// box, DISPLAY ALL, the sorts, the detail panel, and what each caller mode
// does with the choice.
#include "payables/ui/su_srch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;
using testing::kCompany;
using testing::kOtherCompany;

class SuSrchTest : public testing::PayableTest {
  protected:
    void SetUp() override {
        testing::PayableTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        registerSupplierLookup(registry);
        registry.add(
            "misc/pa1_frm",
            framework::testing::answering([this](QVariant* argument) -> std::optional<QVariant> {
                opened << (argument ? argument->toString() : QString());
                return std::optional<QVariant>();
            }));
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        add(kCompany, "ACME", "ACME CO", "TORONTO", "416-555-0101");
        add(kCompany, "DECOR", "DECOR LTD", "BARRIE", "705-555-0199");
        add(kCompany, "ZED", "ZED PARTS", "AJAX", "905-555-0123");
        add(kCompany, "****1", "BANK VISA", "", "");
        add(kOtherCompany, "COOP", "COOP CO", "", "");
    }
    void TearDown() override {
        form.reset();
        testing::PayableTest::TearDown();
    }
    void add(const char* company, const char* code, const char* name, const char* city,
             const char* phone) {
        session_->use("su001", "add")
            .append({{"su100", Value::character(company)},
                     {"su101", Value::character(code)},
                     {"su102", Value::character(name)},
                     {"su103", Value::character("1 MAIN ST")},
                     {"su105", Value::character(city)},
                     {"su109", Value::character(phone)},
                     {"su115", Value::numeric(Decimal::fromInt(30))}});
        session_->close("add");
    }
    void option(long long de121) {
        db::Cursor& de001 = session_->use("de001", "setup");
        de001.goTop();
        if (de001.eof()) de001.append({{"de100", Value::character(kCompany)}});
        de001.replace("de121", Value::numeric(Decimal::fromInt(de121)));
        session_->close("setup");
    }
    frm_Supplier_srch& open(std::optional<QVariant> mode) {
        QVariant value = mode.value_or(QVariant());
        form = std::make_unique<frm_Supplier_srch>(context, mode ? &value : nullptr);
        form->setFormClass("su_srch");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    QStringList listed() const {
        QStringList out;
        for (int r = 0; r < form->lstSuppliers->rowCount(); ++r)
            out << form->lstSuppliers->item(r, 0)->text();
        return out;
    }
    void type(const QString& key) {
        form->txtSearchKey->setFocus();
        form->txtSearchKey->clear();
        QTest::keyClicks(form->txtSearchKey, key);
    }
    void doubleClickRow(int row) {
        form->lstSuppliers->selectRow(row);
        emit form->lstSuppliers->doubleClicked(form->lstSuppliers->model()->index(row, 0));
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList opened;
    std::unique_ptr<frm_Supplier_srch> form;
};

// Until the first search the list is empty under "N Records on file" (where
// "0 of N" read as none found): the status bar says how to fill it, and the
// screen's name once it is filled. The count then says what the list shows
// of the rows on file, none for a key that finds nobody.
TEST_F(SuSrchTest, TheStatusBarSaysHowToListTheSuppliersUntilTheFirstSearch) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    frm_Supplier_srch& f = open(QVariant("AP-PAYMENT-ENTRY"));
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    EXPECT_EQ(QString("5 Records on file"), f.lblCount->text());
    EXPECT_EQ(QString(frm_Supplier_srch::kBeforeSearchHint), bar.status);
    f.cmdDisplayAll->click();
    EXPECT_EQ(QString("3 of 5 Records"), f.lblCount->text());
    EXPECT_EQ(QString("Supplier Look-Up"), bar.status);
    type("NOBODY");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(QString("0 of 5 Records"), f.lblCount->text());
    form.reset();
}

TEST_F(SuSrchTest, TheKeySearchesAsItIsTypedAndTheCardBoxListsOnlyCards) {
    frm_Supplier_srch& f = open(QVariant("AP-PAYMENT-ENTRY"));
    EXPECT_EQ(QString("Supplier Look-Up"), f.windowTitle());
    EXPECT_EQ(2, f.optSearch->value());
    EXPECT_EQ(QString("5 Records on file"), f.lblCount->text());
    EXPECT_EQ(0, f.lstSuppliers->rowCount());
    for (int i = 0; i < 22; ++i) EXPECT_EQ(QString("-"), f.lblDetails[size_t(i)]->text());
    type("co");
    EXPECT_EQ((QStringList{"ACME", "DECOR"}), listed());
    EXPECT_EQ(QString("2 of 5 Records"), f.lblCount->text());
    f.chkCards->click();
    EXPECT_EQ((QStringList{"****1"}), listed());
    f.chkCards->click();
    EXPECT_EQ((QStringList{"ACME", "DECOR"}), listed());
    f.optSearch->button(1)->click();  // by code: "co" is in DECOR only
    EXPECT_EQ((QStringList{"DECOR"}), listed());
    QTest::mouseClick(f.cmdDisplayAll, Qt::LeftButton);
    EXPECT_TRUE(f.txtSearchKey->text().isEmpty());
    EXPECT_EQ((QStringList{"ACME", "DECOR", "ZED"}), listed());
    EXPECT_TRUE(f.lstSuppliers->selectionModel()->selectedRows().isEmpty());
    // Alt+3 sorts by city, then the detail panel follows the selection.
    f.sortBy(SupplierSort::City);
    EXPECT_EQ((QStringList{"ZED", "DECOR", "ACME"}), listed());
    f.lstSuppliers->selectRow(1);
    EXPECT_EQ(QString("DECOR LTD"), f.lblDetails[0]->text());
    EXPECT_EQ(QString("BARRIE"), f.lblDetails[3]->text());
    EXPECT_EQ(QString(" 30"), f.lblDetails[11]->text());
}

TEST_F(SuSrchTest, AltOneToSixSortByTheirColumnsThenByCode) {
    add(kCompany, "MID", "", "", "");
    // Each column orders the four suppliers its own way; the fax numbers
    // tie in pairs, which the code then orders.
    const struct {
        const char* code;
        const char* name;
        const char* address;
        const char* city;
        const char* postal;
        const char* phone;
        const char* fax;
    } rows[] = {{"ACME", "DELTA", "2 ST", "C", "B", "C", "2"},
                {"DECOR", "CHARLIE", "1 ST", "A", "D", "B", "1"},
                {"MID", "BRAVO", "4 ST", "B", "A", "D", "2"},
                {"ZED", "ALPHA", "3 ST", "D", "C", "A", "1"}};
    db::Cursor& su = session_->use("su001", "change");
    su.setOrder("SU001A");
    std::string company = kCompany;
    company.resize(5, ' ');
    for (const auto& r : rows) {
        ASSERT_TRUE(su.seek(company + r.code));
        su.replace({{"su102", Value::character(r.name)},
                    {"su103", Value::character(r.address)},
                    {"su105", Value::character(r.city)},
                    {"su108", Value::character(r.postal)},
                    {"su109", Value::character(r.phone)},
                    {"su110", Value::character(r.fax)}});
    }
    session_->close("change");
    frm_Supplier_srch& f = open(QVariant("AP-PAYMENT-ENTRY"));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.cmdDisplayAll, Qt::LeftButton);
    const QStringList codeOrder{"ACME", "DECOR", "MID", "ZED"};
    ASSERT_EQ(codeOrder, listed());
    const struct {
        Qt::Key key;
        QStringList expected;
    } cases[] = {{Qt::Key_1, {"ZED", "MID", "DECOR", "ACME"}},   // Company Name
                 {Qt::Key_2, {"DECOR", "ACME", "ZED", "MID"}},   // Address
                 {Qt::Key_3, {"DECOR", "MID", "ACME", "ZED"}},   // City
                 {Qt::Key_4, {"MID", "ACME", "ZED", "DECOR"}},   // Postal
                 {Qt::Key_5, {"ZED", "DECOR", "ACME", "MID"}},   // Tel#
                 {Qt::Key_6, {"DECOR", "ZED", "ACME", "MID"}}};  // Fax#
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key - Qt::Key_0));
        QTest::keyClick(f.lstSuppliers, c.key, Qt::AltModifier);
        EXPECT_EQ(c.expected, listed());
    }
    // A new search restores code order: every name holds an A.
    type("a");
    EXPECT_EQ(codeOrder, listed());
}

TEST_F(SuSrchTest, ALongListIsReadAsItIsScrolledAndEndsOnItsLastRow) {
    // More suppliers than the grid reads at once: both lists end right.
    for (int i = 0; i < 150; ++i) {
        const std::string code = "S" + std::to_string(1000 + i);
        add(kCompany, code.c_str(), ("SUPPLY " + std::to_string(i)).c_str(), "", "");
    }
    frm_Supplier_srch& f = open(QVariant("AP-PAYMENT-ENTRY"));
    QTest::mouseClick(f.cmdDisplayAll, Qt::LeftButton);
    ASSERT_EQ(153, f.lstSuppliers->rowCount());
    EXPECT_EQ(QString("153 of 155 Records"), f.lblCount->text());
    EXPECT_EQ(QString("ACME"), f.lstSuppliers->item(0, 0)->text());
    EXPECT_EQ(QString("S1149"), f.lstSuppliers->item(151, 0)->text());
    EXPECT_EQ(QString("ZED"), f.lstSuppliers->item(152, 0)->text());
    EXPECT_EQ(QString("S1070"), f.lstSuppliers->item(72, 0)->text());
    type("supply");
    ASSERT_EQ(150, f.lstSuppliers->rowCount());
    EXPECT_EQ(QString("S1149"), f.lstSuppliers->item(149, 0)->text());
    EXPECT_EQ(QString("SUPPLY 100"), f.lstSuppliers->item(100, 1)->text());
    doubleClickRow(149);
    EXPECT_EQ(QVariant("S1149"), f.uRetVal());
}

TEST_F(SuSrchTest, TheCompanySettingOfZeroOrSevenStartsOnTheName) {
    for (long long de121 : {0LL, 7LL, 1LL}) {
        SCOPED_TRACE(de121);
        option(de121);
        frm_Supplier_srch& f = open(QVariant("SUFORM"));
        EXPECT_EQ(de121 == 1 ? 1 : 2, f.optSearch->value());
        f.close();
    }
}

TEST_F(SuSrchTest, EachModeReturnsTheCodeAtOnceOrAfterTheInquiry) {
    const struct {
        std::optional<QVariant> mode;
        bool inquiry;
    } cases[] = {{QVariant("AP-PAYMENT-ENTRY"), false},
                 {QVariant("GL-JOURNAL-ENTRY"), false},
                 {QVariant("AP INQUIRE"), true},
                 {std::nullopt, true},
                 {QVariant("AP - PAYMENT - ENTRY"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode->toString().toStdString() : "no mode");
        opened.clear();
        frm_Supplier_srch& f = open(c.mode);
        type("decor");
        doubleClickRow(0);
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(QVariant("DECOR"), f.uRetVal());
        EXPECT_EQ(c.inquiry ? QStringList{"DECOR"} : QStringList(), opened);
    }
}

// Picked from the keyboard alone: Enter in the key lists the suppliers and
// chooses the first, whose details show; Enter again returns it. A key that
// finds nothing leaves the details as they were and returns nothing.
TEST_F(SuSrchTest, EnterInTheKeyChoosesTheFirstRowAndEnterAgainPicksIt) {
    const struct {
        const char* key;
        const char* detail;  // the name shown in the panel
        const char* picked;  // "" when nothing may be picked
    } cases[] = {{"acme", "ACME CO", "ACME"}, {"co", "ACME CO", "ACME"}, {"nobody", "-", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        frm_Supplier_srch& f = open(QVariant("AP-INVOICE-ENTRY"));
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        type(c.key);
        QTest::keyClick(f.txtSearchKey, Qt::Key_Return);
        EXPECT_EQ(QString(c.detail), f.lblDetails[0]->text());
        if (!*c.picked) {
            EXPECT_FALSE(f.lstSuppliers->hasFocus());
            EXPECT_FALSE(f.isReleased());
            continue;
        }
        ASSERT_TRUE(f.lstSuppliers->hasFocus());
        QTest::keyClick(f.lstSuppliers, Qt::Key_Return);
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(QVariant(c.picked), f.uRetVal());
    }
}

// The list is the key's next stop by Tab as by Enter, ahead of the DISPLAY
// ALL button, the card box and the options that stand between them in the
// window; Shift+Tab goes back to the key.
TEST_F(SuSrchTest, OneTabFromTheKeyReachesTheListAndShiftTabReturns) {
    for (const char* key : {"acme", ""}) {
        SCOPED_TRACE(key);
        frm_Supplier_srch& f = open(QVariant("AP-INVOICE-ENTRY"));
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtSearchKey->setFocus();
        if (*key) type(key);
        QTest::keyClick(f.txtSearchKey, Qt::Key_Tab);
        ASSERT_TRUE(f.lstSuppliers->hasFocus())
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "-");
        QTest::keyClick(f.lstSuppliers, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(f.txtSearchKey->hasFocus());
        QTest::keyClick(f.txtSearchKey, Qt::Key_Escape);
        EXPECT_TRUE(f.isReleased());
    }
}

// By keyboard alone: Tab reaches the list from the key, with or without
// rows listed, Enter there picks the row, and Esc anywhere closes it
// returning nothing.
TEST_F(SuSrchTest, TabReachesTheListWhereEnterPicksAndEscCancels) {
    const struct {
        const char* key;     // typed before the Tabs; "" lists nothing
        const char* picked;  // "EXIT": Esc instead of Enter
    } cases[] = {{"acme", "ACME"}, {"acme", "EXIT"}, {"", "EXIT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.picked);
        frm_Supplier_srch& f = open(QVariant("AP-INVOICE-ENTRY"));
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtSearchKey->setFocus();
        if (*c.key) type(c.key);
        QStringList path;
        for (int tab = 0; tab < 8 && !f.lstSuppliers->hasFocus(); ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            path << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                 : QString("-"));
        }
        ASSERT_TRUE(f.lstSuppliers->hasFocus()) << path.join(", ").toStdString();
        // Reached by Tab, the list has chosen its first row.
        if (std::string(c.picked) == "EXIT") {
            QTest::keyClick(f.lstSuppliers, Qt::Key_Escape);
        } else {
            EXPECT_EQ(QString("ACME CO"), f.lblDetails[0]->text());
            QTest::keyClick(f.lstSuppliers, Qt::Key_Return);
        }
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(QVariant(c.picked), f.uRetVal());
    }
}

// Every heading whole, "Company Name" among them, and no sideways scroll,
// at the size the look-up opens with and narrower.
TEST_F(SuSrchTest, TheListShowsEveryHeadingWholeWithinItsWidth) {
    frm_Supplier_srch& f = open(std::nullopt);
    f.displayAll();
    QApplication::processEvents();
    ASSERT_GT(f.lstSuppliers->rowCount(), 0);
    for (const int width : {f.width(), 700}) {
        SCOPED_TRACE(width);
        f.resize(width, f.height());
        QApplication::processEvents();
        const QStringList faults =
            framework::testing::columnFaults(f.lstSuppliers, f.lstSuppliers->horizontalHeader());
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    // The name has room beyond its heading when the look-up opens.
    const QHeaderView* header = f.lstSuppliers->horizontalHeader();
    EXPECT_GT(header->sectionSize(1), header->sectionSize(0));
}

// Narrowed to what a small screen leaves it, the list gives up room from
// the names and addresses: no code, postal code, telephone or fax is cut.
TEST_F(SuSrchTest, AtItsNarrowestTheCodesAndNumbersStayWhole) {
    add(kCompany, "WIDE1", "WIDE WORKS MANUFACTURING COMPANY", "MISSISSAUGA", "(905) 555-0199");
    frm_Supplier_srch& f = open(std::nullopt);
    f.displayAll();
    f.resize(802, f.height());
    QApplication::processEvents();
    const QHeaderView* header = f.lstSuppliers->horizontalHeader();
    const QFontMetrics metrics(f.lstSuppliers->font());
    for (const int column : {0, 5, 6, 7})
        for (int row = 0; row < f.lstSuppliers->rowCount(); ++row) {
            const QString text = f.lstSuppliers->item(row, column)->text().trimmed();
            EXPECT_LE(metrics.horizontalAdvance(text) + 6, header->sectionSize(column))
                << "column " << column << " " << text.toStdString();
        }
    EXPECT_TRUE(framework::testing::columnFaults(f.lstSuppliers, header).isEmpty());
}

// The look-up left the mouse user no way out but the window's corner:
// Select takes the selected row as a double-click does, and says why when
// none is; Cancel returns "EXIT". (How it fits a 1024 x 768 screen is the
// screen layout test's.)
TEST_F(SuSrchTest, SelectAndCancelAreTheWaysOutByButton) {
    const struct {
        const char* key;     // typed before the button
        bool choose;         // a row selected first
        const char* button;  // "cmdSelect" or "cmdCancel"
        const char* result;  // "" while the look-up stays open
    } cases[] = {{"decor", true, "cmdSelect", "DECOR"},
                 {"decor", false, "cmdSelect", ""},
                 {"", false, "cmdSelect", ""},
                 {"decor", true, "cmdCancel", "EXIT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.button + (c.choose ? " chosen" : ""));
        frm_Supplier_srch& f = open(QVariant("AP-PAYMENT-ENTRY"));
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        if (*c.key) type(c.key);
        if (c.choose) f.lstSuppliers->selectRow(0);
        QTest::mouseClick(std::string(c.button) == "cmdSelect" ? f.cmdSelect : f.cmdCancel,
                          Qt::LeftButton);
        EXPECT_EQ(*c.result != 0, f.isReleased());
        if (*c.result) {
            EXPECT_EQ(QVariant(c.result), f.uRetVal());
        }
        if (!f.isReleased()) f.close();
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SuSrchTest, ClosedAtOnceItReturnsExitAndOpensNoInquiry) {
    frm_Supplier_srch& f = open(std::nullopt);
    f.close();
    EXPECT_EQ(QVariant("EXIT"), f.uRetVal());
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
}  // namespace torq::payables::ui
