// The message editor ms200: edits the message text of the company's
// `ms002` row of the code it is opened with, creating the row when missing.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
}

class QPlainTextEdit;

namespace torq::vehicles::ui {

// Opened modally with one argument, the two-character code ("04", "05",
// the invoice codes); returns nothing. "OK" writes the text in one unit of
// work under the row's lock; "Cancel" leaves the row as it was. Without a
// code it refuses to start.
class MS200 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    MS200(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void ok();
    void cancel();

    QPlainTextEdit* edtMessage = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    QString code_;
    std::string company_;
};

}  // namespace torq::vehicles::ui
