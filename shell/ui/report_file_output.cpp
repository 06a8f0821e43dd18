// The report screens' outputs over the cursors of a run.
#include "shell/ui/report_file_output.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <system_error>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/form_context.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"
#include "shell/ui/send_mail.h"

namespace torq::shell::ui {

namespace {

bool hasRows(db::Session& session, const std::string& alias) {
    db::Cursor& c = session.cursor(alias);
    c.goTop();
    return !c.eof();
}

// Thrown out of the rows when the progress says stop.
struct Stopped {};

// The rows of a report, each one told to the progress as it is reached.
class CountedRows : public report::ReportData {
  public:
    CountedRows(report::ReportData& rows, const RowProgress& progress)
        : rows_(rows), progress_(progress) {}
    const expr::RowSource& fields() const override { return rows_.fields(); }
    void first() override {
        row_ = 0;
        rows_.first();
        tell();
    }
    void next() override {
        rows_.next();
        tell();
    }
    bool eof() const override { return rows_.eof(); }
    std::vector<report::ColumnInfo> columns() const override { return rows_.columns(); }
    Value columnValue(int column) const override { return rows_.columnValue(column); }

  private:
    void tell() {
        if (rows_.eof() || !progress_) return;
        if (!progress_(++row_)) throw Stopped{};
    }
    report::ReportData& rows_;
    const RowProgress& progress_;
    long long row_ = 0;
};

void removeFile(const std::string& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

report::Layout reportLayout(const db::Location* location, const std::string& name) {
    return report::LayoutStore(framework::layoutFolders(location)).load(name);
}

std::filesystem::path signatureFolder() {
    return framework::programFolder("graphics");
}

bool previewOrPrint(db::Session& session, const std::string& layout, bool preview,
                    const std::string& alias, const RowProgress& progress,
                    report::OutputResult* outcome) {
    report::OutputResult ignored;
    report::OutputResult& result = outcome ? *outcome : ignored;
    result = report::OutputResult::Empty;
    if (!hasRows(session, alias)) return true;
    session.select(alias);
    const report::Layout loaded = reportLayout(&session.location(), layout);
    report::SessionData data(session, alias);
    CountedRows rows(data, progress);
    report::OutputRequest request;
    request.destination = preview ? report::Destination::Preview : report::Destination::Printer;
    try {
        result = report::runReport(loaded, rows, request);
    } catch (const Stopped&) {
        result = report::OutputResult::Cancelled;
        return false;
    }
    return true;
}

bool writeReportFile(db::Session& session, const std::string& layout, const ReportFileRequest& r,
                     const RowProgress& progress) {
    if (!hasRows(session, r.alias)) {
        if (!r.emptyMessage.empty())
            report::showMessage(report::MessageIcon::Stop, "Warning", r.emptyMessage);
        return false;
    }
    session.select(r.alias);
    report::OutputRequest request;
    request.fileName = r.file;
    request.destination = r.kind;
    if (r.kind == report::Destination::Csv) request.csvColumns = r.csvColumns;
    const report::Layout loaded = r.kind == report::Destination::Csv
                                      ? report::Layout{}
                                      : reportLayout(&session.location(), layout);
    report::SessionData data(session, r.alias);
    CountedRows rows(data, progress);
    try {
        return report::runReport(loaded, rows, request) == report::OutputResult::Done;
    } catch (const Stopped&) {
        removeFile(r.file);
        return false;
    }
}

ReportMailOutcome mailReport(const framework::AppGlobals& g, db::Session& session,
                             const std::string& layout, const std::string& address,
                             const ReportMailOptions& options,
                             const std::filesystem::path& graphics, const RowProgress& progress) {
    if (!hasRows(session, options.cursor)) return {};
    const QDateTime now = QDateTime::currentDateTime();
    std::string folder = toStd(g.gcusertempfiles);
    if (options.freshFolder) {
        QTemporaryDir fresh(QString::fromStdString(utf8::trimmed(folder)) + "mail-XXXXXX");
        fresh.setAutoRemove(false);
        if (fresh.isValid()) folder = toStd(fresh.path()) + "/";
    }
    const std::string attachment =
        shell::reportAttachmentName(g, now, options.attachmentSuffix, folder);
    // Made anew, owner-only, whatever held the name (never written through
    // a link); kept for the next mail of its kind unless it is to go.
    const MailFiles files(attachment, !options.removeFile);
    if (!files.reserved()) return {false, "The e-mail's attachment " + attachment +
                                              " cannot be written."};
    try {
        session.select(options.cursor);
        report::SessionData data(session, options.cursor);
        CountedRows rows(data, progress);
        report::renderPdf(reportLayout(&session.location(), layout), rows, attachment);
    } catch (const Stopped&) {
        removeFile(attachment);
        return {};
    }
    const QString error = shell::ui::sendMail(
        shell::mailConnection(g), shell::reportMessage(shell::reportMail(
                                      g, address, options.subjectTail, now, graphics, attachment)));
    return {error.isEmpty(), toStd(error)};
}

bool emailReport(const framework::ui::FormContext& context, db::Session& session,
                 const std::string& layout, const std::string& address,
                 const ReportMailOptions& options, const std::filesystem::path& graphics,
                 const RowProgress& progress) {
    if (!context.app) return false;
    const ReportMailOutcome outcome =
        mailReport(context.app->globals(), session, layout, address, options, graphics, progress);
    if (!outcome.sent && !outcome.error.empty()) {
        context.messageService().messageBox(toQt(outcome.error), framework::mb::kOk, QString());
        // Once the box and the screen are gone the status line still says so.
        report::tellStatus(options.subjectTail + ": nothing was sent.");
    }
    if (outcome.sent)
        report::tellStatus(options.subjectTail + ": e-mailed to " + utf8::trimmed(address) + ".");
    return outcome.sent;
}

}  // namespace torq::shell::ui
