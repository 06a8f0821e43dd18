// The payroll G/L integration accounts screen driven offscreen: the record
// made at the first opening and kept on Cancel, Save writing nothing
// untouched and all 24 fields after a choice, the lists of the fields' kinds,
// a stored code no longer listed shown and kept, and the question before a
// choice is dropped.
#include "payroll/ui/py210.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/account_rules.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::ui {
namespace {

using framework::ui::ccombobox;
using namespace payroll::testing;
namespace mb = framework::mb;

class Py210Test : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        registerPy210Form(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        const struct {
            const char* code;
            const char* type;
            bool inactive;
            bool deleted;
        } chart[] = {
            {"1000", "CURRENT ASSETS", false, false},
            {"1100", "CURRENT ASSETS", true, false},  // in-active
            {"1200", "CURRENT ASSETS", false, true},  // deleted
            {"12345678", "CURRENT ASSETS", false, false},
            {"2000", "CURRENT LIABILITIES", false, false},
            {"2100", "CURRENT LIABILITIES", false, false},
            {"3000", "SHAREHOLDER'S EQUITY", false, false},
            {"4000", "INCOME", false, false},
            {"5000", "EXPENSE", false, false},
        };
        for (const auto& a : chart) {
            db::Cursor& c = session_->use("gl001", "chart_add");
            c.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character(a.code)},
                      {"gl102", Value::character(std::string("ACCOUNT ") + a.code)},
                      {"gl103", Value::character(a.type)},
                      {"gl1d8", Value::logical(a.inactive)}});
            if (a.deleted) c.markDeleted();
            session_->close("chart_add");
        }
    }
    void TearDown() override {
        form_.reset();
        PayrollTest::TearDown();
    }
    py210* open(QVariant* argument = nullptr) {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset(static_cast<py210*>(registry.create("misc/py210", context, argument)));
        if (!form_ || !form_->start()) form_.reset();
        if (form_) form_->show();
        return form_.get();
    }
    // Chooses the entry of `code` ("" the blank one) as the user does.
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
    static QStringList offered(ccombobox& picker) {
        picker.showPopup();
        picker.hidePopup();
        QStringList codes;
        for (int i = 0; i < picker.count(); ++i) codes << picker.itemText(i);
        return codes;
    }
    std::vector<std::map<std::string, Value>> records() {
        return rowsWhere("py006", "py600", kCompany);
    }
    // Another workstation writes a field behind the open screen.
    void writeBehind(const char* field, const char* code) {
        auto other = newSession();
        db::Cursor& c = other->use("py006");
        c.setOrder("PY006A");
        ASSERT_TRUE(c.seek(utf8::padRight(kCompany, 5)));
        c.replace(field, Value::character(code));
    }
    void click(const char* button) {
        auto* b = form_->findChild<QPushButton*>(button);
        ASSERT_NE(nullptr, b);
        b->click();
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<py210> form_;
};

TEST_F(Py210Test, CancelAtTheFirstOpeningLeavesARecordOfTheCompanyWith24BlankAccounts) {
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(QString("G/L Integration Accounts"), form_->windowTitle());
    click("cmdCancel");
    EXPECT_TRUE(form_->isReleased());
    const auto found = records();
    ASSERT_EQ(1u, found.size());
    for (const auto& f : payrollAccountFields()) EXPECT_EQ("", textOf(found[0].at(f.field)));
    // A second opening makes no second record.
    ASSERT_NE(nullptr, open());
    click("cmdCancel");
    EXPECT_EQ(1u, rows("py006").size());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(Py210Test, SaveWritesNothingUntouchedAndAll24FieldsAfterAChoice) {
    append("py006", {{"py600", Value::character(kCompany)},
                     {"py604", Value::character("2000")},
                     {"py614", Value::character("1000")}});
    // Untouched, Save writes nothing: what another workstation wrote stays.
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(QString("2000"), form_->picker(3)->value());
    writeBehind("py605", "2100");
    click("cmdSave");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ("2100", textOf(records()[0].at("py605")));

    // One choice writes every field as the screen shows it.
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(QString("2100"), form_->picker(4)->value());
    writeBehind("py605", "");
    writeBehind("py601", "5000");
    choose(*form_->picker(3), "2100");
    click("cmdSave");
    EXPECT_TRUE(form_->isReleased());
    const auto saved = records()[0];
    EXPECT_EQ("2100", textOf(saved.at("py604")));
    EXPECT_EQ("2100", textOf(saved.at("py605")));
    EXPECT_EQ("1000", textOf(saved.at("py614")));
    EXPECT_EQ("", textOf(saved.at("py601")));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(Py210Test, EachDropDownOffersTheLiveAccountsOfItsKindThatFitFiveCharacters) {
    ASSERT_NE(nullptr, open());
    const struct {
        int field;
        QStringList codes;
    } cases[] = {
        {0, {"5000", ""}},                                  // Union Fees: expense only
        {13, {"1000", ""}},                                 // Bank Account {Payroll}: asset only
        {3, {"2000", "2100", ""}},                          // Federal Tax: liabilities
        {18, {"1000", "2000", "2100", ""}},                 // Salary Advance: balance sheet
        {1, {"1000", "2000", "2100", "4000", "5000", ""}},  // Insurance #1: every type
    };
    for (const auto& c : cases) {
        QStringList codes;
        for (const QString& shown : offered(*form_->picker(c.field)))
            codes << shown.section(' ', 0, 0);
        EXPECT_EQ(c.codes, codes) << payrollAccountFields()[c.field].caption;
    }
    click("cmdCancel");
}

// An account made in-active after it was chosen still shows, marked, and a
// save after another choice keeps it.
TEST_F(Py210Test, AStoredCodeNoLongerListedShowsMarkedAndASaveKeepsIt) {
    append("py006", {{"py600", Value::character(kCompany)}, {"py614", Value::character("1100")}});
    ASSERT_NE(nullptr, open());
    ccombobox* bank = form_->picker(13);
    EXPECT_EQ(QString("1100"), bank->value());
    EXPECT_EQ(QString("1100 (not listed)"), bank->currentText());
    choose(*form_->picker(0), "5000");
    click("cmdSave");
    const auto saved = records()[0];
    EXPECT_EQ("1100", textOf(saved.at("py614")));
    EXPECT_EQ("5000", textOf(saved.at("py601")));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(Py210Test, CancelAndTheCloseBoxAskBeforeDroppingAChoice) {
    ASSERT_NE(nullptr, open());
    choose(*form_->picker(0), "5000");
    messages.expect(kDropAccountsQuestion, mb::kAnswerNo);
    click("cmdCancel");
    EXPECT_FALSE(form_->isReleased());
    messages.expect(kDropAccountsQuestion, mb::kAnswerNo);
    EXPECT_FALSE(form_->close());
    messages.expect(kDropAccountsQuestion, mb::kAnswerYes);
    click("cmdCancel");
    EXPECT_TRUE(form_->isReleased());
    // The record made at opening stays, blank.
    EXPECT_EQ("", textOf(records()[0].at("py601")));
    EXPECT_TRUE(messages.allAnswered());
}

// Opened by a refused posting on the account it needs first, the screen
// waits on that account's drop-down.
TEST_F(Py210Test, OpenedOnAnAccountItWaitsOnThatDropDown) {
    QVariant field = QString("py615");
    py210* f = open(&field);
    ASSERT_NE(nullptr, f);
    QApplication::processEvents();
    EXPECT_EQ(f->picker(14), QApplication::focusWidget());
}

// Accounts added under the chart of accounts after the screen was first
// opened, as a new company sets payroll up, are offered at the next opening,
// found by a typed code, and saved.
TEST_F(Py210Test, AccountsAddedToTheChartAfterTheFirstOpeningAreOfferedAndSaved) {
    ASSERT_NE(nullptr, open());
    click("cmdCancel");
    const struct {
        const char* code;
        const char* name;
        const char* type;
    } added[] = {{"2300", "PAYROLL TAXES", "CURRENT LIABILITIES"}, {"5100", "WAGES", "EXPENSE"}};
    for (const auto& a : added) {
        const long long recno = ledger::addAccount(*session_, kCompany, a.code, "CAD");
        ASSERT_NE(0, recno) << a.code;
        ledger::AccountEntry entry;
        entry.name = a.name;
        entry.type = a.type;
        entry.currency = "CAD";
        ASSERT_EQ(ledger::SaveOutcome::Saved,
                  ledger::saveAccount(*session_, recno, kCompany, a.code, entry));
    }
    ASSERT_NE(nullptr, open());
    QStringList union_;
    for (const QString& shown : offered(*form_->picker(0))) union_ << shown.section(' ', 0, 0);
    EXPECT_EQ((QStringList{"5000", "5100", ""}), union_);
    choose(*form_->picker(0), "5100");
    // Typed into the closed list, a code is taken as the user types it.
    ccombobox* federal = form_->picker(3);
    federal->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(federal, "2300");
    EXPECT_EQ(QString("2300"), federal->value());
    emit federal->activated(federal->currentIndex());
    click("cmdSave");
    EXPECT_TRUE(form_->isReleased());
    const auto saved = records()[0];
    EXPECT_EQ("5100", textOf(saved.at("py601")));
    EXPECT_EQ("2300", textOf(saved.at("py604")));
    EXPECT_TRUE(messages.allAnswered());
}

// A chart without a live account of the company (none left but deleted
// ones and another company's) would give 24 empty lists: the screen says
// where accounts are made, and the lists are closed until there are some.
TEST_F(Py210Test, WithNoAccountInTheChartItSaysToAddThemInTheChartOfAccounts) {
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(nullptr, form_->findChild<QWidget*>("lblEmptyChart"));
    EXPECT_TRUE(form_->picker(0)->isEnabled());
    click("cmdCancel");
    {
        db::Cursor& c = session_->use("gl001", "chart_empty");
        for (c.goTop(); !c.eof(); c.skip()) c.markDeleted();
        c.append({{"gl100", Value::character("99")},
                  {"gl101", Value::character("1000")},
                  {"gl103", Value::character("CURRENT ASSETS")}});
        session_->close("chart_empty");
    }
    ASSERT_NE(nullptr, open());
    auto* said = form_->findChild<QLabel*>("lblEmptyChart");
    ASSERT_NE(nullptr, said);
    EXPECT_TRUE(said->isVisible());
    EXPECT_EQ(QString::fromUtf8(ledger::kEmptyChartMessage), said->text());
    EXPECT_TRUE(said->text().contains("Chart of Accounts"));
    for (int n = 0; n < kPayrollAccountCount; ++n) EXPECT_FALSE(form_->picker(n)->isEnabled()) << n;
    EXPECT_FALSE(ledger::companyHasAccounts(*session_, kCompany));
    EXPECT_TRUE(ledger::companyHasAccounts(*session_, "99"));
}

}  // namespace
}  // namespace torq::payroll::ui
