// The federal T4 slips' file and mail runs.
#include "payroll/t4_slip_runs.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <array>

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/message.h"
#include "platform/mail/smtp.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/bank_deposit_file.h"
#include "shell/mail_run.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"

namespace torq::payroll {

namespace {

namespace mb = framework::mb;

// Turns the slips of a run into one file or into one e-mail per employee. t4SlipSetup reads the
// maxima, the business number and the address once; both runs then take each slip through
// t4SlipBoxes and t4SlipRow, and the rows become in-memory tables that a layout is rendered over.
// The setup's refusal and the lines of t4LaserSlipRefusals are handed back as text and neither run
// tests them, so a caller looks at both before starting one. Cancel reaches the runs through the
// progress object.
constexpr const char* kMailSubject = "Employee T4";
constexpr const char* kAttachmentSuffix = "-T4";
// A laser slip's line: six to the inch.
constexpr double kSlipLinePoints = 12.0;

}  // namespace

QString t4SlipCount(long long n) {
    return n == 1 ? QStringLiteral("1 T4 slip") : QString("%1 T4 slips").arg(n);
}

// Columns and values are both driven by t4SlipColumnNames, so a name added or moved there shifts
// the two together.
report::MemoryTable t4SlipTable(const std::vector<T4SlipRow>& rows) {
    report::MemoryTable t;
    t.alias = "rept";
    for (const std::string& name : t4SlipColumnNames()) {
        if (name == "pg")
            t.columns.push_back({name, Type::Numeric, 3, 0});
        else
            t.columns.push_back({name, Type::Character, kT4SlipColumnWidth, 0});
    }
    for (const T4SlipRow& r : rows) {
        std::vector<Value> values;
        // Counts text columns alone: "pg" has no entry in `texts`, so the index stands still there
        // and the columns after it stay aligned. Each row must hold a text for every other name,
        // as the index is not checked.
        size_t text = 0;
        for (const std::string& name : t4SlipColumnNames()) {
            if (name == "pg")
                values.push_back(Value::numeric(Decimal::fromInt(r.pg)));
            else
                values.push_back(Value::character(r.texts[text++]));
        }
        t.rows.push_back(std::move(values));
    }
    return t;
}

// One row whose columns are named line1 to line3, numbered from 1 while the array counts from 0.
report::MemoryTable employerTable(const T4EmployerAddress& address) {
    report::MemoryTable t;
    t.alias = "employer";
    std::vector<Value> row;
    const std::array<std::string, 3> lines = employerAddressLines(address);
    for (size_t n = 0; n < lines.size(); ++n) {
        t.columns.push_back(
            {"line" + std::to_string(n + 1), Type::Character, kT4SlipColumnWidth, 0});
        row.push_back(Value::character(lines[n]));
    }
    t.rows.push_back(std::move(row));
    return t;
}

// Has a row even for 0 lines, because topOfFormRows then gives "{EOF}"; `pg` is 1 as in the slip
// rows.
report::MemoryTable topOfFormTable(int lines) {
    report::MemoryTable t;
    t.alias = "topofform";
    t.columns = {{"col1", Type::Character, kT4SlipColumnWidth, 0}, {"pg", Type::Numeric, 3, 0}};
    for (const std::string& row : topOfFormRows(lines))
        t.rows.push_back({Value::character(row), Value::numeric(Decimal::fromInt(1))});
    return t;
}

report::Layout t4SlipLayoutFor(const db::Location* location, const std::string& name,
                               int topOfForm) {
    report::Layout layout = report::LayoutStore(framework::layoutFolders(location)).load(name);
    // Moves the elements of the detail band and no other band. With 12 points a line, a top of
    // form of 3 adds 36 points to every `y`; a negative one counts as 0 and moves nothing up.
    for (report::Element& e : layout.detail.elements)
        e.y += kSlipLinePoints * std::max(0, topOfForm);
    return layout;
}

// Stops at the first obstacle and reports it in `refusal`; other exceptions than NoPayrollTaxTable
// pass to the caller.
T4SlipSetup t4SlipSetup(db::Session& data, const std::string& company, int year, bool quebec) {
    T4SlipSetup setup;
    try {
        setup.maxima = t4SlipYearMaxima(TaxYearTable::forSession(data), year);
    } catch (const NoPayrollTaxTable& e) {
        // The company and address are still blank on this return, so the rest of the setup means
        // nothing once a refusal is set.
        setup.refusal = e.what();
        return setup;
    }
    setup.company.quebec = quebec;
    {
        db::Cursor& settings = data.use("py002", "t4_py002");
        settings.setOrder("PY002A");
        // The key is filled with blanks to five characters before the search, "12" becoming "12"
        // and three blanks. Without a match the business number stays empty, which the check below
        // turns into a refusal.
        if (settings.seek(utf8::padRight(company, 5)))
            setup.company.businessNumber = settings.padded("py208");
        data.close("t4_py002");
    }
    {
        db::Cursor& de001 = data.use("de001", "t4_de001");
        // The address comes from the first row; an empty table leaves it blank and so refused
        // below.
        de001.goTop();
        if (!de001.eof())
            setup.address = {de001.padded("de102"), de001.padded("de103"), de001.padded("de104"),
                             de001.padded("de105"), de001.padded("de107")};
        data.close("t4_de001");
    }
    // A slip names its employer: none is made without the business number
    // and the address.
    for (const std::string& refusal : {businessNumberRefusal(setup.company.businessNumber),
                                       employerAddressRefusal(setup.address)}) {
        if (refusal.empty()) continue;
        setup.refusal = refusal;
        // One reason is kept: when both are wrong the business number's is told, being first in
        // the list.
        break;
    }
    return setup;
}

// Boxes are decided afresh here just to read the box 45 code. One Box45Check serves the whole loop
// because it remembers whether a code was missing: two blank codes among five slips give two lines
// and then the shared one.
std::vector<std::string> t4LaserSlipRefusals(const T4SlipRun& run) {
    std::vector<std::string> refusals;
    if (run.year < kFirstBox45Year) return refusals;
    Box45Check box45;
    for (const T4Slip& slip : run.slips) {
        const T4SlipBoxes boxes =
            t4SlipBoxes(slip.t4, slip.employee, run.setup.company, run.setup.maxima);
        if (std::string refusal = box45.check(slip.employee, boxes); !refusal.empty())
            refusals.push_back(std::move(refusal));
    }
    // Has to follow the loop, since it adds its line on the strength of what the checks found.
    box45.addWhere(refusals);
    return refusals;
}

framework::RunResult writeT4SlipsFile(const T4SlipRun& run, T4File kind, const std::string& file,
                                      framework::RunProgress& progress) {
    // Shared by the three places where the run can be cancelled: between slips, before the CSV is
    // written and during rendering.
    const framework::RunResult cancelled{
        QStringLiteral("Cancelled: no file was written."), true, {}};
    std::vector<T4SlipRow> list;
    progress.begin(QStringLiteral("T4 slips"), static_cast<long long>(run.slips.size()));
    for (const T4Slip& slip : run.slips) {
        // Rows are gathered in memory first, so a stop here leaves nothing on disk.
        if (progress.stopRequested()) return cancelled;
        const T4SlipBoxes boxes =
            t4SlipBoxes(slip.t4, slip.employee, run.setup.company, run.setup.maxima);
        // In the PDF file the amounts read as amounts.
        list.push_back(t4SlipRow(boxes, slip.employee, run.companyName, 0,
                                 kind == T4File::Pdf ? T4RowKind::Plain : T4RowKind::List));
        progress.unitDone();
    }
    // Returns before `file` is touched, so an existing file of that name stays as it was.
    if (list.empty()) return {QString("No T4 slip written for %1.").arg(run.year), false, {}};
    if (kind == T4File::Csv) {
        // Last chance to cancel a CSV: it is asked before the write, which then runs without
        // further checks.
        if (!progress.mayCommit(QStringLiteral("The file is being written."))) return cancelled;
        std::string error;
        if (!shell::writeFileSafely(file, t4SlipsCsv(list), &error))
            throw report::OutputError(error);
    } else {
        // PDF and spreadsheet share the plain layout of the year and differ in the kind of row
        // built above. The 0 here and in topOfFormTable go together: no shift and no blank rows.
        const report::Layout layout = t4SlipLayoutFor(
            run.location, t4SlipLayout(T4Paper::Plain, std::to_string(run.year)), 0);
        report::MemoryData data(
            {t4SlipTable(list), topOfFormTable(0), employerTable(run.setup.address)}, "rept");
        report::RenderOptions options;
        // Lets a Cancel stop the rendering, which then surfaces as RenderCancelled below rather
        // than as an error.
        options.keepGoing = framework::rowsCountedTo(progress, QStringLiteral("T4 slips written"));
        try {
            if (kind == T4File::Pdf)
                report::renderPdf(layout, data, file, options);
            else
                report::writeXlsx(layout, data, file, options);
        } catch (const report::RenderCancelled&) {
            return cancelled;
        }
    }
    return {QString("%1 written for %2 to %3.")
                .arg(t4SlipCount(static_cast<long long>(list.size())))
                .arg(run.year)
                .arg(toQt(file)),
            false,
            {}};
}

framework::RunResult mailT4Slips(const T4MailRun& run, const framework::AppGlobals& g,
                                 framework::MessageService& messages,
                                 framework::RunProgress& progress, int& sent) {
    // Set before anything can fail, so the caller does not read an old count if an exception
    // leaves the run.
    sent = 0;
    const std::vector<T4Slip>& slips = run.slips.slips;
    const long long total = static_cast<long long>(slips.size());
    const std::filesystem::path graphics =
        run.graphicsFolder.empty() ? framework::programFolder("graphics") : run.graphicsFolder;
    const std::string layoutName = t4SlipLayout(run.paper, std::to_string(run.slips.year));
    shell::MailRun sending(g, progress, total);
    for (const T4Slip& slip : slips) {
        if (!sending.goOn()) break;
        const T4SlipBoxes boxes =
            t4SlipBoxes(slip.t4, slip.employee, run.slips.setup.company, run.slips.setup.maxima);
        const T4SlipRow row =
            t4SlipRow(boxes, slip.employee, run.slips.companyName, run.leftMargin,
                      run.paper == T4Paper::Plain ? T4RowKind::Plain : T4RowKind::Slip);
        // The slip's own pya02 stands in when the employee record has an empty number. The result
        // also goes into the attachment's name.
        const std::string number =
            utf8::trimmed(slip.employee.py101.empty() ? slip.t4.pya02 : slip.employee.py101);
        const std::string who = "(" + number + ")  " + t4MailName(slip.employee);
        const std::string address = slip.employee.py1f4;
        // Tested before any file is made; the slip is skipped and the run goes on with the next
        // employee.
        if (!shell::emailAddressUsable(address)) {
            messages.messageBox(
                toQt("E-MAIL ADDRESS missing and/or non-recognizable for\nEmployee No: " + who),
                mb::kOk + mb::kStop, "Warning");
            sending.skip();
            continue;
        }
        messages.notice(toQt(who), 3000);
        const QDateTime now = QDateTime::currentDateTime();
        const QDate today = now.date();
        // Lives for this pass of the loop, so the message has to be built and sent before the pass
        // ends.
        const shell::MailFiles files(shell::reportAttachmentName(
            toStd(g.gcusertempfiles), Date::fromYmd(today.year(), today.month(), today.day()),
            number, kAttachmentSuffix));
        // A temporary file that could not be made is not written into.
        std::error_code missing;
        bool written = false;
        // The overload with an error code reports a failed lookup as false instead of throwing,
        // which leads to the "could not be written" message.
        if (std::filesystem::exists(files.pdf(), missing)) {
            try {
                const report::Layout layout =
                    t4SlipLayoutFor(run.slips.location, layoutName, run.topOfForm);
                // A table of one row, so the PDF holds this employee's slip and nobody else's. The
                // top of form goes to both the layout and its cursor and must be the same in both.
                report::MemoryData data({t4SlipTable({row}), topOfFormTable(run.topOfForm),
                                         employerTable(run.slips.setup.address)},
                                        "rept");
                report::renderPdf(layout, data, files.pdf());
                written = shell::MailFiles::written(files.pdf());
            } catch (const std::exception&) {
                written = false;
            }
        }
        if (!written) {
            messages.messageBox(
                toQt("The T4 slip of " + who + " could not be written: nothing was sent."),
                mb::kOk + mb::kExclamation, "Warning");
            sending.skip();
            continue;
        }
        const std::string text = "Employee No: " + who;
        shell::ReportMail mail =
            shell::reportMail(g, address, kMailSubject, now, graphics, files.pdf());
        mail.text = text;
        const mail::Message message = shell::reportMessage(mail);
        // The files go after the pause that follows the message.
        sending.send(message, "The T4 slip of " + who);
    }
    // Taken before the stopped note is looked at, so a run cut short still reports how many
    // messages went out.
    sent = static_cast<int>(sending.sent());
    // The slips the mail server did not take, with why; those not written
    // or without an address were told as they came.
    sending.tellUnsent(messages, "T4 slip");
    // A stop is returned with the cancelled flag set; otherwise the closing line counts the
    // messages sent, not the slips in the run.
    if (const std::optional<QString> stopped = sending.stoppedNote("T4 slips sent"))
        return {*stopped, true, {}};
    return {QString("%1 sent for %2.").arg(t4SlipCount(sent)).arg(run.slips.year), false, {}};
}

}  // namespace torq::payroll
