// The insurance sub-form offscreen on the worked deal of 900.00 at 6.00
// over 60 months: a new deal recalculated on opening, "DEFAULT", ticking
// and unticking, a typed premium turning the form manual, Save and the
// manual mode on reopening, Cancel's text, the U.S. labels and the result
// text's widths.
#include <gtest/gtest.h>

#include "customers/ui/cu_insurance_frm.h"
#include "framework/ui/ccontrls.h"
#include "platform/value/utf8.h"
#include "support/deal_form_fixture.h"

#include <QComboBox>

namespace torq::customers::ui {
namespace {

using namespace testing;

// Builds an exact decimal from text for the expected amounts.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// Fixture for the insurance form: one insurer with two plans, and deals insured with it. Tests
// drive the boxes and compare three things: the premiums on the form, the fixed-width text in
// sresults, and the rows of cu002 and cu003 after a save.
class InsuranceForm : public DealFormTest {
  protected:
    // The insurers and plans are on file before any form opens. MF001 has plans and a table name
    // in tb813. XX001 has neither, and the form's company list is expected to leave it out.
    InsuranceForm() {
        company.add("tb008", {{"tb800", text(kCompany)},
                              {"tb801", text("MF001")},
                              {"tb802", text("MUTUAL FIRST")},
                              {"tb805", text("TORONTO")},
                              {"tb813", text("STANDARD")}});
        company.add("tb008", {{"tb800", text(kCompany)},
                              {"tb801", text("XX001")},
                              {"tb802", text("NOT CALCULATED")}});
        plan(" LIFE ", "2.5");
        plan(" 7 DAYS RETRO ", "4.0");
    }
    // Adds a plan of MF001. Its key in tb102 joins the insurer, the coverage word and the table,
    // as in "MF001 LIFE STANDARD". The word must therefore bring its own blank on each side.
    void plan(const char* word, const char* rate) {
        company.add("tb001", {{"tb100", text(kCompany)},
                              {"tb101", text("MF001")},
                              {"tb102", text(std::string("MF001") + word + "STANDARD")},
                              {"tb103", money("40")},
                              {"tb165", money(rate)},
                              {"tb190", text("STANDARD")}});
    }
    // The worked deal, insured with MF001, stored premium 630.92 and cost 100.00.
    long long workedDeal(const std::string& customerNo) {
        // The stored premium and cost are figures that the plans do not produce, so a text showing
        // 630.92 and 100.00 comes from the deal and not from a calculation.
        return deal(customerNo, {{"cu190", money("900.00")},
                                 {"cu193", money("6.00")},
                                 {"cu195", number(60)},
                                 {"cu191", text("FINANCE")},
                                 {"cu1f2", text("MF001")},
                                 {"cu1m0", text("MUTUAL FIRST")},
                                 {"cu1m6", money("630.92")},
                                 {"cu1g1", money("100.00")},
                                 {"cu1g9", text("THE BANK")}});
    }
    cu_insurance_frm* openInsurance(long long recno) {
        return open<cu_insurance_frm>("misc/cu100", QVariant(recno));
    }
    // Reads the value behind the premium box as a decimal, not its formatted text. In these tests
    // index 0 is the LIFE plan and index 2 the 7-day plan.
    static Decimal premium(const cu_insurance_frm& f, int k) {
        return f.coverages[size_t(k)].premium->value()->asDecimal();
    }
    // Joins the totals per day, per month and per term with blanks, so that one comparison covers
    // the three boxes.
    static std::string totals(const cu_insurance_frm& f) {
        return (f.txtPerDay->text() + " " + f.txtPerMonth->text() + " " + f.txtPerTerm->text())
            .toStdString();
    }
};

TEST_F(InsuranceForm, ANewDealGetsBothRowsAndIsRecalculatedToZero) {
    // The deal names an insurer but has no amount and no term, so there is nothing to calculate
    // from.
    cu_insurance_frm* f = openInsurance(deal("D-1", {{"cu1f2", text("MF001")}}));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Insurance - JANE Q DOE", f->windowTitle().toStdString());
    EXPECT_EQ(1, rows("cu002"));
    EXPECT_EQ(1, rows("cu003"));
    EXPECT_FALSE(f->chkManual->isChecked());
    for (int k = 0; k < kCoverageCount; ++k) {
        EXPECT_FALSE(f->coverages[size_t(k)].ticked->isChecked());
        EXPECT_FALSE(f->coverages[size_t(k)].premium->isEnabled());
        EXPECT_EQ(d("0"), premium(*f, k));
    }
    EXPECT_EQ("0.00 0.00 0.00", totals(*f));
    // The result text has a fixed width. Characters 50 to 59 hold the premium, 60 to 69 the cost
    // and 70 to 74 the insurer's code, each read by position in the tests below.
    EXPECT_EQ(115, f->sresults.size());
    // Only MF001 is offered, then no insurer.
    ASSERT_EQ(2, f->cboCompany->rows().size());
    // Row 1 stands for no insurer and carries the code "DEFAULT".
    EXPECT_EQ("DEFAULT", f->cboCompany->rows()[1][1].toStdString());
    EXPECT_EQ("MUTUAL FIRST", f->insurer[0]->text().toStdString());
    EXPECT_EQ("TORONTO", f->insurer[3]->text().toStdString());
}

TEST_F(InsuranceForm, TickingACoverageEnablesAndCalculatesItUntickingClearsIt) {
    cu_insurance_frm* f = openInsurance(workedDeal("D-1"));
    ASSERT_NE(nullptr, f);
    // The stored figures make the text at opening.
    EXPECT_EQ("    630.92", f->sresultsinit.mid(50, 10).toStdString());
    EXPECT_EQ("    100.00", f->sresultsinit.mid(60, 10).toStdString());
    f->cboTable->setCurrentText("STANDARD");
    // click() emits the clicked signal, which setChecked() does not, so this acts as a user's tick
    // would.
    f->coverages[0].ticked->click();
    f->coverages[2].ticked->click();
    for (auto* w : {static_cast<QWidget*>(f->coverages[0].joint),
                    static_cast<QWidget*>(f->coverages[0].benefit),
                    static_cast<QWidget*>(f->coverages[0].term),
                    static_cast<QWidget*>(f->coverages[0].premium)})
        EXPECT_TRUE(w->isEnabled());
    // The two premiums follow their plan rates: 28.23 is to 45.16 as 2.5 is to 4.0. Together they
    // make the 73.39 of the text.
    EXPECT_EQ(d("28.23"), premium(*f, 0));
    EXPECT_EQ(d("45.16"), premium(*f, 2));
    EXPECT_EQ("     73.39", f->sresults.mid(50, 10).toStdString());
    // The cost agrees with each premium less the 40 percent of tb103, rounded one by one: 16.94 +
    // 27.10 = 44.04. Taken from the sum of 73.39 it would be 44.03.
    EXPECT_EQ("     44.04", f->sresults.mid(60, 10).toStdString());
    EXPECT_EQ("MF001", f->sresults.mid(70, 5).toStdString());
    EXPECT_EQ(d("73.39"), f->lprice);

    // Joint and benefit are given values first, so that the next click, which unticks the
    // coverage, has something to clear.
    f->coverages[0].joint->setChecked(true);
    f->coverages[0].benefit->setValue(Value::numeric(d("5000")));
    f->coverages[0].ticked->click();
    EXPECT_FALSE(f->coverages[0].joint->isChecked());
    EXPECT_FALSE(f->coverages[0].premium->isEnabled());
    EXPECT_EQ(d("0"), f->coverages[0].benefit->value()->asDecimal());
    EXPECT_EQ(d("0"), premium(*f, 0));
    // The 7-day coverage alone now.
    EXPECT_NE(d("45.16"), premium(*f, 2));
    // The 7-day premium has to change when the other coverage goes, but must not be cleared along
    // with it.
    EXPECT_FALSE(premium(*f, 2).isZero());
}

TEST_F(InsuranceForm, ChoosingDefaultEmptiesTheInsurerAndKeepsTheTextUntilSave) {
    cu_insurance_frm* f = openInsurance(workedDeal("D-1"));
    ASSERT_NE(nullptr, f);
    f->cboTable->setCurrentText("STANDARD");
    f->coverages[0].ticked->click();
    // A copy, since the form rewrites sresults later and both the unchanged text and the kept cost
    // are compared with it.
    const QString before = f->sresults;
    f->chooseCompany(1);
    EXPECT_EQ("", f->cboTable->currentText().toStdString());
    EXPECT_FALSE(f->cboTable->isEnabled());
    EXPECT_EQ("", f->insurer[0]->text().toStdString());
    EXPECT_EQ(d("0"), premium(*f, 0));
    EXPECT_EQ("0.00 0.00 0.00", totals(*f));
    EXPECT_EQ(before, f->sresults);
    f->cmdSave->click();
    const std::string result = f->uRetVal().toString().toStdString();
    EXPECT_EQ(std::string(50, ' '), result.substr(0, 50));
    EXPECT_EQ("      0.00", result.substr(50, 10));
    EXPECT_EQ(before.mid(60, 10).toStdString(), result.substr(60, 10));
    EXPECT_EQ("     ", result.substr(70, 5));
}

TEST_F(InsuranceForm, ATypedPremiumMakesTheFormManualAndKeepsTheCost) {
    cu_insurance_frm* f = openInsurance(workedDeal("D-1"));
    ASSERT_NE(nullptr, f);
    // Choosing the insurer also selects its table, so this test does not set "STANDARD" itself.
    f->chooseCompany(0);
    EXPECT_EQ("STANDARD", f->cboTable->currentText().toStdString());
    f->coverages[0].ticked->click();
    // Taken before the premium is typed. In manual mode the price follows the typed figure but the
    // cost must stay.
    const Decimal cost = f->lcost;
    f->coverages[0].premium->setValue(Value::numeric(d("250.00")));
    // setValue() only fills the box; the validation is what makes the form take the premium as
    // typed and turn manual.
    ASSERT_TRUE(f->coverages[0].premium->validate());
    EXPECT_TRUE(f->chkManual->isChecked());
    // Over the deal's 60 months, 250.00 is 4.1667 a month, shown as 4.17, and a thirtieth of that
    // is 0.139 a day, shown as 0.14.
    EXPECT_EQ("0.14 4.17 250.00", totals(*f));
    EXPECT_EQ("    250.00", f->sresults.mid(50, 10).toStdString());
    EXPECT_EQ(cost, Decimal::parse(f->sresults.mid(60, 10).trimmed().toStdString()));
    // Manual: a change of term or table recalculates nothing.
    f->coverages[0].term->setValue(Value::numeric(d("12")));
    f->coverages[0].term->validate();
    // Even the recalculate button must leave a typed premium alone while the manual box is ticked.
    f->cmdRecalc->click();
    EXPECT_EQ(d("250.00"), premium(*f, 0));
    // Unticking the manual box recalculates at once.
    f->chkManual->click();
    EXPECT_FALSE(f->chkManual->isChecked());
    // The exact premium is not the point here, only that the typed one has been replaced.
    EXPECT_NE(d("250.00"), premium(*f, 0));
}

TEST_F(InsuranceForm, SavingStoresWhatWasCalculatedAndTheDealReopensInManualMode) {
    const long long recno = workedDeal("D-1");
    cu_insurance_frm* f = openInsurance(recno);
    ASSERT_NE(nullptr, f);
    f->cboTable->setCurrentText("STANDARD");
    f->coverages[0].ticked->click();
    f->coverages[2].ticked->click();
    f->coverages[2].joint->setChecked(false);
    // Joint and benefit are changed without validating, and the premium stays at 45.16. The checks
    // below show that Save stores the boxes as they stand and does not calculate again.
    f->coverages[2].benefit->setValue(Value::numeric(d("12000")));
    f->cmdSave->click();
    EXPECT_EQ(115, f->uRetVal().toString().size());
    EXPECT_EQ(d("28.23"), stored("cu003", "D-1", "cu3e5").asDecimal());
    EXPECT_TRUE(stored("cu003", "D-1", "cu3f8").asBool());
    EXPECT_EQ(d("12000"), stored("cu003", "D-1", "cu3f9").asDecimal());
    EXPECT_EQ(d("45.16"), stored("cu003", "D-1", "cu3g1").asDecimal());
    EXPECT_TRUE(stored("cu002", "D-1", "cu2k1").asBool());
    // The stored text is trimmed before it is compared, as the field may be padded.
    EXPECT_EQ("STANDARD", utf8::trim(stored("cu002", "D-1", "cu2g5").asString()));

    // The plans change; the saved deal opens manual and shows its premiums.
    {
        db::Cursor& plans = company.session().use("tb001", "fix");
        // Every plan goes to 9.0, far from the 2.5 and 4.0 used before. If the reopened deal
        // calculated anything, 28.23 and 45.16 could not both appear.
        for (plans.goTop(); !plans.eof(); plans.skip()) plans.replace("tb165", d("9.0"));
        company.session().close("fix");
    }
    cu_insurance_frm* again = openInsurance(recno);
    EXPECT_TRUE(again->chkManual->isChecked());
    EXPECT_EQ(d("28.23"), premium(*again, 0));
    EXPECT_EQ(d("45.16"), premium(*again, 2));
}

// Neither way out stores anything, but they return different texts. Cancel gives back the text
// made at opening, so the caller sees the deal's old figures; the close box gives the last
// calculated one.
TEST_F(InsuranceForm, CancelReturnsTheOpeningTextAndTheCloseBoxTheLastOne) {
    const long long recno = workedDeal("D-1");
    cu_insurance_frm* f = openInsurance(recno);
    ASSERT_NE(nullptr, f);
    // Copied before the form is touched, to compare with what Cancel returns.
    const QString opening = f->sresultsinit;
    f->cboTable->setCurrentText("STANDARD");
    f->coverages[0].ticked->click();
    f->cmdCancel->click();
    EXPECT_EQ(opening, f->uRetVal().toString());
    EXPECT_FALSE(stored("cu003", "D-1", "cu3e2").asBool());
    EXPECT_FALSE(stored("cu002", "D-1", "cu2k1").asBool());

    cu_insurance_frm* closed = openInsurance(recno);
    closed->cboTable->setCurrentText("STANDARD");
    closed->coverages[0].ticked->click();
    const QString last = closed->sresults;
    closed->close();
    EXPECT_EQ(last, closed->uRetVal().toString());
    // cu3e2 holds the tick of coverage 0, which was set on the form but never saved.
    EXPECT_FALSE(stored("cu003", "D-1", "cu3e2").asBool());
}

// The deal's code ZZ001 is not in tb008. The name shown is the one kept in the deal, and the city,
// which only the insurer's record could give, is blank. Ticking a coverage gives a premium of 0,
// yet the text still carries the code.
TEST_F(InsuranceForm, AnInsurerNotOnFileShowsTheStoredNameAndCalculatesNothing) {
    cu_insurance_frm* f = openInsurance(deal("D-1", {{"cu1f2", text("ZZ001")},
                                                     {"cu1m0", text("OLD INSURER")},
                                                     {"cu195", number(60)},
                                                     {"cu190", money("900.00")}}));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("OLD INSURER", f->insurer[0]->text().toStdString());
    EXPECT_EQ("", f->insurer[3]->text().toStdString());
    f->coverages[0].ticked->click();
    EXPECT_EQ(d("0"), premium(*f, 0));
    EXPECT_EQ("ZZ001", f->sresults.mid(70, 5).toStdString());
    EXPECT_EQ("      0.00", f->sresults.mid(50, 10).toStdString());
}

TEST_F(InsuranceForm, TwoUsersOnANewDealShareItsRowsAndTheLastSaveWinsWhole) {
    const long long recno = workedDeal("D-1");
    cu_insurance_frm* first = openInsurance(recno);
    // Opened before the first form saves, so both start from the same stored state and neither
    // sees the other's changes.
    cu_insurance_frm* second = openInsurance(recno);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, rows("cu002"));
    EXPECT_EQ(1, rows("cu003"));
    for (cu_insurance_frm* f : {first, second}) f->cboTable->setCurrentText("STANDARD");
    // The two users tick different coverages. A save that wrote only changed fields would leave
    // both in the row; the checks below require that the second save wipes out the first.
    first->coverages[0].ticked->click();
    first->coverages[0].joint->setChecked(true);
    second->coverages[2].ticked->click();
    first->cmdSave->click();
    second->cmdSave->click();
    EXPECT_FALSE(stored("cu003", "D-1", "cu3e2").asBool());
    EXPECT_EQ(d("0"), stored("cu003", "D-1", "cu3e5").asDecimal());
    // cu2f2 is the joint box of coverage 0, ticked by the first user alone. It is in cu002, so the
    // last save replaces that row's values too.
    EXPECT_FALSE(stored("cu002", "D-1", "cu2f2").asBool());
    EXPECT_TRUE(stored("cu003", "D-1", "cu3f8").asBool());
    // Compared with what the second form shows, so no figure has to be fixed here.
    EXPECT_EQ(premium(*second, 2), stored("cu003", "D-1", "cu3g1").asDecimal());
}

TEST_F(InsuranceForm, AUsCompanyReadsStateAndZipCode) {
    app.appGlobals.gccountry = "USA";
    cu_insurance_frm* f = openInsurance(deal("D-1"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("State", f->lblProvince->text().toStdString());
    EXPECT_EQ("Zip Code", f->lblPostal->text().toStdString());
    // No insurer: the table box is off and the totals show the stored 0.
    EXPECT_FALSE(f->cboTable->isEnabled());
}

}  // namespace
}  // namespace torq::customers::ui
