// The physical inventory passes.
#include "parts/physical_inventory.h"

#include <optional>

#include "framework/marlock.h"
#include "parts/lookup.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

// The state field of each warehouse; its five slots follow it.
const int kStateField[] = {139, 175, 181, 187};
const char* const kOnHand[] = {"pt121", "pt163", "pt167", "pt171"};
const char* const kAllocated[] = {"pt123", "pt165", "pt169", "pt173"};
const char* const kAvailable[] = {"pt124", "pt166", "pt170", "pt174"};

std::string field(int n) {
    return "pt" + std::to_string(n);
}

std::string companyKey(std::string_view company) {
    return utf8::padRight(utf8::trimRight(company), kCompanyWidth);
}

Decimal whole(long long n) {
    return Decimal::fromInt(n);
}

// The company's live part rows in make order, one at a time.
class CompanyParts : public db::ScopedTable {
  public:
    CompanyParts(db::Session& session, std::string_view company, const char* order = "PT001K")
        : db::ScopedTable(session, "pt001", privateAlias("physical_parts_"),
                          Scope{order, false, false, false}),
          session_(session),
          key_(companyKey(company)) {}
    // Every live row of the company, in order.
    template <class F>
    void each(F&& f) {
        db::Session::SettingsGuard settings(session_);
        session_.setDeleted(true);
        session_.setExact(false);
        db::Cursor& rows = **this;
        if (!rows.seek(key_)) return;
        for (; !rows.eof() && rows.padded("pt100") == key_; rows.skip()) f(rows);
    }

  private:
    db::Session& session_;
    std::string key_;
};

// A cursor of the pass's own over `table`, closed when it goes.
class OwnCursor : public db::ScopedTable {
  public:
    OwnCursor(db::Session& session, const char* table)
        : db::ScopedTable(session, table, privateAlias("physical_" + std::string(table) + "_"),
                          Scope{{}, false, false, false}) {}
};

bool ofMake(const db::Cursor& part, std::string_view make) {
    const std::string_view chosen = utf8::trimRight(make);
    return chosen.empty() || utf8::trimRight(part.padded("pt104")) == chosen;
}

// The rows stored in the parts master, read once when a pass is watched.
long long storedRows(db::Session& session, const PassProgress& progress) {
    return progress ? partsOnFile(session) : 0;
}

// The cost a count is carried at: the layers' weighted average cost, and
// when that is 0 (quantities adding up to 0 included) the cost of the newest
// layer whose cost is not 0; three decimals.
Decimal countedCost(const Layers& layers) {
    long long quantity = 0;
    Decimal value;
    for (const Layer& layer : layers) {
        quantity += layer.quantity;
        value = value + whole(layer.quantity) * layer.cost;
    }
    Decimal average;
    if (quantity != 0) average = value / whole(quantity);
    if (average.isZero())
        for (int k = 4; k >= 0; --k)
            if (!layers[size_t(k)].cost.isZero()) return layers[size_t(k)].cost.rounded(3);
    return average.rounded(3);
}

bool takesPart(const db::Cursor& part) {
    if (part.text("pt138") != "*" || part.decimal("pt145").isZero()) return false;
    for (int state : kStateField)
        if (part.text(field(state)) != "*") return true;
    return false;
}

}  // namespace

CycleLock::CycleLock(db::Session& session, std::string_view company)
    : lock_(session, company, kCycleCode) {
    if (!lock_.held()) throw PhysicalError(kCycleLocked);
}

void refuseWhilePassRuns(db::Session& session, std::string_view company) {
    if (shell::companyRunLocked(session, company, kCycleCode)) throw PhysicalError(kCycleLocked);
}

long long countedQuantity(const db::Cursor& part, int w) {
    const std::string state = part.text(field(kStateField[w]));
    if (state.size() != 1 || state[0] < '1' || state[0] > '5') return 0;
    return part.decimal(field(kStateField[w] + (state[0] - '0'))).scaled(0);
}

bool inventoryInProgress(db::Session& session, std::string_view company) {
    bool found = false;
    CompanyParts parts(session, company);
    parts.each([&](db::Cursor& part) { found = found || !part.decimal("pt145").isZero(); });
    return found;
}

long long initialisePhysical(db::Session& session, std::string_view company, std::string_view make,
                             const PassProgress& progress) {
    CycleLock cycle(session, company);
    const long long stored = storedRows(session, progress);
    long long tag = 0;
    db::Session::Transaction unit(session);
    // Checked under the write lock: a part brought into the count by the
    // count entry just before would otherwise share a tag with one of ours.
    db::holdWriteLock(session, "pt001");
    if (inventoryInProgress(session, company)) throw PhysicalError(kInventoryInProgress);
    {
        CompanyParts parts(session, company);
        parts.each([&](db::Cursor& part) {
            if (!ofMake(part, make)) return;
            db::UnlockOnExit release(part);
            framework::marlock(part);
            part.replace("pt138", std::string("*"));
            for (int state : kStateField) part.replace(field(state), std::string());
            part.replace("pt145", whole(++tag));
            if (progress) progress(tag, stored);
        });
    }
    unit.commit();
    return tag;
}

std::vector<std::string> exceptionParts(db::Session& session, std::string_view company,
                                        bool includeNoInventory) {
    std::vector<std::string> out;
    CompanyParts parts(session, company, "PT001B");
    parts.each([&](db::Cursor& part) {
        if (part.decimal("pt145").isZero() || part.text("pt138") != "*" ||
            !part.text("pt139").empty())
            return;
        if (!includeNoInventory && part.decimal("pt121").isZero()) return;
        out.push_back(part.text("pt101"));
    });
    return out;
}

long long updatePhysical(db::Session& session, std::string_view company, std::string_view make,
                         Date asOf, int group, const PassProgress& progress) {
    CycleLock cycle(session, company);
    const Date day = asOf.isEmpty() ? Date::today() : asOf;
    const long long stored = storedRows(session, progress);
    // The record numbers first, each with the rows passed up to it: the
    // pass changes the rows it walks.
    std::vector<long long> rows, passed;
    {
        long long walked = 0;
        CompanyParts parts(session, company);
        parts.each([&](db::Cursor& part) {
            ++walked;
            if (ofMake(part, make) && takesPart(part)) {
                rows.push_back(part.recno());
                passed.push_back(walked);
            }
        });
    }
    long long updated = 0;
    CompanyParts parts(session, company);
    // One journal cursor for the pass: opening one per row is most of the
    // time of a row on a server.
    OwnCursor journal(session, "pt007");
    const std::string key = companyKey(company);
    for (size_t start = 0; start < rows.size(); start += size_t(group)) {
        db::Session::Transaction unit(session);
        for (size_t i = start; i < rows.size() && i < start + size_t(group); ++i) {
            db::Cursor& part = *parts;
            part.go(rows[i]);
            db::UnlockOnExit release(part);
            framework::marlock(part);
            // Read again under the lock: another pass or user may have
            // changed it.
            if (part.isDeleted() || part.padded("pt100") != key || !takesPart(part)) continue;
            long long counted = 0, before = 0;
            long long count[4];
            for (int w = 0; w < 4; ++w) {
                count[w] = countedQuantity(part, w);
                counted += count[w];
                before += part.decimal(kOnHand[w]).scaled(0);
            }
            const Decimal average = countedCost(readLayers(part));
            // One write of the whole row: layer 1 the count at the average
            // cost, layers 2 to 5 empty, each warehouse its count and its
            // available the count less its allocation, the states "*".
            db::FieldValues values;
            values.emplace_back("pt111", Value::numeric(whole(counted)));
            values.emplace_back("pt112", Value::numeric(average));
            for (int k = 1; k < 5; ++k) {
                values.emplace_back(field(111 + 2 * k), Value::numeric(whole(0)));
                values.emplace_back(field(112 + 2 * k), Value::numeric(Decimal::fromScaled(0, 3)));
            }
            for (int w = 0; w < 4; ++w) {
                values.emplace_back(kOnHand[w], Value::numeric(whole(count[w])));
                values.emplace_back(kAvailable[w],
                                    Value::numeric(whole(count[w]) - part.decimal(kAllocated[w])));
            }
            for (int state : kStateField) values.emplace_back(field(state), Value::character("*"));
            part.replace(values);
            JournalRow row;
            row.company = part.text("pt100");
            row.partNumber = part.text("pt101");
            row.date = day;
            row.type = "PHY";
            row.description = "*PHYSICAL*";
            if (counted >= before)
                row.quantityIn = counted - before;
            else
                row.quantityOut = before - counted;
            appendJournalRow(*journal, row);
            ++updated;
            if (progress) progress(passed[i], stored);
        }
        unit.commit();
    }
    if (progress) progress(stored, stored);
    return updated;
}

void cancelPhysical(db::Session& session, std::string_view company, const PassProgress& progress) {
    CycleLock cycle(session, company);
    const long long stored = storedRows(session, progress);
    long long passed = 0;
    db::Session::Transaction unit(session);
    {
        CompanyParts parts(session, company);
        parts.each([&](db::Cursor& part) {
            db::UnlockOnExit release(part);
            framework::marlock(part);
            part.replace("pt138", std::string());
            for (int state : kStateField) {
                part.replace(field(state), std::string());
                for (int slot = 1; slot <= 5; ++slot) part.replace(field(state + slot), whole(0));
            }
            part.replace("pt145", whole(0));
            if (progress) progress(++passed, stored);
        });
    }
    unit.commit();
    if (progress) progress(stored, stored);
}

}  // namespace torq::parts
