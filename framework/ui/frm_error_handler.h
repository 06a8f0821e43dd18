// frmErrorHandler: the program's error handler as a form of the main
// window. It stays hidden; it reads the active form, its focused control and
// the data sessions of every open form for the handler, and in developer
// mode (debug builds only) shows each error in its dialog.
#pragma once

#include <QDialog>

#include "framework/error_handler.h"
#include "framework/ui/form_context.h"

class QPlainTextEdit;
class QPushButton;

namespace torq::framework::ui {

class cbaseform;

class frmErrorHandler : public QDialog, public ErrorHandler {
    Q_OBJECT

  public:
    // Installs itself as goErrorHandler() (see ErrorHandler). The context's
    // application object, message service and form area are borrowed and
    // must outlive the handler; `location` is where ERRORLOG is written.
    frmErrorHandler(const FormContext& context, const AppGlobals* globals);
    ~frmErrorHandler() override;

    // The developer dialog's buttons, with the access keys of their first
    // letters: "Cancel" ends the program; "Ignore" goes on; "Suspend" and
    // "Debug" go on and, in a debug build run under a debugger, halt there.
    enum class Choice { Cancel, Ignore, Suspend, Debug };
    void choose(Choice choice);

    // The dialog's text: the message, then "Error #: ", "Program: ",
    // "Line #: " and "Source: " lines, each pair of lines apart, line breaks
    // written as carriage return and line feed.
    static QString composeErrorText(int number, const QString& message, const QString& method,
                                    int line, const QString& source);

    QPlainTextEdit* edtErrorMessage() const { return edit_; }
    QPushButton* cmdCancel() const { return cancel_; }
    QPushButton* cmdIgnore() const { return ignore_; }
    QPushButton* cmdSuspend() const { return suspend_; }
    QPushButton* cmdDebug() const { return debug_; }

    // The form in which an error arises now: the active modal form, else the
    // form area's active form; null when there is none.
    cbaseform* activeForm() const;

  protected:
    QString mainCaption() const override;
    ErrorObject focusedObject() const override;
    bool callobjecterror() override;
    db::Session* activeSession() const override;
    std::vector<db::Session*> dataSessions() const override;
    void showStatus(const QString& text) override;
    void displayerror() override;
    void removeCloseHandler() override;

    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* focusedControl() const;

    FormContext context_;
    QPlainTextEdit* edit_;
    QPushButton* cancel_;
    QPushButton* ignore_;
    QPushButton* suspend_;
    QPushButton* debug_;
};

// The data session of the form that holds `object` (walking its parents),
// or null when it is in no form or the form has no data session.
db::Session* formSessionOf(const QObject* object);

}  // namespace torq::framework::ui
