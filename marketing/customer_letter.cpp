// One customer's letter from the company's tables, and its export rows.
#include "marketing/customer_letter.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

#include "marketing/letter_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/opened_table.h"

namespace torq::marketing {

namespace {

// Message languages, schedule types and schedule languages go through this both when stored and
// when looked up, so blanks around them and letter case do not matter.
std::string upper(std::string_view text) {
    std::string s = utf8::trimmed(text);
    utf8::toUpper(s);
    return s;
}

// Zero stands for no value and becomes blank, so a letter shows nothing instead of "0"; 36 gives
// "36".
std::string number(long long n) {
    return n == 0 ? std::string() : std::to_string(n);
}

// The fifth of March 2024 gives "2024-03-05", an empty date gives an empty text. The ten
// characters of a four-digit year fit the buffer with room to spare.
std::string isoDate(Date d) {
    if (d.isEmpty()) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return text;
}

// In force from `from` to `to`, both days included. An empty `to` means no end; a message with an
// empty `from` is not used.
struct Message {
    std::string language;
    Date from, to;
    std::string text;
};

using StepKey = std::tuple<std::string, std::string, int>;  // type, language, months

}  // namespace

// The constructor fills this once and the const methods only read it, so a run's letters need no
// further reading of these tables. Changes made to the tables afterwards do not show in it.
struct CustomerLetter::Data {
    std::string company;
    Date today;
    bool pictureOptions = false;
    std::map<std::string, std::string> settings;
    std::map<std::string, std::string> managers, salespeople, advisors;
    std::vector<Message> messages;  // in effective-date order
    std::map<StepKey, std::vector<std::string>> stepOperations;
    std::map<std::string, std::string> operations;

    // The names of one staff table by code.
    void readStaff(db::Session& session, const char* table, const char* tag, const char* prefix,
                   std::map<std::string, std::string>& names) {
        db::ScopedTable rows(session, table, std::string("letter_") + table, tag);
        const std::string p = prefix;
        // A company without staff rows leaves the map empty, and its letters get blank names.
        if (!rows->seek(utf8::padRight(company, 5))) return;
        for (; !rows->eof() && rows->text(p + "00") == company; rows->skip())
            names.emplace(utf8::trimmed(rows->text(p + "01")), utf8::trimmed(rows->text(p + "02")));
    }
};

std::map<std::string, std::string> companyLetterValues(db::Session& session,
                                                       const std::string& company) {
    std::map<std::string, std::string> out;
    db::ScopedTable de001(session, "de001", "letter_de001", "DE001A");
    // The key is padded to five characters, the width of the company field at the head of the
    // index.
    if (de001->seek(utf8::padRight(utf8::trim(company), 5)))
        for (const CompanyPlaceholder& p : companyPlaceholders())
            out[p.field] = de001->text(p.field);
    return out;
}

CustomerLetter::CustomerLetter(db::Session& session, std::string company, Date today,
                               bool pictureOptions)
    : session_(session), data_(std::make_unique<Data>()) {
    Data& d = *data_;
    d.company = utf8::trimmed(company);
    // An empty date stands for the current day. It is fixed here, so a run that passes midnight
    // keeps one date.
    d.today = today.isEmpty() ? Date::today() : today;
    d.pictureOptions = pictureOptions;
    const std::string key = utf8::padRight(d.company, 5);
    d.settings = companyLetterValues(session, d.company);
    d.readStaff(session, "sp001", "SP001A", "sp1", d.managers);
    d.readStaff(session, "sp002", "SP002A", "sp2", d.salespeople);
    d.readStaff(session, "sp003", "SP003A", "sp3", d.advisors);
    {
        db::ScopedTable ms001(session, "ms001", "letter_ms001", "MS001A");
        if (ms001->seek(key))
            for (; !ms001->eof() && ms001->text("ms100") == d.company; ms001->skip())
                d.messages.push_back({upper(ms001->text("ms101")), ms001->date("ms102"),
                                      ms001->date("ms103"), ms001->text("ms105")});
        // valuesOf relies on this order to pick the message. Being stable, the sort leaves
        // messages with the same start date in index order, so the later of them wins there.
        std::stable_sort(d.messages.begin(), d.messages.end(),
                         [](const Message& a, const Message& b) { return a.from < b.from; });
    }
    {
        db::ScopedTable in001(session, "in001", "letter_in001", "IN001A");
        if (in001->seek(key))
            for (; !in001->eof() && in001->text("in100") == d.company; in001->skip()) {
                std::vector<std::string> codes;
                // Up to sixteen operation codes, in105 to in120. Blank ones are skipped and the
                // others keep their order, which is the order they have in the letter.
                for (int n = 105; n <= 120; ++n) {
                    const std::string code = utf8::trimmed(in001->text("in" + std::to_string(n)));
                    if (!code.empty()) codes.push_back(code);
                }
                // Plain assignment: a later row with the same type, language and months replaces
                // the earlier one, while the staff and operation maps keep the first.
                d.stepOperations[{upper(in001->text("in101")), upper(in001->text("in102")),
                                  int(in001->integer("in103"))}] = std::move(codes);
            }
    }
    {
        db::ScopedTable sr001(session, "sr001", "letter_sr001", "SR001A");
        if (sr001->seek(key))
            for (; !sr001->eof() && sr001->text("sr100") == d.company; sr001->skip())
                d.operations.emplace(utf8::trimmed(sr001->text("sr102")),
                                     utf8::trimmed(sr001->text("sr103")));
    }
}

// Defined here because unique_ptr needs the complete Data to delete it, and the header only
// declares it.
CustomerLetter::~CustomerLetter() = default;

// Reads the row the cursor stands on and leaves the cursor there. The caller must have placed it
// on a customer.
LetterValues CustomerLetter::valuesOf(const db::Cursor& c, std::string_view language,
                                      int dayOffset) const {
    const Data& d = *data_;
    LetterValues v;
    v.firstName = c.text("cu102");
    v.initials = c.text("cu103");
    v.lastName = c.text("cu104");
    v.companyName = c.text("cu105");
    v.address1 = c.text("cu106");
    v.address2 = c.text("cu107");
    v.city = c.text("cu108");
    v.province = c.text("cu109");
    v.postalCode = c.text("cu111");
    v.vin = c.text("cu101");
    v.year = number(c.integer("cu145"));
    v.make = c.text("cu146");
    v.model = c.text("cu147");
    v.nextDue = c.date("cu157");
    v.months = number(c.integer("cu155"));
    v.mileage = number(c.integer("cu156"));
    // An unknown or blank code normally finds no entry and gives an empty name, not an error.
    const auto name = [](const std::map<std::string, std::string>& names, const std::string& code) {
        const auto found = names.find(utf8::trimmed(code));
        return found == names.end() ? std::string() : found->second;
    };
    v.salesManager = name(d.managers, c.text("cu169"));
    v.salesperson = name(d.salespeople, c.text("cu171"));
    v.serviceAdvisor = name(d.advisors, c.text("cu173"));
    v.company = d.settings;
    v.today = d.today;
    v.dayOffset = dayOffset;
    v.language = std::string(language);
    v.pictureOptions = d.pictureOptions;

    // The message in force on the letter's date for its language: of those,
    // the one that took effect last.
    const Date on = d.today.addDays(dayOffset);
    const std::string lang = upper(language);
    // There is no break: with the list sorted by start date, the last match is the newest. Given
    // one message from 1 March without end and another from 10 to 20 March, a letter dated the
    // 15th gets the second and one dated the 25th the first again.
    for (const Message& m : d.messages)
        if (m.language == lang && !m.from.isEmpty() && m.from <= on &&
            (m.to.isEmpty() || on <= m.to))
            v.message = m.text;

    // The next step's operations: the customer's language, else the blank one.
    const std::string type = upper(c.text("cu150"));
    const int months = int(c.integer("cu155"));
    // The language here is the customer's own cu118, not the `language` argument that chooses the
    // message.
    auto step = d.stepOperations.find({type, upper(c.text("cu118")), months});
    // The blank language is tried only when there is no row for the customer's language; a row
    // found without any codes stays chosen and gives no services.
    if (step == d.stepOperations.end()) step = d.stepOperations.find({type, "", months});
    if (months > 0 && step != d.stepOperations.end())
        for (const std::string& code : step->second) {
            const auto found = d.operations.find(code);
            // An operation that is unknown or has no name is listed by its code, so it does not
            // drop out of the letter.
            const std::string line =
                found == d.operations.end() || found->second.empty() ? code : found->second;
            // The line break goes before each line but the first, so the text neither begins nor
            // ends with one.
            v.services += (v.services.empty() ? "" : "\r\n") + line;
        }
    return v;
}

std::string CustomerLetter::merge(const db::Cursor& customer, std::string_view templateText,
                                  std::string_view language, int dayOffset) const {
    return mergeLetter(templateText, valuesOf(customer, language, dayOffset));
}

// Only builds the values and writes nothing, so a caller can collect the rows of many letters and
// hand them to recordAll together.
CustomerLetter::Rows CustomerLetter::rowsOf(const db::Cursor& c, std::string_view letterCode,
                                            std::string_view language, std::string_view letter,
                                            bool email, std::string_view user) const {
    const LetterValues v = valuesOf(c, language);
    const auto t = [](std::string_view s) { return Value::character(utf8::trimmed(s)); };
    // The outer trim removes the blank left in front when there is no year: year 0 with "FORD" and
    // "F150" gives "FORD F150".
    const std::string vehicle = utf8::trimmed(v.year + " " + utf8::trimmed(v.make) + " " +
                                              utf8::trimmed(v.model));
    Rows rows;
    rows.exportRow = {{"TRAN001", t(data_->company)},
                      {"TRAN002", t(c.text("cu1d9"))},
                      {"TRAN003", t(customerName(v))},
                      {"TRAN005x", t(v.companyName)},
                      {"TRAN006", t(v.address1)},
                      {"TRAN007", t(v.address2)},
                      {"TRAN008", t(v.city)},
                      {"TRAN009", t(v.province)},
                      {"TRAN010", t(v.postalCode)},
                      {"TRAN011", t(c.text("cu110"))},
                      {"TRAN012", t(v.vin)},
                      {"TRAN013", t(vehicle)},
                      {"TRAN014", t(letterCode)},
                      {"TRAN015", t(isoDate(v.nextDue))},
                      {"TRAN018", t(language)},
                      {"TRAN020", t(c.text("cu117"))},
                      {"TRAN029x", t(user)}};
    // An empty mailRow is the sign by which recordAll knows that there is no e-mail to add. The
    // letter's text goes only into this row, as a memo and untrimmed.
    if (email)
        rows.mailRow = {{"em100", t(data_->company)},
                        {"em101", t(c.text("cu1d9"))},
                        {"em102", t(customerName(v))},
                        {"em103", t(c.text("cu117"))},
                        {"em104", t(v.vin)},
                        {"em105", t(letterCode)},
                        {"em106", Value::memo(std::string(letter))},
                        {"em107", t(user)}};
    return rows;
}

void CustomerLetter::record(const db::Cursor& c, std::string_view letterCode,
                            std::string_view language, std::string_view letter, bool email,
                            std::string_view user) const {
    recordAll(session_, {rowsOf(c, letterCode, language, letter, email, user)});
}

void CustomerLetter::recordAll(db::Session& session, const std::vector<Rows>& rows) {
    // Without rows no transaction is opened and no captions row is written.
    if (rows.empty()) return;
    std::optional<db::Session::Transaction> unit;
    // A transaction is opened only when the session has none; otherwise the rows belong to the
    // caller's and stand or fall with it.
    if (!session.inTransaction()) unit.emplace(session);
    // Has to come before the appends: the captions row is added only while the table is empty, and
    // it must be the first.
    ensureExportCaptions(session);
    {
        shell::OpenedTable exports(session, "TRANS00", "letter_trans00");
        for (const Rows& r : rows) exports->append(r.exportRow);
    }
    {
        shell::OpenedTable mails(session, "EM001", "letter_em001");
        for (const Rows& r : rows)
            if (!r.mailRow.empty()) mails->append(r.mailRow);
    }
    // Commits only a transaction opened here, after both tables are written, so the export and
    // e-mail rows are stored together. The caller commits its own.
    if (unit) unit->commit();
}

}  // namespace torq::marketing
