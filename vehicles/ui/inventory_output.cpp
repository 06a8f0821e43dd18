// The inventory reports' file boxes over the cursors of a run.
#include "vehicles/ui/inventory_output.h"

#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "shell/ui/report_file_output.h"
#include "vehicles/inventory_reports.h"

namespace torq::vehicles::ui {

namespace {

constexpr const char* kReport = "Inventory_Report";
constexpr const char* kNoVehicle = "MESSAGE: NO VEHICLE WAS SELECTED - NO FILE WAS CREATED";

// Every column of the list but the memo t115.
std::vector<std::string> columnsWithoutMemo(db::Session& session) {
    std::vector<std::string> columns;
    for (const db::FieldDecl& f : session.cursor(kReport).structure().fields)
        if (f.name != "t115") columns.push_back(f.name);
    return columns;
}

}  // namespace

const char* fileBoxExtension(ReportFile kind) {
    switch (kind) {
        case ReportFile::Pdf:
            return "PDF";
        case ReportFile::Xls:
            return "XLS";
        default:
            return "CSV";
    }
}

bool writeReportFile(db::Session& session, const std::string& layout, ReportFile kind,
                     const std::string& file) {
    if (kind == ReportFile::Bank || kind == ReportFile::AutoTrader) {
        db::Cursor& list = session.cursor(kReport);
        list.goTop();
        if (list.eof()) {
            report::showMessage(report::MessageIcon::Stop, "Warning", kNoVehicle);
            return false;
        }
        session.select(kReport);
        std::vector<std::string> columns;
        std::string alias = kReport;
        if (kind == ReportFile::Bank) {
            buildBankProjection(session);
            alias = "xInventory_Report";
        } else {
            columns = columnsWithoutMemo(session);
        }
        {
            report::SessionData data(session, alias);
            report::writeXlsx(data, file, columns);
        }
        report::showCompletion(report::Destination::Csv, file);
        return true;
    }
    shell::ui::ReportFileRequest request;
    request.file = file;
    request.alias = kReport;
    request.emptyMessage = kNoVehicle;
    request.kind = kind == ReportFile::Pdf   ? report::Destination::Pdf
                   : kind == ReportFile::Xls ? report::Destination::Spreadsheet
                                             : report::Destination::Csv;
    if (kind == ReportFile::Csv) request.csvColumns = columnsWithoutMemo(session);
    return shell::ui::writeReportFile(session, layout, request);
}

}  // namespace torq::vehicles::ui
