// The bank-file originator settings `py002frm` (misc/py002): the payroll
// and the payables blocks of `py002` side by side and the employer's
// business number the payroll slips carry, saved by the supervisor (for
// anyone else the screen only shows them).
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"
#include "shell/originator_settings.h"

namespace torq::framework::ui {
class ctextbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::shell::ui {

class py002frm : public framework::ui::cbaseform {
  public:
    py002frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // "Save": true when both blocks were written.
    bool save();
    // The box of block 0 (payroll) or 1 (payables), field 0 to 6 in the
    // order id, creation number, data centre, short name, long name,
    // transit, account.
    framework::ui::ctextbox* box(int block, int field) const { return boxes_[block][field]; }
    // The employer business number `py208`.
    framework::ui::ctextbox* businessNumberBox() const { return businessNumber_; }

  private:
    OriginatorSettings read() const;
    void show(const OriginatorSettings& settings);

    std::array<std::array<framework::ui::ctextbox*, 7>, 2> boxes_{};
    framework::ui::ctextbox* businessNumber_ = nullptr;
    framework::ui::ccommandbutton* cmdSave_ = nullptr;
};

void registerOriginatorForm(framework::ui::FormRegistry& forms);
void addOriginatorScreen(shell::ScreenRegistry& screens);

}  // namespace torq::shell::ui
