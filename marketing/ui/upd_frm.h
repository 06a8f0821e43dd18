// misc/upd_frm: the question a letter run asks before it records what it
// printed, one kind at a time: 0 the journal, 1 the mailing labels, 2 the
// service booklets. Modal; Yes hands back true, No, Esc and the close
// button false.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QLabel;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::marketing::ui {

class upd_frm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // The argument is the kind, a number 0, 1 or 2 (or a text holding
    // one); any other asks about the journal.
    upd_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The heading and the question of a kind.
    static QString heading(int kind);
    static QString question(int kind);

    int kind = 0;
    QLabel* lblHeading = nullptr;
    QLabel* lblQuestion = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;

  private:
    void answer(bool yes);
};

// Adds misc/upd_frm.
void registerUpdFrm(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui
