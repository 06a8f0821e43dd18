// main(): starts the toolkit and the start-up program, which runs until a
// way out ends it. The program takes no parameters.
#include <QApplication>

#include "app/startup.h"
#include "framework/message_service.h"
#include "framework/ui/qt_message_service.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Torq");
    torq::framework::ui::QtMessageService messages;
    torq::framework::setDefaultMessageService(&messages);
    torq::app::Startup::Options options;
    options.messages = &messages;
    torq::app::Startup startup(options);
    return startup.run();
}
