// Declarations of hi001, jr001 and la001 and their append rules.
#include "shell/followup_rows.h"

#include <algorithm>
#include <optional>

#include "framework/security_tables.h"
#include "framework/unique_name.h"
#include "platform/db/catalogue.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/bulk_rows.h"

namespace torq::shell {

namespace {

using F = db::FieldDecl;
constexpr int kStep = kFollowUpRecordsStep;
constexpr int kCompanyWidth = 5;
constexpr int kSequenceWidth = 6;
// A vehicle taken by that many writers at the same moment is no vehicle.
constexpr int kSequenceAttempts = 1000;

std::vector<F> since(int step, std::initializer_list<F> fields) {
    std::vector<F> out;
    for (const F& f : fields) out.push_back(f.addedIn(step));
    return out;
}

db::TableDecl table(const char* name, const char* caption, std::vector<F> first,
                    std::vector<F> later, std::vector<db::TagDecl> tags, const char* companyField) {
    first.insert(first.end(), later.begin(), later.end());
    db::TableDecl t{name, std::move(first), std::move(tags)};
    t.caption = caption;
    t.companyField = companyField;
    return t;
}

std::string key(const std::string& text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

// A sequence as the history's tag holds it: STR(hi102,6).
std::string sequenceKey(long long sequence) {
    std::string out = std::to_string(sequence);
    const size_t width = kSequenceWidth;
    if (out.size() < width) out.insert(0, width - out.size(), ' ');
    return out;
}

// The vehicle an event is of, as its tag's key begins.
std::string vehicleOf(const HistoryEvent& event) {
    return historyVehicle(key(event.company, kCompanyWidth), key(event.vin, kFollowUpVinWidth));
}

// The fields of an event's row, its sequence `sequence`.
db::FieldValues eventValues(const HistoryEvent& event, long long sequence) {
    db::FieldValues values = {{"hi100", Value::character(event.company)},
                              {"hi101", Value::character(event.vin)},
                              {"hi102", Value::numeric(Decimal::fromInt(sequence))},
                              {"hi103", Value::date(event.eventDate)},
                              {"hi106", Value::character(event.code)},
                              {"hi108", Value::date(event.processed)},
                              {"hi118", Value::character(event.user)},
                              {"hi131", Value::character(event.customer)}};
    values.insert(values.end(), event.further.begin(), event.further.end());
    return values;
}

db::FieldValues journalValues(const QueueEntry& entry) {
    return {
        {"jr100", Value::character(entry.company)}, {"jr101", Value::character(entry.type)},
        {"jr102", Value::character(entry.vin)},     {"jr103", Value::character(entry.user)},
        {"jr105", Value::character(entry.letter)},  {"jr109", Value::character(entry.customer)}};
}

db::FieldValues labelValues(const QueueEntry& entry) {
    return {{"la100", Value::character(entry.company)},
            {"la101", Value::character(entry.type)},
            {"la102", Value::character(entry.vin)},
            {"la103", Value::character(entry.user)},
            {"la104", Value::character(entry.customer)}};
}

// From this many events on, one pass over the history reads their
// vehicles' sequences in less time than a seek each.
constexpr size_t kHistoryPassFrom = 200;

}  // namespace

void declareFollowUpRows(db::Catalogue& catalogue) {
    const int user = framework::kUserIdWidth;
    catalogue.declare(
        db::DatabaseKind::Company,
        table("hi001", "Contact and service history",
              {F::character("hi100", kCompanyWidth, "Company"),
               F::character("hi101", kFollowUpVinWidth, "V.I.N."),
               F::character("hi131", kFollowUpCustomerWidth, "Customer number"),
               F::character("hi106", 3, "Event type")},
              since(kStep,
                    {F::numeric("hi102", kSequenceWidth, 0, "Sequence within the vehicle"),
                     F::date("hi103", "Event date"),
                     F::numeric("hi104", 3, 0, "Months of the schedule step"),
                     F::numeric("hi105", 7, 0, "Distance of the schedule step"),
                     F::character("hi107", 3, "Letter code"), F::date("hi108", "Processing date"),
                     F::character("hi109", 3, "Schedule basis"),
                     F::character("hi110", 10, "Document number of the visit"),
                     F::numeric("hi111", 7, 0, "Odometer out at the visit"),
                     F::numeric("hi112", 11, 2, "Repair-order total"),
                     F::character("hi118", user, "User of the run"),
                     F::numeric("hi120", 11, 2, "Repair-order amount"),
                     F::character("hi124", 1, "Pay type (C customer, W warranty)"),
                     F::character("hi125", 5, "Service advisor"),
                     F::character("hi132", 50, "Description")}),
              {{"HI001A", "hi100+hi101+STR(hi102,6)", "", true}, {"HI001B", "hi100+hi131+hi101"}},
              "hi100"));
    catalogue.declare(
        db::DatabaseKind::Company,
        table("jr001", "Follow-up journal",
              {F::character("jr101", 2, "Journal type"),
               F::character("jr102", kFollowUpVinWidth, "V.I.N.")},
              since(kStep, {F::character("jr100", kCompanyWidth, "Company"),
                            F::character("jr103", user, "User of the run"),
                            F::character("jr105", 3, "Letter code"),
                            F::character("jr106", 5, "Assigned salesperson or advisor"),
                            F::character("jr107", 45, "Assigned person's name"),
                            F::date("jr108", "Service date"),
                            F::character("jr109", kFollowUpCustomerWidth, "Customer number")}),
              {{"JR001A", "jr100+jr101+jr102"}}, "jr100"));
    catalogue.declare(
        db::DatabaseKind::Company,
        table("la001", "Mailing-label queue",
              {F::character("la101", 2, "Label type"),
               F::character("la102", kFollowUpVinWidth, "V.I.N.")},
              since(kStep, {F::character("la100", kCompanyWidth, "Company"),
                            F::character("la103", user, "User of the run"),
                            F::character("la104", kFollowUpCustomerWidth, "Customer number")}),
              {{"LA001A", "la100+la101+la102"}}, "la100"));
}

std::string historyVehicle(std::string_view company, std::string_view vin) {
    return std::string(utf8::trimRight(company)) + '\x1f' + std::string(utf8::trimRight(vin));
}

bool readLastEvents(db::Session& session, std::unordered_map<std::string, LastEvent>& last,
                    const std::vector<std::string>& fields, framework::RunProgress* progress) {
    if (last.empty()) return true;
    return readInRecordOrder(
        session, "hi001",
        [&fields](db::Query& q) {
            q.select("hi100").select("hi101").select("hi102");
            // Under names of their own: a field may be one of the three above.
            for (size_t f = 0; f < fields.size(); ++f)
                q.select(fields[f], "asked_" + std::to_string(f));
        },
        [&last](const std::vector<Value>& row) {
            const auto found = last.find(historyVehicle(row[1].asString(), row[2].asString()));
            if (found == last.end()) return;
            const long long sequence = row[3].asDecimal().scaled(0);
            LastEvent& event = found->second;
            if (event.found && sequenceKey(sequence) <= sequenceKey(event.sequence)) return;
            event = {true, sequence, std::vector<Value>(row.begin() + 4, row.end())};
        },
        progress);
}

FollowUpRows::FollowUpRows(db::Session& session) : session_(session) {}

FollowUpRows::~FollowUpRows() {
    for (const std::string* alias : {&history_, &journal_, &label_})
        if (!alias->empty() && session_.isOpen(*alias)) session_.close(*alias);
}

db::Cursor& FollowUpRows::open(const char* table, std::string& alias) {
    if (!alias.empty() && session_.isOpen(alias)) return session_.cursor(alias);
    const std::string wanted = std::string(table) + framework::uniqueName().toStdString();
    // The caller's selected alias stays selected.
    const bool selected = session_.hasSelected();
    const std::string before = selected ? session_.selected().alias() : std::string();
    db::Cursor& c = session_.use(table, wanted);
    alias = wanted;
    if (selected) session_.select(before);
    return c;
}

db::Cursor& FollowUpRows::historyRows() {
    const bool opened = history_.empty() || !session_.isOpen(history_);
    db::Cursor& rows = open("hi001", history_);
    // The writer's own cursor keeps its order from one event to the next.
    if (opened) rows.setOrder("HI001A", true);
    return rows;
}

long long FollowUpRows::history(const HistoryEvent& event) {
    db::Cursor& rows = historyRows();
    db::Session::SettingsGuard keep(session_);
    session_.setExact(false);
    session_.setDeleted(false);
    const std::string vehicle =
        key(event.company, kCompanyWidth) + key(event.vin, kFollowUpVinWidth);
    db::FieldValues values = eventValues(event, 0);
    long long next = 0;
    for (int attempt = 0; attempt < kSequenceAttempts; ++attempt) {
        // Descending, the vehicle's first row is its highest sequence.
        long long last = rows.seek(vehicle) ? rows.integer("hi102") : 0;
        next = std::max(last, next) + 1;
        values[2].second = Value::numeric(Decimal::fromInt(next));
        try {
            rows.append(values);
            return next;
        } catch (const db::DbError& e) {
            // Another writer took the number since it was read.
            if (e.number() != db::err::kUniquenessViolated) throw;
        }
    }
    throw db::DbError(db::err::kUniquenessViolated,
                      "no free sequence number for the history of " + event.vin);
}

std::vector<long long> FollowUpRows::histories(const std::vector<HistoryEvent>& events) {
    std::vector<long long> out;
    out.reserve(events.size());
    if (events.empty()) return out;
    if (!keep_ && events.size() < kHistoryPassFrom) {
        for (const HistoryEvent& event : events) out.push_back(history(event));
        return out;
    }
    std::optional<db::Session::Transaction> unit;
    if (!session_.inTransaction()) unit.emplace(session_);
    // The first row goes as history() writes it: from then on the unit
    // holds the database's writes, so the sequences read below stay the
    // highest until the rows of the rest are in.
    out.push_back(history(events.front()));
    if (events.size() > 1) {
        db::Cursor& rows = historyRows();
        std::unordered_map<std::string, LastEvent> last;
        if (keep_) {
            readSequences();
        } else {
            for (const HistoryEvent& event : events) last.emplace(vehicleOf(event), LastEvent{});
            // Rows marked deleted count, as the unique tag counts them.
            db::Session::SettingsGuard keep(session_);
            session_.setDeleted(false);
            readLastEvents(session_, last, {});
        }
        std::unordered_map<std::string, long long> given;
        std::vector<std::vector<Value>> values;
        values.reserve(events.size() - 1);
        for (size_t e = 1; e < events.size(); ++e) {
            const std::string vehicle = vehicleOf(events[e]);
            auto at = given.find(vehicle);
            if (at == given.end()) {
                long long highest = 0;
                if (keep_) {
                    const auto kept = sequences_.find(vehicle);
                    if (kept != sequences_.end()) highest = kept->second;
                } else {
                    highest = last.at(vehicle).sequence;
                }
                at = given.emplace(vehicle, highest).first;
            }
            out.push_back(++at->second);
            values.push_back(rowByPosition(rows, eventValues(events[e], at->second)));
        }
        rows.appendRows(values);
        if (keep_)
            for (const auto& [vehicle, sequence] : given) sequences_[vehicle] = sequence;
    }
    if (unit) unit->commit();
    return out;
}

void FollowUpRows::forgetSequences() {
    kept_ = false;
    upTo_ = 0;
    sequences_.clear();
}

void FollowUpRows::readSequences() {
    // Rows marked deleted count, as the unique tag counts them.
    db::Session::SettingsGuard keep(session_);
    session_.setDeleted(false);
    const auto raise = [this](const Value& company, const Value& vin, const Value& sequence) {
        long long& highest = sequences_[historyVehicle(company.asString(), vin.asString())];
        highest = std::max(highest, sequence.asDecimal().scaled(0));
    };
    if (kept_) {
        readInRecordOrder(
            session_, "hi001",
            [](db::Query& q) { q.select("hi100").select("hi101").select("hi102"); },
            [&](const std::vector<Value>& row) {
                upTo_ = std::max(upTo_, row[0].asDecimal().scaled(0));
                raise(row[1], row[2], row[3]);
            },
            nullptr, upTo_);
        return;
    }
    sequences_.clear();
    // The last record number first: under the unit's hold nothing is
    // appended after it while the groups are read.
    upTo_ = 0;
    db::Query last(session_);
    last.from("hi001").selectRecordNumber("recno").orderBy("recno", true).limit(1);
    last.each([this](const std::vector<Value>& row) { upTo_ = row[0].asDecimal().scaled(0); });
    db::Query highest(session_);
    highest.from("hi001")
        .select("hi100")
        .select("hi101")
        .select(db::Aggregate::Max, "hi102", "highest")
        .groupBy("hi100")
        .groupBy("hi101");
    highest.each([&](const std::vector<Value>& row) { raise(row[0], row[1], row[2]); });
    kept_ = true;
}

void FollowUpRows::journal(const QueueEntry& entry) {
    open("jr001", journal_).append(journalValues(entry));
}

void FollowUpRows::journals(const std::vector<QueueEntry>& entries) {
    if (entries.empty()) return;
    db::Cursor& rows = open("jr001", journal_);
    std::vector<std::vector<Value>> values;
    values.reserve(entries.size());
    for (const QueueEntry& entry : entries)
        values.push_back(rowByPosition(rows, journalValues(entry)));
    rows.appendRows(values);
}

void FollowUpRows::label(const QueueEntry& entry) {
    open("la001", label_).append(labelValues(entry));
}

void FollowUpRows::labels(const std::vector<QueueEntry>& entries) {
    if (entries.empty()) return;
    db::Cursor& rows = open("la001", label_);
    std::vector<std::vector<Value>> values;
    values.reserve(entries.size());
    for (const QueueEntry& entry : entries)
        values.push_back(rowByPosition(rows, labelValues(entry)));
    rows.appendRows(values);
}

long long appendHistoryRow(db::Session& session, const HistoryEvent& event) {
    FollowUpRows rows(session);
    return rows.history(event);
}

void appendJournalRow(db::Session& session, const QueueEntry& entry) {
    FollowUpRows rows(session);
    rows.journal(entry);
}

void appendLabelRow(db::Session& session, const QueueEntry& entry) {
    FollowUpRows rows(session);
    rows.label(entry);
}

}  // namespace torq::shell
