// The settings screens whose Save only an administrator or a group manager
// may press (the G/L integration accounts): every other user sees them and
// is told why Save is not offered. While the program runs without security
// (no sign-in), Save is offered to all.
#pragma once

class QWidget;

namespace torq::framework {
class capplication;
}

namespace torq::framework::ui {

// SUPERVISOR, an administrator or a group manager; everyone without security.
bool mayChangeManagedSettings(const capplication* app);

// Why Save is not offered: "Only an administrator or a group manager may
// save these settings: you may look at them."
inline constexpr const char* kManagersOnlyReason =
    "Only an administrator or a group manager may save these settings: you may look at them.";

// Disables `save` with the reason as its tool tip for a user who may not
// change the settings; false then.
bool offerSaveToManagers(const capplication* app, QWidget* save);

}  // namespace torq::framework::ui
