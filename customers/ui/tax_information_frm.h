// The tax information sub-forms misc/cu615, misc/cu620 and misc/cu621: one
// design showing a fixed set of a deal's tax rates from its cu003 row, each
// form its own set; "SAVE TAX RATES and EXIT" stores the rates shown and is
// the only way out.
#pragma once

#include <QString>
#include <vector>

#include "customers/ui/deal_subform.h"

namespace torq::framework::ui {
class ccommandbutton;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// One rate box: its caption, its cu003 field and the decimals it shows and
// keeps (digits before the point: 2 with three decimals, else 3).
struct TaxRateBox {
    const char* caption;
    const char* field;
    int decimals;
};

// Opened modally with the record number of the deal's cu001 row; returns
// "OK". Creates the deal's missing cu003 row with its fourteen rates at 0;
// the save button writes the form's own rates in one unit of work and
// leaves every other field of the row as it was. The close box and Esc do
// nothing. Shows no message but the refusal to open without a deal record.
class tax_information_frm : public DealSubForm {
    Q_OBJECT
  public:
    tax_information_frm(const framework::ui::FormContext& context, QVariant* argument,
                        std::vector<TaxRateBox> rates, const QString& note, const QString& heading);
    bool Init() override;
    bool QueryUnload() override { return saving_; }

    void load_data();
    void save();

    QString sresults;
    std::vector<framework::ui::ctextbox*> boxes;
    framework::ui::ccommandbutton* cmdSave = nullptr;

  private:
    std::vector<TaxRateBox> rates_;
    long long cu003Recno_ = 0;
    bool saving_ = false;
};

// misc/cu615: GST, PST (three decimals), Insurance and Other.
class tax_information_gst : public tax_information_frm {
    Q_OBJECT
  public:
    tax_information_gst(const framework::ui::FormContext& context, QVariant* argument);
};

// misc/cu620: the single sales-tax rate.
class tax_information_single : public tax_information_frm {
    Q_OBJECT
  public:
    tax_information_single(const framework::ui::FormContext& context, QVariant* argument);
};

// misc/cu621: the item rates and the business-licence rate (six decimals).
class tax_information_items : public tax_information_frm {
    Q_OBJECT
  public:
    tax_information_items(const framework::ui::FormContext& context, QVariant* argument);
};

}  // namespace torq::customers::ui
