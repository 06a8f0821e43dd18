// What the invoice pick lists of the payables and the receivables show at
// the head of a row, by position 0 to 10: the tick, the account shown
// (supplier code or VIN), the name, the document number, date, total and
// currency, the reference, and the record numbers of the register row, its
// history line and its open line. Each list keeps its own row record and
// the fields after the head; the head's fields, columns and conversions
// are written here once.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/ui/cgrid.h"
#include "framework/ui/row_source.h"
#include "platform/db/catalogue.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

// The names of the head's fields after the register's prefix ("pa", "ar"):
// the account shown and the name under their own names and widths, then
// <prefix>302, 303, 309, 310, <prefix>109 and recnum_<prefix>3, 2 and 1.
inline std::vector<db::FieldDecl> pickHeadFields(const std::string& prefix, const char* account,
                                                 int accountWidth, const char* name,
                                                 int nameWidth) {
    using F = db::FieldDecl;
    return {F::logical("chk"),
            F::character(account, accountWidth),
            F::character(name, nameWidth),
            F::character(prefix + "302", 7),
            F::date(prefix + "303"),
            F::numeric(prefix + "309", 10, 2),
            F::character(prefix + "310", 3),
            F::character(prefix + "109", 15),
            F::numeric("recnum_" + prefix + "3", 10, 0),
            F::numeric("recnum_" + prefix + "2", 10, 0),
            F::numeric("recnum_" + prefix + "1", 10, 0)};
}

// The head's columns through `add` (field, header, read-only, alignment):
// the tick when the list has ticks, the account under `accountHeader`,
// "Name", "Invoice No.", "Date", the right-aligned " Amount ", the currency
// under `currencyHeader` and "Reference".
template <class Add>
void addPickHeadColumns(Add add, const std::string& prefix, bool ticks, const char* account,
                        const char* accountHeader, const char* name, const char* currencyHeader) {
    if (ticks) add("chk", "", false, Qt::Alignment{});
    add(account, accountHeader, true, Qt::Alignment{});
    add(name, "Name", true, Qt::Alignment{});
    add((prefix + "302").c_str(), "Invoice No.", true, Qt::Alignment{});
    add((prefix + "303").c_str(), "Date", true, Qt::Alignment{});
    add((prefix + "309").c_str(), " Amount ", true, Qt::AlignRight | Qt::AlignVCenter);
    add((prefix + "310").c_str(), currencyHeader, true, Qt::Alignment{});
    add((prefix + "109").c_str(), "Reference", true, Qt::Alignment{});
}

// A value of a list row as a text without trailing blanks, and as a whole
// number.
inline std::string pickText(const framework::ui::ListRow& row, size_t i) {
    return std::string(utf8::trimRight(row.values[i].asString()));
}
inline long long pickNumber(const framework::ui::ListRow& row, size_t i) {
    return row.values[i].asDecimal().scaled(0);
}

// The head of a row record `Row` with its account shown and its document
// number under their own names, and the rest under the shared ones
// (ticked, name, date, total, currency, reference, registerRecno,
// historyRecno, openRecno).
template <class Row, std::string Row::*account, std::string Row::*document>
struct PickRowHead {
    // A list row of `r` (its id the register's record number) with the
    // head's values followed by `rest`.
    static framework::ui::ListRow listRow(const Row& r, std::initializer_list<Value> rest) {
        framework::ui::ListRow row;
        row.id = r.registerRecno;
        row.values = {Value::logical(r.ticked),
                      Value::character(r.*account),
                      Value::character(r.name),
                      Value::character(r.*document),
                      Value::date(r.date),
                      Value::numeric(r.total),
                      Value::character(r.currency),
                      Value::character(r.reference),
                      Value::numeric(Decimal::fromInt(r.registerRecno)),
                      Value::numeric(Decimal::fromInt(r.historyRecno)),
                      Value::numeric(Decimal::fromInt(r.openRecno))};
        row.values.insert(row.values.end(), rest);
        return row;
    }
    // The record of a list row's head; the caller reads the rest.
    static Row row(const framework::ui::ListRow& row) {
        Row r;
        r.ticked = row.values[0].asBool();
        r.*account = pickText(row, 1);
        r.name = pickText(row, 2);
        r.*document = pickText(row, 3);
        r.date = row.values[4].asDate();
        r.total = row.values[5].asDecimal();
        r.currency = pickText(row, 6);
        r.reference = pickText(row, 7);
        r.registerRecno = pickNumber(row, 8);
        r.historyRecno = pickNumber(row, 9);
        r.openRecno = pickNumber(row, 10);
        return r;
    }
};

}  // namespace torq::ledger::ui
