// The inventory reports' outputs over the cursors of a run.
#include "vehicles/ui/inventory_output.h"

#include <QDateTime>
#include <QTemporaryDir>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/form_context.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"
#include "shell/ui/send_mail.h"
#include "vehicles/inventory_reports.h"
#include "vehicles/ui/inventory_layouts.h"

namespace torq::vehicles::ui {

namespace {

constexpr const char* kReport = "Inventory_Report";

bool hasRows(db::Session& session, const std::string& alias = kReport) {
    db::Cursor& c = session.cursor(alias);
    c.goTop();
    return !c.eof();
}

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

std::filesystem::path signatureFolder() {
    return framework::programFolder("graphics");
}

void previewOrPrint(db::Session& session, const std::string& layout, bool preview,
                    const std::string& alias) {
    if (!hasRows(session, alias)) return;
    session.select(alias);
    const report::Layout loaded = inventoryLayout(&session.location(), layout);
    report::SessionData data(session, alias);
    report::OutputRequest request;
    request.destination = preview ? report::Destination::Preview : report::Destination::Printer;
    report::runReport(loaded, data, request);
}

bool writeReportFile(db::Session& session, const std::string& layout, ReportFile kind,
                     const std::string& file) {
    if (!hasRows(session)) {
        report::showMessage(report::MessageIcon::Stop, "Warning",
                            "MESSAGE: NO VEHICLE WAS SELECTED - NO FILE WAS CREATED");
        return false;
    }
    session.select(kReport);
    if (kind == ReportFile::Bank || kind == ReportFile::AutoTrader) {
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
    report::OutputRequest request;
    request.fileName = file;
    request.destination = kind == ReportFile::Pdf   ? report::Destination::Pdf
                          : kind == ReportFile::Xls ? report::Destination::Spreadsheet
                                                    : report::Destination::Csv;
    if (kind == ReportFile::Csv) request.csvColumns = columnsWithoutMemo(session);
    const report::Layout loaded =
        kind == ReportFile::Csv ? report::Layout{} : inventoryLayout(&session.location(), layout);
    report::SessionData data(session, kReport);
    return report::runReport(loaded, data, request) == report::OutputResult::Done;
}

bool emailReport(const framework::ui::FormContext& context, db::Session& session,
                 const std::string& layout, const std::string& address,
                 const ReportMailOptions& options, const std::filesystem::path& graphics) {
    if (!hasRows(session, options.cursor) || !context.app) return false;
    const framework::AppGlobals& g = context.app->globals();
    const QDateTime now = QDateTime::currentDateTime();
    std::string folder = toStd(g.gcusertempfiles);
    if (options.freshFolder) {
        QTemporaryDir fresh(QString::fromStdString(utf8::trimmed(folder)) + "mail-XXXXXX");
        fresh.setAutoRemove(false);
        if (fresh.isValid()) folder = toStd(fresh.path()) + "/";
    }
    const std::string attachment = shell::reportAttachmentName(g, now, options.attachmentSuffix, folder);
    {
        session.select(options.cursor);
        report::SessionData data(session, options.cursor);
        report::renderPdf(inventoryLayout(&session.location(), layout), data, attachment);
    }
    const QString error = shell::ui::sendMail(
        shell::mailConnection(g),
        shell::reportMessage(shell::reportMail(g, address, options.subjectTail, now, graphics,
                                               attachment)));
    if (error.isEmpty()) return true;
    context.messageService().messageBox(error, framework::mb::kOk, QString());
    return false;
}

}  // namespace torq::vehicles::ui
