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
    // A template is named by its letter code and language (and, for the
    // service letters, its make and model type): typing another name on a
    // saved template opens the template of that name, or starts a new one
    // of it, and never renames the one shown; on a new template, a name on
    // file opens that template.
    void controlWrote(QWidget* control) override;

  private:
    void followKey();
    // The record number of the company's template named `key` (the key
    // fields' trimmed texts in order), 0 when none.
    long long templateOf(const QStringList& key);
    QStringList keyOf(bool stored);
    QString describe(const QStringList& key) const;

    QString table_;
    QString prefix_;
    QString code_;
    QString size_;
    QStringList keyFields_;
    bool following_ = false;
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
