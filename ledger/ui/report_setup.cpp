// The frame of the accounting report setup screens.
#include "ledger/ui/report_setup.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "ledger/integration_record.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using namespace framework::ui;

// Supplies the frame of the report setup screens: heading, hint, output controls, buttons, the
// override strip and the start-up that finds the current period. Outputs to a file or by mail note
// their target in the screen's own variables and then run the screen's `ok` callback, so `ok` must
// read those variables to learn where the report goes. yearOfButtons and setupCompany turn a
// button number and the application's globals into values for the report.
clabel* setupHeading(const QString& text, QWidget* parent) {
    auto* heading = new clabel(text, parent);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    return heading;
}

ControlPanel makeControlPanel(QWidget* parent) {
    ControlPanel c;
    c.panel = new QGroupBox("Control Panel", parent);
    c.hint = new ctextbox(c.panel);
    c.hint->setObjectName("txtHint");
    c.hint->setText("Change the appropriate boxes for the items you wish to execute");
    c.hint->setCursorPosition(0);
    c.hint->setReadOnly(true);
    // A read-only box can still take the focus; without this, Tab would stop at the hint.
    c.hint->setFocusPolicy(Qt::NoFocus);
    c.hint->setAccessibleName("Control Panel");
    // Measured from the text in the box's own font, with 16 pixels over for the frame and margins,
    // so the whole hint shows.
    c.hint->setMinimumWidth(c.hint->fontMetrics().horizontalAdvance(c.hint->text()) + 16);
    return c;
}

// `printerName` and `email` are kept by reference in the actions, so they must outlive the
// returned controls; members of the screen fit this.
shell::ui::ReportOutputControls makeSetupOutputs(cbaseform& form, QWidget* panel, bool withCsv,
                                                 std::string& printerName, bool& email,
                                                 std::function<void()> ok) {
    shell::ui::ReportOutputActions actions;
    actions.runFile = [&printerName, ok](const std::string&, const std::string& file) {
        // Set before `ok` runs, because `ok` takes no arguments and can only find the file name
        // here. Nothing in these actions sets the name or the mail flag back afterwards.
        printerName = file;
        ok();
    };
    actions.runMail = [&email, ok](const std::string&) {
        email = true;
        ok();
    };
    actions.messages = [&form]() -> framework::MessageService& { return form.messages(); };
    return shell::ui::makeReportOutputControls(panel, withCsv, std::move(actions));
}

void addMailRow(QBoxLayout* row, QWidget* panel, ctextbox* address, ccommandbutton* button) {
    auto* label = new clabel("E-Mail Address:", panel);
    // The buddy ties the caption to the box, so that assistive tools can name it.
    label->setBuddy(address);
    row->addWidget(label);
    row->addWidget(address, 1);
    row->addWidget(button);
}

SetupButtons makeSetupButtons(cbaseform& form, std::function<void()> ok,
                              std::function<void()> search) {
    SetupButtons b;
    const auto button = [&](const char* caption, const char* name) {
        auto* made = new ccommandbutton(caption, &form);
        made->setObjectName(name);
        made->setAutoDefault(false);
        return made;
    };
    // An empty `search` means that the screen has no search button. `ok` has no such test and must
    // be callable.
    if (search) {
        b.cmd_Preview = button("+SEARCH ", "cmd_Preview");
        QObject::connect(b.cmd_Preview, &QPushButton::clicked, &form, std::move(search));
    }
    b.cmd_OK = button("OK", "cmd_OK");
    b.cmd_Exit = button("Exit", "cmd_Exit");
    QObject::connect(b.cmd_OK, &QPushButton::clicked, &form, std::move(ok));
    QObject::connect(b.cmd_Exit, &QPushButton::clicked, &form, [&form] { form.release(); });
    return b;
}

OverrideStrip makeOverrideStrip(QWidget* parent, const char* name, bool withUse) {
    OverrideStrip s;
    s.frame = new QGroupBox(parent);
    s.frame->setObjectName(name);
    s.chkOVERRIDE = new ccheckbox("Accounting \"OVERRIDE\" Posting Date, Reports ONLY", s.frame);
    s.chkOVERRIDE->setObjectName("chkOVERRIDE");
    auto* strip = new QHBoxLayout(s.frame);
    if (withUse) {
        s.use = new clabel("USE:", s.frame);
        s.use->setBuddy(s.chkOVERRIDE);
        strip->addWidget(s.use);
    }
    strip->addWidget(s.chkOVERRIDE);
    strip->addStretch();
    return s;
}

// `period` is written only on success and then lies between 1 and 12; when false is returned it
// keeps the caller's value.
bool startSetupScreen(cbaseform& form, int& period) {
    framework::capplication* application = form.app();
    if (!application || !form.session()) return false;
    // Qualified so that the base class's Init runs and a screen's override can call this function
    // without recursion.
    if (!form.cbaseform::Init()) return false;
    db::Session& data = *form.session();
    // Both settings belong to the session, not to this screen alone, and are made before the
    // integration record is read so that the read runs under them.
    data.setCentury(true);
    data.setDeleted(true);
    const framework::AppGlobals& g = application->globals();
    form.setWindowTitle(g.gcdealername);
    const auto integration = readIntegrationRecord(data, toStd(g.gcdealercode));
    const int current = integration ? integration->currentPeriod : 1;
    // A missing record and a number outside the year both give 1: 7 stays 7, while 0 and 13 become
    // 1.
    period = current >= 1 && current <= 12 ? current : 1;
    return true;
}

FiscalYear yearOfButtons(int value, bool withFuture) {
    // Without a Future button the later buttons are numbered one lower, so they are moved up to
    // match the cases: 3 becomes 4, SecondBack, and 4 becomes 5, ThirdBack. With the button, 3
    // stays Future.
    if (!withFuture && value >= 3) ++value;
    switch (value) {
        case 2:
            return FiscalYear::Previous;
        case 3:
            return FiscalYear::Future;
        case 4:
            return FiscalYear::SecondBack;
        case 5:
            return FiscalYear::ThirdBack;
        // Button 1 lands here, and so does a number that matches no case, such as 0 when nothing
        // is chosen.
        default:
            return FiscalYear::Current;
    }
}

// Only the code is trimmed; name and address keep their blanks. Without an application the struct
// is returned as it starts.
SetupCompany setupCompany(const cbaseform& form) {
    SetupCompany c;
    if (framework::capplication* application = form.app()) {
        const framework::AppGlobals& g = application->globals();
        c.code = utf8::trimmed(toStd(g.gcdealercode));
        c.name = toStd(g.gcdealername);
        c.address = toStd(g.gcaddress);
    }
    return c;
}

}  // namespace torq::ledger::ui
