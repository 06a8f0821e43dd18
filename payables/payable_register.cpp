// The invoice register: the stored figures of a document, its row and
// document line in one unit, the void placeholder, the look-ups and the
// posted mark.
#include "payables/payable_register.h"

#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/grid_cell_writes.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;

// The values of a row's fields; the card expiry `pa330` is never among them.
db::FieldValues registerValues(const RegisterRow& r) {
    db::FieldValues v = {{"pa300", Value::character(r.company)},
                         {"pa301", Value::character(r.supplier)},
                         {"pa302", Value::character(r.control)},
                         {"pa303", Value::date(r.date)},
                         {"pa304", Value::numeric(r.amount)},
                         {"pa305", Value::numeric(r.discount)},
                         {"pa306", Value::numeric(r.freight)},
                         {"pa307", Value::numeric(r.gst)},
                         {"pa308", Value::numeric(r.pst)},
                         {"pa309", Value::numeric(r.total)},
                         {"pa310", Value::character(r.currency)},
                         {"pa311", Value::character(r.province)},
                         {"pa322", Value::character(r.posted)},
                         {"pa323", Value::character(r.voidMark)},
                         {"pa324", Value::date(r.due)},
                         {"pa325", Value::date(r.discountDate)},
                         {"pa326", Value::numeric(r.termsPercent)},
                         {"pa327", Value::numeric(r.termsAmount)},
                         {"pa328", Value::character(r.cheque)},
                         {"pa329", Value::character(r.card)},
                         {"pa331", Value::character(r.description)},
                         {"pa352", Value::character(r.bank)},
                         {"pa368", Value::character(r.journalMark)},
                         {"pa3b5", Value::character(r.cardAccount)},
                         {"pa3b6", Value::character(r.job)},
                         {"pa3b7", Value::numeric(r.itcRestricted)}};
    for (const DistributionLine& l : distributionLines()) {
        const DistributionEntry& e = r.line(l.number);
        v.emplace_back(l.account, Value::character(e.account));
        v.emplace_back(l.amount, Value::numeric(e.amount));
        if (l.hasVehicle()) v.emplace_back(l.vin, Value::character(e.vin));
    }
    return v;
}

}  // namespace

std::vector<std::pair<std::string, Value>> registerFieldValues(const RegisterRow& row) {
    return registerValues(row);
}

RegisterRow readRegister(const db::Cursor& c) {
    RegisterRow r;
    r.company = c.text("pa300");
    r.supplier = c.text("pa301");
    r.control = c.text("pa302");
    r.date = c.date("pa303");
    r.amount = c.decimal("pa304");
    r.discount = c.decimal("pa305");
    r.freight = c.decimal("pa306");
    r.gst = c.decimal("pa307");
    r.pst = c.decimal("pa308");
    r.total = c.decimal("pa309");
    r.currency = c.text("pa310");
    r.province = c.text("pa311");
    for (const DistributionLine& l : distributionLines()) {
        DistributionEntry& e = r.line(l.number);
        e.account = c.text(l.account);
        e.amount = c.decimal(l.amount);
        if (l.hasVehicle()) e.vin = c.text(l.vin);
    }
    r.posted = c.text("pa322");
    r.voidMark = c.text("pa323");
    r.due = c.date("pa324");
    r.discountDate = c.date("pa325");
    r.termsPercent = c.decimal("pa326");
    r.termsAmount = c.decimal("pa327");
    r.cheque = c.text("pa328");
    r.card = c.text("pa329");
    r.cardExpiry = c.text("pa330");
    r.description = c.text("pa331");
    r.bank = c.text("pa352");
    r.journalMark = c.text("pa368");
    r.cardAccount = c.text("pa3b5");
    r.job = c.text("pa3b6");
    r.itcRestricted = c.decimal("pa3b7");
    r.recno = c.recno();
    return r;
}

namespace {

// The checks of a row before it is written.
void checkRow(const RegisterRow& r) {
    detail::checkedCompany(r.company);
    detail::checkedSupplier(r.supplier);
    detail::checkedDocument(r.control);
    for (const auto& [value, what] : {std::pair{&r.amount, "The amount"},
                                      {&r.discount, "The discount"},
                                      {&r.freight, "The freight"},
                                      {&r.total, "The payable total"},
                                      {&r.termsAmount, "The terms discount amount"},
                                      {&r.itcRestricted, "The ITC-restricted amount"}})
        detail::checkAmount(*value, what);
    detail::checkAmount(r.gst, "The GST", 8, 2);
    detail::checkAmount(r.pst, "The PST", 8, 2);
    detail::checkAmount(r.termsPercent, "The terms discount percent", 6, 2);
    detail::checkWidth(r.currency, 3, "The currency");
    detail::checkWidth(r.province, 3, "The province");
    for (const DistributionLine& l : distributionLines()) {
        const DistributionEntry& e = r.line(l.number);
        const std::string n = std::to_string(l.number);
        detail::checkWidth(e.account, kGlAccountWidth, ("The account of line " + n).c_str());
        detail::checkAmount(e.amount, ("The amount of line " + n).c_str());
        if (l.hasVehicle())
            detail::checkWidth(e.vin, kVinWidth, ("The VIN of line " + n).c_str());
        else if (!detail::trimmed(e.vin).empty())
            throw PayableError(Refusal::BadLine, "Line " + n + " carries no vehicle.");
    }
    detail::checkWidth(r.posted, 1, "The posted mark");
    detail::checkWidth(r.voidMark, 1, "The void mark");
    detail::checkWidth(r.cheque, kChequeWidth, "The cheque number");
    detail::checkWidthUnquoted(r.card, 20, "The card number");
    detail::checkWidth(r.description, 60, "The description");
    detail::checkWidth(r.bank, kGlAccountWidth, "The bank account");
    detail::checkWidth(r.journalMark, 1, "The journal mark");
    detail::checkWidth(r.cardAccount, kSupplierWidth, "The card account");
    detail::checkWidth(r.job, 10, "The job control number");
}

std::string registerKey(const std::string& company, const std::string& supplier,
                        const std::string& control) {
    return padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth) +
           padded(control, kDocumentWidth);
}

// Refuses a control number that the register, the open items or history
// already hold for the supplier.
void refuseExisting(db::Session& session, const RegisterRow& r) {
    ScopedTable reg(session, "pa003", "PA003A");
    if (reg->seek(registerKey(r.company, r.supplier, r.control)) ||
        find_document_line(session, r.company, r.supplier, r.control))
        throw PayableError(
            Refusal::DocumentExists,
            "Control number " + r.control + " of supplier " + r.supplier + " is on file already.");
}

RegisterRow trimmedKeys(RegisterRow r) {
    r.company = detail::trimmedRight(r.company);
    r.supplier = detail::trimmedRight(r.supplier);
    r.control = detail::trimmedRight(r.control);
    return r;
}

}  // namespace

DistributionEntry& RegisterRow::line(int number) {
    return lines[size_t(distributionLine(number).number - 1)];
}

const DistributionEntry& RegisterRow::line(int number) const {
    return lines[size_t(distributionLine(number).number - 1)];
}

Decimal RegisterRow::distributed() const {
    Decimal total;
    for (const DistributionEntry& e : lines) total += e.amount;
    return total;
}

RegisterRow storedRow(const RegisterDocument& document) {
    RegisterRow r = trimmedKeys(document.row);
    if (document.kind == DocumentKind::CreditNote) {
        for (Decimal* d : {&r.amount, &r.discount, &r.freight, &r.gst, &r.pst, &r.total,
                           &r.termsAmount, &r.itcRestricted})
            *d = -*d;
        for (DistributionEntry& e : r.lines) e.amount = -e.amount;
    }
    r.card = maskCardNumber(r.card);
    r.cardExpiry.clear();
    r.posted.clear();
    r.voidMark.clear();
    r.journalMark.clear();
    r.recno = 0;
    return r;
}

long long add_register_document(db::Session& session, const RegisterDocument& document) {
    const RegisterRow r = storedRow(document);
    checkRow(r);
    detail::checkWidth(document.reference, kReferenceWidth, "The reference");
    PayableLine line;
    line.company = r.company;
    line.supplier = r.supplier;
    line.document = r.control;
    line.type = document.kind == DocumentKind::CreditNote ? "C/N" : "INV";
    line.date = r.date;
    line.amount = r.total;
    line.currency = r.currency;
    line.reference = detail::trimmedRight(document.reference);
    if (document.usCompany) {
        line.salesTax = r.gst;
    } else {
        line.gst = r.gst;
        line.pst = r.pst;
    }
    line.due = r.due;
    line.discountDate = r.discountDate;
    line.discountPercent = r.termsPercent;
    line.discountAmount = r.termsAmount;
    return detail::inUnit(session, [&] {
        refuseExisting(session, r);
        long long recno = 0;
        {
            ScopedTable reg(session, "pa003", "PA003A");
            reg->append(registerValues(r));
            recno = reg->recno();
        }
        add_document_line(session, line);
        if (r.total.sign() == 0)
            close_invoice_to_history(session, r.company, r.supplier, r.control);
        return recno;
    });
}

long long add_void_placeholder(db::Session& session, std::string_view company,
                               std::string_view supplier, std::string_view control) {
    RegisterRow r;
    r.company = detail::checkedCompany(company);
    r.supplier = detail::checkedSupplier(supplier);
    r.control = detail::checkedDocument(control);
    return detail::inUnit(session, [&] {
        refuseExisting(session, r);
        ScopedTable reg(session, "pa003", "PA003A");
        reg->append({{"pa300", Value::character(r.company)},
                     {"pa301", Value::character(r.supplier)},
                     {"pa302", Value::character(r.control)},
                     {"pa323", Value::character("*")}});
        return reg->recno();
    });
}

std::optional<RegisterRow> find_register_row(db::Session& session, std::string_view company,
                                             std::string_view supplier, std::string_view control) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(supplier);
    const std::string d = detail::checkedDocument(control);
    ScopedTable reg(session, "pa003", "PA003A");
    if (!reg->seek(registerKey(c, s, d))) return std::nullopt;
    return readRegister(*reg);
}

namespace {

// From this many rows on, the register is read in one pass rather than a
// row at a time.
constexpr size_t kOnePassRows = 200;
// Rows of the table for each wanted row beyond which the wanted ones are
// read one at a time rather than in a walk of the table.
constexpr long long kSparseRows = 8;

}  // namespace

std::vector<RegisterRow> register_rows_at(db::Session& session,
                                         const std::vector<long long>& recnos) {
    std::vector<RegisterRow> rows;
    rows.reserve(recnos.size());
    ScopedTable pa003(session, "pa003");
    // A walk reads every row between the first and the last: where the
    // rows lie far apart among others, a read each is fewer rows' worth.
    const bool sparse = !recnos.empty() && static_cast<long long>(recnos.size()) * kSparseRows <
                                               recnos.back() - recnos.front() + 1;
    if (recnos.size() < kOnePassRows || sparse) {
        for (long long recno : recnos) {
            pa003->go(recno);
            rows.push_back(readRegister(*pa003));
        }
        return rows;
    }
    auto next = recnos.begin();
    for (pa003->go(*next); !pa003->eof() && next != recnos.end(); pa003->skip()) {
        while (next != recnos.end() && *next < pa003->recno()) ++next;
        if (next != recnos.end() && *next == pa003->recno()) rows.push_back(readRegister(*pa003));
    }
    return rows;
}

std::optional<RegisterRow> register_row_at(db::Session& session, long long recno) {
    ScopedTable reg(session, "pa003");
    if (recno < 1 || recno > reg->recordCount()) return std::nullopt;
    reg->go(recno);
    return readRegister(*reg);
}

bool fill_register_currency(db::Session& session, long long recno, std::string_view country) {
    ScopedTable pa003(session, "pa003");
    const auto blank = [&] {
        return utf8::trimmed(pa003->text("pa310")).empty() ? shell::SharedRowWrite::Written
                                                           : shell::SharedRowWrite::Changed;
    };
    return shell::writeSharedRow(*pa003, recno, blank, [&] {
               pa003->replace("pa310", Value::character(std::string(country)));
           }) == shell::SharedRowWrite::Written;
}

bool mark_register_posted(db::Session& session, std::string_view company, std::string_view supplier,
                          std::string_view control) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(supplier);
    const std::string d = detail::checkedDocument(control);
    return detail::inUnit(session, [&] {
        ScopedTable reg(session, "pa003", "PA003A");
        if (!reg->seek(registerKey(c, s, d))) return false;
        db::UnlockOnExit release(*reg);
        if (!reg->lock())
            throw PayableError(Refusal::InUse, "Control number " + d + " of supplier " + s +
                                                   " is in use by another user.");
        reg->replace("pa322", Value::character("*"));
        return true;
    });
}

}  // namespace torq::payables
