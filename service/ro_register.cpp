// The invoice register's cursors and its preview.
#include "service/ro_register.h"

#include <algorithm>
#include <array>
#include <map>

#include "ledger/journal_host.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/repair_orders.h"
#include "service/ro_history.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

// The first half of a summary column's name; the second half comes from `kMeasures`, as in "ro" +
// "parts" = "roparts". `Totals::add` builds its keys the same way, so a bucket spelled differently
// in `bucketOf` would be summed under a key that no column reads.
const std::array<const char*, 10> kBuckets = {"ro", "rox", "wr", "wh", "cr",
                                              "dr", "in",  "pt", "rt", "all"};
// The two profit measures must stay last: `registerSummaryColumns` takes the first six for every
// form but Detail.
const std::array<const char*, 8> kMeasures = {"parts", "labor", "lube",        "sublet",
                                              "shop",  "hours", "partsprofit", "laborprofit"};

// The type bucket of a document, or none.
const char* bucketOf(const RoDocument& d) {
    // Repair orders split by their internal mark: none gives "ro", "IN" gives "rox", and another
    // mark gives no bucket.
    if (d.type == "RO")
        return d.internalMark.empty() ? "ro" : d.internalMark == "IN" ? "rox" : nullptr;
    static const std::pair<const char*, const char*> types[] = {
        {"WR", "wr"}, {"WH", "wh"}, {"CR", "cr"}, {"DR", "dr"},
        {"IN", "in"}, {"PT", "pt"}, {"RT", "rt"}};
    for (const auto& [type, bucket] : types)
        if (d.type == type) return bucket;
    // A document without a bucket is still counted, but only in the "all" columns, so these can
    // exceed the sum of the other nine.
    return nullptr;
}

// The class by the code's name, then by its flags in op001.
LabourClass classOf(const std::string& opcode, const OperationCodes& codes) {
    // A flag overrides the class found by name, and with both flags set Sublet wins because it is
    // tested last. A code that is not in the table keeps the class of its name.
    LabourClass c = labourClassByName(opcode);
    const auto at = codes.find(opcode);
    if (at != codes.end()) {
        if (at->second.lube) c = LabourClass::Lube;
        if (at->second.sublet) c = LabourClass::Sublet;
    }
    return c;
}

// The register columns of InvoiceRegister; detail1 adds the line columns.
std::vector<F> registerFields() {
    // The order here is a contract: `addDocument` fills its row by position, `shared` names
    // columns by index, and `kRegisterColumns` is the count, ten columns here and nine amounts
    // below.
    std::vector<F> f = {F::character("oe101", 7),  F::date("oe102"),
                        F::character("oe103", 17), F::character("cname", 50),
                        F::character("oe107", 45), F::character("oe1d9", 5),
                        F::character("oe146", 2),  F::character("oe1i0", 2),
                        F::date("oe131"),          F::date("oe132")};
    for (const char* n :
         {"amount", "oe167", "oe138", "oe189", "otheramt", "tax", "gst_tax", "pst_tax", "totalamt"})
        f.push_back(F::numeric(n, 10, 2));
    return f;
}
// Must equal the number of fields in `registerFields`. It is also the index of the first line
// column in a detail row, so l1line stands at 19.
constexpr int kRegisterColumns = 19;
// The type totals of summary1 are as wide as the ledger's amounts, N(13,2):
// a large dealership's year of repair orders outgrows a document's N(10,2).
// The cursor is the register's own, built anew at each press.
constexpr int kSummaryWidth = 13;
// The columns every detail row carries: the document's number, dates,
// vehicle, names and warehouse; the type and amounts stand on its first row.
bool shared(int column) {
    // Columns 0 to 5 run from the number to the warehouse, and 8 and 9 are the ready and closed
    // dates. A column inserted in `registerFields` shifts these indexes.
    return column < 6 || column == 8 || column == 9;
}

// Line columns are wider than the listing prints them, so that no large
// line stops the register.
std::vector<F> detailFields() {
    // The line columns follow the register columns in the order in which the `detailRow` calls
    // list their values.
    std::vector<F> f = registerFields();
    for (F field :
         {F::numeric("l1line", 4, 0), F::character("l1opcode", 25), F::character("l1tech", 15),
          F::character("l1type", 2), F::numeric("l1hrs", 8, 2), F::numeric("l1qty", 8, 0),
          F::numeric("l1price", 10, 2), F::numeric("l1rate", 10, 2), F::character("l1desc", 100),
          F::numeric("l1cost", 12, 2), F::numeric("l1gp", 6, 1), F::numeric("l1total", 12, 2)})
        f.push_back(field);
    return f;
}

std::string cut(const std::string& s, size_t n) {
    return std::string(utf8::leftChars(s, n));
}

// Running sums keyed by bucket and measure, held unrounded until they are read.
class Totals {
  public:
    void add(const char* bucket, const char* measure, const Decimal& amount) {
        if (bucket) sums_[std::string(bucket) + measure] += amount;
        sums_[std::string("all") + measure] += amount;
    }
    // Rounds once, at the end, so a total may differ from the sum of the printed lines: three
    // lines of 1.004 print as 1.00 each but total 3.01. A column that nothing was added to reads
    // as zero.
    Value of(const std::string& column) const {
        const auto at = sums_.find(column);
        return Value::numeric((at == sums_.end() ? Decimal() : at->second).rounded(2));
    }

  private:
    std::map<std::string, Decimal> sums_;
};

Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

}  // namespace

// Runs measure by measure, with the ten buckets inside each: roparts, roxparts and so on to
// allparts, then rolabor. That makes 80 columns for Detail and 60 otherwise.
std::vector<std::string> registerSummaryColumns(RegisterForm form) {
    std::vector<std::string> columns;
    const size_t measures = form == RegisterForm::Detail ? 8 : 6;
    for (size_t m = 0; m < measures; ++m)
        for (const char* b : kBuckets) columns.push_back(std::string(b) + kMeasures[m]);
    return columns;
}

// Closes just those of the four that are open, so it serves both before a build and after a print,
// and in the forms that have no detail cursor.
void closeInvoiceRegister(db::Session& session) {
    for (const char* alias : {kRegisterHeader, kRegisterRows, kRegisterDetail, kRegisterSummary})
        if (session.isOpen(alias)) session.close(alias);
}

// Reads the selected documents, sorts them, works each one out through `addDocument` and writes
// the summary last. The cursors stay open for the caller, who closes them with
// `closeInvoiceRegister`.
long long buildInvoiceRegister(db::Session& session, const RoJournalCompany& company,
                               const RoSelection& selection, RegisterForm form) {
    closeInvoiceRegister(session);
    const Generation family = journalFamily(session, selection, company.currentYear);
    // The bound is taken before the documents are read and limits that reading. A bound of zero is
    // handed on as `kNoRows`, while the caller still receives the count itself.
    const long long count = ledger::documentBound(session, family.table(RoTable::Header));
    std::vector<RoDocument> documents = readDocuments(
        session, family, company.code, count > 0 ? count : kNoRows,
        [&](const RoDocument& d) { return selected(selection, SelectionUse::Register, d); });
    const OperationCodes codes = readOperationCodes(session, company.code);
    const RoTaxCompany tax{company.country, company.province, company.options};
    const std::string country(utf8::trim(company.country));
    const bool detail = form == RegisterForm::Detail;

    session
        .createCursor(
            kRegisterHeader,
            db::TableDecl(kRegisterHeader, {F::character("rpt100", 60), F::character("rpt101", 45),
                                            F::character("rpt102", 120)}))
        .appendValues({Value::character("INVOICE REGISTER"),
                       Value::character(cut(company.name, 45)),
                       Value::character(cut(company.address, 120))});

    // By opening date, then by number within a day. Both the register and the detail rows follow
    // this order.
    std::stable_sort(documents.begin(), documents.end(),
                     [](const RoDocument& a, const RoDocument& b) {
                         if (a.opened != b.opened) return a.opened < b.opened;
                         return a.number < b.number;
                     });

    db::Cursor& rows =
        session.createCursor(kRegisterRows, db::TableDecl(kRegisterRows, registerFields()));
    // Null outside the Detail form; the choice between the two ways of working through the
    // documents below rests on it.
    db::Cursor* lines =
        detail
            ? &session.createCursor(kRegisterDetail, db::TableDecl(kRegisterDetail, detailFields()))
            : nullptr;
    Totals totals;
    // `registerRows` gathers the whole register in either form, while `detailRows` holds one
    // document's rows at a time.
    std::vector<std::vector<Value>> registerRows, detailRows;
    std::vector<Value> emptyDetail;
    // A pattern row with an empty value of the right type in each column, so the cells a detail
    // row leaves unfilled still match their fields.
    for (const F& field : detailFields()) emptyDetail.push_back(Value::empty(field.type));
    // One document's register row, its detail rows and its totals.
    const auto addDocument = [&](const RoDocument& d) {
        const RoTaxResult t = recalc_payment(d.tax, tax);
        // The sign of the document type goes into the register amounts and all the totals; the
        // line columns of the detail rows are written without it.
        const Decimal f = Decimal::fromInt(signFactor(d.type));
        const char* bucket = bucketOf(d);
        const RoTaxHeader& h = d.tax;
        // Shop supplies belong to the document and are added once here; the other measures are
        // added line by line further down.
        totals.add(bucket, "shop", f * h.shopSupplies);
        std::string cname = d.companyName;
        // Without a company name the customer's own name is put together, the initials only when
        // there are any: "Ann", "B" and "Lee" give "Ann B Lee".
        if (cname.empty()) {
            cname = d.firstName + " ";
            if (!d.initials.empty()) cname += d.initials + " ";
            cname += d.lastName;
        }
        const Decimal zero;
        // The country decides which tax columns are filled. With taxes of 5 and 7, USA shows 12 in
        // `tax`, CAN shows 5 in `gst_tax` and 7 in `pst_tax`, and another country shows zero in
        // all three.
        const bool usa = country == "USA", canada = country == "CAN";
        // The values stand in the order of `registerFields`. Shop supplies appear both in their
        // own column and inside `otheramt`, so those two columns must not be added together.
        std::vector<Value> row = {
            Value::character(d.number),
            Value::date(d.opened),
            Value::character(d.vin),
            Value::character(cut(cname, 50)),
            Value::character(cut(d.companyName, 45)),
            Value::character(d.warehouse),
            Value::character(d.type),
            Value::character(d.internalMark),
            Value::date(d.ready),
            Value::date(d.closed),
            money(f * t.invoiceSubtotal),
            money(f * h.discount),
            money(f * h.freight),
            money(f * h.shopSupplies),
            money(f * (h.shopSupplies + h.otherCharge1 + h.otherCharge2 - h.policyAdjustment)),
            money(usa ? f * (t.gstTotal + t.pstTotal) : zero),
            money(canada ? f * t.gstTotal : zero),
            money(canada ? f * t.pstTotal : zero),
            money(f * t.invoiceTotal)};
        registerRows.push_back(row);

        // The line pass: labour lines by operation code, each with its parts.
        std::vector<const JournalLabourLine*> labour;
        for (const JournalLabourLine& l : d.labour) labour.push_back(&l);
        // Pointers are sorted, so the document's own lines stay in place, and lines with the same
        // code keep their order.
        std::stable_sort(labour.begin(), labour.end(),
                         [](const JournalLabourLine* a, const JournalLabourLine* b) {
                             return a->opcode < b->opcode;
                         });
        // Counts every detail row of the document, parts rows included, though these show no line
        // number. A labour line with two parts is numbered 1, and the next labour line is 4.
        int counter = 0;
        const auto detailRow = [&](std::vector<Value> lineColumns) {
            ++counter;
            std::vector<Value> out = emptyDetail;
            // Only the first row of a document carries the type and the amounts, so adding up an
            // amount column of the detail cursor counts each document once.
            for (int c = 0; c < kRegisterColumns; ++c)
                if (shared(c) || counter == 1) out[c] = row[c];
            for (size_t c = 0; c < lineColumns.size(); ++c)
                out[kRegisterColumns + c] = lineColumns[c];
            detailRows.push_back(std::move(out));
        };
        const Value noText = Value::character("");
        const Value noNumber = Value::numeric(Decimal());
        for (const JournalLabourLine* l : labour) {
            // The totals take the labour net of its discount, while the detail row shows the
            // amount before it: 100 with a discount of 10 adds 90 to the totals and prints 100.00.
            const Decimal net = l->amount - l->discount;
            const LabourClass c = classOf(l->opcode, codes);
            // Every class other than Lube and Sublet counts as labor. The hours below are added
            // whatever the class.
            totals.add(bucket,
                       c == LabourClass::Lube     ? "lube"
                       : c == LabourClass::Sublet ? "sublet"
                                                  : "labor",
                       f * net);
            totals.add(bucket, "hours", f * l->hours);
            // Profit is summed for Detail alone, because the other forms have no summary column to
            // show it.
            if (detail) totals.add(bucket, "laborprofit", f * (net - l->cost));
            if (detail) {
                std::string tech = l->tech1;
                if (!l->tech2.empty()) tech += "," + l->tech2;
                detailRow({Value::numeric(Decimal::fromInt(counter + 1)),
                           Value::character(cut(l->opcode, 25)), Value::character(cut(tech, 15)),
                           Value::character(l->payType), money(l->hours), noNumber, noNumber,
                           money(l->rate), Value::character(cut(l->description, 100)),
                           money(l->cost), Value::numeric(grossProfitPercent(l->amount, l->cost)),
                           money(l->amount)});
            }
            for (const JournalPartsLine& p : d.parts) {
                // The parts list is walked once for each labour line, and the parts that name this
                // line are taken, so they print directly under it.
                if (p.labourLine != l->line) continue;
                totals.add(bucket, "parts", f * p.quantity * p.price);
                // Two pieces at a price of 10 and a cost of 6 add 20 to parts and 8 to
                // partsprofit, before the sign.
                if (detail) totals.add(bucket, "partsprofit", f * p.quantity * (p.price - p.cost));
                if (detail)
                    detailRow({noNumber, Value::character(cut("    " + p.partNumber, 25)), noText,
                               noText, noNumber, Value::numeric(p.quantity.rounded(0)),
                               money(p.price), noNumber, Value::character(cut(p.description, 100)),
                               money(p.quantity * p.cost),
                               Value::numeric(grossProfitPercent(p.price, p.cost)),
                               money(p.quantity * p.price)});
            }
        }
        // Product lines hang on no labour line, so they follow the labour with line numbers of
        // their own. Their amounts go into the same parts measures.
        for (const JournalProductLine& p : d.products) {
            totals.add(bucket, "parts", f * p.quantity * p.price);
            if (detail) totals.add(bucket, "partsprofit", f * p.quantity * (p.price - p.cost));
            if (detail)
                detailRow({Value::numeric(Decimal::fromInt(counter + 1)),
                           Value::character(cut(p.partNumber, 25)), noText, noText, noNumber,
                           Value::numeric(p.quantity.rounded(0)), money(p.price), noNumber,
                           Value::character(cut(p.description, 100)), money(p.quantity * p.cost),
                           Value::numeric(grossProfitPercent(p.price, p.cost)),
                           money(p.quantity * p.price)});
        }
        // A document without lines still gets one row with its register columns; otherwise it
        // would be absent from the Detail listing, and a register of such documents alone would
        // look empty.
        if (detail && counter == 0) detailRow({});
    };
    if (lines) {
        // The detail rows go to their cursor while the next documents are
        // worked out.
        size_t document = 0, taken = 0;
        lines->appendRows([&](std::vector<Value>& row) {
            // Refills the buffer once all its rows are handed over. The test is repeated after
            // each document, so one that yielded no rows would simply be passed over.
            while (taken == detailRows.size()) {
                // Returning false ends the append, and it comes only after the last row of the
                // last document has been taken.
                if (document == documents.size()) return false;
                detailRows.clear();
                taken = 0;
                addDocument(documents[document++]);
            }
            row = std::move(detailRows[taken++]);
            return true;
        });
    } else {
        for (const RoDocument& d : documents) addDocument(d);
    }
    // Has to come after the branch above, because `addDocument` fills `registerRows` and the
    // totals as it goes, in the Detail form too.
    rows.appendRows(registerRows);

    const std::vector<std::string> columns = registerSummaryColumns(form);
    std::vector<F> summaryFields;
    std::vector<Value> summary;
    // Fields and values are built in one loop, so each total lands under its own name in the
    // single summary row.
    for (const std::string& c : columns) {
        summaryFields.push_back(F::numeric(c, kSummaryWidth, 2));
        summary.push_back(totals.of(c));
    }
    session.createCursor(kRegisterSummary, db::TableDecl(kRegisterSummary, summaryFields))
        .appendValues(summary);
    // This is the bound of the header table, not the number of documents listed; it can be above
    // zero while the register has no rows.
    return count;
}

// Builds the register, shows it through `preview` when there are rows, and closes the cursors
// again, so they exist only while the preview runs.
long long print_invoice_register(db::Session& session, const RoJournalCompany& company,
                                 const RoSelection& selection, RegisterForm form,
                                 const RoPreview& preview, bool* empty) {
    const long long count = buildInvoiceRegister(session, company, selection, form);
    try {
        const bool detail = form == RegisterForm::Detail;
        const char* printed = detail ? kRegisterDetail : kRegisterRows;
        db::Cursor& rows = session.cursor(printed);
        rows.goTop();
        // Set before the preview and whether or not there is one, so the caller learns of an empty
        // register in either case.
        if (empty) *empty = rows.eof();
        if (!rows.eof() && preview) {
            // The summary and header cursors are put on their single row so that the preview finds
            // them in position.
            session.cursor(kRegisterSummary).goTop();
            session.cursor(kRegisterHeader).goTop();
            preview(session, detail ? "OE300a" : "OE300", printed);
        }
    } catch (...) {
        // A preview that throws must not leave the cursors open; they are closed and the error
        // goes on to the caller.
        closeInvoiceRegister(session);
        throw;
    }
    closeInvoiceRegister(session);
    return count;
}

}  // namespace torq::service
