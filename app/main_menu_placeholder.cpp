// The stand-in main-menu forms.
#include "app/main_menu_placeholder.h"

#include <QLabel>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"

namespace torq::app {

namespace {

class MainMenuPlaceholder : public framework::ui::cbaseform {
  public:
    MainMenuPlaceholder(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
        setWindowTitle("Main Menu");
        lUseFormNumbers = false;
        const QString user = context.app ? context.app->globals().gcid.trimmed() : QString();
        auto* greeting =
            new QLabel(user.isEmpty() ? QString("Welcome.") : "Welcome, " + user + ".", this);
        greeting->setObjectName("lblWelcome");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(greeting);
        resize(420, 240);
    }
};

}  // namespace

void registerMainMenuPlaceholders(framework::ui::FormRegistry& registry) {
    registry.add<MainMenuPlaceholder>("KOVI_FORM");
    registry.add<MainMenuPlaceholder>("MAIN_FORM");
}

}  // namespace torq::app
