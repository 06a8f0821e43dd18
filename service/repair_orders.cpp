// The repair-order store: documents and lines by key, labour-line classes,
// net sales, document signs and the void.
#include "service/repair_orders.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::service {

namespace {

// Indexed by the RoTable value, in step with kRoTables, aliases_ and cursors_. eachLine casts the
// enum straight to this index, so a change of order here must be made in all of them.
const char* const kOrders[] = {"OE001A", "OE002A", "OE003A", "OE004A"};

std::string upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string companyKey(std::string_view company) {
    // Trimming first gives "AB" and "AB  " the same key, padded to the company width.
    return keyPart(utf8::trimRight(company), kCompanyWidth);
}

// A line number as the tags' STR(n,4) writes it.
std::string lineKey(int line) {
    std::string text = std::to_string(line);
    if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
    return text;
}

}  // namespace

// Trims the number and fills it with zeros on the left, so "42" and "0042" find the same document.
// Text already at full width or longer is returned uncut, and empty input becomes all zeros.
std::string documentNumber(std::string_view typed) {
    std::string number(utf8::trim(typed));
    if (number.size() < kDocumentWidth) number.insert(0, kDocumentWidth - number.size(), '0');
    return number;
}

// Pads by characters rather than bytes: "É1" takes three bytes in UTF-8 but counts as two
// characters, so at width 4 it gets two spaces. Longer text is not cut.
std::string keyPart(std::string_view text, size_t width) {
    std::string out(text);
    const size_t chars = utf8::charCount(text);
    if (chars < width) out.append(width - chars, ' ');
    return out;
}

void walkDocumentLines(
    db::Session& session, const std::string& table, const char* tag, const std::string& company,
    const std::string& first, const std::string& last,
    const std::function<void(const std::string& number, const db::Cursor&)>& visit) {
    db::ScopedTable lines(session, table, db::ScopedTable::privateAlias("ro_document_lines"), tag);
    const std::string trimmedCompany = utf8::trimmed(company);
    {
        db::Session::SettingsGuard near(session);
        // With near on, a missing first number leaves the cursor on the next higher key instead of
        // at the end of the table. The inner block puts the setting back before any line is
        // visited.
        session.setNear(true);
        lines->seek(utf8::padRight(trimmedCompany, kCompanyWidth) +
                    utf8::padRight(first, kDocumentWidth));
    }
    // Every line table begins with company and document number.
    const int companyAt = 0, numberAt = 1;
    for (; !lines->eof(); lines->skip()) {
        if (utf8::trimmed(lines->value(companyAt).asString()) != trimmedCompany) break;
        const std::string number = utf8::trimmed(lines->value(numberAt).asString());
        // Numbers are compared as text, which follows their numeric order only while both have the
        // same zero-filled width. The range includes `last`: for 0000010 to 0000012 the walk ends
        // at the first line of 0000013.
        if (number > last) break;
        visit(number, *lines);
    }
}

int documentSign(std::string_view type) {
    const std::string_view code = utf8::trim(type);
    // Every other type, blank included, counts as positive.
    return code == "CR" || code == "RT" ? -1 : 1;
}

Decimal countedAmount(std::string_view type, const Decimal& amount) {
    return documentSign(type) < 0 ? -amount : amount;
}

Decimal labourNetSale(const db::Cursor& line) {
    return line.decimal("oe205") - line.decimal("oe216");
}

Decimal partsNetSale(const db::Cursor& line) {
    const Decimal quantity = line.decimal("oe307");
    // Both oe308 and oe316 are per unit: 3 at 20.00 less 2.50 gives 60.00 - 7.50 = 52.50. A
    // negative quantity gives a negative sale.
    return quantity * line.decimal("oe308") - quantity * line.decimal("oe316");
}

Decimal productNetSale(const db::Cursor& line) {
    const Decimal quantity = line.decimal("oe407");
    return quantity * line.decimal("oe408") - quantity * line.decimal("oe417");
}

LabourClass labourClassByName(std::string_view operationCode) {
    const std::string code = upper(operationCode);
    // LUBE is tested first, so a code holding both words is Lube. The match is anywhere in the
    // code and ignores case.
    if (code.find("LUBE") != std::string::npos) return LabourClass::Lube;
    if (code.find("SUBLET") != std::string::npos) return LabourClass::Sublet;
    return LabourClass::Labour;
}

LabourClass labourClass(db::Session& session, std::string_view company,
                        std::string_view operationCode) {
    LabourClass found = LabourClass::Labour;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);  // a deleted code counts as absent
    // Exact matching keeps a code from being found through a longer one that merely begins with
    // it.
    session.setExact(true);
    static long long next = 0;
    // A fresh alias for each call leaves any op001 cursor the caller has open undisturbed.
    const std::string alias = "service_op001_" + std::to_string(++next);
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    db::Cursor& codes = session.use("op001", alias);
    try {
        codes.setOrder("OP001A");
        found = labourClassOn(codes, company, operationCode);
    } catch (...) {
        session.close(alias);
        throw;
    }
    session.close(alias);
    if (!selected.empty()) session.select(selected);
    return found;
}

// The name gives the first answer and the op001 row can only override it, so a row with neither
// mark, or no row at all, keeps the class by name. With both marks set op104 wins, as it is tested
// last. The seek relies on the caller having set the order to OP001A and the exact and deleted
// settings, as labourClass does.
LabourClass labourClassOn(db::Cursor& codes, std::string_view company,
                          std::string_view operationCode) {
    LabourClass found = labourClassByName(operationCode);
    if (codes.seek(companyKey(company) + std::string(utf8::trimRight(operationCode)))) {
        if (codes.logical("op103")) found = LabourClass::Lube;
        if (codes.logical("op104")) found = LabourClass::Sublet;
    }
    return found;
}

// --- RepairOrderStore ----------------------------------------------------------

RepairOrderStore::RepairOrderStore(db::Session& session, std::string_view company,
                                   Generation generation)
    : session_(session), company_(companyKey(company)), generation_(generation) {
    static long long next = 0;
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    const long long id = ++next;
    try {
        for (int i = 0; i < 4; ++i) {
            aliases_[i] = "service_ro" + std::to_string(i + 1) + "_" + std::to_string(id);
            cursors_[i] = &session.use(generation.table(kRoTables[i]), aliases_[i]);
            cursors_[i]->setOrder(kOrders[i]);
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so the tables opened so far are
        // closed here. A cursor still null was never opened.
        for (int i = 0; i < 4; ++i)
            if (cursors_[i]) session.close(aliases_[i]);
        throw;
    }
    if (!selected.empty()) session.select(selected);
}

RepairOrderStore::~RepairOrderStore() {
    for (int i = 0; i < 4; ++i) {
        // Each close has its own try: an exception must not leave a destructor, and one failed
        // close must not keep the remaining tables open.
        try {
            session_.close(aliases_[i]);
        } catch (...) {
        }
    }
}

bool RepairOrderStore::find(std::string_view typedNumber) {
    db::Session::SettingsGuard guard(session_);
    session_.setExact(true);
    // The order is set again on each call because a walk may have left the cursor on another tag.
    // On success the header cursor stays on the document found, which voidDocument relies on.
    header().setOrder("OE001A");
    return header().seek(company_ + documentNumber(typedNumber));
}

void RepairOrderStore::walk(db::Cursor& cursor, const std::string& tag, const std::string& key,
                            const LineVisitor& visit) {
    db::Session::SettingsGuard guard(session_);
    session_.setExact(false);  // the key is a prefix of the tag's
    cursor.setOrder(tag);
    if (!cursor.seek(key)) return;
    // Every line table begins with company, document number and line number.
    const auto& fields = cursor.structure().fields;
    // A key longer than company plus document number also carries a labour line, so the line
    // number must then take part in the comparison that ends the walk.
    const bool withLine = key.size() > kCompanyWidth + kDocumentWidth;
    while (!cursor.eof()) {
        std::string rowKey = cursor.padded(fields[0].name) + cursor.padded(fields[1].name);
        if (withLine) rowKey += lineKey(static_cast<int>(cursor.integer(fields[2].name)));
        if (rowKey != key) break;
        // The visitor must leave the cursor on this row with its key unchanged, since the skip
        // below continues from there.
        visit(cursor);
        cursor.skip();
    }
}

void RepairOrderStore::eachLine(RoTable table, std::string_view typedNumber,
                                const LineVisitor& visit) {
    const int i = static_cast<int>(table);
    walk(*cursors_[i], kOrders[i], company_ + documentNumber(typedNumber), visit);
}

void RepairOrderStore::eachLabourLine(std::string_view typedNumber, const LineVisitor& visit) {
    eachLine(RoTable::Labour, typedNumber, visit);
}

void RepairOrderStore::eachPartOfLabourLine(std::string_view typedNumber, int labourLine,
                                            const LineVisitor& visit) {
    // OE003A has the labour line after the document number, so one labour line's parts stand
    // together under the longer key.
    walk(parts(), "OE003A", company_ + documentNumber(typedNumber) + lineKey(labourLine), visit);
}

void RepairOrderStore::eachPartsLine(std::string_view typedNumber, const LineVisitor& visit) {
    walk(parts(), "OE003B", company_ + documentNumber(typedNumber), visit);
}

void RepairOrderStore::eachProductLine(std::string_view typedNumber, const LineVisitor& visit) {
    eachLine(RoTable::Products, typedNumber, visit);
}

// --- void ------------------------------------------------------------------------

VoidOutcome voidDocument(db::Session& session, std::string_view company,
                         std::string_view typedNumber, Generation generation) {
    std::optional<db::Session::Transaction> unit;
    // Inside a caller's unit of work no second one is opened, and the commit is left to the
    // caller.
    if (!session.inTransaction()) unit.emplace(session);
    RepairOrderStore store(session, company, generation);
    db::Session::SettingsGuard guard(session);
    // Deleted rows are hidden, so a document already voided is reported as NotFound and its
    // deleted lines are not collected.
    session.setDeleted(true);
    if (!store.find(typedNumber)) return VoidOutcome::NotFound;
    db::Cursor& header = store.header();
    db::UnlockOnExit release(header);
    framework::marlock(header);
    // Another user may have voided or moved it while this one waited.
    if (header.isDeleted() || header.padded("oe100") != store.company())
        return VoidOutcome::NotFound;
    // Status and posting are tested only once the header is locked, so no other user can change
    // them between the test and the void.
    if (utf8::trim(header.text("oe147")) != "H") return VoidOutcome::NotClosed;
    if (utf8::trim(header.text("oe185")) == "*") return VoidOutcome::Posted;
    const std::string number = header.text("oe101");
    for (RoTable table : {RoTable::Labour, RoTable::Parts, RoTable::Products}) {
        db::Cursor& lines = store.cursor(table);
        std::vector<long long> rows;
        // Record numbers are gathered before anything is written, because blanking the company
        // changes the very key the walk follows and would upset its position.
        store.eachLine(table, number, [&](db::Cursor& line) { rows.push_back(line.recno()); });
        const std::string companyField = lines.structure().fields[0].name;
        for (long long recno : rows) {
            lines.go(recno);
            lines.markDeleted();
            // The company leads the key, so blanking it takes the row out of the company's range
            // even for readers that see deleted rows.
            lines.replace(companyField, "");
        }
    }
    header.markDeleted();
    header.replace("oe100", "");
    // The commit comes while the header is still locked, as `release` lets go only on return.
    // Every earlier return happens before the first write.
    if (unit) unit->commit();
    return VoidOutcome::Voided;
}

}  // namespace torq::service
