// The sales report programs by name, and the gross reports' outputs.
#include "customers/ui/sales_report_programs.h"

#include <algorithm>

#include "customers/cu200a.h"
#include "customers/cu200b.h"
#include "framework/app_globals.h"
#include "framework/run_registry.h"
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


// The CSV's columns: every column of the cursor but the memos.
std::vector<std::string> csvColumns(db::Session& session, const std::string& alias,
                                    const std::vector<std::string>& memos) {
    std::vector<std::string> columns;
    for (const db::FieldDecl& f : session.cursor(alias).structure().fields)
        if (std::none_of(memos.begin(), memos.end(),
                         [&](const std::string& m) { return utf8::equalsNoCase(m, f.name); }))
            columns.push_back(f.name);
    return columns;
}

}  // namespace

SalesReportCompany salesReportCompany(const framework::AppGlobals& g) {
    SalesReportCompany c;
    c.today = Date::today();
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

framework::RunResult sendSalesReport(const framework::AppGlobals& g, db::Session& session,
                                     const SalesReportCall& call, const SalesReportOutput& out,
                                     framework::RunProgress& progress) {
    const SalesReportParameters& p = call.values;
    framework::RunResult result;
    const QString title =
        QString::fromStdString(utf8::trimmed(call.name.empty() ? call.title : call.name));
    const std::string file = trimmed(p.outputFile);
    // The rows printed, told at the first and every two hundred rows (each
    // pass of a layout that counts its pages first counts them again).
    progress.begin("Rows printed", out.rows);
    const shell::ui::RowProgress rows = [&](long long row) {
        return (row != 1 && row % 200 != 0) || progress.progressed(row);
    };
    const QString deals = framework::RunProgress::count(out.rows) + " " +
                          (out.rows == 1 ? out.singular : out.plural);
    for (const GrossLayout& due : out.layouts) {
        bool done = true;
        try {
            if ((p.pdf || p.spreadsheet || p.csv) && !file.empty()) {
                const std::pair<bool, report::Destination> kinds[] = {
                    {p.pdf, report::Destination::Pdf},
                    {p.spreadsheet, report::Destination::Spreadsheet},
                    {p.csv, report::Destination::Csv}};
                for (const auto& [on, kind] : kinds) {
                    if (!on || !done) continue;
                    shell::ui::ReportFileRequest request;
                    request.kind = kind;
                    request.file = file;
                    request.alias = due.cursor;
                    if (kind == report::Destination::Csv)
                        request.csvColumns = csvColumns(session, due.cursor, out.memoColumns);
                    done = shell::ui::writeReportFile(session, due.layout, request, rows);
                }
                result.note =
                    title + ": " + deals + " written to " + QString::fromStdString(file) + ".";
            } else if (!call.mailTo.empty()) {
                shell::ui::ReportMailOptions options;
                options.subjectTail = trimmed(call.title);
                options.cursor = due.cursor;
                options.attachmentSuffix = "-SA";
                options.removeFile = true;
                const shell::ui::ReportMailOutcome sent =
                    shell::ui::mailReport(g, session, due.layout, call.mailTo, options,
                                          shell::ui::signatureFolder(), rows);
                done = sent.sent;
                if (!sent.error.empty()) result.problems << QString::fromStdString(sent.error);
                result.note = sent.sent ? title + ": " + deals + " sent to " +
                                              QString::fromStdString(trimmed(call.mailTo)) + "."
                                        : title + ": nothing was sent.";
            } else {
                done = shell::ui::previewOrPrint(session, due.layout, p.preview, due.cursor, rows);
                result.note = title + ": " + deals + (p.preview ? " shown." : " printed.");
            }
        } catch (const report::OutputError& e) {
            result.problems << QString::fromStdString(e.what());
            result.note = title + ": nothing was written.";
            return result;
        }
        if (progress.stopRequested()) {
            result.cancelled = true;
            result.note = framework::RunProgress::cancelledBeforeCommit();
            return result;
        }
        if (!done && result.problems.isEmpty()) return result;
    }
    return result;
}

framework::RunResult cu200a_program(const framework::AppGlobals& g, db::Session& session,
                                    const SalesReportCall& call, framework::RunProgress& progress) {
    const SalesReportParameters& p = call.values;
    framework::RunResult result;
    struct Closing {
        db::Session& session;
        ~Closing() { close_gross_report(session); }
    } closing{session};
    const GrossReportResult built = cu200a(session, p, salesReportCompany(g), &progress);
    if (built.stopped) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return result;
    }
    const QString title =
        QString::fromStdString(utf8::trimmed(call.name.empty() ? call.title : call.name));
    if (!built.knownType) {
        result.problems << QString("There is no sales report of type %1.").arg(p.reportType);
        result.note = title + ": nothing was printed.";
        return result;
    }
    if (built.rows == 0) {
        result.note =
            title + ": " + QString::fromStdString(noDealSelected(p, session.valueSettings()));
        return result;
    }
    return sendSalesReport(g, session, call,
                           {built.layouts, built.rows, kGrossMemoColumns, "deal", "deals"},
                           progress);
}

framework::RunResult cu200b_program(const framework::AppGlobals& g, db::Session& session,
                                    const SalesReportCall& call, framework::RunProgress& progress) {
    const SalesReportParameters& p = call.values;
    framework::RunResult result;
    struct Closing {
        db::Session& session;
        ~Closing() { close_activity_report(session); }
    } closing{session};
    const ActivityReportResult built = cu200b(session, p, salesReportCompany(g), &progress);
    if (built.stopped) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return result;
    }
    const QString title =
        QString::fromStdString(utf8::trimmed(call.name.empty() ? call.title : call.name));
    switch (built.none) {
        case ActivityNoReport::UnknownType:
            result.problems << QString("There is no activity report of type %1.").arg(p.reportType);
            result.note = title + ": nothing was printed.";
            return result;
        case ActivityNoReport::NoCustomerTypes:
            result.note = title + ": the company has no customer types; nothing was printed.";
            return result;
        case ActivityNoReport::NoSources:
            result.note = title + ": no customer source is on file; nothing was printed.";
            return result;
        case ActivityNoReport::NothingSelected:
            result.note = title + ": no customer record matches the choices; nothing was printed.";
            return result;
        case ActivityNoReport::None:
            break;
    }
    const bool summary = built.cursor == kProductivityRows;
    if (built.rows == 0) {
        result.note = title + ": no quotation or sales customer among the records selected; "
                              "nothing was printed.";
        return result;
    }
    return sendSalesReport(g, session, call,
                           {{{built.layout, built.cursor}},
                            built.rows,
                            kActivityMemoColumns,
                            summary ? "summary" : "row",
                            summary ? "summaries" : "rows"},
                           progress);
}

void registerSalesReportRuns(framework::RunRegistry& runs) {
    runs.add({"sales_gross_report", kSalesReportRun,
              "Sales > F&I Manager's Gross (Sold) (misc/rptsetup), .PDF File",
              [](framework::RunStart& s) {
                  SalesReportCall call;
                  call.values.from = Date();
                  call.values.to = Date::fromYmd(9999, 12, 31);
                  call.values.reportType = 1;
                  call.values.sort = " ";
                  call.values.preview = false;
                  call.values.outputFile = (s.folder / "gross_report.pdf").string();
                  call.values.pdf = true;
                  call.title = salesReportForm(kGrossReportsProgram, 1).title;
                  return cu200a_program(s.globals, s.session, call, s.progress);
              }});
    const auto activity = [](framework::RunStart& s, int type, const char* file) {
        SalesReportCall call;
        call.values.from = Date();
        call.values.to = Date::fromYmd(9999, 12, 31);
        call.values.reportType = type;
        call.values.preview = false;
        call.values.outputFile = (s.folder / file).string();
        call.values.pdf = true;
        call.title = salesReportForm(kActivityReportsProgram, type).title;
        return cu200b_program(s.globals, s.session, call, s.progress);
    };
    runs.add({"sales_productivity", kSalesReportRun,
              "Sales > Dealership Productivity (misc/rptsetup), .PDF File",
              [activity](framework::RunStart& s) { return activity(s, 1, "productivity.pdf"); }});
    runs.add({"sales_contact_report", kSalesReportRun,
              "Sales > Salesperson Contact (misc/rptsetup), .PDF File",
              [activity](framework::RunStart& s) { return activity(s, 3, "contact.pdf"); }});
}

}  // namespace torq::customers::ui
