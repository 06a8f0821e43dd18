// The tax information forms: the rate boxes of each set, loading, and the
// save button that is the only way out.
#include "customers/ui/tax_information_frm.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "customers/deal_records.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/value_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "vehicles/deal_rows.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// Builds a grid of percent boxes from a list of TaxRateBox entries, fills them from one cu003 row
// and writes them back in one transaction. The derived classes at the end supply just the list,
// the note and the heading. Init has to run first, since it finds the record number that load_data
// and save go to. Entry k of rates_ belongs to entry k of boxes. save sets saving_, the value
// QueryUnload returns, before it calls release.
constexpr const char* kDeal = "cu001x";
constexpr const char* kDeal3 = "cu003x";

// "99.999", "999.99", "999.999999"
QString maskFor(int decimals) {
    // QString(n, '9') repeats the nine n times; the width passed to setValueType has to agree with
    // the mask built here.
    return QString(decimals == 3 ? 2 : 3, '9') + "." + QString(decimals, '9');
}

}  // namespace

tax_information_frm::tax_information_frm(const FormContext& context, QVariant* argument,
                                         std::vector<TaxRateBox> rates, const QString& note,
                                         const QString& heading)
    : DealSubForm(context, argument, QStringLiteral("Tax Information")), rates_(std::move(rates)) {
    setObjectName("tax_information_frm");
    lReleaseOnEsc = false;
    auto* grid = new QGridLayout;
    int row = 0;
    if (!heading.isEmpty()) {
        grid->addWidget(new clabel(heading, this), row, 0);
        // The row moves on here, after both labels sit on it; the text spans the columns of the
        // box and the percent sign.
        grid->addWidget(new clabel("(if applicable)", this), row++, 1, 1, 2);
    }
    for (const TaxRateBox& rate : rates_) {
        auto* box = new ctextbox(this);
        box->setObjectName(QString("txt") + rate.field);
        // The width counts the point: three decimals give 2 + 1 + 3 = 6, two give 3 + 1 + 2 = 6,
        // six give 3 + 1 + 6 = 10.
        box->setValueType(Type::Numeric, rate.decimals == 3 ? 6 : rate.decimals + 4, rate.decimals);
        box->setInputMaskText(maskFor(rate.decimals));
        box->setValue(Value::numeric(Decimal()));
        // The mask alone would take 999.99, so the range check is what limits the rate.
        refuseOutside(*box, percentRange());
        grid->addWidget(new clabel(rate.caption, this), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new clabel("%", this), row++, 2);
        boxes.push_back(box);
    }
    if (!note.isEmpty()) grid->addWidget(new clabel(note, this), row++, 0, 1, 3);
    cmdSave = new ccommandbutton("SAVE TAX RATES and EXIT", this);
    cmdSave->setObjectName("cmdSave");
    // Stops Qt from making this the button that Enter presses in a dialog.
    cmdSave->setAutoDefault(false);
    const std::filesystem::path picture = framework::programFolder("graphics") / "save.png";
    cmdSave->setIcon(QIcon(QString::fromStdString(picture.string())));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(cmdSave, 0, Qt::AlignHCenter);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
}

bool tax_information_frm::Init() {
    if (!cbaseform::Init()) return false;
    // Without a deal the opening ends here, before a cu003 row is looked up or created.
    if (!openDeal(kDeal)) return false;
    session()->setDeleted(true);
    cu003Recno_ = openDealRecords(vehicles::DealRecords::Cu003, kTaxFields, nullptr, kDeal3).cu003;
    load_data();
    // The result stays empty until save replaces it with "OK".
    setRetVal(QString());
    return true;
}

void tax_information_frm::load_data() {
    db::Cursor& c3 = session()->cursor(kDeal3);
    // The cursor belongs to the session and may stand elsewhere, so the row is sought again by its
    // kept number.
    c3.go(cu003Recno_);
    for (size_t k = 0; k < rates_.size(); ++k)
        boxes[k]->setValue(Value::numeric(c3.decimal(rates_[k].field)));
}

void tax_information_frm::save() {
    db::FieldValues values;
    for (size_t k = 0; k < rates_.size(); ++k) {
        // A box without a value is stored as 0.
        const auto v = boxes[k]->value();
        values.push_back({rates_[k].field, Value::numeric(v ? v->asDecimal() : Decimal())});
    }
    db::Session& data = *session();
    {
        db::Session::Transaction unit(data);
        db::Cursor& c3 = data.cursor(kDeal3);
        c3.go(cu003Recno_);
        // Just the fields in rates_ are passed, so the single-rate form touches cu358 alone.
        c3.replace(values);
        unit.commit();
    }
    sresults = "OK";
    setRetVal(sresults);
    // Set before release, because QueryUnload answers false until then. If the write throws, this
    // line is not reached and the form stays open.
    saving_ = true;
    release();
}

// cu359 and cu363 also appear in tax_information_items, so both forms edit the same stored values.
tax_information_gst::tax_information_gst(const FormContext& context, QVariant* argument)
    : tax_information_frm(context, argument,
                          {{"GST", "cu356", 3},
                           {"PST", "cu357", 3},
                           {"Insurance", "cu359", 2},
                           {"Other", "cu363", 2}},
                          "[ GAP Insurance ONLY ]", {}) {}

tax_information_single::tax_information_single(const FormContext& context, QVariant* argument)
    : tax_information_frm(context, argument, {{"Tax", "cu358", 2}}, {}, {}) {}

// The heading takes row 0, so the first rate box stands in row 1.
tax_information_items::tax_information_items(const FormContext& context, QVariant* argument)
    : tax_information_frm(context, argument,
                          {{"Insurance", "cu359", 2},
                           {"Finance", "cu360", 2},
                           {"Packages", "cu361", 2},
                           {"Warranty", "cu362", 2},
                           {"Other", "cu363", 2},
                           {"Vehicle Options", "cu364", 2},
                           {"Vehicle Trade-In", "cu365", 2},
                           {"Documentation Fee", "cu366", 2},
                           {"Title Fee", "cu367", 2},
                           {"Vehicle Base Price", "cu368", 2},
                           {"Business License", "cu369", 6}},
                          {}, "Tax") {}

}  // namespace torq::customers::ui
