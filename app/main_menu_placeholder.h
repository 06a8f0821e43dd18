// Stand-ins for the main-menu forms KOVI_FORM and MAIN_FORM, opened after
// the login, until the company connection brings the real ones.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::app {

// Registers KOVI_FORM and MAIN_FORM: modeless forms captioned "Main Menu"
// that greet the signed-in user.
void registerMainMenuPlaceholders(framework::ui::FormRegistry& registry);

}  // namespace torq::app
