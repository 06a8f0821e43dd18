// The parts journal prints.
#include "parts/journal_print.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "parts/parts_report.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

const char* titleOf(JournalKind kind) {
    switch (kind) {
        case JournalKind::Returns:
            return "PARTS RETURN ENTRY";
        case JournalKind::Adjustments:
            return "INVENTORY ADJUSTMENT ENTRY";
        case JournalKind::ReceiptsAndWithdrawals:
            break;
    }
    return "PARTS RECEIPTS & WITHDRAWALS";
}

bool ofKind(JournalKind kind, std::string_view type) {
    switch (kind) {
        case JournalKind::Returns:
            return type == "RET";
        case JournalKind::Adjustments:
            return type == "ADJ";
        case JournalKind::ReceiptsAndWithdrawals:
            break;
    }
    return type == "REC" || type == "WDL";
}

int addressWidth(JournalKind kind) {
    switch (kind) {
        case JournalKind::Returns:
            return 25;
        case JournalKind::Adjustments:
            return 100;
        case JournalKind::ReceiptsAndWithdrawals:
            break;
    }
    return 120;
}

// The journal fields each print carries, in their order; the part's
// description comes after `pt701`.
std::vector<std::string> journalFields(JournalKind kind) {
    if (kind == JournalKind::Adjustments)
        return {"pt709", "pt702", "pt703", "pt707", "pt708", "pt704", "pt701",
                "pt706", "pt705", "pt710", "pt711", "pt712", "pt713", "pt714",
                "pt715", "pt716", "pt717", "pt718", "pt719", "pt720"};
    return {"pt709", "pt702", "pt703", "pt707", "pt708", "pt704",
            "pt701", "pt706", "pt705", "pt710", "pt711", "pt713"};
}

std::string cut(std::string text, size_t width) {
    if (utf8::charCount(text) > width) text = utf8::padRight(text, width);
    return text;
}

}  // namespace

const char* journalLayout(JournalKind kind) {
    return kind == JournalKind::Adjustments ? "PART59" : "PART52";
}

std::string returnsAddress(db::Session& session) {
    db::Cursor& settings = session.use("de001", "part73_de001");
    settings.goTop();
    std::string address;
    if (!settings.eof())
        address = std::string(utf8::trimRight(settings.text("de104"))) + ", " +
                  std::string(utf8::trimRight(settings.text("de105")));
    session.close("part73_de001");
    return cut(address, 25);
}

long long part73(db::Session& session, std::string_view company, JournalKind kind,
                 const JournalSelection& selection, const JournalHeading& heading) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    session.setCentury(true);
    const std::string companyKey = utf8::padRight(utf8::trimRight(company), kCompanyWidth);

    std::string text;
    if (selection.choice == JournalChoice::AllBatches) {
        const ValueSettings& values = session.valueSettings();
        const bool from = !selection.from.isEmpty(), to = !selection.to.isEmpty();
        if (from && to)
            text = "From " + dtoc(selection.from, values) + " To " + dtoc(selection.to, values);
        else if (from)
            text = "From " + dtoc(selection.from, values);
        else if (to)
            text = "Up To " + dtoc(selection.to, values);
    }
    HeaderWidths widths;
    widths.address = addressWidth(kind);
    widths.selection = 60;
    widths.options = 60;
    createHeader1(session, titleOf(kind), {heading.companyName, heading.address}, text, "", widths);

    // The company's journal rows of the kind, each with its part's description.
    db::Cursor& journal = session.use("pt007", "part73_journal");
    db::Cursor& parts = session.use("pt001", "part73_parts");
    parts.setOrder("PT001A");
    const std::vector<std::string> fields = journalFields(kind);
    struct Row {
        long long batch;
        std::string part, description;
        long long recno;
    };
    std::vector<Row> rows;
    journal.setOrder("PT007A");
    session.setExact(false);  // the company code is a prefix of the key
    if (journal.seek(companyKey))
        for (; !journal.eof() && journal.padded("pt700") == companyKey; journal.skip()) {
            if (!ofKind(kind, utf8::trim(journal.text("pt703")))) continue;
            const long long batch = std::atoll(journal.text("pt709").c_str());
            if (selection.choice != JournalChoice::AllBatches) {
                if (batch != selection.batch) continue;
            } else {
                const Date day = journal.date("pt702");
                if (!selection.from.isEmpty() && (day.isEmpty() || day < selection.from)) continue;
                if (!selection.to.isEmpty() && (day.isEmpty() || selection.to < day)) continue;
            }
            session.setExact(true);
            const bool found = parts.seek(companyKey + journal.padded("pt701"));
            session.setExact(false);
            if (!found) continue;
            rows.push_back(
                {batch, journal.padded("pt701"), parts.padded("pt102"), journal.recno()});
        }
    const bool byBatch = selection.choice == JournalChoice::AllBatches;
    std::stable_sort(rows.begin(), rows.end(), [byBatch](const Row& a, const Row& b) {
        if (byBatch && a.batch != b.batch) return a.batch < b.batch;
        return std::tie(a.part, a.description) < std::tie(b.part, b.description);
    });

    if (session.isOpen("BATCH_RPT")) session.close("BATCH_RPT");
    db::TableDecl layout{"BATCH_RPT", {}};
    const db::TableDecl& source = journal.structure();
    for (const std::string& field : fields) {
        layout.fields.push_back(source.fields[size_t(source.fieldIndex(field))]);
        if (field == "pt701") layout.fields.push_back(F::character("pt102", 45));
    }
    db::Cursor& report = session.createCursor("BATCH_RPT", layout);
    for (const Row& row : rows) {
        journal.go(row.recno);
        db::FieldValues values;
        for (const std::string& field : fields) values.emplace_back(field, journal.value(field));
        values.emplace_back("pt102", Value::character(row.description));
        report.append(values);
    }
    session.close("part73_journal");
    session.close("part73_parts");
    session.select("BATCH_RPT");
    report.goTop();
    return static_cast<long long>(rows.size());
}

}  // namespace torq::parts
