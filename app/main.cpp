// main(): starts the toolkit, guarded by the error handler, and the start-up
// program, which runs until a way out ends it. The program takes no parameters.
#include <QApplication>

#include "app/startup.h"
#include "framework/error_handler_trace.h"
#include "framework/message_service.h"
#include "framework/ui/guarded_application.h"
#include "framework/ui/qt_message_service.h"

int main(int argc, char** argv) {
    // Every error out of an event handler or slot reaches the error handler.
    torq::framework::ui::GuardedApplication application(argc, argv);
    torq::framework::MethodFrame frame("main");
    QApplication::setApplicationName("Torq");
    torq::framework::ui::QtMessageService messages;
    torq::framework::setDefaultMessageService(&messages);
    torq::app::Startup::Options options;
    options.messages = &messages;
    torq::app::Startup startup(options);
    return startup.run();
}
