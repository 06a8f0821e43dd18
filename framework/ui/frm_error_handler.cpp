// The error handler's form: what the screens tell the handler, and the
// developer dialog.
#include "framework/ui/frm_error_handler.h"

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <csignal>

#include "framework/application.h"
#include "framework/error_handler_trace.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/main_window.h"

namespace torq::framework::ui {

namespace {

ErrorHandler::Setup setupFor(const FormContext& context, const AppGlobals* globals) {
    ErrorHandler::Setup setup;
    setup.messages = context.messages;
    setup.location = context.location;
    setup.globals = globals ? globals : (context.app ? &context.app->globals() : nullptr);
    setup.app = context.app;
    return setup;
}

QString shortClass(const char* name) {
    const QString cls = QString::fromLatin1(name);
    return cls.mid(cls.lastIndexOf(':') + 1);
}

// The toolkit class an object is built on: the first class of its chain
// that belongs to the toolkit ("QLineEdit" for a text box).
QString baseClassOf(const QObject* object) {
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass()) {
        const QString cls = QString::fromLatin1(m->className());
        if (cls.startsWith(QLatin1Char('Q')) && !cls.contains(QLatin1Char(':'))) return cls;
    }
    return QStringLiteral("QObject");
}

#ifndef NDEBUG
bool underDebugger() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed() != "0";
    return false;
}
#endif

// Hands the running code to the developer: only a debug build run under a
// debugger stops; otherwise the program goes on.
void haltForDeveloper() {
#ifndef NDEBUG
    if (underDebugger()) std::raise(SIGTRAP);
#endif
}

}  // namespace

db::Session* formSessionOf(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent())
        if (auto* form = qobject_cast<const cbaseform*>(o))
            return const_cast<cbaseform*>(form)->session();
    return nullptr;
}

frmErrorHandler::frmErrorHandler(const FormContext& context, const AppGlobals* globals)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ErrorHandler(setupFor(context, globals)),
      context_(context) {
    setObjectName(QStringLiteral("frmerrorhandler"));
    setWindowTitle(QStringLiteral("An error has occured!"));
    setModal(true);
    setMinimumSize(324, 100);
    setSizeGripEnabled(true);

    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("edtErrorMessage"));
    edit_->setReadOnly(true);
    const auto button = [this](const char* name, const QString& caption, Choice choice) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        return b;
    };
    cancel_ = button("cmdCancel", QStringLiteral("&Cancel"), Choice::Cancel);
    ignore_ = button("cmdIgnore", QStringLiteral("&Ignore"), Choice::Ignore);
    suspend_ = button("cmdSuspend", QStringLiteral("&Suspend"), Choice::Suspend);
    debug_ = button("cmdDebug", QStringLiteral("&Debug"), Choice::Debug);
    resize(420, 240);
    hide();
}

frmErrorHandler::~frmErrorHandler() = default;

QString frmErrorHandler::composeErrorText(int number, const QString& message, const QString& method,
                                          int line, const QString& source) {
    const QString gap = QStringLiteral("\r\n\r\n");
    return message + gap + QStringLiteral("Error #: ") + QString::number(number) + gap +
           QStringLiteral("Program: ") + method + gap + QStringLiteral("Line #: ") +
           QString::number(line) + gap + QStringLiteral("Source: ") + source;
}

void frmErrorHandler::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    edit_->setGeometry(2, 2, std::max(0, w - 4), std::max(0, h - 36));
    int left = 4;
    for (QPushButton* b : {cancel_, ignore_, suspend_, debug_}) {
        b->setGeometry(left, h - 28, 76, 24);
        left += 80;
    }
}

void frmErrorHandler::choose(Choice choice) {
    if (choice == Choice::Cancel) {
        lcontinue = false;
    } else {
        clearerrorproperties();
        lcontinue = true;
    }
    if (isVisible()) done(0);
    if (choice == Choice::Suspend || choice == Choice::Debug) haltForDeveloper();
}

void frmErrorHandler::displayerror() {
    messages().beep();
    edit_->setPlainText(composeErrorText(nerror, cmessage, cmethod, nlineno, csource));
    if (auto* window = dynamic_cast<QWidget*>(context_.host)) {
        const QRect area = window->geometry();
        move(area.center() - rect().center());
    }
    exec();
}

cbaseform* frmErrorHandler::activeForm() const {
    if (auto* modal = qobject_cast<cbaseform*>(QApplication::activeModalWidget())) return modal;
    return context_.host ? context_.host->activeForm() : nullptr;
}

QWidget* frmErrorHandler::focusedControl() const {
    cbaseform* form = activeForm();
    QWidget* focus = QApplication::focusWidget();
    if (!form || !focus || !form->isAncestorOf(focus)) return nullptr;
    return focus;
}

ErrorObject frmErrorHandler::focusedObject() const {
    ErrorObject object;
    const QWidget* control = focusedControl();
    if (!control) return object;
    object.name = control->objectName();
    object.path = objectPath(control);
    object.baseClass = baseClassOf(control);
    object.className = shortClass(control->metaObject()->className());
    if (const QMetaObject* parent = control->metaObject()->superClass())
        object.parentClass = shortClass(parent->className());
    return object;
}

bool frmErrorHandler::callobjecterror() {
    QWidget* control = focusedControl();
    for (QObject* o = control; o; o = o->parent()) {
        if (o->metaObject()->indexOfMethod("CustomError(int,QString,int)") >= 0) {
            bool dealt = false;
            QMetaObject::invokeMethod(o, "CustomError", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, dealt), Q_ARG(int, nerror),
                                      Q_ARG(QString, cmethod), Q_ARG(int, nlineno));
            lcontinue = dealt;
            return dealt;
        }
        if (qobject_cast<cbaseform*>(o)) break;
    }
    return false;
}

db::Session* frmErrorHandler::activeSession() const {
    if (cbaseform* form = activeForm())
        if (db::Session* session = form->session()) return session;
    return ErrorHandler::activeSession();
}

std::vector<db::Session*> frmErrorHandler::dataSessions() const {
    std::vector<db::Session*> sessions = ErrorHandler::dataSessions();
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* form = qobject_cast<cbaseform*>(widget);
        if (!form) continue;
        db::Session* session = form->session();
        if (session && std::find(sessions.begin(), sessions.end(), session) == sessions.end())
            sessions.push_back(session);
    }
    return sessions;
}

void frmErrorHandler::showStatus(const QString& text) {
    if (context_.host) context_.host->setStatusText(text);
}

void frmErrorHandler::removeCloseHandler() {
    if (auto* window = dynamic_cast<MainWindow*>(context_.host)) window->setCloseHandler(nullptr);
}

QString frmErrorHandler::mainCaption() const {
    if (auto* window = dynamic_cast<QWidget*>(context_.host))
        if (!window->windowTitle().isEmpty()) return window->windowTitle();
    return ErrorHandler::mainCaption();
}

}  // namespace torq::framework::ui
