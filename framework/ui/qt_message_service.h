// The message service the running program uses: standard message boxes and
// a transient notice window over the active window.
#pragma once

#include "framework/message_service.h"

class QWidget;

namespace torq::framework::ui {

class QtMessageService : public MessageService {
  public:
    // `parent` (may be null) owns the boxes while they are shown; boxes are
    // application-modal either way.
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    int messageBox(const QString& text, int type, const QString& title) override;
    void notice(const QString& text, int milliseconds) override;
    // Shown just below the field, within the screen; a newer message about
    // the same field replaces it, and a change of the field's text, choice or
    // value takes it away.
    void fieldNotice(QObject* field, const QString& text, int milliseconds) override;
    void beep() override;

  private:
    QWidget* parent_;
};

}  // namespace torq::framework::ui
