// What the take-back lists of receipts and payments (misc/ar5a_frm,
// misc/pa5b_frm) show at the head of a row, by position 0 to 9: the tick
// c1, the sync id c2, the cheque number c3, the date c4, the currency as
// shown c7 (the code and "$", empty without a code), the amount c8 as a
// positive number and c9 signed, c10 "CR" for a negative amount, dirty,
// and the name c12; and their grid columns. Each list keeps the fields
// after the head; the head's fields, values and columns are written here
// once.
#pragma once

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::ledger::ui {

inline constexpr size_t kReversalNameWidth = 45;

inline std::vector<db::FieldDecl> reversalHeadFields() {
    using F = db::FieldDecl;
    return {F::logical("c1"),        F::numeric("c2", 7, 0),
            F::character("c3", 10),  F::date("c4"),
            F::character("c7", 5),   F::numeric("c8", 10, 2),
            F::numeric("c9", 10, 2), F::character("c10", 2),
            F::logical("dirty"),     F::character("c12", kReversalNameWidth)};
}

// The head's values of one listed receipt or payment, unticked; `amount`
// signed, the name cut to its field.
inline std::vector<Value> reversalHeadValues(long long syncId, const std::string& cheque,
                                             const Date& date, const std::string& currency,
                                             const Decimal& amount, const std::string& name) {
    const std::string code(utf8::trimRight(currency));
    return {Value::logical(false),
            Value::numeric(Decimal::fromInt(syncId)),
            Value::character(cheque),
            Value::date(date),
            Value::character(code.empty() ? "" : code + "$"),
            Value::numeric(amount.abs()),
            Value::numeric(amount),
            Value::character(amount.sign() < 0 ? "CR" : ""),
            Value::logical(false),
            Value::character(std::string(utf8::leftChars(name, kReversalNameWidth)))};
}

// The grid's columns: the tick, then `lead` (field, header, width: the
// account and name columns of the list), then "Date", "Amount " (right
// aligned), the unheaded "CR" column, "Currency" and "Check No."; only the
// tick may be edited.
inline QList<framework::ui::cgridcolumn> reversalColumns(
    std::initializer_list<std::tuple<const char*, const char*, int>> lead) {
    QList<framework::ui::cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, bool readOnly, int width,
                         Qt::Alignment align = {}) {
        framework::ui::cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = readOnly;
        c.width = width;
        if (align) c.alignment = align;
        columns << c;
    };
    add("c1", "", false, 3);
    for (const auto& [field, header, width] : lead) add(field, header, true, width);
    add("c4", "Date", true, 10);
    add("c8", "Amount ", true, 10, Qt::AlignRight | Qt::AlignVCenter);
    add("c10", "", true, 3);
    add("c7", "Currency", true, 8);
    add("c3", "Check No.", true, 10);
    return columns;
}

}  // namespace torq::ledger::ui
