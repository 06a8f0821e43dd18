// The finance sub-form offscreen: the lender list with its blank row,
// loading the deal's own fixed reserve, the reserve stored by payment
// method at "Save", the result texts, "Cancel" and the refusal to open
// without a deal; and the lender file it reads.
#include <gtest/gtest.h>

#include "customers/ui/cu_finance_frm.h"
#include "customers/ui/tb2form.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "platform/value/utf8.h"
#include "support/deal_form_fixture.h"

namespace torq::customers::ui {
namespace {

using namespace testing;
namespace mb = framework::mb;

// Expected amounts are parsed from text, so comparisons are made between exact decimals and no
// binary rounding enters them.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// Fixture for the finance form. A test first writes lenders to tb002 and a deal with deal() or
// workedDeal(), then opens the form on the deal's record number. It reads the outcome in two
// places: the text from uRetVal() and the cu003 row through stored().
class FinanceForm : public DealFormTest {
  protected:
    // Writes one lender record. The name and transit number together tell lenders apart, so two
    // records may share a name. The default owner is the connected company; another owner makes a
    // record that the form's list must leave out.
    void lender(const char* name, const char* transit, const char* percent, const char* fixed,
                const char* fee, const char* owner = kCompany) {
        company.add("tb002", {{"tb200", text(owner)},
                              {"tb201", text(name)},
                              {"tb202", text(transit)},
                              {"tb203", text("1 BANK ST")},
                              {"tb213", money(percent)},
                              {"tb214", money(fixed)},
                              {"tb215", money(fee)}});
    }
    // The worked deal: 900.00 financed, 45 days, 60 months, payment 18.31
    // at 8.00, buy rate 6.00 in its cu003 row.
    long long workedDeal(const std::string& customerNo, const char* method,
                         db::FieldValues more = {}) {
        db::FieldValues values = {{"cu190", money("900.00")}, {"cu195", number(60)},
                                  {"cu1g8", number(45)},      {"cu194", money("18.31")},
                                  {"cu193", money("8.00")},   {"cu191", text(method)}};
        // The extra fields go after the fixed ones. Callers pass fields that are not in the list
        // above, such as cu1l8 and cu1l9 for the lender stored with the deal.
        values.insert(values.end(), more.begin(), more.end());
        const long long recno = deal(customerNo, values);
        // cu354 and cu355 start at 7.77 and 99.99, which no calculation in these tests produces.
        // Finding them unchanged afterwards therefore proves that nothing was written.
        company.add("cu003", {{"cu300", text(kCompany)},
                              {"cu301", text(customerNo)},
                              {"cu353", money("6.000")},
                              {"cu354", money("7.77")},
                              {"cu355", money("99.99")}});
        return recno;
    }
    cu_finance_frm* openFinance(long long recno) {
        return open<cu_finance_frm>("misc/cu200", QVariant(recno));
    }
    // Finds a lender's row by its transit number in column 1, so that a test need not rely on the
    // list's order. The column is padded, hence the trim.
    static int rowOf(const cu_finance_frm& f, const char* transit) {
        for (int k = 0; k < f.cboBank->rows().size(); ++k)
            if (f.cboBank->rows()[k][1].trimmed() == transit) return k;
        // No such lender. This is also the index of a list in which nothing is chosen.
        return -1;
    }
};

TEST_F(FinanceForm, OpeningANewDealCreatesItsReserveRowAndListsTheCompanysLenders) {
    lender("NORTH BANK", "002", "0", "0", "0");
    // Added after "002" although it sorts before it, so the order checked below cannot come from
    // the order of entry.
    lender("NORTH BANK", "001", "0", "0", "0");
    // Belongs to the other company. If the owner were not checked, the list would hold four rows
    // instead of three.
    lender("OTHER CO BANK", "009", "0", "0", "0", kOtherCompany);
    const long long recno = deal("D-1");
    cu_finance_frm* f = openFinance(recno);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Finance - JANE Q DOE", f->windowTitle().toStdString());
    EXPECT_EQ(1, rows("cu003"));
    for (const char* field : {"cu353", "cu354", "cu355"})
        EXPECT_EQ(d("0"), stored("cu003", "D-1", field).asDecimal()) << field;
    // Both rows of the one name, in transit order, then the blank row.
    ASSERT_EQ(3, f->cboBank->rows().size());
    EXPECT_EQ("001", f->cboBank->rows()[0][1].trimmed().toStdString());
    EXPECT_EQ("002", f->cboBank->rows()[1][1].trimmed().toStdString());
    // The blank row holds 40 blanks and not an empty string, the same width as the name at the
    // head of the result text.
    EXPECT_EQ(QString(40, ' '), f->cboBank->rows()[2][0]);
    EXPECT_EQ("Province", f->lblProvince->text().toStdString());
    // Opened again, the row is not made twice.
    f->cancel();
    openFinance(recno);
    EXPECT_EQ(1, rows("cu003"));
}

TEST_F(FinanceForm, SavingTheWorkedDealStoresTheLendersShareAndTheReserve) {
    lender("NORTH BANK", "001", "0", "0", "0");
    lender("NORTH BANK", "002", "20", "5.00", "125.50");
    cu_finance_frm* f = openFinance(workedDeal("D-1", "FINANCE"));
    ASSERT_NE(nullptr, f);
    f->chooseLender(rowOf(*f, "002"));
    EXPECT_EQ("002", f->txtTransit->text().toStdString());
    EXPECT_EQ("1 BANK ST", f->details[0]->text().toStdString());
    f->cmdSave->click();
    const std::string result = f->uRetVal().toString().toStdString();
    // The text is 40 characters of name, 10 of transit number and 9 of fee. The length is asserted
    // first because substr() throws when its start lies beyond the end, as it would with an empty
    // result.
    ASSERT_EQ(59u, result.size());
    EXPECT_EQ("NORTH BANK", utf8::trim(result.substr(0, 40)));
    EXPECT_EQ("002       ", result.substr(40, 10));
    // The fee is right-aligned in its 9 characters: three blanks and "125.50".
    EXPECT_EQ("   125.50", result.substr(50));
    EXPECT_EQ(d("10.44"), stored("cu003", "D-1", "cu354").asDecimal());
    EXPECT_EQ(d("41.76"), stored("cu003", "D-1", "cu355").asDecimal());
}

// The lender's own fixed reserve is 150.00, but the deal already has 7.77 in cu003. Opening finds
// the lender from the stored name and transit number and must keep the deal's figure, both on the
// form and after saving.
TEST_F(FinanceForm, OpeningKeepsTheDealsOwnFixedReserve) {
    lender("NORTH BANK", "001", "0", "150.00", "0");
    cu_finance_frm* f = openFinance(
        workedDeal("D-1", "FINANCE", {{"cu1l8", text("NORTH BANK")}, {"cu1l9", text("001")}}));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("001", f->txtTransit->text().toStdString());
    EXPECT_EQ(d("7.77"), f->reservefixed);
    // Leaving the list validates it; the markup 52.20 less the deal's 7.77.
    f->cboBank->setFocus();
    // Moving the focus away is what validates the list. That sets chg_record without a new choice,
    // so the save that follows gives a full result text and stores figures.
    f->cmdSave->setFocus();
    EXPECT_TRUE(f->chg_record);
    f->save();
    EXPECT_EQ(59u, f->uRetVal().toString().size());
    EXPECT_EQ(d("7.77"), stored("cu003", "D-1", "cu354").asDecimal());
    EXPECT_EQ(d("44.43"), stored("cu003", "D-1", "cu355").asDecimal());
}

// Runs one deal for each payment method with a buy rate of 0 and a lender whose fixed reserve is
// 150.00. cu354 takes the 150.00 whatever the method; the method decides only what becomes of
// cu355.
TEST_F(FinanceForm, EachPaymentMethodStoresItsReserve) {
    lender("ZERO RATE BANK", "001", "0", "150.00", "0");
    // cu355 starts at 99.99 in each deal. "FINANCE" replaces it with the fixed reserve, three
    // methods set it to 0, and "LEASE" leaves it as it was.
    struct Case {
        const char* method;
        const char* reserve;  // cu355 after "Save"
    } cases[] = {{"FINANCE", "150.00"},
                 {"CASH", "0"},
                 {"DEALER TRADE", "0"},
                 {"WHOLESALE", "0"},
                 {"LEASE", "99.99"}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own customer number, D-1 to D-5, because the rows of the earlier cases
        // stay in the tables.
        const std::string customerNo = "D-" + std::to_string(++n);
        const long long recno = workedDeal(customerNo, c.method);
        {
            // A buy rate of 0: the reserve of a finance deal is the fixed one.
            db::Cursor& c3 = company.session().use("cu003", "fix");
            // The rows of the earlier deals are still in cu003, so the one to change is looked up
            // by customer number. This must happen before the form opens and reads the buy rate.
            for (c3.goTop(); !c3.eof(); c3.skip())
                if (c3.text("cu301") == customerNo) c3.replace("cu353", Decimal());
            company.session().close("fix");
        }
        cu_finance_frm* f = openFinance(recno);
        ASSERT_NE(nullptr, f);
        // With a single lender on file, row 0 is that lender and row 1 the blank row.
        f->chooseLender(0);
        f->save();
        EXPECT_EQ(d("150.00"), stored("cu003", customerNo, "cu354").asDecimal()) << c.method;
        EXPECT_EQ(d(c.reserve), stored("cu003", customerNo, "cu355").asDecimal()) << c.method;
    }
}

// Four ways out that must leave cu003 alone. Cancel, a save with nothing chosen and the window's
// close all return an empty text; saving the blank row returns "EXIT". All four run on the same
// deal, so the check at the end covers them together.
TEST_F(FinanceForm, CancelSaveBeforeAnyChoiceAndTheBlankRowStoreNothing) {
    lender("NORTH BANK", "001", "20", "5.00", "1.00");
    const long long recno = workedDeal("D-1", "FINANCE");
    cu_finance_frm* cancelled = openFinance(recno);
    cancelled->chooseLender(0);
    cancelled->cmdCancel->click();
    EXPECT_EQ("", cancelled->uRetVal().toString().toStdString());
    cu_finance_frm* unvalidated = openFinance(recno);
    unvalidated->save();
    EXPECT_EQ("", unvalidated->uRetVal().toString().toStdString());
    cu_finance_frm* closed = openFinance(recno);
    closed->chooseLender(0);
    closed->close();
    EXPECT_EQ("", closed->uRetVal().toString().toStdString());
    cu_finance_frm* blank = openFinance(recno);
    blank->chooseLender(0);
    // A real lender is chosen first, so the transit number and the fee of 1.00 are there to be
    // cleared when the blank row replaces it.
    blank->chooseLender(1);
    EXPECT_TRUE(blank->lblank);
    EXPECT_EQ("", blank->txtTransit->text().toStdString());
    EXPECT_EQ(d("0"), blank->vendorfee);
    blank->save();
    EXPECT_EQ("EXIT", blank->uRetVal().toString().toStdString());
    // The figures written by workedDeal(), still there after all four forms.
    EXPECT_EQ(d("7.77"), stored("cu003", "D-1", "cu354").asDecimal());
    EXPECT_EQ(d("99.99"), stored("cu003", "D-1", "cu355").asDecimal());
}

// The deal names a lender that tb002 does not hold. The transit number shown comes from the deal
// itself, while the address and figures, which only a lender record could give, stay empty or 0.
// SOUTH BANK has a percentage and a fee, so taking the wrong record would show.
TEST_F(FinanceForm, ALenderNoLongerOnFileLeavesTheStoredTransitAndNothingChosen) {
    lender("SOUTH BANK", "001", "20", "5.00", "9.00");
    cu_finance_frm* f = openFinance(
        workedDeal("D-1", "FINANCE", {{"cu1l8", text("GONE BANK")}, {"cu1l9", text("777")}}));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(-1, f->cboBank->currentIndex());
    EXPECT_EQ("777", f->txtTransit->text().toStdString());
    EXPECT_EQ("", f->details[0]->text().toStdString());
    EXPECT_EQ(d("0"), f->reservepercent);
    EXPECT_EQ(d("0"), f->vendorfee);
    f->save();
    EXPECT_EQ("", f->uRetVal().toString().toStdString());
}

TEST_F(FinanceForm, AUsCompanyReadsStateAndZipCode) {
    // Set before the form is opened, since the captions are checked straight after opening.
    app.appGlobals.gccountry = "USA";
    cu_finance_frm* f = openFinance(deal("D-1"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("State", f->lblProvince->text().toStdString());
    EXPECT_EQ("Zip Code", f->lblPostal->text().toStdString());
}

TEST_F(FinanceForm, EveryDealSubFormRefusesToOpenWithoutADealRecord) {
    deal("D-1");
    for (const char* name : {"misc/cu100", "misc/cu200", "misc/cu600", "misc/cu601", "misc/cu615",
                             "misc/cu620", "misc/cu621"}) {
        // Names that are not registered here are skipped, so the test covers those sub-forms the
        // registry holds.
        if (!forms.contains(name)) continue;
        // No argument, record number 0, and 99, which lies past the single deal on file. Each must
        // give the same message.
        for (QVariant argument : {QVariant(), QVariant(0LL), QVariant(99LL)}) {
            messages.expect(DealSubForm::kNoDealMessage, mb::kAnswerOk);
            // Created through the registry rather than with openFinance(), because the value of
            // start() itself is under test.
            framework::ui::cbaseform* form = forms.create(name, context, &argument);
            ASSERT_NE(nullptr, form) << name;
            opened << form;
            EXPECT_FALSE(form->start()) << name;
        }
    }
    // Opening a real deal creates these rows, so the refusal has to come before that step.
    EXPECT_EQ(0, rows("cu002"));
    EXPECT_EQ(0, rows("cu003"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(FinanceForm, TheLenderFileKeepsTwoTransitNumbersOfOneNameAndTheLargestFee) {
    tb2form* f = open<tb2form>("tb2form", QVariant());
    ASSERT_NE(nullptr, f);
    // Types into a field the way a user would: focus, text, then writebuffer() to hand the text to
    // the record. A failed ASSERT leaves only this lambda, not the test around it.
    const auto type = [&](const char* field, const char* value) {
        auto* box = qobject_cast<framework::ui::ctextbox*>(f->control(field));
        ASSERT_NE(nullptr, box) << field;
        box->setFocus();
        box->setText(value);
        ASSERT_TRUE(box->writebuffer()) << field;
    };
    for (const char* transit : {"001", "002"}) {
        // The form may already stand on a new record when it opens; New() is called only when it
        // does not, as after the first save.
        if (!f->new_record) {
            ASSERT_EQ(framework::result::kDone, f->New());
        }
        type("tb201", "NORTH BANK");
        type("tb202", transit);
        type("tb215", "999999.99");
        ASSERT_EQ(framework::result::kDone, f->perform(framework::ui::FormOp::Save));
    }
    // A session of its own reads what reached the file and not what the form still holds.
    auto reader = company.newSession();
    db::Cursor& c = reader->use("tb002");
    ASSERT_EQ(2, c.recordCount());
    for (c.goTop(); !c.eof(); c.skip()) {
        // The test never typed tb200, so the company code was filled in by the form.
        EXPECT_EQ(kCompany, c.text("tb200"));
        EXPECT_EQ(d("999999.99"), c.decimal("tb215"));
    }
}

}  // namespace
}  // namespace torq::customers::ui
