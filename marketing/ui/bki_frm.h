// misc/bki_frm, "Booklet Insert Pages": the options of the booklet insert
// run (single- or double-sided pages, border lines, company logo) and its
// Print and Preview, which run progs/bki100 for the screen's customer number
// (all customers due for a booklet when blank) and record the printed
// booklets: one customer's at once, all customers' after misc/upd_frm asks.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class FormRegistry;
class ccheckbox;
class ccommandbutton;
class coptiongroup;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class bki_frm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // `argument`: a customer number; anything that is not text stands for
    // all customers.
    bki_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::coptiongroup* OptPrint = nullptr;
    framework::ui::ccheckbox* chkOption2 = nullptr;  // border lines
    framework::ui::ccheckbox* chkOption1 = nullptr;  // company logo
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdPreview = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    // Print or Preview: the run, its output and its recording; then the
    // screen closes.
    void run(bool preview);

  private:
    // The run, its output and its recording, the run's cursors closed after.
    void booklets(bool preview);
    QString customer_;
};

// The caption of the booklet run's progress window.
inline constexpr const char* kBookletRun = "Booklet Insert Pages";

void registerBkiFrm(framework::ui::FormRegistry& forms);
void addBkiFrmScreen(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
