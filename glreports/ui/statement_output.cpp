// The statements' output modes.
#include "glreports/ui/statement_output.h"

#include <algorithm>

#include "framework/message_service.h"
#include "framework/ui/form_context.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_data.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "shell/ui/report_file_output.h"

namespace torq::glreports::ui {

// Turns composed statement lines into one output: an e-mail, a PDF, a spreadsheet with a preview
// after it, or a bare preview. The spreadsheet is built straight from the lines in memory, while
// the mail, the PDF and the preview read the statement cursors in the session, so those are filled
// first and stay open until delivery ends. The mail is tested before the two file flags and ends
// the delivery.
void writeStatementSheet(const std::vector<StatementLine>& lines, StatementWidth width,
                         const std::string& path, bool budgetHeadingsShifted) {
    const int last = lastStatementColumn(width);
    report::MemoryTable table;
    table.alias = kStatementRows;
    std::vector<std::string> names;
    for (int n = 101; n <= last; ++n) {
        const std::string name = "rept" + std::to_string(n);
        names.push_back(name);
        table.columns.push_back({name, Type::Character, n == 102 ? 50 : 15, 2});
    }
    for (const StatementLine& given : lines) {
        StatementLine line = given;
        // A line with no amount at all counts as a heading; one amount is enough to make it a
        // figure line, which is never shifted.
        const bool heading = std::none_of(line.amounts.begin(), line.amounts.end(),
                                          [](const auto& a) { return a.has_value(); });
        if (budgetHeadingsShifted && last >= 110 && heading && !line.rept(105).empty()) {
            // The right-hand text moves first, or rept107 would be overwritten before it was
            // copied. With "A" in rept105 and "B" in rept107 the result is "A" in rept107, "B" in
            // rept109 and an empty rept105.
            line.rept(109) = line.rept(107);
            line.rept(107) = line.rept(105);
            line.rept(105).clear();
        }
        std::vector<Value> row;
        for (int n = 101; n <= last; ++n) {
            // amounts[0] belongs to rept103, so rept106 reads amounts[3]. A column without an
            // amount falls back to the line's text.
            const auto& amount = n >= 103 ? line.amounts[size_t(n - 103)] : std::nullopt;
            row.push_back(amount ? Value::numeric(*amount) : Value::character(line.rept(n)));
        }
        table.rows.push_back(std::move(row));
    }
    report::MemoryData data({std::move(table)}, kStatementRows);
    report::writeXlsx(data, path, names);
}

void deliverStatement(const framework::ui::FormContext& context, db::Session& session,
                      const StatementHeader& header, const std::vector<StatementLine>& lines,
                      const StatementDelivery& d, const std::filesystem::path& graphics) {
    if (lines.empty()) {
        report::tellStatus(report::outputStatus(d.title, report::Destination::Preview,
                                                report::OutputResult::Empty, 0, 1, {}));
        return;
    }
    // Closes the cursors on each way out below, the return after mailing and an escaping exception
    // included. It stands before the fill, so a fill that throws is covered too.
    struct Closer {
        db::Session& session;
        ~Closer() { closeStatementCursors(session); }
    } closer{session};
    fillStatementCursors(session, header, lines, d.width);
    if (!d.email.empty() && d.email.find_first_not_of(' ') != std::string::npos) {
        shell::ui::ReportMailOptions options;
        options.subjectTail = d.title;
        options.cursor = kStatementRows;
        options.attachmentSuffix = "-" + d.kind;
        shell::ui::emailReport(context, session, d.layout, d.email, options, graphics);
        return;
    }
    const report::Layout layout = shell::ui::reportLayout(&session.location(), d.layout);
    const auto preview = [&] {
        session.select(kStatementRows);
        report::SessionData rows(session, kStatementRows);
        report::runReport(layout, rows, {});
    };
    // With both flags set the PDF comes first, and if it throws OutputError the spreadsheet and
    // its preview are skipped.
    try {
        if (d.pdf) {
            shell::ui::ReportFileRequest file;
            file.kind = report::Destination::Pdf;
            file.file = d.file;
            file.alias = kStatementRows;
            shell::ui::writeReportFile(session, d.layout, file);
        }
        if (d.spreadsheet) {
            const std::string name = report::withReportFileEnding(d.file, "XLS");
            writeStatementSheet(lines, d.width, name, d.budgetHeadingsShifted);
            report::showCompletion(report::Destination::Spreadsheet, name);
            preview();
            // Told after the preview, so that the status bar ends on the spreadsheet's message.
            report::tellStatus(report::outputStatus(d.title, report::Destination::Spreadsheet,
                                                    report::OutputResult::Done, 0, 1, name));
        }
        if (!d.pdf && !d.spreadsheet) preview();
    } catch (const report::OutputError& e) {
        context.messageService().messageBox(QString::fromStdString(e.what()),
                                            framework::mb::kOk + framework::mb::kExclamation,
                                            QString::fromStdString(d.title));
        report::tellStatus(d.title + ": not written.");
    }
}

}  // namespace torq::glreports::ui
