// The payroll tax settings screen driven offscreen: the row made at the
// first opening and kept on Cancel, Save writing only after an edit, the
// health insurance rate saved there reaching the deduction calculation,
// Update giving the active employees the exemptions on the screen whether
// saved or not, in one unit, the year's fixed texts, and its layout.
#include "payroll/ui/py200.h"

#include <gtest/gtest.h>
#include <fstream>
#include <filesystem>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "payroll/detail2.h"
#include "payroll/employees.h"
#include "payroll/tax_settings.h"
#include "payroll/tax_year_table.h"
#include "platform/db/database.h"
#include "platform/db/cursor.h"
#include "platform/testing/program_files.h"
#include "shell/screen_registry.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::ui {
namespace {

using framework::ui::ccombobox;
using framework::ui::ctextbox;
using namespace payroll::testing;
namespace mb = framework::mb;

class Py200Test : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        registerPy200Form(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
    }
    void TearDown() override {
        if (form_ && !form_->isReleased()) {
            form_->stopWatchingEdits();
            form_->release();
        }
        form_.reset();
        PayrollTest::TearDown();
    }
    py200* open() {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset(static_cast<py200*>(registry.create("misc/py200", context, nullptr)));
        if (!form_ || !form_->start()) form_.reset();
        if (form_) form_->show();
        return form_.get();
    }
    // Types `text` over the box's value as the user does.
    static void type(ctextbox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static void choose(ccombobox& picker, const QString& code) {
        picker.showPopup();
        picker.hidePopup();
        for (int i = 0; i < picker.count(); ++i) {
            picker.setCurrentIndex(i);
            if (picker.value() == code) {
                emit picker.activated(i);
                return;
            }
        }
        ADD_FAILURE() << "not offered: " << code.toStdString();
    }
    void click(const char* button) {
        auto* b = form_->findChild<QPushButton*>(button);
        ASSERT_NE(nullptr, b);
        b->click();
    }
    std::vector<std::map<std::string, Value>> settingsRows() {
        return rowsWhere("py007", "py700", kCompany);
    }
    // The claims of every employee, "company number federal/provincial".
    std::vector<std::string> claims() {
        std::vector<std::string> out;
        for (const auto& row : rows("py001"))
            out.push_back(textOf(row.at("py100")) + " " + textOf(row.at("py101")) + " " +
                          textOf(row.at("py135")) + "/" + textOf(row.at("py136")));
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<py200> form_;
};

TEST_F(Py200Test, TheFirstOpeningMakesAnEmptyRowThatCancelKeepsAndTheScreenFits1024x768) {
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(QString("Canadian Tax Calculations"), form_->windowTitle());
    EXPECT_EQ("", framework::testing::layoutFaults(form_.get(), form_.get(), QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
    click("cmdCancel");
    EXPECT_TRUE(form_->isReleased());
    const auto found = settingsRows();
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("0.000", textOf(found[0].at("py701")));
    EXPECT_EQ("", textOf(found[0].at("py703")));
    // A second opening makes no second row.
    ASSERT_NE(nullptr, open());
    click("cmdCancel");
    EXPECT_EQ(1u, rows("py007").size());
    EXPECT_TRUE(messages.allAnswered());
}

// Untouched, Save writes nothing: what another workstation wrote behind the
// screen stays. After an edit every setting is written as the screen shows
// it, and a health insurance rate of 1.95 saved there is what the deduction
// calculation charges a pay outside Quebec.
TEST_F(Py200Test, SaveWritesOnlyAfterAnEditAndTheSavedHealthRateIsCharged) {
    append("py007", {{"py700", Value::character(kCompany)},
                     {"py703", Value::character("6352-000")},
                     {"py704", Value::numeric(money("2.5"))},
                     {"py712", Value::numeric(Decimal::parse("15000"))}});
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(QString("6352-000"), form_->wsibCode[0]->value());
    EXPECT_EQ(QString("PAINT AND BODY REPAIR SHOPS"), form_->wsibCode[0]->currentText().mid(10));
    {
        auto other = newSession();
        db::Cursor& c = other->use("py007");
        c.goTop();
        c.replace("py709", Value::character("WS-1234"));
    }
    click("cmdSave");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ("WS-1234", textOf(settingsRows()[0].at("py709")));

    ASSERT_NE(nullptr, open());
    EXPECT_EQ(QString("WS-1234"), form_->wsibAccount->text().trimmed());
    type(form_->health, "1.95");
    choose(*form_->wsibCode[1], "6311-000");
    click("cmdSave");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ("Tax settings saved", host.status.toStdString());
    const auto saved = settingsRows()[0];
    EXPECT_EQ("1.950", textOf(saved.at("py701")));
    EXPECT_EQ("6352-000", textOf(saved.at("py703")));
    EXPECT_EQ("2.500", textOf(saved.at("py704")));
    EXPECT_EQ("6311-000", textOf(saved.at("py705")));
    EXPECT_EQ("15000", textOf(saved.at("py712")));

    // 1234.56 x 1.95 % = 24.07392, cut to the cent.
    const TaxSettings settings = openTaxSettings(*session_, kCompany);
    PaySettings pay;
    pay.py701 = settings.py701;
    pay.py702 = settings.py702;
    PayLine line;
    line.py443 = "W";
    line.py405 = money("1234.56");
    PayEmployee employee;
    employee.py167 = "ON ";
    employee.py137 = employee.py138 = employee.py158 = employee.py1e2 = "N";
    employee.py139 = "Y";
    employee.py135 = Decimal::parse("15000");
    employee.py136 = Decimal::parse("12000");
    static const TaxYearTable table =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    const PayFileHeader header{Date::fromYmd(2024, 3, 15)};
    const Detail2Result r =
        detail2(line, employee, header, {}, pay, {}, table.forDeposit(header.py306));
    ASSERT_FALSE(r.refused.has_value());
    EXPECT_EQ(money("24.07"), r.line.py420);
}

TEST_F(Py200Test, CancelAndTheCloseBoxAskBeforeDroppingAnEdit) {
    ASSERT_NE(nullptr, open());
    type(form_->federalFixed, "12.5");
    messages.expect(kDropTaxSettingsQuestion, mb::kAnswerNo);
    click("cmdCancel");
    EXPECT_FALSE(form_->isReleased());
    messages.expect(kDropTaxSettingsQuestion, mb::kAnswerNo);
    EXPECT_FALSE(form_->close());
    messages.expect(kDropTaxSettingsQuestion, mb::kAnswerYes);
    click("cmdCancel");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ("0.000", textOf(settingsRows()[0].at("py710")));
    EXPECT_TRUE(messages.allAnswered());
}

// The exemptions as they stand on the screen, unsaved, go to the active
// employees of the company only; the row keeps its own; No does nothing.
TEST_F(Py200Test, UpdateGivesTheActiveEmployeesTheUnsavedExemptionsAndKeepsTheOthers) {
    addEmployees();
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character("000103")},
                     {"py102", Value::character("IDA")},
                     {"py104", Value::character("INACTIVE")},
                     {"py123", Value::character("N")},
                     {"py135", Value::numeric(Decimal::parse("11111"))},
                     {"py136", Value::numeric(Decimal::parse("22222"))}});
    append("py007", {{"py700", Value::character(kCompany)},
                     {"py712", Value::numeric(Decimal::parse("15000"))},
                     {"py713", Value::numeric(Decimal::parse("12000"))}});
    const std::vector<std::string> before = claims();
    ASSERT_NE(nullptr, open());
    type(form_->federalExempt, "15705");
    type(form_->provincialExempt, "12399");

    messages.expect(kUpdateClaimsQuestion, mb::kAnswerNo);
    click("cmdUpdate");
    EXPECT_EQ(before, claims());
    EXPECT_TRUE(messages.notices.isEmpty());

    messages.expect(kUpdateClaimsQuestion, mb::kAnswerYes);
    click("cmdUpdate");
    EXPECT_EQ("Warning", messages.shown.back().title.toStdString());
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_FALSE(form_->isReleased());
    EXPECT_EQ(QStringList({"000101 : ANNE B. ROY", "000102 : PAUL LEE"}), messages.notices);
    EXPECT_EQ("Claims updated: 2 active employee(s) given the exemptions 15705 and 12399.",
              host.status.toStdString());
    for (const auto& row : rowsWhere("py001", "py100", kCompany)) {
        const bool active = textOf(row.at("py123")) == "Y";
        EXPECT_EQ(active ? "15705" : "11111", textOf(row.at("py135"))) << textOf(row.at("py101"));
        EXPECT_EQ(active ? "12399" : "22222", textOf(row.at("py136"))) << textOf(row.at("py101"));
    }
    const auto other = rowsWhere("py001", "py100", kOtherCompany);
    ASSERT_EQ(1u, other.size());
    EXPECT_NE("15705", textOf(other[0].at("py135")));
    EXPECT_EQ("15000", textOf(settingsRows()[0].at("py712")));

    // Update saved nothing else: Cancel still asks about the typed boxes.
    messages.expect(kDropTaxSettingsQuestion, mb::kAnswerYes);
    click("cmdCancel");
    EXPECT_EQ("15000", textOf(settingsRows()[0].at("py712")));
    EXPECT_TRUE(messages.allAnswered());
}

// Update is one unit: with one active employee's row held by another user
// no employee changes, and the status bar names the one held.
TEST_F(Py200Test, UpdateChangesNoEmployeeWhileAnotherUserHoldsOne) {
    addEmployees();
    ASSERT_NE(nullptr, open());
    type(form_->federalExempt, "15705");
    const std::vector<std::string> before = claims();
    auto other = newSession();
    db::Cursor& held = other->use("py001");
    ASSERT_TRUE(seekEmployee(held, kCompany, kSecond));
    ASSERT_TRUE(held.lock());
    messages.expect(kUpdateClaimsQuestion, mb::kAnswerYes);
    click("cmdUpdate");
    EXPECT_EQ(before, claims());
    EXPECT_EQ("Claims not updated: employee(s) 000102 in use by another user, no employee changed.",
              host.status.toStdString());
    held.unlock();
    messages.expect(kUpdateClaimsQuestion, mb::kAnswerYes);
    click("cmdUpdate");
    EXPECT_EQ("15705", textOf(rowsWhere("py001", "py101", kSecond)[0].at("py135")));
    messages.expect(kDropTaxSettingsQuestion, mb::kAnswerYes);
    click("cmdCancel");
}

TEST_F(Py200Test, TheFixedTextsComeFromTheSectionOfTheYearOrSayItHasNone) {
    ASSERT_NE(nullptr, open());
    const struct {
        Date day;
        QString year;
        QStringList figures;
    } cases[] = {
        {Date::fromYmd(2024, 6, 1),
         "2024 : CALENDAR YEAR",
         {"( ANNUAL SALARY - $3500.00 ) * 5.95%", "YEARLY MAXIMUM OF $3867.50",
          "MAXIMUM PENSIONABLE EARNINGS OF $68,500", "( ANNUAL SALARY ) * 1.66%",
          "YEARLY MAXIMUM OF $1049.12", "MAXIMUM ANNUAL INSURABLE EARNINGS OF $63,200",
          "( ANNUAL SALARY ) * 1.32%", "YEARLY MAXIMUM OF $834.24",
          "MAXIMUM ANNUAL INSURABLE EARNINGS OF $63,200"}},
        {Date::fromYmd(2040, 1, 1),
         "NO PAYROLL TAX TABLE FOR 2040",
         {"", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        form_->showYear(c.day);
        EXPECT_EQ(c.year, form_->year->text());
        QStringList shown;
        for (size_t i = 0; i < 9; ++i) shown << form_->figures[i]->text();
        EXPECT_EQ(c.figures, shown) << c.year.toStdString();
    }
    click("cmdCancel");
}

// Where the year's figures come from: the program's file or the
// installation's own, and provisional when read from copies alone.
TEST_F(Py200Test, TheYearSaysWhichFileItsFiguresComeFromAndWhetherTheyAreProvisional) {
    ASSERT_NE(nullptr, open());
    form_->showYear(Date::fromYmd(2024, 6, 1));
    EXPECT_EQ("FIGURES OF THE PROGRAM'S OWN FILE, FROM 2024-01-01", form_->yearSource->text().toStdString());
    EXPECT_EQ(QString::fromStdString(TaxYearTable::programFile().string()),
              form_->yearSource->toolTip());
    EXPECT_EQ("", form_->yearStatus->text().toStdString());
    form_->showYear(Date::fromYmd(2027, 2, 1));
    EXPECT_EQ("PROVISIONAL: CHECK THEM AGAINST THE AGENCY'S EDITION",
              form_->yearStatus->text().toStdString());
    EXPECT_TRUE(form_->yearStatus->toolTip().contains("before the year's first pay"));

    // A section of the installation's own file, for September 2026.
    const std::filesystem::path own = TaxYearTable::installationFile(location_->installation().root());
    std::filesystem::create_directories(own.parent_path());
    {
        std::ifstream in(TaxYearTable::programFile());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        text = text.substr(0, text.find("[2025-01-01]"));
        text.replace(text.find("[2024-01-01]"), 12, "[2026-09-01]");
        std::ofstream(own) << text;
    }
    form_->showYear(Date::fromYmd(2026, 10, 1));
    EXPECT_EQ("FIGURES OF THIS INSTALLATION'S OWN FILE, FROM 2026-09-01",
              form_->yearSource->text().toStdString());
    EXPECT_EQ(QString::fromStdString(own.string()), form_->yearSource->toolTip());
    form_->showYear(Date::fromYmd(2026, 8, 1));
    EXPECT_EQ("FIGURES OF THE PROGRAM'S OWN FILE, FROM 2026-07-01",
              form_->yearSource->text().toStdString());
    std::filesystem::remove(own);
    click("cmdCancel");
}

TEST(Py200Menu, TheTaxSettingsAreOnThePayrollPage) {
    shell::ScreenRegistry screens;
    addPy200Screen(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Payroll");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("misc/py200", entries[0].formClass);
    EXPECT_EQ("Canadian Tax Calculations", entries[0].caption);
}

}  // namespace
}  // namespace torq::payroll::ui
