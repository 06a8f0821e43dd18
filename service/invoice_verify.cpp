// The verification of invoices against the receivables and the journal:
// the recomputed amounts, the receivable look-ups and the one pass over
// the journal that finds each document's lines.
#include "service/invoice_verify.h"

#include <functional>
#include <optional>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/invoice_journal_lines.h"
#include "service/opened_table.h"
#include "service/ro_journal.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;
// The one-row cursor with the listing's title, company and address; closeVerification closes it
// together with the listing.
constexpr const char* kHeader = "header1";
constexpr size_t kCompanyWidth = 5;
constexpr size_t kCustomerWidth = 17;
constexpr size_t kNumberWidth = 7;
// The line part that ends a receivable key: two blanks and a zero, three characters after company,
// customer and number.
constexpr const char* kInvoiceLine = "  0";

using utf8::trimmed;

// Positions count from 1. The lower bound is tested first, so n - 1 cannot wrap for n = 0, and a
// position past the end of a short option string reads as off.
bool optionOn(const std::string& options, int n) {
    return n >= 1 && static_cast<size_t>(n) <= options.size() && options[size_t(n - 1)] == '1';
}

// Multiplies before dividing and rounds once, to cents: 200.10 at 7 gives 1400.70 / 100 = 14.007,
// so 14.01.
Decimal percent(const Decimal& base, const Decimal& rate) {
    return (base * rate / Decimal::fromInt(100)).rounded(2);
}

// A row of the listing.
struct VerifyRow {
    std::string number;
    Date date;
    std::string vin, name, companyName, type;
    // Their meaning depends on the check that fills them; the receivables check leaves amt3 at its
    // default.
    Decimal amt1, amt2, amt3;
};

// The number is passed in, not read from the header, because a warranty row is listed under its
// "w" number while the rest comes from the same header.
VerifyRow rowOf(const db::Cursor& h, const std::string& number) {
    VerifyRow r;
    r.number = number;
    r.date = h.date("oe102");
    r.vin = h.text("oe103");
    r.companyName = trimmed(h.text("oe107"));
    // A company name wins over the person's name; companyName must be set first, since this line
    // tests it.
    r.name = r.companyName.empty() ? customerName(h) : r.companyName;
    r.type = h.text("oe146");
    return r;
}

// A bill-to customer field, or the document's customer when it is blank.
std::string billTo(const db::Cursor& h, const char* field) {
    // Returned as stored: the blank test trims only for itself, and Receivables::find does the
    // trimming and padding for the key.
    const std::string to = h.text(field);
    return trimmed(to).empty() ? h.text("oe154") : to;
}

// The receivable document lines, both tables open read-only for the run.
class Receivables {
  public:
    explicit Receivables(db::Session& session)
        : open_(session, "vfy_ar001", readOnly(session, "ar001")),
          paid_(session, "vfy_ar002", readOnly(session, "ar002")) {
        open_->setOrder("AR001A");
        paid_->setOrder("AR002A");
    }

    // The amount of the invoice line of document `number` of `customer`:
    // the open item, else the paid-off one; none when neither holds it.
    std::optional<Decimal> find(const std::string& company, const std::string& customer,
                                const std::string& number) {
        // Every part is brought to its fixed width, so the key is 5 + 17 + 7 + 3 = 32 characters.
        // Company "01", customer "C100" and number "0012345" give "01", 3 blanks, "C100", 13
        // blanks, "0012345", then "  0". A part of the wrong width would shift all that follows,
        // and the seek would miss.
        const std::string key = utf8::padRight(company, kCompanyWidth) +
                                utf8::padRight(utf8::trimRight(customer), kCustomerWidth) +
                                utf8::padRight(utf8::trimRight(number), kNumberWidth) +
                                kInvoiceLine;
        // The open item decides when it exists; the paid-off table is sought only after a miss
        // here, so the two amounts are never added or compared.
        if (open_->seek(key)) return open_->decimal("ar106");
        if (paid_->seek(key)) return paid_->decimal("ar206");
        return std::nullopt;
    }

  private:
    static std::function<db::Cursor&(const std::string&)> readOnly(db::Session& session,
                                                                   std::string table) {
        // The table name is captured by value because the parameter is gone once this function
        // returns; the session is captured by reference and must outlive the callable.
        return [&session, table](const std::string& alias) -> db::Cursor& {
            return session.use(table, alias, db::OpenMode::ReadOnly);
        };
    }
    OpenedTable open_, paid_;
};

// One check of a receivable document; a failing one adds a row.
void checkReceivable(Receivables& receivables, const db::Cursor& h, const std::string& customer,
                     const std::string& number, const Decimal& expected,
                     std::vector<VerifyRow>& rows) {
    const std::optional<Decimal> found = receivables.find(h.text("oe100"), customer, number);
    // An optional without a value is not the same as a zero amount. Expecting 0.00 with no row
    // agrees; expecting 0.00 with a row of 5.00 does not, nor does expecting 5.00 with no row.
    const bool agrees = found ? *found == expected : expected.isZero();
    if (agrees) return;
    VerifyRow r = rowOf(h, number);
    r.amt1 = expected;
    r.amt2 = found.value_or(Decimal());
    rows.push_back(std::move(r));
}

void verifyReceivables(db::Session& session, const VerifyRequest& request,
                       std::vector<VerifyRow>& rows) {
    // Opened once, before the walk, so both tables and their orders serve every document.
    Receivables receivables(session);
    forEachSelectedDocument(session, request.selection, [&](const db::Cursor& h) {
        const VerifyAmounts a = verifyAmounts(readRoTaxHeader(h), request.tax);
        const std::string number = h.text("oe101");
        checkReceivable(receivables, h, billTo(h, "oe1e2"), number, a.customerPay(), rows);
        // A parts invoice has no warranty share, so only the other types get the second check, and
        // one document can add two rows.
        if (!a.partsInvoice)
            checkReceivable(receivables, h, billTo(h, "oe1e3"), warrantyDocumentNumber(number),
                            a.warrantyTotal, rows);
    });
}

// The roles that expectationOf must not take for the receivable line, even when such a line is
// posted to the same account.
bool fixedLine(DistributionRole role) {
    using R = DistributionRole;
    switch (role) {
        case R::ShopSupplies:
        case R::OtherCharge1:
        case R::OtherCharge2:
        case R::Discount:
        case R::PolicyAdjustment:
        case R::Freight:
        case R::Gst:
        case R::Pst:
        case R::SalesTax:
            return true;
        default:
            return false;
    }
}

// What the journal's posting writes for the document that the check looks
// for: the entry of its receivable account R (with the warranty receivable
// when both use one account, as the posting merges them) and its tax lines.
JournalExpectation expectationOf(const RoDocument& d, const Distribution& distribution,
                                 const DistributionSetup& setup) {
    JournalExpectation e;
    const std::string receivable = receivableAccount(d, setup);
    // Set before the lines are walked, so the account is known even when no line matches and the
    // amount stays zero.
    e.receivable.account = receivable;
    for (const DistributionLine& l : distribution.lines) {
        // The zero test keeps the first nonzero match: lines of 0.00, 350.00 and 20.00 on the
        // account leave 350.00. Later matches are not added up.
        if (!fixedLine(l.role) && l.account == receivable && e.receivable.amount.isZero())
            e.receivable.amount = l.amount;
        // Each tax line stays a separate entry with its own account, because the journal is
        // checked line by line and not against a tax sum.
        if (l.role == DistributionRole::Gst || l.role == DistributionRole::Pst ||
            l.role == DistributionRole::SalesTax)
            e.taxes.push_back({l.account, l.amount});
    }
    return e;
}

// The same naming rule as the header overload, for a document already read into memory.
VerifyRow rowOf(const RoDocument& d) {
    VerifyRow r;
    r.number = d.number;
    r.date = d.opened;
    r.vin = d.vin;
    r.companyName = trimmed(d.companyName);
    r.name =
        r.companyName.empty() ? customerName(d.firstName, d.initials, d.lastName) : r.companyName;
    r.type = d.type;
    return r;
}

// The selected documents with their lines are distributed as the journal
// distributes them; the journal is then read once for all of them.
void verifyLedger(db::Session& session, const VerifyRequest& request,
                  std::vector<VerifyRow>& rows) {
    const Oe200Selection& s = request.selection;
    // Documents not yet updated are read from the current tables, the others from history; one run
    // covers one family only.
    const Generation family = s.nonUpdated ? Generation::current() : Generation::history();
    const std::vector<RoDocument> documents = readDocuments(
        session, family, s.company, 0,
        [&](const RoDocument& d) { return documentSelected(s, d.type, d.status, d.opened); });
    // With nothing selected, neither the distribution set-up nor the journal is read.
    if (documents.empty()) return;
    RoJournalCompany company;
    company.code = s.company;
    company.name = request.heading.dealerName;
    company.address = request.heading.address;
    company.country = request.tax.country;
    company.province = request.tax.province;
    company.options = request.tax.options;
    company.vehicleInventory = request.vehicleInventory;
    // Built once over the whole selection; distribution.of then serves each document from it.
    const DistributionContext distribution = distributionContext(session, company, documents);
    JournalLines journal;
    std::vector<JournalExpectation> expected;
    expected.reserve(documents.size());
    for (const RoDocument& d : documents) {
        expected.push_back(expectationOf(d, distribution.of(d), distribution.setup));
        // Documents are added in the order of `documents`, so index i means the same document
        // here, in `expected` and in journal.holds below. Skipping one in this loop would check
        // the others against the wrong lines.
        journal.addDocument(d.number, d.stockNumber);
    }
    // Must follow the last addDocument: the single pass can only match documents it already knows.
    journal.read(session, s.company);
    for (size_t i = 0; i < documents.size(); ++i) {
        if (journal.holds(i, expected[i])) continue;
        // The amounts are recomputed only for a failing document; they are listed for the reader
        // and play no part in the decision.
        const VerifyAmounts a = verifyAmounts(documents[i].tax, request.tax);
        VerifyRow r = rowOf(documents[i]);
        r.amt1 = a.listed();
        r.amt2 = expected[i].receivable.amount;
        r.amt3 = a.listedTax();
        rows.push_back(std::move(r));
    }
}

void writeListing(db::Session& session, const VerifyRequest& request,
                  const std::vector<VerifyRow>& rows) {
    const db::TableDecl header{
        kHeader,
        {F::character("rpt100", 60), F::character("rpt101", 45), F::character("rpt102", 120)}};
    const bool ledger = request.kind == Verification::Ledger;
    // Title, name and address go into a single row; name and address are cut to their column
    // widths first.
    session.createCursor(kHeader, header)
        .append(
            {{"rpt100", Value::character(ledger ? kVerifyLedgerTitle : kVerifyReceivablesTitle)},
             {"rpt101",
              Value::character(std::string(utf8::leftChars(request.heading.dealerName, 45)))},
             {"rpt102",
              Value::character(std::string(utf8::leftChars(request.heading.address, 120)))}});
    // The amounts are wider than ten places, so that no recomputed or
    // found amount is refused by its column.
    const db::TableDecl decl{
        kVerifyCursor,
        {F::character("oe101", 7), F::date("oe102"), F::character("oe103", 17),
         F::character("cname", 50), F::character("oe107", 45), F::character("oe146", 2),
         F::numeric("amt1", 16, 2), F::numeric("amt2", 16, 2), F::numeric("amt3", 16, 2)}};
    db::Cursor& c = session.createCursor(kVerifyCursor, decl);
    for (const VerifyRow& r : rows)
        c.append({{"oe101", Value::character(r.number)},
                  {"oe102", Value::date(r.date)},
                  {"oe103", Value::character(r.vin)},
                  {"cname", Value::character(std::string(utf8::leftChars(r.name, 50)))},
                  {"oe107", Value::character(r.companyName)},
                  {"oe146", Value::character(r.type)},
                  {"amt1", Value::numeric(r.amt1)},
                  {"amt2", Value::numeric(r.amt2)},
                  {"amt3", Value::numeric(r.amt3)}});
    // Appending leaves the cursor on the last row; a reader of the listing starts at the first.
    c.goTop();
}

}  // namespace

VerifyAmounts verifyAmounts(const RoTaxHeader& h, const RoTaxCompany& company) {
    VerifyAmounts a;
    const std::string type = trimmed(h.documentType);
    a.partsInvoice = type == "PT" || type == "RT";
    // Returns and credits are computed as positive figures and turned negative only in the totals.
    a.sign = type == "CR" || type == "RT" ? -1 : 1;
    const Decimal sign = Decimal::fromInt(a.sign);
    const std::string country = trimmed(company.country);
    // Any nonblank text counts as an exemption; its content is not looked at.
    const bool exempt = !trimmed(h.exemption).empty();
    if (a.partsInvoice) {
        // The customer's share only: warranty and internal parts are taken out.
        const Decimal parts = h.parts - h.warrantyParts - h.internalParts;
        Decimal charges;
        if (h.otherCharge1Taxable) charges += h.otherCharge1;
        if (h.otherCharge2Taxable) charges += h.otherCharge2;
        // Both other charges count here whether taxable or not; `charges` above holds only the
        // taxable ones and serves the tax base.
        const Decimal other = h.otherCharge1 + h.otherCharge2 + h.freight - h.discount;
        // Option 30 takes the province from the document instead of the company.
        const std::string province =
            trimmed(optionOn(company.options, 30) ? h.province : company.province);
        if (country == "CAN") {
            const Decimal base = parts + charges + h.freight - h.discount;
            const Decimal gst = percent(base, h.gstRate);
            // For "PEI" the provincial tax is also charged on the GST. Base 100.00, GST 5 and PST
            // 10 give 100 x 105 x 10 / 10000 = 10.50, against 10.00 elsewhere. The product is
            // rounded once, at the end.
            Decimal pst = province == "PEI" ? (base * (Decimal::fromInt(100) + h.gstRate) *
                                               h.pstRate / Decimal::fromInt(10000))
                                                  .rounded(2)
                                            : percent(base, h.pstRate);
            // The exemption lifts the PST only; the GST stays.
            if (exempt) pst = Decimal();
            a.tax = gst + pst;
        } else if (country == "USA") {
            // Option 63 adds the parts to the taxable charges. Freight and discount stay outside
            // this base, unlike the Canadian one. For any other country the tax remains zero.
            const Decimal base = optionOn(company.options, 63) ? charges + parts : charges;
            a.tax = exempt ? Decimal() : percent(base, h.salesTaxRate);
        }
        // The sign applies to the whole sum, while a.tax stays unsigned: an "RT" with parts
        // 100.00, tax 5.00 and other 10.00 totals -115.00.
        a.invoiceTotal = (parts + a.tax + other) * sign;
        return a;
    }
    const RoTaxResult r = recalc_payment(h, company);
    a.customerTotal = r.customerTotal * sign;
    a.warrantyTotal = (h.warrantyLabour + h.warrantyParts + h.warrantyLube + h.warrantySublet +
                       r.warrantyOther + r.warrantyTax) *
                      sign;
    // Left unsigned, so a "CR" lists a positive gross beside its negative totals.
    a.gross = r.invoiceSubtotal + r.gstTotal + r.pstTotal + r.taxableOther;
    a.taxFigure = r.gstTotal + r.pstTotal;
    return a;
}

std::string warrantyDocumentNumber(std::string_view number) {
    // Padding first keeps the result at seven characters, the width the receivable key needs:
    // "0012345" gives "w012345", and "123" gives "w23" and four blanks.
    return "w" + std::string(utf8::midChars(utf8::padRight(number, kNumberWidth), 1, 6));
}

int calc_report2(db::Session& session, const VerifyRequest& request) {
    // Removes the cursors of an earlier run before new ones are made under the same names.
    closeVerification(session);
    std::vector<VerifyRow> rows;
    {
        db::Session::SettingsGuard keep(session);
        // Hides deleted rows from both checks; the guard puts the caller's setting back at the end
        // of this block, before the listing is written.
        session.setDeleted(true);
        if (request.kind == Verification::Receivables)
            verifyReceivables(session, request, rows);
        else
            verifyLedger(session, request, rows);
    }
    writeListing(session, request, rows);
    return static_cast<int>(rows.size());
}

void closeVerification(db::Session& session) {
    // Each alias is tested first, so calling this before any run, or twice, does nothing.
    for (const char* alias : {kHeader, kVerifyCursor})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::service
