// The sales report programs by name, and the gross reports' outputs.
#include "customers/ui/sales_report_programs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

#include "customers/cu200a.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/form_context.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_file_output.h"

namespace torq::customers::ui {

namespace {

using utf8::trimmed;

SalesReportCompany companyOf(const framework::ui::FormContext& context) {
    SalesReportCompany c;
    c.today = Date::today();
    if (!context.app) return c;
    const framework::AppGlobals& g = context.app->globals();
    c.company = trimmed(toStd(g.gcdealercode));
    c.dealerName = toStd(g.gcdealername);
    c.address = toStd(g.gcaddress);
    c.dealerType = toStd(g.gcdealertype);
    c.options = toStd(g.gccompaccessoptions);
    c.country = toStd(g.gccountry);
    c.vehicleInventory = trimmed(toStd(g.gcvehicleinventory));
    c.userId = toStd(g.gcid);
    return c;
}

// The CSV's columns: every column of the cursor but the memos.
std::vector<std::string> csvColumns(db::Session& session, const std::string& alias) {
    std::vector<std::string> columns;
    for (const db::FieldDecl& f : session.cursor(alias).structure().fields)
        if (std::find(kGrossMemoColumns.begin(), kGrossMemoColumns.end(), f.name) ==
            kGrossMemoColumns.end())
            columns.push_back(f.name);
    return columns;
}

void say(const framework::ui::FormContext& context, const std::string& text) {
    if (context.app && context.app->statusText())
        context.app->statusText()->setText(QString::fromStdString(text));
}

}  // namespace

SalesReportPrograms& SalesReportPrograms::global() {
    static SalesReportPrograms programs;
    return programs;
}

void SalesReportPrograms::add(const std::string& name, SalesReportProgram program) {
    for (auto& [known, run] : programs_)
        if (utf8::equalsNoCase(known, name)) {
            run = std::move(program);
            return;
        }
    programs_.emplace_back(name, std::move(program));
}

void SalesReportPrograms::remove(const std::string& name) {
    std::erase_if(programs_,
                  [&](const auto& entry) { return utf8::equalsNoCase(entry.first, name); });
}

const SalesReportProgram* SalesReportPrograms::find(const std::string& name) const {
    for (const auto& [known, run] : programs_)
        if (utf8::equalsNoCase(known, trimmed(name))) return &run;
    return nullptr;
}

SalesReportRunProgress::SalesReportRunProgress(const framework::ui::FormContext& context)
    : context_(context) {}

SalesReportRunProgress::~SalesReportRunProgress() {
    if (shown_ && context_.app && context_.app->waitWindow()) context_.app->waitWindow()->clear();
}

bool SalesReportRunProgress::operator()(const std::string& text, long long, long long) {
    if (context_.app && context_.app->waitWindow()) {
        context_.app->waitWindow()->show(QString::fromStdString(text));
        shown_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

void cu200a_program(const framework::ui::FormContext& context, db::Session& session,
                    const SalesReportCall& call) {
    const SalesReportParameters& p = call.values;
    SalesReportRunProgress progress(context);
    const SalesReportProgress tell = [&](const std::string& text, long long done, long long total) {
        return progress(text, done, total);
    };
    struct Closing {
        db::Session& session;
        ~Closing() { close_gross_report(session); }
    } closing{session};
    const GrossReportResult result = cu200a(session, p, companyOf(context), tell);
    if (result.stopped) {
        say(context, "The report was stopped: nothing was written.");
        return;
    }
    if (!result.knownType) {
        context.messageService().messageBox(
            QString("There is no sales report of type %1.").arg(p.reportType),
            framework::mb::kOk + framework::mb::kExclamation, "Warning");
        return;
    }
    const std::string file = trimmed(p.outputFile);
    const shell::ui::RowProgress rows = [&](long long row) {
        if (row % 500 != 0) return true;
        return progress("Printing: " + std::to_string(row) + " of " + std::to_string(result.rows),
                        row, result.rows);
    };
    for (const GrossLayout& due : result.layouts) {
        try {
            if ((p.pdf || p.spreadsheet || p.csv) && !file.empty()) {
                const std::pair<bool, report::Destination> kinds[] = {
                    {p.pdf, report::Destination::Pdf},
                    {p.spreadsheet, report::Destination::Spreadsheet},
                    {p.csv, report::Destination::Csv}};
                for (const auto& [on, kind] : kinds) {
                    if (!on) continue;
                    shell::ui::ReportFileRequest request;
                    request.kind = kind;
                    request.file = file;
                    request.alias = due.cursor;
                    if (kind == report::Destination::Csv)
                        request.csvColumns = csvColumns(session, due.cursor);
                    if (!shell::ui::writeReportFile(session, due.layout, request, rows)) return;
                }
            } else if (!call.mailTo.empty()) {
                shell::ui::ReportMailOptions options;
                options.subjectTail = call.title;
                options.cursor = due.cursor;
                options.attachmentSuffix = "-SA";
                options.removeFile = true;
                if (!shell::ui::emailReport(context, session, due.layout, call.mailTo, options,
                                            shell::ui::signatureFolder(), rows))
                    return;
                say(context, "The report was sent to " + trimmed(call.mailTo) + ".");
            } else if (!shell::ui::previewOrPrint(session, due.layout, p.preview, due.cursor,
                                                  rows)) {
                return;
            }
        } catch (const report::OutputError& e) {
            context.messageService().messageBox(QString::fromStdString(e.what()),
                                                framework::mb::kOk + framework::mb::kStop,
                                                "Warning");
            return;
        }
    }
}

}  // namespace torq::customers::ui
