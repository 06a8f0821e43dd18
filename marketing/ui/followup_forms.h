// The follow-up's maintenance forms in the form registry and on the
// Maintenance page: the inspection schedule in1form and the company filters
// fi1form to fi4form.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

void registerFollowUpForms(framework::ui::FormRegistry& forms);
void registerFollowUpScreens(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
