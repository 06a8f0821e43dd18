// The letter template files: the service letters le1form (le001,
// environment "Service_Letter": per letter code, make and model type and
// language) and the sales and advertising letters le2form (le002,
// environment "Marketing_Letter": per letter code and language, with a
// description), each kept on the lookup form.
#pragma once

#include "shell/ui/lookup_form.h"

class QPushButton;

namespace torq::marketing::ui {

// A template file of `table`, whose fields are `prefix` + "0" to "6";
// `described`: the third field is a description, else the make and model
// type.
class LetterTemplateForm : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    LetterTemplateForm(const framework::ui::FormContext& context, const QString& caption,
                       const QString& environment, const QString& table, const QString& prefix,
                       bool described);

    QPushButton* cmdSample = nullptr;

  protected:
    // Refuses a row without a letter code, or with a font size that is not
    // blank or a whole number of points (the unique tag refuses a second
    // template for one key as it is written).
    bool checkRow() override;

  private:
    QString code_;
    QString size_;
};

class le1form : public LetterTemplateForm {
    Q_OBJECT
  public:
    explicit le1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

class le2form : public LetterTemplateForm {
    Q_OBJECT
  public:
    explicit le2form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::marketing::ui
