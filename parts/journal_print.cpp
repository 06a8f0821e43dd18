// The parts journal prints.
#include "parts/journal_print.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "parts/parts_report.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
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

namespace {

// What one journal listing takes: its title, widths and selection text,
// the types of its rows, a batch or dates, where the description goes and
// whether a row whose part is missing is kept.
struct BatchListing {
    std::string title;
    HeaderWidths widths;
    std::string selectionText;
    std::vector<std::string> types;
    const JournalSelection* selection;
    std::vector<std::string> fields;  // the journal's, in order
    const char* descriptionAfter;     // the field the description follows; null: first
    int descriptionWidth;
    bool keepUnknown;  // a missing part: "* UNKNOWN *"
};

// How many journal rows one read takes: Cancel acts between two reads.
constexpr long long kWindow = 2000;

// Builds `header1` and `BATCH_RPT` for the listing over the company's
// journal rows of its types (and its dates, both included, either open),
// read through queries with bound values a window of rows at a time, in
// record order, each window's parts looked up together; sorted by batch
// (all batches), part number and description, rows alike in all three in
// the order of their dates and entry. Nothing when `progress` asks to stop
// between two windows: no cursor is made.
std::optional<long long> buildBatchReport(db::Session& session, std::string_view company,
                                          const BatchListing& listing,
                                          const JournalHeading& heading,
                                          framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    session.setCentury(true);
    const std::string companyKey = utf8::padRight(utf8::trimRight(company), kCompanyWidth);
    const JournalSelection& selection = *listing.selection;
    const bool byBatch = selection.choice == JournalChoice::AllBatches;

    std::vector<Value> types;
    for (const std::string& t : listing.types) types.push_back(Value::character(t));
    db::ScopedTable parts(session, "pt001", "part73_parts", "PT001A");
    db::ScopedTable journal(session, "pt007", "part73_journal", "PT007A");
    session.setExact(true);  // the company code whole, not as a prefix
    struct Row {
        Date day;
        long long recno;
        long long batch;
        std::string part, description;
        std::vector<Value> values;  // the listing's fields
    };
    std::vector<Row> rows;
    const size_t fields = listing.fields.size();
    if (progress) progress->begin("Rows", 0);
    for (long long after = 0;;) {
        if (progress && progress->stopRequested()) return std::nullopt;
        db::Query query(session);
        query.from("pt007")
            .where("pt700", db::CompareOp::Equal, Value::character(companyKey))
            .whereIn("pt703", types)
            .whereRecordNumber(db::CompareOp::Greater, after);
        if (byBatch && !selection.from.isEmpty())
            query.where("pt702", db::CompareOp::GreaterEqual, Value::date(selection.from));
        if (byBatch && !selection.to.isEmpty())
            query.where("pt702", db::CompareOp::LessEqual, Value::date(selection.to));
        for (const std::string& field : listing.fields) query.select(field);
        query.select("pt702", "day")
            .select("pt709", "batch")
            .select("pt701", "part")
            .selectRecordNumber("row")
            .orderBy("row")
            .limit(kWindow);
        long long read = 0;
        const size_t first = rows.size();
        query.each([&](const std::vector<Value>& row) {
            ++read;
            after = row[fields + 3].asDecimal().scaled(0);
            const Date day = row[fields].isEmpty() ? Date() : row[fields].asDate();
            const long long batch =
                std::atoll(std::string(utf8::trim(row[fields + 1].asString())).c_str());
            if (!byBatch && batch != selection.batch) return;
            // A row of no date lies outside any bound.
            if (byBatch && day.isEmpty() && !(selection.from.isEmpty() && selection.to.isEmpty()))
                return;
            rows.push_back(
                {day, after, batch,
                 utf8::padRight(utf8::trimRight(row[fields + 2].asString()), kPartNumberWidth), "",
                 std::vector<Value>(row.begin(), row.begin() + long(fields))});
        });
        // The window's parts, looked up together.
        std::vector<Value> keys;
        for (size_t r = first; r < rows.size(); ++r)
            keys.push_back(Value::character(companyKey + rows[r].part));
        const std::vector<db::Cursor::KeyedRow> found = parts->seekEach(keys, {"pt102"});
        const size_t width =
            size_t(parts->structure().fields[size_t(parts->fieldIndex("pt102"))].width);
        size_t kept = first;
        for (size_t r = first; r < rows.size(); ++r) {
            const db::Cursor::KeyedRow& part = found[r - first];
            if (part.recno != 0)
                rows[r].description = utf8::padRight(part.values[0].asString(), width);
            else if (listing.keepUnknown)
                rows[r].description = "* UNKNOWN *";
            else
                continue;
            if (kept != r) rows[kept] = std::move(rows[r]);
            ++kept;
        }
        rows.resize(kept);
        if (progress && !progress->progressed(static_cast<long long>(rows.size())) &&
            read == kWindow)
            return std::nullopt;
        if (read < kWindow) break;
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.day, a.recno) < std::tie(b.day, b.recno);
    });
    std::stable_sort(rows.begin(), rows.end(), [byBatch](const Row& a, const Row& b) {
        if (byBatch && a.batch != b.batch) return a.batch < b.batch;
        return std::tie(a.part, a.description) < std::tie(b.part, b.description);
    });

    createHeader1(session, listing.title, {heading.companyName, heading.address},
                  listing.selectionText, "", listing.widths);
    if (session.isOpen("BATCH_RPT")) session.close("BATCH_RPT");
    db::TableDecl layout{"BATCH_RPT", {}};
    const db::FieldDecl description = F::character("pt102", listing.descriptionWidth);
    if (!listing.descriptionAfter) layout.fields.push_back(description);
    const db::TableDecl& source = journal->structure();
    for (const std::string& field : listing.fields) {
        layout.fields.push_back(source.fields[size_t(source.fieldIndex(field))]);
        if (listing.descriptionAfter && field == listing.descriptionAfter)
            layout.fields.push_back(description);
    }
    db::Cursor& report = session.createCursor("BATCH_RPT", layout);
    DetailRows listed(report);
    for (const Row& row : rows) {
        std::vector<Value> values;
        const Value description = Value::character(row.description);
        if (!listing.descriptionAfter) values.push_back(description);
        for (size_t f = 0; f < fields; ++f) {
            values.push_back(row.values[f]);
            if (listing.descriptionAfter && listing.fields[f] == listing.descriptionAfter)
                values.push_back(description);
        }
        listed.add(std::move(values));
    }
    listed.flush();
    session.select("BATCH_RPT");
    report.goTop();
    return static_cast<long long>(rows.size());
}

std::vector<std::string> kindTypes(JournalKind kind) {
    switch (kind) {
        case JournalKind::Returns:
            return {"RET"};
        case JournalKind::Adjustments:
            return {"ADJ"};
        case JournalKind::ReceiptsAndWithdrawals:
            break;
    }
    return {"REC", "WDL"};
}

}  // namespace

long long part73(db::Session& session, std::string_view company, JournalKind kind,
                 const JournalSelection& selection, const JournalHeading& heading) {
    std::string text;
    if (selection.choice == JournalChoice::AllBatches) {
        db::Session::SettingsGuard settings(session);
        session.setCentury(true);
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
    return buildBatchReport(session, company,
                            {titleOf(kind), widths, text, kindTypes(kind), &selection,
                             journalFields(kind), "pt701", 45, false},
                            heading, nullptr)
        .value_or(0);
}

const std::vector<ReceiptsType>& receiptsTypes() {
    static const std::vector<ReceiptsType> types = {{"REC", "Receipts"},
                                                    {"WDL", "Withdrawals"},
                                                    {"RET", "Returns"},
                                                    {"ADJ", "Adjustments"}};
    return types;
}

std::optional<long long> receiptsReport(db::Session& session, std::string_view company,
                                        const std::vector<std::string>& types, Date from, Date to,
                                        const JournalHeading& heading,
                                        framework::RunProgress* progress) {
    JournalSelection selection;
    selection.choice = JournalChoice::AllBatches;
    selection.from = from;
    selection.to = to;
    std::string text;
    {
        db::Session::SettingsGuard settings(session);
        session.setCentury(true);
        const ValueSettings& values = session.valueSettings();
        text = "From " + dtoc(from, values) + " To " + dtoc(to, values);
    }
    HeaderWidths widths;
    widths.address = 80;
    widths.selection = 60;
    widths.options = 60;
    return buildBatchReport(
        session, company,
        {"PURCHASE RECEIPTS, WITHDRAWALS & RETURNS", widths, text, types, &selection,
         {"pt701", "pt702", "pt703", "pt704", "pt705", "pt706", "pt707", "pt708", "pt709", "pt710",
          "pt711", "pt712", "pt713", "pt714", "pt715"},
         nullptr, 60, true},
        heading, progress);
}

}  // namespace torq::parts
