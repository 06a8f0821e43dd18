// The pay statements' mail run.
#include "payroll/statement_mail_run.h"

#include <QStringList>
#include <algorithm>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <optional>

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/smtp.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/page.h"
#include "platform/report/render.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/mail_run.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"

namespace torq::payroll {

namespace {

namespace mb = framework::mb;

constexpr const char* kRunSuffix = "-PY";


QString counted(long long n, const char* what) {
    return QString("%1 %2%3").arg(n).arg(what).arg(n == 1 ? "" : "s");
}

// The statement cursors of a run, closed however it ends.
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

Addressee addresseeOf(db::Session& data, const std::string& company, const std::string& employee,
                      OpenTables& open) {
    Addressee a;
    TableForRead master(data, &open, "py001", "PY001A", "statement_mail_employee");
    if (seekEmployee(*master, company, employee)) {
        a.address = master->text("py1f4");
        a.number = master->text("py101");
        a.first = master->text("py102");
        a.middle = master->text("py103");
        a.last = master->text("py104");
    }
    return a;
}


// One line's message made ready to send: its employee's address and, when
// the address is usable, its statement laid out, then written to its files
// on a thread of its own.
struct PreparedStatement {
    std::string employee;
    Addressee addressee;
    bool usable = false;
    std::string fileName;  // the PDF's; the picture's is named after it
    std::optional<report::Document> document;  // none when it could not be laid out
    std::unique_ptr<shell::MailFiles> files;   // made when the writing starts
    std::future<bool> written;
    // What stopped the reading of the line: thrown when its turn comes.
    std::exception_ptr failure;
    bool started() const { return files != nullptr; }
    // The writing is finished before the files go.
    ~PreparedStatement() {
        if (written.valid()) written.wait();
    }
};

// How many messages are made ready ahead of the one being sent.
constexpr size_t kPreparedAhead = 4;

// The line's data read and its statement laid out, on the data's thread,
// in the statement cursors made for the first statement and emptied for
// each next one.
std::unique_ptr<PreparedStatement> prepareStatement(db::Session& data,
                                                    const StatementRequest& request,
                                                    const StatementLine& line,
                                                    const framework::AppGlobals& g,
                                                    const report::Layout& layout, Date today,
                                                    std::optional<StatementCursors>& cursors,
                                                    OpenTables& open) {
    auto p = std::make_unique<PreparedStatement>();
    const StatementInput input = readStatementInput(data, request, line, &open);
    p->employee = utf8::trimmed(input.stub.line.py402);
    // The employee's row the statement read: the same row looked up
    // again, unless the line's number has leading blanks.
    if (p->employee == utf8::trimRight(input.stub.line.py402)) {
        if (const std::optional<PayStubEmployee>& e = input.stub.employee; e)
            p->addressee = {e->py1f4, e->py101, e->py102, e->py103, e->py104};
    } else {
        p->addressee = addresseeOf(data, request.company, p->employee, open);
    }
    p->usable = shell::emailAddressUsable(p->addressee.address);
    if (!p->usable) return p;
    p->fileName =
        shell::reportAttachmentName(toStd(g.gcusertempfiles), today, p->employee, kRunSuffix);
    if (cursors)
        data.cursor("EmpList").zap();
    else
        cursors.emplace(data, g);
    appendStatement(data, buildStatement(input));
    data.cursor("EmpList").goTop();
    data.select("EmpList");
    try {
        report::SessionData rows(data, "EmpList");
        p->document = report::renderDocument(layout, rows);
    } catch (const std::exception&) {
        p->document.reset();
    }
    return p;
}

// The statement's PDF and picture written on a thread of their own.
void startWriting(PreparedStatement& p) {
    p.files = std::make_unique<shell::MailFiles>(p.fileName);
    p.files->reservePicture();
    if (!p.document) {
        std::promise<bool> none;
        none.set_value(false);
        p.written = none.get_future();
        return;
    }
    p.written = std::async(std::launch::async, [document = std::move(*p.document),
                                                pdf = p.files->pdf(), jpg = p.files->jpg()] {
        try {
            report::writePdf(document, pdf);
            report::writeStackedPicture(document, jpg);
            return shell::MailFiles::written(pdf) && shell::MailFiles::written(jpg);
        } catch (const std::exception&) {
            return false;
        }
    });
    p.document.reset();
}

}  // namespace

QString statementRunNote(long long done, const char* verb, long long skipped,
                         const std::string& file) {
    return statementRunNote(done, verb, Unsent{0, 0, skipped}, file);
}

QString statementRunNote(long long done, const char* verb, const Unsent& unsent,
                         const std::string& file) {
    QString text = "Payroll Information Sheets: " + counted(done, "statement") + " " + verb;
    if (!file.empty()) text += toQt(" to " + file);
    const QString left = shell::unsentText(unsent);
    if (!left.isEmpty()) text += ", " + left;
    return text + ".";
}

QString statementsNotSent(const std::vector<std::string>& reasons) {
    return shell::notSentList(reasons, "statement");
}

framework::RunResult mailStatements(db::Session& data, const StatementMailRun& mailRun,
                                    const framework::AppGlobals& g,
                                    framework::MessageService& messages,
                                    framework::RunProgress& progress) {
    const StatementRequest& request = mailRun.request;
    std::string body;
    {
        ledger::items::ScopedTable settings(data, "de002", "", "statement_mail_text");
        settings->goTop();
        if (!settings->eof()) body = settings->text("de2h9");
    }
    const report::LayoutStore layouts(mailRun.layoutFolders);
    const report::Layout layout =
        layouts.load(statementLayout(mailRun.registerDetails, request.companyOptions));
    const std::filesystem::path signature =
        (mailRun.graphicsFolder.empty() ? framework::programFolder("graphics")
                                        : mailRun.graphicsFolder) /
        "SIGNATURE.JPG";
    const Date today = Date::today();
    const std::vector<StatementLine> lines = statementLines(data, request);
    const long long total = static_cast<long long>(lines.size());

    // A statement's data is read and laid out here, in the line's turn; its
    // PDF and its picture are written on threads of their own, a few
    // messages ahead of the one being sent, while the messages still go one
    // by one, in order, on the one connection. A message's files are named
    // by its employee: an employee's second statement is written only when
    // the first one's files are gone.
    std::optional<StatementCursors> cursors;
    OpenTables open(data);  // the tables every line reads, open for the run
    std::deque<std::unique_ptr<PreparedStatement>> ahead;
    std::unique_ptr<PreparedStatement> current;  // its files go with the next one's turn
    size_t next = 0;                             // the first line not read yet
    const auto nameFree = [&](const PreparedStatement& p) {
        const auto clash = [&](const std::unique_ptr<PreparedStatement>& other) {
            return other && other.get() != &p && other->started() &&
                   other->fileName == p.fileName;
        };
        return !clash(current) && std::none_of(ahead.begin(), ahead.end(), clash);
    };
    const auto prepareAhead = [&] {
        for (const auto& p : ahead)
            if (p->usable && !p->started()) {
                if (!nameFree(*p)) break;
                startWriting(*p);
            }
        while (next < lines.size() && ahead.size() < kPreparedAhead &&
               (ahead.empty() || !ahead.back()->failure)) {
            try {
                ahead.push_back(
                    prepareStatement(data, request, lines[next++], g, layout, today, cursors, open));
            } catch (...) {
                ahead.push_back(std::make_unique<PreparedStatement>());
                ahead.back()->failure = std::current_exception();
                break;
            }
            PreparedStatement& p = *ahead.back();
            const bool waiting = std::any_of(ahead.begin(), ahead.end() - 1, [](const auto& o) {
                return o->usable && !o->started();
            });
            if (p.usable && !waiting && nameFree(p)) startWriting(p);
        }
    };

    framework::RunResult result;
    shell::MailRun run(g, progress, total);
    while (run.goOn()) {
        prepareAhead();
        current = std::move(ahead.front());
        ahead.pop_front();
        PreparedStatement* const p = current.get();
        if (p->failure) std::rethrow_exception(p->failure);
        const Addressee& a = p->addressee;
        if (!p->usable) {
            run.skip(statementAddressWarning(a.number, a.first, a.middle, a.last));
            continue;
        }
        if (!p->started()) startWriting(*p);
        const std::string who = "The statement of employee (" + p->employee + ")  " +
                                printedName(a.first, a.middle, a.last);
        if (!p->written.get()) {
            // No message goes without its statement.
            run.skip(who + " could not be written: nothing was sent.");
            continue;
        }
        prepareAhead();
        StatementMail mail;
        mail.userId = toStd(g.gcid);
        mail.senderAddress = toStd(g.gcemailaddress);
        mail.dealerName = toStd(g.gcdealername);
        mail.employeeAddress = a.address;
        mail.typedAddress = mailRun.typedAddress;
        mail.body = body;
        mail.picture = p->files->jpg();
        mail.signature = signature.string();
        mail.attachment = p->files->pdf();
        run.send(statementMessage(mail), who);
    }
    // What was made ready for messages not sent goes, its writing finished.
    ahead.clear();
    current.reset();
    run.tellUnsent(messages, "statement");
    if (const std::optional<QString> stopped = run.stoppedNote("statements sent")) {
        result.cancelled = true;
        result.note = *stopped;
        if (run.serverStop().empty())
            if (const QString left = shell::unsentText(run.unsent()); !left.isEmpty())
                result.note += " " + left + ".";
    } else {
        result.note = statementRunNote(run.sent(), "sent", run.unsent());
    }
    return result;
}

}  // namespace torq::payroll
