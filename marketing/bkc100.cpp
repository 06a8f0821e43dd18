// The booklet customer pages.
#include "marketing/bkc100.h"

#include <QByteArray>

#include "framework/run_progress.h"
#include "marketing/bki100.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/company_texts.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;
using utf8::trimmed;

// Blanks count as empty, so both the " " that moveUp leaves behind and a name line built from
// three empty names pass this test.
bool empty(const std::string& line) {
    return utf8::trim(line).empty();
}

// Lines from `from` (0-based) move up one place; the last becomes a blank.
void moveUp(std::array<std::string, 6>& lines, size_t from) {
    for (size_t i = from; i + 1 < lines.size(); ++i) lines[i] = lines[i + 1];
    lines.back() = " ";
}

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

}  // namespace

std::array<std::string, 6> bookletAddress(const std::string& first, const std::string& initial,
                                          const std::string& last, const std::string& company,
                                          const std::string& address1, const std::string& address2,
                                          const std::string& city, const std::string& province,
                                          const std::string& postal) {
    std::array<std::string, 6> l = {
        trimmed(trimmed(first) + " " + trimmed(initial)) + " " + trimmed(last),
        trimmed(company),
        trimmed(address1),
        trimmed(address2),
        trimmed(city) + ", " + trimmed(province),
        trimmed(postal)};
    if (empty(l[0])) moveUp(l, 0);
    if (empty(l[1])) moveUp(l, 1);
    // The bound is the number of lines from here to the end. Without it the loop would never
    // finish when they are all blank, because moveUp keeps supplying blanks from below.
    for (int i = 0; i < 4 && empty(l[2]); ++i) moveUp(l, 2);
    for (int i = 0; i < 3 && empty(l[3]); ++i) moveUp(l, 3);
    for (int i = 0; i < 2 && empty(l[4]); ++i) moveUp(l, 4);
    // Turns the blank fillers into truly empty strings.
    for (std::string& line : l)
        if (empty(line)) line.clear();
    return l;
}

// Creates RESULTS first, fills it record by record, and makes the logo cursor only once there is a
// page to print. Each early return closes what was opened.
long long buildBkc100(db::Session& session, const std::string& companyCode,
                      framework::RunProgress* progress) {
    closeBkc100(session);
    // The company key is five characters wide: "AB" becomes "AB" and three blanks, the form
    // bookletRecords compares with cu100.
    const std::string key = utf8::padRight(utf8::leftChars(utf8::trim(companyCode), 5), 5);
    const vehicles::CompanyText logoRow = vehicles::companyText(session, key, "06");
    db::Cursor& out = session.createCursor(
        kCustomerPages,
        db::TableDecl(
            kCustomerPages,
            {F::character("custname", 50), F::character("company", 50),
             F::character("address1", 50), F::character("address2", 50),
             F::character("address3", 50), F::character("address4", 50), F::date("pdate"),
             F::character("vehicle", 40), F::character("vin", 17), F::numeric("cmonths", 3),
             F::numeric("mileage", 7), F::numeric("warmths", 3), F::numeric("warkms", 7),
             F::numeric("exwarmths", 3), F::numeric("exwarkms", 7)}));
    long long rows = 0;
    {
        // Opened without an order, since the records are reached by number. The block ends the
        // table's scope with the loop.
        db::ScopedTable cu001(session, "cu001", db::ScopedTable::privateAlias("bkc100_cu001"), "");
        // The list comes sorted by postal code, and appending in list order is what gives RESULTS
        // its order. No progress is passed, so the walk can't be stopped and the progress shown
        // counts pages only.
        const std::vector<long long> records = bookletRecords(session, key);
        if (progress) progress->begin(QStringLiteral("Customer pages"), records.size());
        for (long long recno : records) {
            if (progress && progress->stopRequested()) {
                closeBkc100(session);
                return -1;
            }
            cu001->go(recno);
            const db::Cursor& c = *cu001;
            const auto l = bookletAddress(c.text("cu102"), c.text("cu103"), c.text("cu104"),
                                          c.text("cu105"), c.text("cu106"), c.text("cu107"),
                                          c.text("cu108"), c.text("cu109"), c.text("cu111"));
            std::string vehicle;
            // A zero year is left out together with its blank, so the text then starts with cu146.
            if (c.integer("cu145") != 0) vehicle = std::to_string(c.integer("cu145")) + " ";
            vehicle += trimmed(c.text("cu146")) + " " + trimmed(c.text("cu147"));
            // Must stay in the order of the lines from bookletAddress, and six long, because both
            // are read with the same index.
            const char* names[] = {"custname", "company",  "address1",
                                   "address2", "address3", "address4"};
            db::FieldValues values;
            for (size_t i = 0; i < l.size(); ++i)
                values.push_back({names[i], Value::character(cut(l[i], 50))});
            values.insert(values.end(), {{"pdate", Value::date(c.date("cu160"))},
                                         {"vehicle", Value::character(cut(vehicle, 40))},
                                         {"vin", Value::character(cut(c.text("cu101"), 17))},
                                         {"cmonths", c.value("cu153")},
                                         {"mileage", c.value("cu158")},
                                         {"warmths", c.value("cu163")},
                                         {"warkms", c.value("cu164")},
                                         {"exwarmths", c.value("cu166")},
                                         {"exwarkms", c.value("cu167")}});
            out.append(values);
            ++rows;
            if (progress) progress->unitDone();
        }
    }
    // Leaves before the logo is read, so a run without customers ends with neither cursor.
    if (rows == 0) {
        closeBkc100(session);
        return 0;
    }
    std::string logo;
    // No picture file, or one without bytes, leaves the logo empty. The cursor still gets its one
    // row, with haslogo blank instead of "*".
    if (const auto file = vehicles::companyPictureFile(session.location(), logoRow.picture)) {
        const std::string bytes = vehicles::pictureBytes(*file);
        if (!bytes.empty()) logo = QByteArray::fromStdString(bytes).toBase64().toStdString();
    }
    session
        .createCursor(kBookletLogo, db::TableDecl(kBookletLogo, {F::memo("picturefield"),
                                                                 F::character("haslogo", 1)}))
        .append({{"picturefield", Value::memo(logo)},
                 {"haslogo", Value::character(logo.empty() ? "" : "*")}});
    // The caller finds RESULTS selected and on its first row, although the logo cursor was created
    // after it.
    out.goTop();
    session.select(kCustomerPages);
    return rows;
}

// Tests each alias first, so it can be called when one or both are closed, as at the start of a
// build.
void closeBkc100(db::Session& session) {
    for (const char* alias : {kCustomerPages, kBookletLogo})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::marketing
