// The price quotation file: quotations by month, year and service code,
// with the service operation's description, price and labour beside the
// header, and the quotation's lines (supplier, date, price, labour and
// comments) in a grid whose rows are held in a table buffer: saving the
// header saves its changed lines in the same unit, cancelling it reverts
// them. Deleting a quotation deletes its lines with it, in one unit.
#pragma once

#include <QString>

#include "shell/ui/lookup_form.h"

namespace torq::framework::ui {
class cgrid;
}

namespace torq::shell::ui {

class prform : public LookupForm {
    Q_OBJECT
  public:
    explicit prform(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    void refreshform() override;

    // The service detail named "SR001.SR103" (the description's first
    // line), "SR001.SR106" (the price) or "SR001.SR107" (the labour) of a
    // service code of the connected company; "" when not found.
    QString getservicedesc(const QString& code, const QString& field);

    // The grid's "Add" (a line under the current header's key) and "Delete"
    // (after the question "ASKDELETE_LOC"); false when nothing was done.
    bool addLine();
    bool deleteLine();

    framework::ui::vbizobj* cntLines = nullptr;
    framework::ui::cgrid* grdLines = nullptr;
    framework::ui::ctextbox* txtDescription = nullptr;
    framework::ui::ctextbox* txtPrice = nullptr;
    framework::ui::ctextbox* txtLabour = nullptr;

  private:
    void showServiceDetails();
};

}  // namespace torq::shell::ui
