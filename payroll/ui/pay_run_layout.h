// What the pay-run panel `misc/py700` and the payroll file screens
// `misc/py720` to `misc/py740` show alike: the large heading, the read-only
// instruction line, and the bottom row with the last internal number
// ("Payroll Internal No.", "LAST"), "OK" and "Exit"; and the date boxes of
// the pay-run screens.
#pragma once

#include <QString>

class QLabel;
#include <string_view>

#include "platform/value/value.h"

class QHBoxLayout;
class QWidget;

namespace torq::db {
class Session;
}
namespace torq::framework::ui {
class ccommandbutton;
class clabel;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// A bold heading, larger than the text around it.
framework::ui::clabel* headingLabel(QWidget* parent, const QString& text);
// `label` wrapped at `width`, as high as its lines: a layout pressed for room
// would otherwise cut the lines below the first.
void wrapAt(QLabel* label, int width);
// "Change the appropriate boxes for the items you wish to execute", read-only
// and out of the Tab order.
framework::ui::ctextbox* instructionLine(QWidget* parent);

struct LastInternalRow {
    QHBoxLayout* layout = nullptr;
    framework::ui::ctextbox* last = nullptr;  // disabled: the first three characters
    framework::ui::ccommandbutton* ok = nullptr;
    framework::ui::ccommandbutton* exit = nullptr;
};
LastInternalRow lastInternalRow(QWidget* parent);
// Fills the row's box `last` from the company's last internal number.
void showLastInternal(framework::ui::ctextbox* last, db::Session& session,
                      std::string_view company);

// A date box named `name` that shows the century.
framework::ui::ctextbox* dateBox(QWidget* parent, const char* name);
// A number box N(width, decimals) named `name`, refusing at the box what
// the field could not store.
framework::ui::ctextbox* numberBox(QWidget* parent, const char* name, const QString& accessible,
                                   int width, int decimals);
// A command button that is no default button.
framework::ui::ccommandbutton* commandButton(QWidget* parent, const QString& name,
                                             const QString& caption);

}  // namespace torq::payroll::ui
