// What a form is handed when it is created: the application object (may be
// absent), the message service, the main window's form area and the company
// location its data session opens tables from. Forms reach services only
// through this context, never through a global.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace torq::db {
class Location;
}

namespace torq::framework {
class capplication;
class MessageService;
}  // namespace torq::framework

namespace torq::framework::ui {

class cbaseform;
class FormRegistry;

// The main window's area for modeless forms.
class FormHost {
  public:
    virtual ~FormHost() = default;
    // Takes a modeless form into the area (not shown yet); the area owns it
    // from now on and deletes it when its window closes.
    virtual void adoptForm(cbaseform* form) = 0;
    // The size in pixels that form positions are checked against.
    virtual QSize displaySize() const = 0;
    // The open forms of the area in window order (first opened first).
    virtual QList<cbaseform*> openForms() const = 0;
    // The form whose window is active in the area, or null.
    virtual cbaseform* activeForm() const = 0;
    // Where the area lies on the screen, in global coordinates; empty while
    // it is not shown. Dialogs that fit it open inside it.
    virtual QRect areaOnScreen() const { return QRect(); }
    virtual void setStatusText(const QString& text) = 0;
};

struct FormContext {
    capplication* app = nullptr;             // goApp; optional
    MessageService* messages = nullptr;      // null: the application's, else the default
    FormHost* host = nullptr;                // null: modeless forms are top-level windows
    const db::Location* location = nullptr;  // null: the form has no data session
    const FormRegistry* forms = nullptr;     // null: the program's form registry

    MessageService& messageService() const;
    const FormRegistry& registry() const;
};

}  // namespace torq::framework::ui
