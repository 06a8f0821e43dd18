// main(): the program's entry point. Until the application object lands it
// shows the main window and ends when the window closes.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Torq");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
