// The quick quote's two pickers, SA300P (vehicle options) and SA300W
// (warranties): each keeps its own kind of row of the company's pick table
// tb009 as a lookup-table form, and, opened by the quote, hands back the row
// chosen in its list.
#pragma once

#include <QVariant>

#include "shell/ui/lookup_form.h"

namespace torq::framework::ui {
class ccommandbutton;
class cgrid;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Opened with a text (the quote passes "OPTIONS" or "Warranty") the form is
// modal: "Select" (or a double click on the list) hands back the chosen
// row's text (customers::optionPickText or warrantyPickText) and closes;
// closing any other way hands back an empty text. Opened without one it
// only keeps the rows. Rows of the connected company and the form's kind
// only; a new row takes both.
class QuotePicker : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    QuotePicker(const framework::ui::FormContext& context, QVariant* argument,
                const QString& caption, const char* kind);
    bool Init() override;

    framework::ui::cgrid* grdPicks = nullptr;
    framework::ui::ccommandbutton* cmdSelect = nullptr;

    // "Select": the list's current row as the result; nothing when the list
    // is empty.
    void select();

  protected:
    // The result text of the cursor's current row.
    virtual std::string pickText() const = 0;
    bool picking() const { return picking_; }

  private:
    bool picking_ = false;
};

class SA300P : public QuotePicker {
    Q_OBJECT
  public:
    SA300P(const framework::ui::FormContext& context, QVariant* argument);

  protected:
    std::string pickText() const override;
};

class SA300W : public QuotePicker {
    Q_OBJECT
  public:
    SA300W(const framework::ui::FormContext& context, QVariant* argument);

  protected:
    std::string pickText() const override;
};

}  // namespace torq::customers::ui
