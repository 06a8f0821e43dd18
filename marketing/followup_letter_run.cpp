// The follow-up letter run's types, lock, export tables, files and the
// recording by letter code.
#include "marketing/followup_letter_run.h"

#include <optional>

#include "marketing/journal_page.h"
#include "marketing/letter_rows.h"
#include "marketing/letter_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

// The export's columns of TRANS00, in the file's order.
const char* const kExportColumns[] = {"TRAN001", "TRAN002", "TRAN003", "TRAN005x", "TRAN006",
                                      "TRAN007", "TRAN008", "TRAN009", "TRAN010",  "TRAN011",
                                      "TRAN012", "TRAN013", "TRAN014", "TRAN015",  "TRAN018",
                                      "TRAN020", "TRAN029x"};
constexpr const char* kDueColumn = "TRAN015";

std::string companyKey(const std::string& company) {
    return utf8::padRight(utf8::leftChars(utf8::trim(company), 5), 5);
}

// The due date's text YYYY-MM-DD as a date; any other text stays text.
Value exportValue(const db::Cursor& row, const char* column) {
    const std::string text = row.text(column);
    if (std::string_view(column) == kDueColumn && text.size() == 10 && text[4] == '-' &&
        text[7] == '-') {
        try {
            const Date d = Date::fromYmd(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                                         std::stoi(text.substr(8, 2)));
            if (!d.isEmpty()) return Value::date(d);
        } catch (const std::exception&) {
        }
    }
    return Value::character(text);
}

// Visits the export's rows: TRANS00's record 1 and the company's live rows,
// or the company's live EM001 rows, in append order.
template <typename Visit>
long long eachExportRow(db::Session& session, const std::string& company, bool email,
                        Visit visit) {
    const std::string key(utf8::trim(company));
    db::ScopedTable rows(session, email ? "EM001" : "TRANS00",
                         db::ScopedTable::privateAlias("letter_export_"), "");
    const char* companyField = email ? "em100" : "TRAN001";
    long long n = 0;
    for (rows->goTop(); !rows->eof(); rows->skip()) {
        const bool first = !email && rows->recno() == 1;
        if (!first && utf8::trim(rows->text(companyField)) != key) continue;
        ++n;
        visit(*rows);
    }
    return n;
}

}  // namespace

FollowUpLetterType followUpLetterType(const std::string& type, bool isText) {
    if (isText) {
        if (type == "2 ") return {"2 ", "BOK", "", 0, 1, false, false};
        if (type == "2A") return {"2A", "THK", "Thank-You Letters", 0, 1, true, true};
        if (type == "2B") return {"2B", "APP", "Appointment Letters", 4, 5, false, false};
        if (type == "2C") return {"2C", "REM", "Reminder Letters", 6, 7, false, false};
        if (type == "2F") return {"2F", "***", "Follow-Up Letters", 10, 11, false, false};
    }
    return {"2B", "APP", "Appointment Letters", 4, 5, false, true};
}

std::string potentialLostLine(Date from, Date to, const std::function<std::string(Date)>& format) {
    return "From: " + format(from.addDays(-14)) + "  To: " + format(to.addDays(-14));
}

LetterRunLock::LetterRunLock(db::Session& session, const std::string& company)
    : lock_(session, company, kLetterRunCode) {
    if (!lock_.held()) throw LetterRunBusy();
}

void clearLetterExports(db::Session& session, const std::string& company) {
    const std::string key(utf8::trim(company));
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    ensureExportCaptions(session);
    for (const auto& [table, field] : {std::pair{"TRANS00", "TRAN001"}, {"EM001", "em100"}}) {
        db::ScopedTable rows(session, table, db::ScopedTable::privateAlias("letter_clear_"), "");
        for (rows->goTop(); !rows->eof(); rows->skip()) {
            if (std::string_view(table) == "TRANS00" && rows->recno() == 1) continue;
            if (utf8::trim(rows->text(field)) == key) rows->markDeleted();
        }
    }
    if (unit) unit->commit();
}

std::string letterExportName(const std::string& prefix, const std::string& code, bool email,
                             Date day) {
    const std::string c(utf8::trim(code));
    const std::string kind = c == "THK" || c == "APP" || c == "REM" ? c : "000";
    // Without a prefix the name starts with the kind itself ("THKJAN202702.CSV"),
    // as the journal pages start with their code, never with a bare hyphen.
    const std::string lead = fileNamePart(prefix);
    return lead + (lead.empty() ? "" : "-") + (email ? "e" : "") + kind + dateStamp(day) + ".CSV";
}

std::filesystem::path letterExportPath(db::Session& session, const std::string& company,
                                       const std::string& code, bool email, Date day) {
    std::string prefix;
    {
        db::ScopedTable de001(session, "de001", db::ScopedTable::privateAlias("letter_de001_"),
                              "DE001A");
        if (de001->seek(companyKey(company)))
            prefix = de001->text("de1g2");
        else {
            de001->goTop();
            if (!de001->eof()) prefix = de001->text("de1g2");
        }
    }
    return letterInternetFolder(session.location()) / letterExportName(prefix, code, email, day);
}

long long letterExportRows(db::Session& session, const std::string& company, bool email) {
    return eachExportRow(session, company, email, [](const db::Cursor&) {});
}

long long writeLetterExport(db::Session& session, const std::string& company, bool email,
                            const std::filesystem::path& path) {
    if (email && letterExportRows(session, company, true) == 0) return 0;
    std::filesystem::create_directories(path.parent_path());
    text::DelimitedWriter out(path, ',');
    const long long n = eachExportRow(session, company, email, [&](const db::Cursor& row) {
        std::vector<Value> values;
        if (email) {
            for (int i = 0; i < row.fieldCount(); ++i) values.push_back(row.value(i));
        } else {
            for (const char* column : kExportColumns) values.push_back(exportValue(row, column));
        }
        out.write(values);
    });
    out.close();
    return n;
}

FollowUpRunResult recordPrintedLetters(db::Session& session, const std::string& code,
                                       const FollowUpRecording& recording,
                                       framework::RunProgress& progress) {
    const std::string c(utf8::trim(code));
    if (c == "BOK") {
        FollowUpRecording booklet = recording;
        booklet.letterCode.clear();
        if (utf8::trim(recording.customer).empty())
            return recordFollowUpRun(session, kRunRecorderRules, RecordingKind::Booklet, booklet,
                                     progress);
        FollowUpRunResult one;
        one.letters = recordFollowUpCustomer(session, kRunRecorderRules, RecordingKind::Booklet,
                                             booklet);
        one.changed = one.letters;
        return one;
    }
    if (c == "THK") return update_thk(session, recording, progress);
    if (c == "APP") return update_app(session, recording, progress);
    if (c == "REM") return update_rem(session, recording, progress);
    return {};
}

}  // namespace torq::marketing
