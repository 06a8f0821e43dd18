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
//
// A modal picker keeps the toolbar as it was (it cannot be reached while the
// picker is up) and carries the record commands on buttons of its own: Add
// starts a new row, Save keeps the row shown, Cancel (Esc, the window's
// close button) leaves without a choice. The row shown is the one chosen;
// a changed or new one is saved as it is chosen, as leaving a changed row
// saves it. Leaving without a choice asks before it drops what was typed.
class QuotePicker : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    QuotePicker(const framework::ui::FormContext& context, QVariant* argument,
                const QString& caption, const char* kind, const QString& noun);
    bool Init() override;
    bool QueryUnload() override;
    void refreshform() override;

    framework::ui::cgrid* grdPicks = nullptr;
    framework::ui::ccommandbutton* cmdAdd = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdSelect = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    // "Select": the row shown, saved first when it was changed or is new, as
    // the result; with nothing to choose the status bar says why.
    void select();
    // "Add": a new row, the new row typed into before kept first.
    void addRow();
    // "Save": the row shown is kept and listed.
    void saveRow();

  protected:
    // The result text of the cursor's current row.
    virtual std::string pickText() const = 0;
    bool picking() const { return picking_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool picking_ = false;
    QString noun_;  // what a row is, for the status bar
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
