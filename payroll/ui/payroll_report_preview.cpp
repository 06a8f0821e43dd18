// The payroll report screens' employee lists and preview.
#include "payroll/ui/payroll_report_preview.h"

#include "framework/program_folders.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "payroll/ui/employee_choice.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"

namespace torq::payroll::ui {

framework::ui::ccombobox* employeeRangeList(framework::ui::cbaseform& form, QWidget* parent,
                                            const char* name, const std::string& company) {
    auto* list = new framework::ui::ccombobox(parent);
    list->setObjectName(name);
    list->setColumnCount(2);
    list->setMinimumContentsLength(8);
    list->setRowReader(
        employeeRangeRows([&form]() -> db::Session& { return *form.session(); }, company));
    return list;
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
