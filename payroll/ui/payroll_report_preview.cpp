// The payroll report screens' employee lists and preview.
#include "payroll/ui/payroll_report_preview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/program_folders.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "payroll/ui/employee_choice.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"

namespace torq::payroll::ui {

ReportButtons layOutReportForm(framework::ui::cbaseform& form, const char* heading, QWidget* body,
                               std::function<bool()> preview) {
    using framework::ui::ccommandbutton;
    using framework::ui::clabel;
    ReportButtons b;
    b.preview = new ccommandbutton("Preview", &form);
    b.preview->setObjectName("cmdPrint");
    b.cancel = new ccommandbutton("Cancel", &form);
    b.cancel->setObjectName("cmdExit");
    auto* l = new QVBoxLayout(&form);
    l->addWidget(new clabel("Control Panel", &form));
    l->addWidget(new clabel(heading, &form));
    l->addWidget(new clabel("Select the item you wish to report on.", &form));
    l->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (ccommandbutton* button : {b.preview, b.cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    l->addLayout(buttons);
    QObject::connect(b.preview, &QPushButton::clicked, &form, [&form, preview] {
        if (preview()) form.release();
    });
    QObject::connect(b.cancel, &QPushButton::clicked, &form, [&form] { form.release(); });
    return b;
}

framework::ui::cspinner* reportSpinner(QWidget* parent, const char* name, int from, int to,
                                       int value) {
    auto* s = new framework::ui::cspinner(parent);
    s->setObjectName(name);
    s->setDecimals(0);
    s->setRange(from, to);
    s->setValue(value);
    return s;
}

framework::ui::ccombobox* employeeRangeList(framework::ui::cbaseform& form, QWidget* parent,
                                            const char* name, const std::string& company) {
    auto* list = new framework::ui::ccombobox(parent);
    list->setObjectName(name);
    list->setColumnCount(2);
    list->setMinimumWidth(280);
    list->setRowReader(
        employeeRangeRows([&form]() -> db::Session& { return *form.session(); }, company));
    return list;
}

const char* outputWord(const report::OutputRequest& request, report::OutputResult result) {
    if (result != report::OutputResult::Done) return "not printed";
    switch (request.destination) {
        case report::Destination::Preview:
            return "shown";
        case report::Destination::DefaultPrinter:
            // As runReport does: without a printer the print is shown instead.
            if (request.printerName.empty() && !report::defaultPrinterInstalled()) return "shown";
            return "printed";
        case report::Destination::Printer:
            return "printed";
        case report::Destination::Pdf:
        case report::Destination::Spreadsheet:
        case report::Destination::Csv:
            break;
    }
    return "written";
}

void previewReport(framework::ui::cbaseform& form, const std::string& layout,
                   const std::string& alias) {
    db::Session& data = *form.session();
    const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
    const report::Layout loaded = layouts.load(layout);
    data.select(alias);
    report::SessionData rows(data, alias);
    report::OutputRequest output;
    output.destination = report::Destination::Preview;
    report::runReport(loaded, rows, output);
}

}  // namespace torq::payroll::ui
