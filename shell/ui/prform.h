// The price quotation file: quotations by month, year and service code,
// with the service operation's description, price and labour beside the
// header. Deleting a quotation deletes its lines with it, in one unit.
#pragma once

#include <QString>

#include "shell/ui/lookup_form.h"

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

    framework::ui::ctextbox* txtDescription = nullptr;
    framework::ui::ctextbox* txtPrice = nullptr;
    framework::ui::ctextbox* txtLabour = nullptr;

  private:
    void showServiceDetails();
};

}  // namespace torq::shell::ui
