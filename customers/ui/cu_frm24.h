// The warranty figures form CU_FRM24: the warranty and extended warranty
// amounts and profits of a customer's deal, shown read-only under the
// customer's name.
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Opened modally with a list of five values: the warranty, extended
// warranty, warranty profit and extended warranty profit texts, and the
// record number of the customer's `cu001` row (its name is shown; none for
// a number not on file). Without the list the boxes stay blank. Returns
// nothing; writes nothing.
class CU_FRM24 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    CU_FRM24(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ctextbox* txtName = nullptr;
    // txtWarranty, txtExWarranty, txtWarrantyProfit, txtExWarrantyProfit.
    std::array<framework::ui::ctextbox*, 4> figures{};
    framework::ui::ccommandbutton* cmdOK = nullptr;

  private:
    QVariantList values_;
};

void registerCuFrm24Form(framework::ui::FormRegistry& forms);

}  // namespace torq::customers::ui
