// The reminder notes: declaration, save, removal and the agenda's list.
#include "customers/reminder_notes.h"

#include <algorithm>

#include "framework/marlock.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;

constexpr const char* kAlias = "reminder_re001";

using utf8::trimmed;

// re001 in a private alias, closed again on every way out.
class ReminderTable {
  public:
    explicit ReminderTable(db::Session& session) : session_(session) {
        cursor_ = &session.use("re001", kAlias);
        cursor_->setOrder("RE001A");
    }
    ~ReminderTable() { session_.close(kAlias); }
    ReminderTable(const ReminderTable&) = delete;
    ReminderTable& operator=(const ReminderTable&) = delete;
    db::Cursor* operator->() { return cursor_; }
    db::Cursor& operator*() { return *cursor_; }

    // Goes to record `recno`; false when there is no such live row.
    bool go(long long recno) {
        if (recno < 1 || recno > cursor_->recordCount()) return false;
        cursor_->go(recno);
        return !cursor_->isDeleted();
    }

  private:
    db::Session& session_;
    db::Cursor* cursor_ = nullptr;
};

ReminderNote readNote(db::Cursor& c) {
    ReminderNote n;
    n.recno = c.recno();
    n.company = c.text("re100");
    n.userId = c.text("re101");
    n.date = c.date("re102");
    n.vin = c.text("re103");
    n.note = c.text("re104");
    n.re105 = c.text("re105");
    n.re106 = c.text("re106");
    n.customer = c.text("re107");
    return n;
}

}  // namespace

void declareReminderTables(db::Catalogue& catalogue) {
    db::TableDecl table{
        "re001",
        {F::character("re100", 5, "Company"), F::character("re101", 30, "User"),
         F::date("re102", "Reminder date"), F::character("re103", 17, "V.I.N."),
         F::memo("re104", "Reminder Notes and/or Comments"), F::character("re105", 3),
         F::character("re106", 2), F::character("re107", 17, "Customer number")},
        {{"RE001A", "re100+re101+DTOS(re102)"}},
        kReminderStep};
    table.caption = "Reminder notes";
    table.companyField = "re100";
    catalogue.declare(db::DatabaseKind::Company, table);
}

bool isEmptyNote(const std::string& note) {
    return note.find_first_not_of(" \t\r\n") == std::string::npos;
}

long long create_reminder(db::Session& session, const NewReminder& r) {
    if (isEmptyNote(r.note)) return 0;
    return inUnit(session, [&] {
        ReminderTable re001(session);
        re001->appendBlank();
        db::UnlockOnExit release(*re001);
        framework::marlock(*re001);
        re001->replace({{"re100", Value::character(r.company)},
                        {"re101", Value::character(r.userId)},
                        {"re102", Value::date(r.date)},
                        {"re103", Value::character(r.vin)},
                        {"re104", Value::memo(r.note)},
                        {"re105", Value::character("No")},
                        {"re106", Value::character("  ")},
                        {"re107", Value::character(r.customer)}});
        return re001->recno();
    });
}

bool modify_reminder(db::Session& session, long long recno, Date date, const std::string& note) {
    if (isEmptyNote(note)) return false;
    return inUnit(session, [&] {
        ReminderTable re001(session);
        if (!re001.go(recno)) return false;
        db::UnlockOnExit release(*re001);
        framework::marlock(*re001);
        re001->replace({{"re102", Value::date(date)}, {"re104", Value::memo(note)}});
        return true;
    });
}

bool remove_reminder(db::Session& session, long long recno) {
    return inUnit(session, [&] {
        ReminderTable re001(session);
        if (!re001.go(recno)) return false;
        db::UnlockOnExit release(*re001);
        framework::marlock(*re001);
        re001->replace("re100", "");
        re001->markDeleted();
        return true;
    });
}

std::optional<ReminderNote> find_reminder(db::Session& session, long long recno) {
    ReminderTable re001(session);
    if (!re001.go(recno)) return std::nullopt;
    return readNote(*re001);
}

std::vector<ReminderNote> agenda_notes(db::Session& session, const std::string& company,
                                       const std::string& userId) {
    std::vector<ReminderNote> notes;
    const std::string code = trimmed(company);
    const std::string user = trimmed(userId);
    // everybody's notes, then the user's own
    std::vector<std::string> owners = {std::string()};
    if (!user.empty()) owners.push_back(user);
    for (const std::string& owner : owners) {
        ReminderTable re001(session);
        if (!re001->seek(utf8::padRight(code, 5) + utf8::padRight(owner, 30))) continue;
        for (; !re001->eof() && trimmed(re001->text("re100")) == code &&
               trimmed(re001->text("re101")) == owner;
             re001->skip())
            if (!re001->isDeleted()) notes.push_back(readNote(*re001));
    }
    std::stable_sort(notes.begin(), notes.end(), [](const ReminderNote& a, const ReminderNote& b) {
        return a.date < b.date || (a.date == b.date && a.recno < b.recno);
    });
    return notes;
}

std::string reminderHeaderName(const std::string& company, const std::string& first,
                               const std::string& initial, const std::string& last) {
    if (!trimmed(company).empty()) return trimmed(company);
    return trimmed(trimmed(first) + " " + trimmed(initial)) + " " + trimmed(last);
}

std::string reminderVehicleText(long long year, const std::string& make, const std::string& model) {
    const std::string y = year == 0 ? "" : utf8::padLeft(std::to_string(year), 4, "0");
    return y + " " + trimmed(make) + " " + trimmed(model);
}

}  // namespace torq::customers
