// The pay statements' mail run.
#include "payroll/statement_mail_run.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/smtp.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"

namespace torq::payroll {

namespace {

namespace mb = framework::mb;

constexpr const char* kRunSuffix = "-PY";


QString counted(long long n, const char* what) {
    return QString("%1 %2%3").arg(n).arg(what).arg(n == 1 ? "" : "s");
}

// The statement cursors of one message, closed however it ends.
struct StatementCursors {
    db::Session& data;
    StatementCursors(db::Session& session, const framework::AppGlobals& g) : data(session) {
        createStatementCursors(data, toStd(g.gcdealername), toStd(g.gcaddress));
    }
    ~StatementCursors() { closeStatementCursors(data); }
    StatementCursors(const StatementCursors&) = delete;
    StatementCursors& operator=(const StatementCursors&) = delete;
};

struct Addressee {
    std::string address, number, first, middle, last;
};

Addressee addresseeOf(db::Session& data, const std::string& company, const std::string& employee) {
    Addressee a;
    ledger::items::ScopedTable master(data, "py001", "PY001A", "statement_mail_employee");
    if (seekEmployee(*master, company, employee)) {
        a.address = master->text("py1f4");
        a.number = master->text("py101");
        a.first = master->text("py102");
        a.middle = master->text("py103");
        a.last = master->text("py104");
    }
    return a;
}

}  // namespace

QString statementRunNote(long long done, const char* verb, long long skipped,
                         const std::string& file) {
    QString text = "Payroll Information Sheets: " + counted(done, "statement") + " " + verb;
    if (!file.empty()) text += toQt(" to " + file);
    if (skipped > 0) text += QString(", %1 skipped").arg(skipped);
    return text + ".";
}

QString statementsNotSent(const std::vector<std::string>& reasons) {
    return notSentList(reasons, "statement");
}

QString notSentList(const std::vector<std::string>& reasons, const char* what) {
    QString text =
        QString("%1 not sent:").arg(counted(static_cast<long long>(reasons.size()), what));
    for (const std::string& r : reasons) text += "\n\n" + toQt(r);
    return text;
}

framework::RunResult mailStatements(db::Session& data, const StatementMailRun& run,
                                    const framework::AppGlobals& g,
                                    framework::MessageService& messages,
                                    framework::RunProgress& progress) {
    const StatementRequest& request = run.request;
    std::string body;
    {
        ledger::items::ScopedTable settings(data, "de002", "", "statement_mail_text");
        settings->goTop();
        if (!settings->eof()) body = settings->text("de2h9");
    }
    const report::LayoutStore layouts(run.layoutFolders);
    const report::Layout layout =
        layouts.load(statementLayout(run.registerDetails, request.companyOptions));
    const std::filesystem::path signature =
        (run.graphicsFolder.empty() ? framework::programFolder("graphics") : run.graphicsFolder) /
        "SIGNATURE.JPG";
    const Date today = Date::today();
    mail::Sender sender(shell::mailConnection(g));
    const std::vector<StatementLine> lines = statementLines(data, request);
    framework::RunResult result;
    long long sent = 0, skipped = 0, tried = 0;
    std::vector<std::string> reasons;
    progress.begin(QStringLiteral("Messages"), static_cast<long long>(lines.size()));
    for (const StatementLine& line : lines) {
        if (progress.stopRequested()) break;
        const StatementInput input = readStatementInput(data, request, line);
        const std::string employee = utf8::trimmed(input.stub.line.py402);
        const Addressee a = addresseeOf(data, request.company, employee);
        if (!shell::emailAddressUsable(a.address)) {
            reasons.push_back(statementAddressWarning(a.number, a.first, a.middle, a.last));
            ++skipped;
            progress.progressed(++tried);
            continue;
        }
        const StatementCursors cursors(data, g);
        appendStatement(data, buildStatement(input));
        data.cursor("EmpList").goTop();
        data.select("EmpList");
        const shell::MailFiles files(
            shell::reportAttachmentName(toStd(g.gcusertempfiles), today, employee, kRunSuffix));
        files.reservePicture();
        bool written = false;
        try {
            report::SessionData rows(data, "EmpList");
            const report::Document document = report::renderDocument(layout, rows);
            report::writePdf(document, files.pdf());
            report::writeStackedPicture(document, files.jpg());
            written = shell::MailFiles::written(files.pdf()) && shell::MailFiles::written(files.jpg());
        } catch (const std::exception&) {
            written = false;
        }
        if (!written) {
            // No message goes without its statement.
            reasons.push_back("The statement of employee (" + employee + ")  " +
                              printedName(a.first, a.middle, a.last) +
                              " could not be written: nothing was sent.");
            ++skipped;
            progress.progressed(++tried);
            continue;
        }
        StatementMail mail;
        mail.userId = toStd(g.gcid);
        mail.senderAddress = toStd(g.gcemailaddress);
        mail.dealerName = toStd(g.gcdealername);
        mail.employeeAddress = a.address;
        mail.typedAddress = run.typedAddress;
        mail.body = body;
        mail.picture = files.jpg();
        mail.signature = signature.string();
        mail.attachment = files.pdf();
        const std::string error = sender.send(statementMessage(mail));
        if (error.empty()) {
            ++sent;
        } else {
            reasons.push_back("The statement of employee (" + employee + ")  " +
                              printedName(a.first, a.middle, a.last) + ": " + error);
            ++skipped;
        }
        progress.progressed(++tried);
        // The pause after every message tried, the last one too: the files
        // of a message go only after it.
        if (!progress.pause(g.gcmailpause * 1000) && tried < static_cast<long long>(lines.size()))
            break;
    }
    if (!reasons.empty())
        messages.messageBox(statementsNotSent(reasons), mb::kOk + mb::kExclamation, "Warning");
    if (progress.stopRequested() && tried < static_cast<long long>(lines.size())) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledNote(
            sent, static_cast<long long>(lines.size()), "statements sent", "sent");
        if (skipped > 0) result.note += QString(" %1 skipped.").arg(skipped);
    } else {
        result.note = statementRunNote(sent, "sent", skipped);
    }
    return result;
}

}  // namespace torq::payroll
