// The account picker GL_SRCH: the connected company's accounts in code
// order, found by typing the start of a code or a description, chosen with
// Select, Enter or a double click.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class cgrid;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

// Opened modally with no argument; returns the row number in gl001 of the
// chosen account (a qlonglong), 0 when none was chosen (Cancel, Esc, the
// close box, or an account removed meanwhile). Accounts marked deleted are
// not offered; in-active ones are. Needs the context's application object
// (gcdealercode) and location, or refuses to start.
class GL_SRCH : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    GL_SRCH(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // DoForm("GL_SRCH"); the chosen row number or 0.
    static long long pick(const framework::ui::FormContext& context);

    framework::ui::ctextbox* txtSearch = nullptr;
    framework::ui::cgrid* grdAccounts = nullptr;

    // Moves to the first account whose code, else whose description, begins
    // with `text` (letter case ignored); false when none does.
    bool find(const QString& text);
    // Hands back the account of the current row and closes.
    void choose();
    // Hands back 0 and closes.
    void cancel();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::string company_;
};

}  // namespace torq::ledger::ui
