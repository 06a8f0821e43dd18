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
#include "platform/db/query.h"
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

// Builds `header1` and `BATCH_RPT` for the listing over the company's
// journal rows of its types (and its dates, both included, either open),
// read through a query with bound values; sorted by batch (all batches),
// part number and description, rows alike in all three in the order of
// their dates and entry.
long long buildBatchReport(db::Session& session, std::string_view company,
                           const BatchListing& listing, const JournalHeading& heading) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    session.setCentury(true);
    const std::string companyKey = utf8::padRight(utf8::trimRight(company), kCompanyWidth);
    const JournalSelection& selection = *listing.selection;
    createHeader1(session, listing.title, {heading.companyName, heading.address},
                  listing.selectionText, "", listing.widths);

    std::vector<Value> types;
    for (const std::string& t : listing.types) types.push_back(Value::character(t));
    session.setExact(true);  // the company code whole, not as a prefix
    db::Query query(session);
    query.from("pt007")
        .where("pt700", db::CompareOp::Equal, Value::character(companyKey))
        .whereIn("pt703", types);
    const bool byBatch = selection.choice == JournalChoice::AllBatches;
    if (byBatch && !selection.from.isEmpty())
        query.where("pt702", db::CompareOp::GreaterEqual, Value::date(selection.from));
    if (byBatch && !selection.to.isEmpty())
        query.where("pt702", db::CompareOp::LessEqual, Value::date(selection.to));
    std::vector<std::pair<Date, long long>> found;
    query.select("pt702", "day").selectRecordNumber("row").each(
        [&](const std::vector<Value>& row) {
            found.emplace_back(row[0].isEmpty() ? Date() : row[0].asDate(),
                               row[1].asDecimal().scaled(0));
        });
    std::sort(found.begin(), found.end());

    db::Cursor& journal = session.use("pt007", "part73_journal");
    db::Cursor& parts = session.use("pt001", "part73_parts");
    parts.setOrder("PT001A");
    session.setExact(true);
    struct Row {
        long long batch;
        std::string part, description;
        long long recno;
    };
    std::vector<Row> rows;
    for (const auto& [day, recno] : found) {
        journal.go(recno);
        const long long batch = std::atoll(journal.text("pt709").c_str());
        if (!byBatch && batch != selection.batch) continue;
        // A row of no date lies outside any bound.
        if (byBatch && day.isEmpty() && !(selection.from.isEmpty() && selection.to.isEmpty()))
            continue;
        std::string description = "* UNKNOWN *";
        if (parts.seek(companyKey + journal.padded("pt701")))
            description = parts.padded("pt102");
        else if (!listing.keepUnknown)
            continue;
        rows.push_back({batch, journal.padded("pt701"), description, recno});
    }
    std::stable_sort(rows.begin(), rows.end(), [byBatch](const Row& a, const Row& b) {
        if (byBatch && a.batch != b.batch) return a.batch < b.batch;
        return std::tie(a.part, a.description) < std::tie(b.part, b.description);
    });

    if (session.isOpen("BATCH_RPT")) session.close("BATCH_RPT");
    db::TableDecl layout{"BATCH_RPT", {}};
    const db::FieldDecl description = F::character("pt102", listing.descriptionWidth);
    if (!listing.descriptionAfter) layout.fields.push_back(description);
    const db::TableDecl& source = journal.structure();
    for (const std::string& field : listing.fields) {
        layout.fields.push_back(source.fields[size_t(source.fieldIndex(field))]);
        if (listing.descriptionAfter && field == listing.descriptionAfter)
            layout.fields.push_back(description);
    }
    db::Cursor& report = session.createCursor("BATCH_RPT", layout);
    for (const Row& row : rows) {
        journal.go(row.recno);
        db::FieldValues values;
        for (const std::string& field : listing.fields)
            values.emplace_back(field, journal.value(field));
        values.emplace_back("pt102", Value::character(row.description));
        report.append(values);
    }
    session.close("part73_journal");
    session.close("part73_parts");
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
                            heading);
}

const std::vector<ReceiptsType>& receiptsTypes() {
    static const std::vector<ReceiptsType> types = {{"REC", "Receipts"},
                                                    {"WDL", "Withdrawals"},
                                                    {"RET", "Returns"},
                                                    {"ADJ", "Adjustments"}};
    return types;
}

long long receiptsReport(db::Session& session, std::string_view company,
                         const std::vector<std::string>& types, Date from, Date to,
                         const JournalHeading& heading) {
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
        heading);
}

}  // namespace torq::parts
