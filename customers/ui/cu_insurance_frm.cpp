// The insurance sub-form: the company and table lists, the insurer boxes,
// the six coverages with their enabling, the automatic and manual modes,
// the totals, "Save" and "Cancel".
#include "customers/ui/cu_insurance_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "customers/customer_tables.h"
#include "customers/deal_results.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// Aliases under which this form opens its tables. kPlans is closed again once Init() has built the
// table list; kInsurers, kDeal2 and kDeal3 are fetched again by alias in showInsurer() and save(),
// so they must stay open while the form lives.
constexpr const char* kDeal = "cu001x";
constexpr const char* kDeal2 = "cu002x";
constexpr const char* kDeal3 = "cu003x";
constexpr const char* kInsurers = "tb008x";
constexpr const char* kPlans = "tb001x";

const char* const kCaptions[kCoverageCount] = {"Credit Life",  "Residual Life",
                                               "7 Day Retro",  "14 Day Retro",
                                               "30 Day Retro", "30 Day Elimination"};
// The tick field of each coverage in cu003; benefit, term and premium follow it.
const char* const kTicked[kCoverageCount] = {"cu3e2", "cu3e6", "cu3f8", "cu3g2", "cu3g6", "cu3h0"};
// The joint flags lie in cu002, not in cu003 with the other coverage fields. This array, kCaptions
// and kTicked share one index, so a coverage must hold the same position in all three.
const char* const kJoint[kCoverageCount] = {"cu2f2", "cu2f3", "cu2f6", "cu2f7", "cu2f8", "cu2f9"};

// tb802 name, tb803 to tb812 the details, in the order of the boxes.
const char* const kInsurerFields[11] = {"tb802", "tb803", "tb804", "tb805", "tb806", "tb807",
                                        "tb808", "tb809", "tb810", "tb811", "tb812"};

std::string trimmed(const QString& s) {
    return std::string(utf8::trim(s.toStdString()));
}

Value zero() {
    return Value::numeric(Decimal());
}

}  // namespace

// Builds the boxes, lays them out and connects them, but reads no data; that is left to Init().
// The numeric boxes start at zero rather than without a value.
cu_insurance_frm::cu_insurance_frm(const FormContext& context, QVariant* argument)
    : DealSubForm(context, argument, QStringLiteral("Insurance")) {
    setObjectName("cu_insurance_frm");
    const auto named = [](auto* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    const auto display = [&](const QString& name) {
        auto* b = named(new ctextbox(this), name);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const auto number = [&](const QString& name, int width, int decimals, const QString& mask) {
        auto* b = named(new ctextbox(this), name);
        b->setValueType(Type::Numeric, width, decimals);
        b->setInputMaskText(mask);
        b->setValue(zero());
        return b;
    };
    cboCompany = named(new ccombobox(this), "cboCompany");
    cboCompany->setColumnCount(2);
    cboTable = named(new QComboBox(this), "cboTable");
    // Editable, so a table name that is not in the list can be typed or shown, up to 10
    // characters.
    cboTable->setEditable(true);
    cboTable->lineEdit()->setMaxLength(10);
    const char* insurerNames[11] = {"txtName",     "txtAddress1", "txtAddress2", "txtCity",
                                    "txtProvince", "txtCountry",  "txtPostal",   "txtPhone",
                                    "txtFax",      "txtPhone800", "txtEmail"};
    for (size_t k = 0; k < insurer.size(); ++k) insurer[k] = display(insurerNames[k]);
    lblProvince = new clabel("Province", this);
    lblPostal = new clabel("Postal Code", this);
    for (int k = 0; k < kCoverageCount; ++k) {
        CoverageRow& row = coverages[size_t(k)];
        const QString n = QString::number(k + 1);
        row.ticked = named(new ccheckbox(kCaptions[k], this), "chkCoverage" + n);
        row.joint = named(new ccheckbox("Joint?", this), "chkJoint" + n);
        row.benefit = number("txtBenefit" + n, 8, 0, "99999999");
        row.term = number("txtTerm" + n, 3, 0, "999");
        row.premium = number("txtPremium" + n, 10, 2, "9999999.99");
    }
    chkManual = named(new ccheckbox("Manual Calculation of Premium", this), "chkManual");
    txtBeneficiary = named(new ctextbox(this), "txtBeneficiary");
    txtBeneficiary->setValueType(Type::Character, 40);
    txtPerDay = display("txtPerDay");
    txtPerMonth = display("txtPerMonth");
    txtPerTerm = display("txtPerTerm");
    cmdRecalc = named(new ccommandbutton("Re-Calculate", this), "cmdRecalc");
    cmdSave = named(new ccommandbutton("Save", this), "cmdSave");
    cmdCancel = named(new ccommandbutton("Cancel", this), "cmdCancel");
    // Auto-default is what lets Enter press a push button in a Qt dialog. With it off, Enter in a
    // box does not set off a save or a cancel that way.
    for (ccommandbutton* b : {cmdRecalc, cmdSave, cmdCancel}) b->setAutoDefault(false);

    // Insurer at the top, coverages in the middle, totals and buttons below.
    auto* top = new QGridLayout;
    top->addWidget(new clabel("Company Code", this), 0, 0);
    top->addWidget(cboCompany, 0, 1);
    top->addWidget(new clabel("Insurance Table", this), 0, 2);
    top->addWidget(cboTable, 0, 3);
    // The three nullptr entries are positions 3, 4 and 6, whose labels the loop below supplies
    // itself: "City", and the two labels that localize() rewords by country. A change of order
    // here must be matched in that loop and in insurerNames.
    const char* insurerCaptions[11] = {
        "Company Name", "Address I", "Address II",    nullptr,   nullptr,
        "Country",      nullptr,     "Telephone No.", "Fax No.", "1-800 Telephone Number",
        "E-Mail"};
    for (int k = 0; k < 11; ++k) {
        QWidget* label = k == 3   ? static_cast<QWidget*>(new clabel("City", this))
                         : k == 4 ? lblProvince
                         : k == 6 ? lblPostal
                                  : new clabel(insurerCaptions[k], this);
        // Two boxes to a row, each with its label on the left. For example k = 5 (Country) goes to
        // row 1 + 5 / 2 = 3, with the label in column 2 and the box in column 3.
        top->addWidget(label, 1 + k / 2, (k % 2) * 2);
        top->addWidget(insurer[size_t(k)], 1 + k / 2, (k % 2) * 2 + 1);
    }
    auto* grid = new QGridLayout;
    int r = 0;
    // Captures r by reference and advances it, so a heading takes a grid row of its own and the
    // coverages after it move down.
    const auto heading = [&](const char* text) {
        grid->addWidget(new clabel(text, this), r, 0);
        grid->addWidget(new clabel("Benefit", this), r, 2);
        grid->addWidget(new clabel("Term", this), r, 3);
        grid->addWidget(new clabel("Premium", this), r, 4);
        ++r;
    };
    // Coverages 0 and 1 stand under the life heading, 2 to 5 under the disability heading.
    for (int k = 0; k < kCoverageCount; ++k) {
        if (k == 0) heading("Life Insurance");
        if (k == 2) heading("Disability Insurance");
        const CoverageRow& row = coverages[size_t(k)];
        grid->addWidget(row.ticked, r, 0);
        grid->addWidget(row.joint, r, 1);
        grid->addWidget(row.benefit, r, 2);
        grid->addWidget(row.term, r, 3);
        grid->addWidget(row.premium, r, 4);
        ++r;
    }
    auto* bottom = new QGridLayout;
    bottom->addWidget(new clabel("Primary", this), 0, 0);
    bottom->addWidget(new clabel("Beneficiary", this), 1, 0);
    bottom->addWidget(txtBeneficiary, 1, 1);
    bottom->addWidget(new clabel("Total Insurance Cost", this), 0, 2, 1, 2);
    bottom->addWidget(new clabel("per Day", this), 1, 2);
    bottom->addWidget(txtPerDay, 1, 3);
    bottom->addWidget(new clabel("per Month", this), 2, 2);
    bottom->addWidget(txtPerMonth, 2, 3);
    bottom->addWidget(new clabel("per Term", this), 3, 2);
    bottom->addWidget(txtPerTerm, 3, 3);
    bottom->addWidget(chkManual, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRecalc);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->addLayout(buttons);

    // activated is emitted for a choice by the user, not for setCurrentIndex(), so chooseCompany()
    // can set the row itself without being called again.
    connect(cboCompany, qOverload<int>(&QComboBox::activated), this,
            [this](int row) { chooseCompany(row); });
    // Unlike activated, this signal also follows changes made by code. loading_ holds back the
    // recalculation while the form itself fills or clears the table name.
    connect(cboTable, &QComboBox::currentTextChanged, this, [this] {
        if (!loading_) recalc();
    });
    for (int k = 0; k < kCoverageCount; ++k) {
        CoverageRow& row = coverages[size_t(k)];
        // clicked is not emitted by setChecked(), so loading the boxes in Init() and the
        // setChecked() calls in setCoverage() do not come back through these handlers.
        connect(row.ticked, &QCheckBox::clicked, this, [this, k](bool on) { setCoverage(k, on); });
        connect(row.joint, &QCheckBox::clicked, this, [this] { recalc(); });
        // A changed term leads to a new calculation, whereas a typed premium is taken as it stands
        // and switches to manual mode. The benefit box has no handler, as recalc() does not read
        // it.
        row.term->valid = [this](ctextbox&) {
            recalc();
            return true;
        };
        row.premium->valid = [this](ctextbox&) {
            recalc_override();
            return true;
        };
    }
    connect(cmdRecalc, &QPushButton::clicked, this, [this] { recalc(); });
    // Ticking the box changes no premium, since recalc() then returns at once. Unticking it
    // replaces the typed premiums with calculated ones.
    connect(chkManual, &QCheckBox::clicked, this, [this] { recalc(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

// The order counts: the lists come first, then the stored values, then the figures that
// load_data() needs through term(), and the recalculation last. An early false leaves the form
// without its deal or its base set up.
bool cu_insurance_frm::Init() {
    if (!cbaseform::Init()) return false;
    if (!openDeal(kDeal)) return false;
    db::Session& data = *session();
    data.setDeleted(true);
    const framework::AppGlobals& g = app()->globals();
    // Padded to the five characters of tb800, because the comparison below is between padded
    // texts: a code "AB" has to become "AB   " to match.
    const std::string company = utf8::padRight(g.gcdealercode.toStdString(), 5);

    // The company list: the connected company's "MF001", then no insurer.
    QList<QStringList> companies;
    db::Cursor& insurers = data.use("tb008", kInsurers);
    insurers.setOrder("TB008A");
    // Walks the company's rows from the one the seek finds and stops at the first row of another
    // company, which relies on the order TB008A keeping a company's rows together. If the seek
    // finds nothing, the list holds "DEFAULT" alone.
    for (bool more = insurers.seek(company); more && !insurers.eof(); insurers.skip()) {
        if (insurers.padded("tb800") != company) break;
        if (insurers.padded("tb801") == kCalculatedInsurer)
            companies << QStringList{toQt(insurers.padded("tb801")),
                                     toQt(insurers.padded("tb802"))};
    }
    // The code of this row is five spaces, which insurerCode() trims to empty; that is how the
    // rest of the form recognises "no insurer".
    companies << QStringList{QString(5, ' '), "DEFAULT"};
    cboCompany->setRows(companies);
    // The table list: the tables of every company's "MF001" plans.
    QStringList tables;
    db::Cursor& plans = data.use("tb001", kPlans);
    plans.setOrder("TB001A");
    // Reads the whole table because the rows wanted are picked by tb101 alone, not by company.
    // Several plans can name the same table, so blanks and repeats are dropped.
    for (plans.goTop(); !plans.eof(); plans.skip()) {
        if (plans.padded("tb101") != kCalculatedInsurer) continue;
        const QString name = toQt(plans.text("tb190"));
        if (!trimmed(name).empty() && !tables.contains(name)) tables << name;
    }
    data.close(kPlans);
    // Must be set before addItems(): filling an empty combo box makes its first item current, and
    // that text change would run recalc() before the deal's values are loaded.
    loading_ = true;
    cboTable->addItems(tables);

    txtBeneficiary->setValue(Value::character(deal().padded("cu1g9")));
    const vehicles::DealRows rows =
        openDealRecords(vehicles::DealRecords::Both, {}, kDeal2, kDeal3);
    // Kept so that save() can go back to exactly these rows.
    cu002Recno_ = rows.cu002;
    cu003Recno_ = rows.cu003;
    db::Cursor& c2 = data.cursor(kDeal2);
    db::Cursor& c3 = data.cursor(kDeal3);
    for (int k = 0; k < kCoverageCount; ++k) {
        CoverageRow& row = coverages[size_t(k)];
        row.ticked->setChecked(c3.logical(kTicked[k]));
        row.benefit->setValue(c3.value(fieldAfter(kTicked[k], 1)));
        row.term->setValue(c3.value(fieldAfter(kTicked[k], 2)));
        row.premium->setValue(c3.value(fieldAfter(kTicked[k], 3)));
        row.joint->setChecked(c2.logical(kJoint[k]));
    }
    chkManual->setChecked(c2.logical("cu2k1"));
    // Has to come before load_data(), which clears the table name again when the deal has no
    // insurer.
    cboTable->setCurrentText(toQt(c2.text("cu2g5")));
    // Snapshots taken once at opening. Every later recalculation works from them, so edits in the
    // boxes reach it only through the values recalc() passes separately. cu001_ must be filled
    // before load_data(), whose totals depend on term().
    cu001_ = DealFigures::fromCursor(deal());
    cu003_ = DealFigures::fromCursor(c3);
    localize();
    load_data();
    loading_ = false;
    // Taken before the recalculation below, so that cancel() returns the text of the stored
    // figures and not of freshly calculated ones.
    sresultsinit = sresults;
    setRetVal(sresults);
    // In automatic mode the premiums just loaded are replaced by newly calculated ones. In manual
    // mode the stored premiums stay in the boxes.
    if (!chkManual->isChecked()) recalc();
    return true;
}

void cu_insurance_frm::localize() {
    const bool usa = app()->globals().gccountry == "USA";
    lblProvince->setText(usa ? "State" : "Province");
    lblPostal->setText(usa ? "Zip Code" : "Postal Code");
}

// The deal's own term from the cu001 snapshot, used to spread the total per day and per month. It
// is separate from the term boxes of the coverages.
int cu_insurance_frm::term() const {
    return cu001_.whole("cu195");
}

// Uses the chosen list row, or the deal's stored code when no row is chosen (index -1). A stored
// insurer missing from the list therefore still counts as an insurer for enabling and calculation.
// Empty means no insurer.
std::string cu_insurance_frm::insurerCode() const {
    return trimmed(cboCompany->currentIndex() >= 0 ? cboCompany->value() : toQt(storedCode_));
}

// Puts loading_ back to its former value instead of to false, because callers such as
// chooseCompany() already hold it and go on changing the table name afterwards.
void cu_insurance_frm::clearInsurer() {
    for (ctextbox* b : insurer) b->setText("");
    const bool was = loading_;
    loading_ = true;
    cboTable->setCurrentText("");
    loading_ = was;
}

// Looks up the company and insurer as one ten-character key, five for each part, and fills all
// eleven boxes. When no row matches it returns false and leaves the boxes as they were. takeTable
// also copies the insurer's table tb813: wanted when the user picks an insurer, but not at
// opening, where it would overwrite the table stored with the deal.
bool cu_insurance_frm::showInsurer(const std::string& code, bool takeTable) {
    db::Cursor& insurers = session()->cursor(kInsurers);
    const std::string company = utf8::padRight(app()->globals().gcdealercode.toStdString(), 5);
    db::Session::SettingsGuard settings(*session());
    session()->setExact(true);
    if (!insurers.seek(company + utf8::padRight(code, 5))) return false;
    for (size_t k = 0; k < insurer.size(); ++k)
        insurer[k]->setText(toQt(insurers.text(kInsurerFields[k])));
    if (takeTable) cboTable->setCurrentText(toQt(insurers.text("tb813")));
    return true;
}

void cu_insurance_frm::load_data() {
    const std::string code = utf8::padRight(deal().padded("cu1f2"), 5);
    // A stored code the list does not offer stays the deal's code, unchosen.
    storedCode_ = code;
    // Index -1 is what makes insurerCode() fall back on storedCode_, so the stored code must be
    // set before this.
    if (!cboCompany->setValue(toQt(code))) cboCompany->setCurrentIndex(-1);
    insurer[0]->setText(toQt(deal().text("cu1m0")));
    txtBeneficiary->setValue(Value::character(deal().padded("cu1g9")));
    if (trimmed(toQt(code)).empty()) {
        clearInsurer();
    } else {
        // Starts at 1 to spare the name taken from the deal's cu1m0. If showInsurer() finds the
        // insurer, its tb802 replaces that name; if not, the deal's name stands with blank
        // details.
        for (size_t k = 1; k < insurer.size(); ++k) insurer[k]->setText("");
        showInsurer(code, false);
    }
    // The stored total and cost. In manual mode no calculation replaces lcost, so
    // recalc_override() goes on using this cost.
    lprice = deal().decimal("cu1m6");
    lcost = deal().decimal("cu1g1");
    showTotals(lprice);
    sresults = toQt(insuranceResult(insurer[0]->text().toStdString(), lprice, lcost, code,
                                    txtBeneficiary->text().toStdString()));
    applyEnabling();
}

// The table box follows the insurer, and the four boxes beside each coverage follow its tick.
// Nothing updates this by itself, so it has to be called after either has changed.
void cu_insurance_frm::applyEnabling() {
    cboTable->setEnabled(!insurerCode().empty());
    for (CoverageRow& row : coverages) {
        const bool on = row.ticked->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(row.joint), static_cast<QWidget*>(row.benefit),
                           static_cast<QWidget*>(row.term), static_cast<QWidget*>(row.premium)})
            w->setEnabled(on);
    }
}

void cu_insurance_frm::showTotals(const Decimal& total) {
    txtPerDay->setText(toQt(premiumPerDay(total, term()).toString(2)));
    txtPerMonth->setText(toQt(premiumPerMonth(total, term()).toString(2)));
    txtPerTerm->setText(toQt(total.toString(2)));
}

// Reads the insurer name, code and beneficiary from the form at the moment of the call. Text typed
// into the beneficiary box later gets into the result only at the next build, which save() brings
// about through recalc_override().
void cu_insurance_frm::buildResult(const Decimal& total, const Decimal& cost) {
    sresults = toQt(insuranceResult(insurer[0]->text().toStdString(), total, cost,
                                    utf8::padRight(insurerCode(), 5),
                                    txtBeneficiary->text().toStdString()));
    setRetVal(sresults);
}

// A box without a value counts as zero, so the sum in recalc_override() needs no special case.
Decimal cu_insurance_frm::premiumBox(int k) const {
    const auto v = coverages[size_t(k)].premium->value();
    return v ? v->asDecimal() : Decimal();
}

void cu_insurance_frm::chooseCompany(int row) {
    if (row < 0 || row >= static_cast<int>(cboCompany->rows().size())) return;
    cboCompany->setCurrentIndex(row);
    // Clearing the boxes and taking the new insurer's table can each change the table text. With
    // loading_ set neither starts a calculation, and the single recalc() at the end sees the
    // finished state.
    loading_ = true;
    clearInsurer();
    if (!insurerCode().empty()) showInsurer(insurerCode(), true);
    loading_ = false;
    showTotals(Decimal());
    applyEnabling();
    recalc();
}

void cu_insurance_frm::setCoverage(int k, bool ticked) {
    CoverageRow& row = coverages[size_t(k)];
    // Changes nothing after a real click, but brings the box into line when the method is called
    // from code.
    row.ticked->setChecked(ticked);
    // An unticked coverage keeps no values: recalc_override() adds up all six premium boxes and
    // save() stores all of them, ticked or not.
    if (!ticked) {
        row.joint->setChecked(false);
        row.benefit->setValue(zero());
        row.term->setValue(zero());
        row.premium->setValue(zero());
    }
    applyEnabling();
    recalc();
}

void cu_insurance_frm::recalc() {
    if (chkManual->isChecked()) return;
    // Clears the old premiums and totals before looking at the insurer, so that leaving early with
    // no insurer does not show amounts calculated for the previous one.
    for (CoverageRow& row : coverages) row.premium->setValue(zero());
    showTotals(Decimal());
    const std::string code = insurerCode();
    if (code.empty()) return;
    const framework::AppGlobals& g = app()->globals();
    PremiumInput in;
    in.insurer = utf8::padRight(code, 5);
    in.rateTable = trimmed(cboTable->currentText());
    for (int k = 0; k < kCoverageCount; ++k) {
        const CoverageRow& row = coverages[size_t(k)];
        const auto t = row.term->value();
        // The term goes in as a whole number, and an empty box counts as 0.
        in.coverages[size_t(k)] = {row.ticked->isChecked(), row.joint->isChecked(),
                                   t ? static_cast<int>(t->asDecimal().scaled(0)) : 0};
    }
    in.cu001 = cu001_;
    in.cu003 = cu003_;
    in.country = g.gccountry.toStdString();
    in.companyProvince = g.gcprovince.toStdString();
    in.customerProvince = g.companyHas(30);
    const PremiumResult r =
        calculatePremiums(in, planLookup(*session(), g.gcdealercode.toStdString(), code));
    for (int k = 0; k < kCoverageCount; ++k)
        coverages[size_t(k)].premium->setValue(Value::numeric(r.premiums[size_t(k)]));
    showTotals(r.total);
    buildResult(r.total, r.cost);
    // Remembered for recalc_override(), which can add up a new price from the boxes but has no way
    // to derive a cost from them.
    lprice = r.total;
    lcost = r.cost;
}

// Adds the six premium boxes, so 120.50 and 80.25 with the rest at zero give a total of 200.75.
// The cost stays the last known lcost. Ticking the manual box is what protects typed premiums: the
// next recalc() returns before it can clear them.
void cu_insurance_frm::recalc_override() {
    Decimal total;
    for (int k = 0; k < kCoverageCount; ++k) total += premiumBox(k);
    showTotals(total);
    chkManual->setChecked(true);
    buildResult(total, lcost);
}

void cu_insurance_frm::save() {
    // Must come first: it brings the total, the result text and the manual flag into line with the
    // boxes, and the flag is read for cu2k1 below.
    recalc_override();
    db::Session& data = *session();
    db::FieldValues deal3;
    db::FieldValues deal2;
    const auto valueOf = [](const ctextbox* b) { return b->value().value_or(zero()); };
    for (int k = 0; k < kCoverageCount; ++k) {
        const CoverageRow& row = coverages[size_t(k)];
        deal3.push_back({kTicked[k], Value::logical(row.ticked->isChecked())});
        // Each coverage fills four neighbouring fields in the order tick, benefit, term, premium.
        // The first starts at cu3e2 and the next one's tick is cu3e6.
        deal3.push_back({fieldAfter(kTicked[k], 1), valueOf(row.benefit)});
        deal3.push_back({fieldAfter(kTicked[k], 2), valueOf(row.term)});
        deal3.push_back({fieldAfter(kTicked[k], 3), valueOf(row.premium)});
        deal2.push_back({kJoint[k], Value::logical(row.joint->isChecked())});
    }
    deal2.push_back({"cu2k1", Value::logical(chkManual->isChecked())});
    deal2.push_back({"cu2g5", Value::character(cboTable->currentText().toStdString())});
    {
        // Both rows are written before the one commit, so the coverages in cu003 and their joint
        // flags in cu002 change together. Each cursor is first moved to the record number kept by
        // Init(), so it does not matter where it stood.
        db::Session::Transaction unit(data);
        db::Cursor& c3 = data.cursor(kDeal3);
        c3.go(cu003Recno_);
        c3.replace(deal3);
        db::Cursor& c2 = data.cursor(kDeal2);
        c2.go(cu002Recno_);
        c2.replace(deal2);
        unit.commit();
    }
    // The insurer, the totals and the beneficiary are not written by this method; they leave the
    // form only in this text, for the caller to use.
    setRetVal(sresults);
    release();
}

// Returns the text built at opening, whatever was recalculated since, and writes none of the boxes
// back to the deal's rows.
void cu_insurance_frm::cancel() {
    sresults = sresultsinit;
    setRetVal(sresults);
    release();
}

}  // namespace torq::customers::ui
