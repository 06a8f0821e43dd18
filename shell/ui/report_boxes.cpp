// The report setup screens' file boxes and e-mail button.
#include "shell/ui/report_boxes.h"

#include <vector>

#include "framework/ui/ccontrls.h"
#include "platform/report/report_output.h"
#include "platform/value/utf8.h"
#include "shell/ui/send_mail.h"

namespace torq::shell::ui {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;

namespace {
// The property of a file box that holds the name of the report it writes.
constexpr const char* kReportName = "torqReportName";
}  // namespace

std::string askFileBox(ccheckbox* box, std::initializer_list<ccheckbox*> others,
                       const std::string& extension, const std::string& report) {
    for (ccheckbox* other : others)
        if (other && other != box) other->setChecked(false);
    if (!box->isChecked()) return {};
    const std::string named =
        report.empty() ? box->property(kReportName).toString().toStdString() : report;
    std::string name = report::askReportFileName(extension, named);
    if (name.empty()) box->setChecked(false);
    return name;
}

void runFileBox(ccheckbox* box, std::initializer_list<ccheckbox*> others,
                const std::string& extension,
                const std::function<void(const std::string& file)>& run) {
    const std::string name = askFileBox(box, others, extension);
    // Cleared however the run ends, a throw included.
    struct Clear {
        ccheckbox* box;
        ~Clear() { box->setChecked(false); }
    } clear{box};
    if (!name.empty() && run) run(name);
}

void nameReportFiles(const ReportOutputControls& controls, const std::string& report) {
    for (ccheckbox* box : {controls.chkPDF, controls.chkXLS, controls.chkCSV})
        if (box) box->setProperty(kReportName, QString::fromStdString(report));
}

void runEmailButton(framework::MessageService& messages, const std::string& address,
                    const std::function<void()>& run) {
    if (emailConfirmed(messages, address) && run) run();
}

ReportOutputControls makeReportOutputControls(QWidget* parent, bool withCsv,
                                              ReportOutputActions actions) {
    ReportOutputControls c;
    c.chkPDF = new ccheckbox(".PDF File", parent);
    c.chkPDF->setObjectName("chkPDF");
    c.chkXLS = new ccheckbox(".XLS File", parent);
    c.chkXLS->setObjectName("chkXLS");
    std::vector<std::pair<ccheckbox*, const char*>> boxes = {{c.chkPDF, "PDF"}, {c.chkXLS, "XLS"}};
    if (withCsv) {
        c.chkCSV = new ccheckbox(".CSV File", parent);
        c.chkCSV->setObjectName("chkCSV");
        boxes.push_back({c.chkCSV, "CSV"});
    }
    c.txtEmail1 = new ctextbox(parent);
    c.txtEmail1->setObjectName("txtEmail1");
    c.txtEmail1->setAccessibleName("E-Mail Address");
    c.txtEmail1->setValueType(Type::Character, 40);
    c.cmd_EMail = new ccommandbutton("E-Mail", parent);
    c.cmd_EMail->setObjectName("cmd_EMail");
    c.cmd_EMail->setAutoDefault(false);
    for (const auto& [box, extension] : boxes) {
        QObject::connect(box, &QCheckBox::clicked, parent,
                         [c, box = box, extension = std::string(extension), actions] {
                             runFileBox(box, {c.chkPDF, c.chkXLS, c.chkCSV}, extension,
                                        [&](const std::string& file) {
                                            if (actions.runFile) actions.runFile(extension, file);
                                        });
                         });
    }
    QObject::connect(c.cmd_EMail, &QPushButton::clicked, parent, [c, actions] {
        const std::string address = c.txtEmail1->text().toStdString();
        if (!actions.messages) return;
        runEmailButton(actions.messages(), address, [&] {
            if (actions.runMail) actions.runMail(utf8::trimmed(address));
        });
    });
    return c;
}

}  // namespace torq::shell::ui
