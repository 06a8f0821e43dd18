// The rules of the payment entry misc/pa5_frm that read: the suppliers with
// open items (the pick list, whole or a window at a time), a supplier's
// open documents as the grid's rows with the payment memory restored and
// their ageing, the payee and panel texts, the bank, card and currency
// boxes, the remembered payment bank, the date windows, the cheque-number
// test and the payment amount. Every reader takes the connected company's
// rows only; nothing here writes but the memory taken back while loading
// and the payment bank a user confirms.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payables/supplier_rules.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// --- the pick list ("Payments Pending to Suppliers") -------------------------

struct PaymentSupplierRow {
    std::string cname;  // su102
    std::string ccode;  // su101
    friend bool operator==(const PaymentSupplierRow&, const PaymentSupplierRow&) = default;
};

// The company's suppliers that have open lines and a master record, once
// each, in code order.
std::vector<PaymentSupplierRow> payment_suppliers(db::Session& session, std::string_view company);
// The same a window at a time: up to `n` rows after the code `after` (none:
// from the first) or before `before` (none: from the last), nearest first.
// Each step seeks past a supplier's lines, so a window costs its rows only.
std::vector<PaymentSupplierRow> payment_suppliers_after(db::Session& session,
                                                        std::string_view company,
                                                        const std::optional<std::string>& after,
                                                        int n);
std::vector<PaymentSupplierRow> payment_suppliers_before(db::Session& session,
                                                         std::string_view company,
                                                         const std::optional<std::string>& before,
                                                         int n);

// --- the open documents (`oGrid`) ---------------------------------------------

// One grid row; texts without trailing blanks.
struct PaymentItem {
    bool selected = false;   // c1
    std::string document;    // c2
    std::string type;        // c3: the first line's type
    Date date;               // c4: the first line's date
    std::string shown;       // c5: the supplier's number, else the document (not for "O/A")
    Decimal shownBalance;    // c6: positive for "C/N", "O/A", "REC"
    std::string currency;    // the first line's currency code (c7 shows it as "CAN$")
    Decimal amount;          // c8
    Decimal balance;         // c9: signed
    bool credit = false;     // c10 "CR"
    Decimal discount;        // c11
    std::string cheque;      // c12
    bool dirty = false;      // set since selected
    std::string invoice;     // the supplier's invoice number pa109
    Decimal offeredPercent;  // c13
    Decimal offered;         // c14
    std::string remark;      // c15
};

// c7: the code right-aligned in three characters and "$"; four blanks
// without a code.
std::string shownCurrency(std::string_view code);

struct PaymentAgeing {
    Decimal owing, current, days30, days60, days90;
};

struct PaymentOpenItems {
    std::vector<PaymentItem> rows;  // by shown number, then date
    PaymentAgeing ageing;
};

// The supplier's open documents of the company and their ageing as of
// `today` (each document dated by its earliest line: under 30 days
// current, 30-59, 60-89, 90 and more). With `restoreMemory` the first
// memory row of each listed document is taken (removed in one unit) and
// the row comes up selected and set with its amount and discount.
PaymentOpenItems payment_open_items(db::Session& session, std::string_view company,
                                    std::string_view supplier, Date today, bool restoreMemory);

// The payment amount: the amounts of the selected rows + the on-account
// amount - the discount on the payment.
Decimal paymentAmount(const std::vector<PaymentItem>& items, const Decimal& onAccount,
                      const Decimal& discount);

// --- the supplier panel and the payee ----------------------------------------

struct PaymentPanel {
    std::string name, address1, address2, city, province, postal, telephone, fax;
};
// The boxes: the cheque name when not blank; the mailing address when
// `su170` or `su171` is not blank.
PaymentPanel paymentPanel(const Supplier& supplier);

// The payee of the cheque: `cname` and `caddress1` to `caddress3`.
struct Payee {
    std::string name;
    std::array<std::string, 3> address;
};
Payee paymentPayee(const Supplier& supplier);

// --- the payment boxes ---------------------------------------------------------

struct PaymentChoice {
    std::string code, name;
    friend bool operator==(const PaymentChoice&, const PaymentChoice&) = default;
};
// `BankAccounts`: gl503, gl524, gl525, gl504, gl526, gl527, gl544, gl545,
// gl546, gl5e4 to gl5e9 and gl5f0 of the integration record, in that order,
// each set, once and in the company's chart, with its name.
std::vector<PaymentChoice> payment_bank_choices(db::Session& session, std::string_view company);
// `gl_tableX`: the company's card accounts "****1" to "****9", then the
// blank code "DEFAULT".
std::vector<PaymentChoice> payment_card_choices(db::Session& session, std::string_view company);
// `tmp1`: the company's currencies whose rate is above 0.
std::vector<PaymentChoice> payment_currency_choices(db::Session& session, std::string_view company);

// The payment bank of `de000` key "013" (its first 8 characters), empty
// without a row; the confirmed change is stored only in an existing row.
inline constexpr const char* kPaymentBankKey = "013";
std::string payment_bank(db::Session& session, std::string_view company);
bool remember_payment_bank(db::Session& session, std::string_view company,
                           std::string_view account);

// The payment date: empty accepted; not after today + 365 days; for
// "SUPERVISOR" (the framework's check) not before 1980, for everyone else not before today - 60.
bool paymentDateAccepted(Date date, Date today, std::string_view userId);
// The due date of "Auto Payment?": the same with today + 30 days.
bool dueDateAccepted(Date date, Date today, std::string_view userId);

// The duplicate-cheque test: the number (upper case, padded to 10) among
// the supplier's open lines (PA001D) and then its settled ones (PA002D).
bool cheque_number_used(db::Session& session, std::string_view company, std::string_view supplier,
                        std::string_view number);

// The texts of the cheque-number box.
inline constexpr const char* kCardWordMessage =
    "[ CHEQUE PRINTING ]   PAYMENT IS BEING MADE BY CREDIT CARD. THEREFORE, NO CHEQUE WILL BE "
    "RECORDED TO PRINT IN THE PRINTING QUEUE?";
inline constexpr const char* kDuplicateChequeMessage =
    " [WARNING] \nDUPLICATE CHEQUE# HAS BEEN ENTERED FOR THIS SUPPLIER (UNIQUE CHEQUE# IS "
    "REQUIRED)";
inline constexpr const char* kBankChangeQuestion =
    " [WARNING] \nYOU ARE CHANGING THE DEFAULT BANK ACCOUNT FOR THE CHEQUE/PAYMENT\nARE YOU SURE "
    "YOU WANT TO CONTINUE WITH CHANGE?";

}  // namespace torq::payables
