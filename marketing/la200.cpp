// The mailing labels of the label queue.
#include "marketing/la200.h"

#include <utility>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

db::TableDecl addressLabels() {
    using F = db::FieldDecl;
    return db::TableDecl(kAddressLabels, {F::character("fullname", 45), F::character("address1", 45),
                                          F::character("address2", 45), F::character("address3", 45)});
}

// The character widths repeat those la200 cuts its texts to, 45 for the names and 20 for the
// model; a change has to be made in both places.
db::TableDecl makerLabels() {
    using F = db::FieldDecl;
    return db::TableDecl(kMakerLabels,
                         {F::character("fullname", 45), F::character("xvin", 17),
                          F::numeric("xyear", 4), F::character("xmodel", 20),
                          F::character("xdealer", 45), F::date("xpurchase")});
}

std::string cut(std::string_view s, size_t n) {
    return std::string(utf8::leftChars(s, n));
}

// The name a label is addressed to.
std::string fullName(const db::Cursor& c) {
    // A company name wins over a person's. First and middle name are joined and trimmed again, so
    // a missing middle name leaves no double blank: "Ann", "" and "Lee" give "Ann Lee".
    const std::string company = trimmed(c.text("cu105"));
    if (!company.empty()) return company;
    const std::string first = trimmed(trimmed(c.text("cu102")) + " " + trimmed(c.text("cu103")));
    return first + " " + trimmed(c.text("cu104"));
}

}  // namespace

// The codes carry their trailing blank ("5 ") to fill the two characters of la101; they are the
// codes of serviceJournalTypes in the same order.
const std::vector<LabelKind>& serviceLabelKinds() {
    static const std::vector<LabelKind> kinds = {
        {"Enrolment Labels", "2A"},
        {"Appointment Labels", "2B"},
        {"Reminder Labels", "2C"},
        {"Potential Lost Customer Labels", "2D"},
        {"Service Visit Labels", "2E"},
        {"Follow-Up Labels", "5 "},
        {"Birthday Labels", "6 "},
        {"Vehicle Anniversary Labels", "7 "},
    };
    return kinds;
}

// la200 leaves at most one of the two cursors open, so each is tested before it is closed.
void closeLabels(db::Session& session) {
    for (const char* alias : {kAddressLabels, kMakerLabels})
        if (session.isOpen(alias)) session.close(alias);
}

// Fills both work cursors in one walk of the queue and afterwards keeps the one the chosen layout
// needs; the caller finds it open under sheet.alias and closes it with closeLabels. A new call
// closes the cursor of an earlier one, whose sheet can then no longer be printed.
LabelSheet la200(db::Session& session, const LabelRequest& r) {
    closeLabels(session);
    db::Cursor& address = session.createCursor(kAddressLabels, addressLabels());
    db::Cursor& maker = session.createCursor(kMakerLabels, makerLabels());
    const std::string company = utf8::padRight(utf8::trim(r.company), 5);
    const std::string type = utf8::padRight(r.type, 2);
    const std::string user = trimmed(r.user);
    std::string dealer = trimmed(r.dealerName);
    utf8::toUpper(dealer);
    // The blanks make the first label land on position `start`, held to 1 to 30: a start of 1 or
    // less gives no blanks, 5 gives 4, and 40 gives 29.
    const int blanks = r.start > 1 ? std::min(r.start, 30) - 1 : 0;
    long long labels = 0;
    {
        db::ScopedTable queue(session, "la001", "la200_la001", "LA001A");
        db::ScopedTable customers(session, "cu001", "la200_cu001", "CU001A");
        if (queue->seek(company + type))
            for (; !queue->eof() && queue->padded("la100") + queue->padded("la101") == company + type;
                 queue->skip()) {
                if (trimmed(queue->text("la103")) != user) continue;
                // A queue row without a customer record makes no label and is not counted.
                if (!customers->seek(company + queue->padded("la102"))) continue;
                // The blanks go in just before the first real label, so a queue with no match
                // leaves both cursors empty. They are not counted in `labels`.
                if (labels++ == 0)
                    for (int i = 0; i < blanks; ++i) {
                        address.appendBlank();
                        maker.appendBlank();
                    }
                const db::Cursor& c = *customers;
                address.append({{"fullname", Value::character(cut(fullName(c), 45))},
                                {"address1", Value::character(cut(trimmed(c.text("cu106")), 45))},
                                {"address2", Value::character(cut(trimmed(c.text("cu107")), 45))},
                                {"address3", Value::character(cut(trimmed(c.text("cu108")) + ", " +
                                                                      trimmed(c.text("cu109")) + "  " +
                                                                      trimmed(c.text("cu111")),
                                                                  45))}});
                maker.append({{"fullname", Value::character(cut(fullName(c), 45))},
                              {"xvin", Value::character(c.text("cu101"))},
                              {"xyear", c.value("cu145")},
                              {"xmodel", Value::character(cut(c.text("cu147"), 20))},
                              {"xdealer", Value::character(cut(dealer, 45))},
                              {"xpurchase", c.value("cu160")}});
            }
    }
    LabelSheet sheet;
    sheet.labels = labels;
    if (labels > 0) {
        // A maker type other than "A" or "B" leaves the alias empty: "C" ends with both cursors
        // closed and a count of 0, whatever the queue held.
        if (!r.manufacturer) {
            sheet.layout = "LA100";
            sheet.alias = kAddressLabels;
        } else if (r.makerType == "A" || r.makerType == "B") {
            sheet.layout = r.makerType == "A" ? "LA100pr1" : "LA100pr2";
            sheet.alias = kMakerLabels;
        }
    }
    for (const char* alias : {kAddressLabels, kMakerLabels})
        if (sheet.alias != alias) session.close(alias);
    if (sheet.alias.empty()) sheet.labels = 0;
    return sheet;
}

namespace {

// The record numbers and keys (la102) of the company's la001 rows of
// `types` made by `user`.
std::vector<std::pair<long long, std::string>> queued(db::Cursor& queue, const std::string& company,
                                                      const std::string& user,
                                                      const std::vector<std::string>& types) {
    // Each type is sought on its own, so the rows come grouped in the order of `types`. The walk
    // moves the caller's cursor, and the keys are handed back trimmed.
    const std::string key = utf8::padRight(utf8::trim(company), 5);
    const std::string who = trimmed(user);
    std::vector<std::pair<long long, std::string>> out;
    for (const std::string& t : types) {
        const std::string prefix = key + utf8::padRight(t, 2);
        if (!queue.seek(prefix)) continue;
        for (; !queue.eof() && queue.padded("la100") + queue.padded("la101") == prefix;
             queue.skip())
            if (trimmed(queue.text("la103")) == who)
                out.emplace_back(queue.recno(), trimmed(queue.text("la102")));
    }
    return out;
}

}  // namespace

std::set<std::string> waitingLabels(db::Session& session, const std::string& company,
                                    const std::string& user, const std::string& type) {
    db::ScopedTable queue(session, "la001", "la_waiting_la001", "LA001A");
    std::set<std::string> out;
    // The set folds several queue rows with the same la102 into one entry. Its keys are trimmed,
    // so a caller has to look up trimmed values.
    for (const auto& row : queued(*queue, company, user, {type})) out.insert(row.second);
    return out;
}

// The record numbers are gathered before the first deletion, so the walk is over by the time rows
// are marked. The result counts queue rows, and can exceed the number of distinct keys
// waitingLabels gives.
long long eraseLabels(db::Session& session, const std::string& company, const std::string& user,
                      const std::vector<std::string>& types) {
    db::ScopedTable queue(session, "la001", "la_erase_la001", "LA001A");
    std::vector<long long> doomed;
    for (const auto& row : queued(*queue, company, user, types)) doomed.push_back(row.first);
    // With nothing matched no transaction is opened.
    if (doomed.empty()) return 0;
    db::Session::Transaction unit(session);
    for (long long recno : doomed) {
        queue->go(recno);
        queue->markDeleted();
    }
    unit.commit();
    return static_cast<long long>(doomed.size());
}

}  // namespace torq::marketing
