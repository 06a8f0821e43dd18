// The system's message form MESSAGEBOXHALVEX: a text shown with a stop or
// information icon, a title and one OK button, through the message service,
// so that a script can answer it as it answers every other box.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::shell::ui {

// Opened modally with DoForm and one argument, the list of the text (lines
// separated by "\n"), the icon number (16 stop, 64 information) and the
// title ("Warning" when left out). A text alone may be passed instead of the
// list. The form has no window of its own: it shows the box through the
// context's message service as it starts and closes when the box is
// answered. It returns nothing (a null value).
class MESSAGEBOXHALVEX : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    MESSAGEBOXHALVEX(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // DoForm("MESSAGEBOXHALVEX") with the three arguments; returns when the
    // box is answered.
    static void show(const framework::ui::FormContext& context, const QString& text, int icon,
                     const QString& title = QStringLiteral("Warning"));

    const QString& text() const { return text_; }
    int icon() const { return icon_; }
    const QString& title() const { return title_; }

  private:
    QString text_;
    int icon_ = 0;
    QString title_ = QStringLiteral("Warning");
};

}  // namespace torq::shell::ui
