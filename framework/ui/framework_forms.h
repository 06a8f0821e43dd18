// Registration of the framework's own screens under the names the menus and
// toolbars open them by: the report list, the database utility, the about
// box, the splash form, the error log and audit trail viewers, and the users, password and
// login journal forms.
#pragma once

namespace torq::framework::ui {

class FormRegistry;

void registerFrameworkForms(FormRegistry& registry);

}  // namespace torq::framework::ui
