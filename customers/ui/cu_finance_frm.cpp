// The finance sub-form: the lender list, the display boxes, loading,
// choosing and "Save" with the finance reserve.
#include "customers/ui/cu_finance_frm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "customers/deal_finance.h"
#include "customers/deal_records.h"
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

// The names under which Init opens its cursors. showLender, load_data and save look them up again
// by these names, so Init has to succeed before those run.
constexpr const char* kDeal = "cu001x";
constexpr const char* kDeal3 = "cu003x";
constexpr const char* kLenders = "tb002x";

// Parallel to the box names in the constructor: entry k fills details[k], so index 2, tb205, lands
// in txtCity. Reordering one list means reordering the other.
const char* const kDetailFields[10] = {"tb203", "tb204", "tb205", "tb206", "tb207",
                                       "tb208", "tb209", "tb210", "tb211", "tb212"};

}  // namespace

cu_finance_frm::cu_finance_frm(const FormContext& context, QVariant* argument)
    : DealSubForm(context, argument, QStringLiteral("Finance")) {
    setObjectName("cu_finance_frm");
    const auto box = [this](const char* name) {
        auto* b = new ctextbox(this);
        b->setObjectName(name);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    cboBank = new ccombobox(this);
    cboBank->setObjectName("cboBank");
    cboBank->setColumnCount(2);
    // The filter lets eventFilter see the list lose focus, which counts as a change even when no
    // row was picked.
    cboBank->installEventFilter(this);
    txtTransit = box("txtTransit");
    const char* names[10] = {"txtAddress1", "txtAddress2", "txtCity", "txtProvince", "txtCountry",
                             "txtPostal",   "txtPhone",    "txtFax",  "txtEmail",    "txtContact"};
    for (size_t k = 0; k < details.size(); ++k) details[k] = box(names[k]);
    lblProvince = new clabel("Province", this);
    lblPostal = new clabel("Postal Code", this);
    cmdSave = new ccommandbutton("Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // Qt makes push buttons inside a dialog auto-default, so without this Enter pressed elsewhere
    // could trigger one of them.
    for (ccommandbutton* b : {cmdSave, cmdCancel}) b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    // Places one label and field, then moves to the next row. Province and Country share a row, so
    // they are placed by hand and advance the counter themselves.
    const auto add = [&](QWidget* label, QWidget* w, int span = 3) {
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1, 1, span);
        ++row;
    };
    add(new clabel("Bank", this), cboBank);
    add(new clabel("Transit No.", this), txtTransit, 1);
    add(new clabel("Address I", this), details[0]);
    add(new clabel("Address II", this), details[1]);
    add(new clabel("City", this), details[2], 1);
    grid->addWidget(lblProvince, row, 0);
    grid->addWidget(details[3], row, 1);
    grid->addWidget(new clabel("Country", this), row, 2);
    grid->addWidget(details[4], row, 3);
    ++row;
    add(lblPostal, details[5], 1);
    add(new clabel("Telephone No.", this), details[6], 1);
    add(new clabel("Fax No.", this), details[7], 1);
    add(new clabel("E-Mail", this), details[8]);
    add(new clabel("Contact", this), details[9]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // activated fires on a user's choice only, not on setCurrentIndex, so load_data can select the
    // deal's lender without marking the record changed.
    connect(cboBank, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { chooseLender(index); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

bool cu_finance_frm::Init() {
    if (!cbaseform::Init()) return false;
    // Set before anything can fail, so an early return already has an empty result in place.
    setRetVal(QString());
    if (!openDeal(kDeal)) return false;
    db::Session& data = *session();
    data.setDeleted(true);
    // Zero stands for no such record; each later use of cu003Recno_ tests for that before moving
    // the cursor.
    cu003Recno_ =
        openDealRecords(vehicles::DealRecords::Cu003, kFinanceFields, nullptr, kDeal3).cu003;

    // The lender list: a snapshot of the company's lenders, then the blank row.
    const std::string company = utf8::padRight(app()->globals().gcdealercode.toStdString(), 5);
    QList<QStringList> rows;
    db::Cursor& lenders = data.use("tb002", kLenders);
    lenders.setOrder("TB002A");
    // The seek lands on the company's first lender and the walk ends at the first row of another
    // company. The code is padded to five, so "AB" is compared as "AB   " and does not take in
    // "ABC".
    for (bool more = lenders.seek(company); more && !lenders.eof(); lenders.skip()) {
        if (lenders.padded("tb200") != company) break;
        rows << QStringList{toQt(lenders.padded("tb201")), toQt(lenders.padded("tb202"))};
    }
    // The blank row must stay last, because showLender knows it by position: with three lenders it
    // is row 3. It also means the list is never empty.
    rows << QStringList{QString(40, ' '), QString(10, ' ')};
    cboBank->setRows(rows);
    localize();
    load_data();
    return true;
}

void cu_finance_frm::localize() {
    const bool usa = app()->globals().gccountry == "USA";
    lblProvince->setText(usa ? "State" : "Province");
    lblPostal->setText(usa ? "Zip Code" : "Postal Code");
}

void cu_finance_frm::load_data() {
    // Kept as loaded so that listValue can still return the name when no row matches it.
    loadedName_ = toQt(deal().padded("cu1l8"));
    txtTransit->setText(toQt(deal().text("cu1l9")));
    const int rowCount = static_cast<int>(cboBank->rows().size());
    int row = -1;
    // Matches on the name alone, ignoring trailing blanks, and the first hit wins. A deal with an
    // empty lender name normally ends on the blank row.
    for (int k = 0; k < rowCount; ++k)
        if (utf8::trimRight(cboBank->rows()[k][0].toStdString()) ==
            utf8::trimRight(loadedName_.toStdString())) {
            row = k;
            break;
        }
    // A lender no longer on file leaves the boxes empty and the list unchosen.
    cboBank->setCurrentIndex(row);
    if (row >= 0) showLender(row);
    // Has to follow showLender, which loads the lender's own fixed reserve. With 200 in tb214 and
    // 150 in cu354, 150 stands until a lender is chosen again.
    if (cu003Recno_ != 0) {
        db::Cursor& c3 = session()->cursor(kDeal3);
        c3.go(cu003Recno_);
        reservefixed = c3.decimal("cu354");
    }
}

void cu_finance_frm::showLender(int row) {
    const int blankRow = static_cast<int>(cboBank->rows().size()) - 1;
    if (row == blankRow) {
        lblank = true;
        txtTransit->setText("");
        for (ctextbox* b : details) b->setText("");
        // Clears the figures too, so nothing of the previously shown lender stays behind.
        reservepercent = reservefixed = vendorfee = Decimal();
        return;
    }
    lblank = false;
    const QStringList& chosen = cboBank->rows()[row];
    const std::string company = utf8::padRight(app()->globals().gcdealercode.toStdString(), 5);
    db::Cursor& lenders = session()->cursor(kLenders);
    lenders.setOrder("TB002A");
    db::Session::SettingsGuard settings(*session());
    session()->setExact(true);
    // The key is company, name and transit number at full width, which is why the rows keep their
    // trailing blanks.
    if (!lenders.seek(company + chosen[0].toStdString() + chosen[1].toStdString())) return;
    txtTransit->setText(toQt(lenders.text("tb202")));
    for (size_t k = 0; k < details.size(); ++k)
        details[k]->setText(toQt(lenders.text(kDetailFields[k])));
    reservepercent = lenders.decimal("tb213");
    reservefixed = lenders.decimal("tb214");
    vendorfee = lenders.decimal("tb215");
}

// The user's path to showLender; unlike load_data it marks the record changed, which save depends
// on.
void cu_finance_frm::chooseLender(int row) {
    if (row < 0 || row >= static_cast<int>(cboBank->rows().size())) return;
    cboBank->setCurrentIndex(row);
    showLender(row);
    chg_record = true;
}

bool cu_finance_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboBank && event->type() == QEvent::FocusOut) chg_record = true;
    return DealSubForm::eventFilter(watched, event);
}

QString cu_finance_frm::listValue() const {
    // With no row selected, the name loaded from the deal is handed back, so saving does not blank
    // a lender that has left the file.
    return cboBank->currentIndex() >= 0 ? cboBank->value() : loadedName_;
}

void cu_finance_frm::recalc_reserve() {
    db::Cursor& c1 = deal();
    c1.go(nrecno);
    Decimal buyRate;
    if (cu003Recno_ != 0) {
        db::Cursor& c3 = session()->cursor(kDeal3);
        c3.go(cu003Recno_);
        buyRate = c3.decimal("cu353");
    }
    // Qualified because the member of the same name would otherwise hide the free function. The
    // buying rate stays zero when the deal has no cu003 record.
    const Reserve r = customers::recalc_reserve(DealFigures::fromCursor(c1), buyRate, reservefixed,
                                                reservepercent);
    reservefixed = r.fixed;
    reserve = r.reserve.value_or(Decimal());
    // No reserve came back, so save must leave cu355 alone; the zero put in reserve is not
    // written.
    if (!r.reserve) leaseKeepsReserve_ = true;
}

// Three outcomes: nothing changed gives an empty text, the blank row gives "EXIT", and a lender
// gives the finance text and updates the reserve in cu003.
void cu_finance_frm::save() {
    if (!chg_record) {
        sresults.clear();
    } else if (lblank) {
        sresults = "EXIT";
    } else {
        sresults = toQt(
            financeResult(listValue().toStdString(), txtTransit->text().toStdString(), vendorfee));
        // Reset first, since recalc_reserve only ever raises this flag.
        leaseKeepsReserve_ = false;
        recalc_reserve();
        if (cu003Recno_ != 0) {
            db::Session& data = *session();
            db::FieldValues values = {{"cu354", Value::numeric(reservefixed)}};
            // cu354 is written in either case, cu355 only when a reserve was figured: a fixed 150
            // with no reserve updates cu354 and keeps the old cu355.
            if (!leaseKeepsReserve_) values.push_back({"cu355", Value::numeric(reserve)});
            db::Session::Transaction unit(data);
            db::Cursor& c3 = data.cursor(kDeal3);
            c3.go(cu003Recno_);
            c3.replace(values);
            unit.commit();
        }
    }
    setRetVal(sresults);
    release();
}

// Nothing needs undoing, since choices made in the form stay in its members until save writes
// them.
void cu_finance_frm::cancel() {
    sresults.clear();
    setRetVal(sresults);
    release();
}

}  // namespace torq::customers::ui
