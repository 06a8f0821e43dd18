// The shared pieces of the pay-run screens.
#include "payroll/ui/pay_run_layout.h"

#include <QHBoxLayout>

#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "payroll/payroll_file_create.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;

// Builds the controls that the pay-run screens have in common, each created under the caller's
// parent widget, which then owns it. The functions keep no state of their own: they set object
// names, value types and button behaviour and hand back the pointers. lastInternalRow creates the
// box that showLastInternal fills later, once a session and company are known.
void wrapAt(QLabel* label, int width) {
    label->setWordWrap(true);
    label->setFixedWidth(width);
    // Measured after wrapping is on, and for the text held at this moment: a longer text set later
    // does not raise this minimum.
    label->setMinimumHeight(label->heightForWidth(width));
}

clabel* headingLabel(QWidget* parent, const QString& text) {
    auto* heading = new clabel(text, parent);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    return heading;
}

ctextbox* instructionLine(QWidget* parent) {
    auto* hint = new ctextbox(parent);
    hint->setObjectName("txtHint");
    hint->setText("Change the appropriate boxes for the items you wish to execute");
    hint->setReadOnly(true);
    hint->setFocusPolicy(Qt::NoFocus);
    return hint;
}

LastInternalRow lastInternalRow(QWidget* parent) {
    LastInternalRow row;
    row.last = new ctextbox(parent);
    row.last->setObjectName("txtLast");
    row.last->setEnabled(false);
    row.last->setMaximumWidth(60);
    row.ok = new ccommandbutton("OK", parent);
    row.ok->setObjectName("cmdOk");
    row.exit = new ccommandbutton("Exit", parent);
    row.exit->setObjectName("cmdExit");
    // In a dialog, Qt lets Enter press an auto-default button, so both are taken out of that role.
    for (ccommandbutton* b : {row.ok, row.exit}) b->setAutoDefault(false);
    // The layout has no parent yet; the caller must add it to its own layout, as
    // PayrollFileChoiceForm does.
    row.layout = new QHBoxLayout;
    row.layout->addWidget(new clabel("Payroll Internal No.", parent));
    row.layout->addWidget(new clabel("LAST", parent));
    row.layout->addWidget(row.last);
    row.layout->addStretch();
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.exit);
    return row;
}

void showLastInternal(ctextbox* last, db::Session& session, std::string_view company) {
    const std::string number = lastInternalNumber(session, company);
    // Cut by characters, not bytes: "0012" shows as "001".
    last->setText(QString::fromStdString(std::string(utf8::leftChars(number, 3))));
}

ctextbox* dateBox(QWidget* parent, const char* name) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Date);
    box->setCentury(true);
    return box;
}

ctextbox* numberBox(QWidget* parent, const char* name, const QString& accessible, int width,
                    int decimals) {
    auto* b = new ctextbox(parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setValueType(Type::Numeric, width, decimals);
    framework::ui::fitToMask(b);
    return b;
}

ccommandbutton* commandButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace torq::payroll::ui
