// The tax report by province or state: its lines and cursors.
#include "glreports/tax_by_province.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>

#include "customers/customer_tables.h"
#include "customers/deal_figures.h"
#include "customers/deal_finance.h"
#include "customers/lookup_rows.h"
#include "ledger/journal_host.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/ro_generations.h"

namespace torq::glreports {

namespace {

using customers::DealFigures;
using F = db::FieldDecl;

// The index keys below are fixed-width parts joined together, so each part has to be padded to its
// full width: with the company at 5 characters, the customer part begins at position 6 and runs
// for 17.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kCustomerWidth = 17;
// Deals whose second and third records are fetched in one seekEach call; progress is also polled
// once per batch.
constexpr size_t kBatch = 500;

std::string trimmed(std::string_view s) {
    return utf8::trimmed(s);
}

// Brings a code to the one form in which codes are compared: trailing blanks go, then blanks fill
// it to three, so "ON" becomes "ON ". The names map, the live-line map and the HST list all depend
// on this form, and a blank code becomes three blanks.
std::string province3(std::string_view code) {
    return utf8::padRight(utf8::trimRight(code), 3);
}

// Options are a string of flags counted from 1, so option 9 is the character at index 8. A number
// past the end of the string counts as off, which lets a short options string be passed without
// padding.
bool optionOn(const std::string& options, int n) {
    return n >= 1 && static_cast<size_t>(n) <= options.size() && options[n - 1] == '1';
}

// The fields of a row read by position, looked up once per table.
class FieldSet {
  public:
    FieldSet(const db::Cursor& c, std::vector<std::string> names) : names_(std::move(names)) {
        // Positions are kept in step with names_, so a set is valid just for cursors with the same
        // field layout as the one it was built from.
        for (const std::string& n : names_) index_.push_back(c.fieldIndex(n));
    }
    const std::vector<std::string>& names() const { return names_; }
    // The numbers and flags of the current row.
    DealFigures read(const db::Cursor& c) const {
        DealFigures d;
        for (size_t i = 0; i < names_.size(); ++i) put(d, names_[i], c.value(index_[i]));
        return d;
    }
    // Stores a value by its type; a value that is neither number, logical nor text is passed over.
    // That is why a deal's delivery date is carried beside its figures. Both the scan of the first
    // records and the batch lookup of the others fill their figures through here.
    static void put(DealFigures& d, const std::string& name, const Value& v) {
        if (v.isNumber())
            d.set(name, v.asDecimal());
        else if (v.type() == Type::Logical)
            d.setFlag(name, v.asBool());
        else if (v.isText())
            d.setText(name, v.asString());
    }

  private:
    std::vector<std::string> names_;
    std::vector<int> index_;
};

// These are the only fields copied from the first record. A calculation in dealLines that needs
// another one must have it added here, since the cursor is gone by the time the figures are used.
// cu1d9 is the key to the second and third records.
std::vector<std::string> dealFields() {
    return {"cu190", "cu1c4", "cu1g0", "cu1c5", "cu1c6", "cu1c7", "cu1c8", "cu1c9",
            "cu1d0", "cu1d1", "cu1d2", "cu1d3", "cu1d4", "cu1d5", "cu1d6", "cu1d7",
            "cu1k6", "cu1k8", "cu1m3", "cu1m4", "cu1m5", "cu1m6", "cu1m7", "cu1h4",
            "cu130", "cu1e2", "cu1a1", "cu109", "cu102", "cu103", "cu104", "cu105",
            "cu145", "cu146", "cu147", "cu148", "cu1a7", "cu181", "cu1f0", "cu1d9"};
}

std::vector<std::string> secondFields() {
    return {"cu2n6", "cu2o2", "cu2l2", "cu2m0", "cu2m1", "cu2m2", "cu2m3", "cu2m4",
            "cu2k2", "cu2n7", "cu2o3", "cu265", "cu273", "cu2n9", "cu2o5"};
}

std::vector<std::string> thirdFields() {
    // Account and amount fields alternate, so both are reached with offsets 0, 2, 4 up to 28 from
    // their first field. dealLines builds the names with the same expressions over the same 15
    // pairs; the two loops must change together.
    std::vector<std::string> f = {"cu363"};
    for (int pair = 0; pair < 15; ++pair) {
        f.push_back(customers::fieldAfter("cu370", 2 * pair));
        f.push_back(customers::fieldAfter("cu371", 2 * pair));
    }
    return f;
}

// The date test of the range: an empty as-of date sorts before every date.
bool inRange(Date d, const TaxByProvinceRequest& r) {
    // Both ends of the range belong to it. With asOf1 empty there is no lower limit.
    return r.asOf1 <= d && d <= r.asOf2;
}

// The lines as they are made, with the summary's search for a live line.
class Lines {
  public:
    Lines(db::Session& session, const TaxByProvinceRequest& request)
        : session_(session), request_(request) {}

    // The line a document of `kind` and `province` adds to: a new one in
    // detail mode (named `customer`), else the live one of its kind and
    // province or a new one named after the province. `vehicle` gives the
    // new line's vehicle columns.
    template <class Vehicle>
    size_t lineFor(const std::string& kind, const std::string& province,
                   const std::string& customer, Vehicle&& vehicle) {
        if (!request_.detail) {
            // In summary mode a document joins the line already open for its kind and province,
            // and the vehicle callback is not run again; the vehicle columns therefore keep the
            // values of the document that opened the line.
            auto it = live_.find({kind, province});
            if (it != live_.end()) return it->second;
        }
        TaxByProvinceLine l;
        l.kind = kind;
        l.province = province;
        l.name = request_.detail ? customer : provinceName(province);
        vehicle(l);
        lines_.push_back(std::move(l));
        alive_.push_back(true);
        // Callers get an index and not a reference, because a later push_back can move the lines
        // in memory. Lines are never removed from the vector while the report is being made, so an
        // index stays valid until take().
        const size_t at = lines_.size() - 1;
        if (!request_.detail) live_[{kind, province}] = at;
        return at;
    }

    TaxByProvinceLine& operator[](size_t at) { return lines_[at]; }

    bool anyExempt() const {
        return request_.pstExempt || request_.gstExempt || request_.hstExempt;
    }

    // The exempt filter: true when the document's amounts are added.
    bool adds(const std::string& province, const Decimal& gst, const Decimal& pst) const {
        // Each ticked box shuts out documents that carry that tax. A document with 13.00 in gst is
        // refused under hstExempt when its province is "ON ", but is let in when the province is
        // "BC ", where gstExempt decides instead. With no box ticked everything is added.
        if (request_.pstExempt && !pst.isZero()) return false;
        const bool hst = isHstProvince(province);
        if (hst && request_.hstExempt && !gst.isZero()) return false;
        if (!hst && request_.gstExempt && !gst.isZero()) return false;
        return true;
    }

    // Adds a document's amounts when the filter lets them; the taxable part
    // only for deal lines.
    void add(size_t at, const Decimal& total, const Decimal& gst, const Decimal& pst,
             const Decimal* taxable) {
        TaxByProvinceLine& l = lines_[at];
        if (!adds(l.province, gst, pst)) return;
        // For "ON " with total 113, gst 13 and pst 0, sales grows by 100 and hst by 13: the HST
        // amount arrives in gst and the province picks its column. With a taxable part of 80,
        // untaxedSales gets 20 and taxedSales 80, so on deal lines the two add up to sales.
        const Decimal before = total - gst - pst;
        l.sales += before;
        l.pst += pst;
        if (isHstProvince(l.province))
            l.hst += gst;
        else
            l.gst += gst;
        if (taxable) {
            l.untaxedSales += before - *taxable;
            l.taxedSales += *taxable;
        }
    }

    // A deal line whose four sums are 0 goes when an exempt box is ticked;
    // a later deal of its kind and province starts a new one.
    void dropWhenZero(size_t at) {
        const TaxByProvinceLine& l = lines_[at];
        // The sums tested are the line's running totals, not those of the last document, so in
        // summary mode a credit that cancels the earlier deals also drops the line.
        if (!anyExempt() || !l.sales.isZero() || !l.pst.isZero() || !l.gst.isZero() ||
            !l.hst.isZero())
            return;
        // The line is only marked, since erasing it would shift the indexes held in live_. Its
        // entry in live_ goes too, or the next deal of the province would add to a line that
        // take() leaves out. In detail mode live_ is empty and the search finds nothing.
        alive_[at] = false;
        auto it = live_.find({l.kind, l.province});
        if (it != live_.end() && it->second == at) live_.erase(it);
    }

    TaxByProvinceReport take() {
        TaxByProvinceReport report;
        // The count made includes dropped lines, so it can exceed the number of lines returned.
        // The lines are moved out, which makes this the last call on the object.
        report.made = lines_.size();
        for (size_t i = 0; i < lines_.size(); ++i)
            if (alive_[i]) report.lines.push_back(std::move(lines_[i]));
        return report;
    }

  private:
    std::string provinceName(const std::string& code) {
        // Names are read from cp002 on the first summary line and kept for the run; detail mode
        // does not open the table. If a code occurs twice the first row wins, and an unknown code
        // gives an empty name.
        if (!names_) {
            names_.emplace();
            db::ScopedTable cp(session_, "cp002", db::ScopedTable::privateAlias("taxrpt_cp"), "");
            for (cp->goTop(); !cp->eof(); cp->skip())
                names_->try_emplace(province3(cp->padded("cp200")), trimmed(cp->text("cp201")));
        }
        auto it = names_->find(code);
        return it == names_->end() ? std::string() : it->second;
    }

    db::Session& session_;
    // A reference, so the request has to outlive this object.
    const TaxByProvinceRequest& request_;
    std::vector<TaxByProvinceLine> lines_;
    std::vector<bool> alive_;
    std::map<std::pair<std::string, std::string>, size_t> live_;
    std::optional<std::map<std::string, std::string>> names_;
};

// Whether an account of the company is a live one whose type holds
// "INCOME"; each account looked up once.
class IncomeAccounts {
  public:
    IncomeAccounts(db::Session& session, const std::string& company)
        : table_(session, "gl001", db::ScopedTable::privateAlias("taxrpt_gl"), "GL001A"),
          company_(utf8::padRight(company, kCompanyWidth)) {}
    bool isIncome(const std::string& account) {
        const std::string code(utf8::trimRight(account));
        // A blank account is answered before any lookup, as unused pairs of a deal arrive here
        // with no account.
        if (trimmed(code).empty()) return false;
        auto it = known_.find(code);
        if (it != known_.end()) return it->second;
        bool income = false;
        // The found row's own code is compared with the one asked for, so a seek that stops at a
        // different account counts as not income. Misses are remembered as well and cost one
        // lookup per run.
        if (table_->seek(company_ + utf8::padRight(code, 8)) &&
            utf8::trimRight(table_->text("gl101")) == code)
            income = table_->text("gl103").find("INCOME") != std::string::npos;
        known_.emplace(code, income);
        return income;
    }

  private:
    db::ScopedTable table_;
    std::string company_;
    std::map<std::string, bool> known_;
};

// One deal's figures from cu001, cu002 and cu003. The second and third stay empty when the deal
// has no such record.
struct Deal {
    DealFigures first, second, third;
    Date delivered;
};

// The deals' lines.
void dealLines(db::Session& session, const TaxByProvinceRequest& r, Lines& lines, RunUnits& units) {
    const std::string company = utf8::padRight(trimmed(r.company), kCompanyWidth);
    std::vector<Deal> deals;
    {
        db::ScopedTable cu(session, "cu001", db::ScopedTable::privateAlias("taxrpt_cu"), "CU001A");
        const FieldSet fields(*cu, dealFields());
        const int companyAt = cu->fieldIndex("cu100"), postedAt = cu->fieldIndex("cu144"),
                  deliveredAt = cu->fieldIndex("cu160");
        if (cu->seek(company)) {
            const db::Condition same(
                [&](const db::Cursor& c) { return c.value(companyAt).asString() == company; });
            long long read = 0;
            cu->scan({{}, same, true}, [&](db::Cursor& c) {
                // True at rows 1024, 2048 and so on, so long scans report progress without polling
                // on every row. Rows that are then skipped count too.
                if ((++read & 1023) == 0) units.poll();
                if (!c.value(postedAt).asBool()) return;
                const Date delivered = c.value(deliveredAt).asDate();
                if (!inRange(delivered, r)) return;
                deals.push_back({fields.read(c), {}, {}, delivered});
            });
        }
    }
    // The second and third records, read together in batches.
    const auto attach = [&](const char* table, const char* tag, const std::vector<std::string>& f,
                            DealFigures Deal::*record) {
        db::ScopedTable t(session, table, db::ScopedTable::privateAlias("taxrpt_cu"), tag);
        // With 1200 deals the batches are 0 to 499, 500 to 999 and 1000 to 1199; the min keeps the
        // last one inside the list.
        for (size_t from = 0; from < deals.size(); from += kBatch) {
            const size_t to = std::min(deals.size(), from + kBatch);
            std::vector<Value> keys;
            for (size_t i = from; i < to; ++i)
                keys.push_back(Value::character(
                    company + utf8::padRight(deals[i].first.text("cu1d9"), kCustomerWidth)));
            const std::vector<db::Cursor::KeyedRow> found = t->seekEach(keys, f);
            for (size_t i = from; i < to; ++i) {
                // The result holds one row per key in key order, hence the offset from the batch
                // start. A record number of 0 means the key was not found, and the deal's figures
                // are left as they are.
                const db::Cursor::KeyedRow& row = found[i - from];
                if (row.recno == 0) continue;
                DealFigures& d = deals[i].*record;
                for (size_t k = 0; k < f.size(); ++k) FieldSet::put(d, f[k], row.values[k]);
            }
            units.poll();
        }
    };
    attach("cu002", "CU002A", secondFields(), &Deal::second);
    attach("cu003", "CU003A", thirdFields(), &Deal::third);

    IncomeAccounts accounts(session, r.company);
    const std::string& o = r.options;
    for (const Deal& deal : deals) {
        const DealFigures& a = deal.first;
        const DealFigures& b = deal.second;
        const DealFigures& c = deal.third;
        const auto n = [](const DealFigures& d, const char* f) { return d.number(f); };
        // The total.
        Decimal total = customers::dealTotal(a) + n(b, "cu2n6") + n(b, "cu2o2");
        if (optionOn(o, 9)) total -= n(a, "cu1d7");
        if (optionOn(o, 136)) total -= n(a, "cu1d5");
        if (b.flag("cu2l2")) total += n(a, "cu1h4");
        total = total - n(a, "cu1d6") + n(a, "cu1d0");
        // Only pairs posted to an income account change the total; the others are passed over. The
        // index starts at 0, so indexes 0 to 5, 8 and 9 are the deducted pairs. From a total of
        // 1000, an income amount of 50 in pair 1 and 20 in pair 7 give 970.
        for (int pair = 0; pair < 15; ++pair) {
            const std::string account = c.text(customers::fieldAfter("cu370", 2 * pair));
            if (!accounts.isIncome(account)) continue;
            const Decimal amount = c.number(customers::fieldAfter("cu371", 2 * pair));
            // Pairs 1 to 6, 9 and 10 are deducted, the others added.
            const bool deducted = pair < 6 || pair == 8 || pair == 9;
            total = deducted ? total - amount : total + amount;
        }
        Decimal gst = n(a, "cu1d1"), pst = n(a, "cu1d2");
        // The part subject to GST.
        Decimal taxable = n(a, "cu190");
        const std::pair<const char*, int> addOns[] = {
            {"cu1c4", 113}, {"cu1g0", 114}, {"cu1c5", 115}, {"cu1c6", 116},
            {"cu1c7", 117}, {"cu1c8", 118}, {"cu1c9", 119}};
        // These options work in reverse: an option that is on keeps its amount out of the taxable
        // part.
        for (const auto& [field, option] : addOns)
            if (!optionOn(o, option)) taxable += n(a, field);
        taxable -= n(a, "cu1d0");
        if (optionOn(o, 27)) taxable -= n(a, "cu1d3");
        // The floor comes before the flagged amounts are added, so an excess trade-in cannot
        // reduce them. A price of 5000 less an allowance of 8000 becomes 0, and 200 in cu1m3 with
        // cu2m0 off then makes the taxable part 200.
        if (taxable < Decimal()) taxable = Decimal();
        const std::pair<const char*, const char*> unlessFlag[] = {{"cu1m3", "cu2m0"},
                                                                  {"cu1m4", "cu2m1"},
                                                                  {"cu1m5", "cu2m2"},
                                                                  {"cu1k6", "cu2m3"},
                                                                  {"cu1k8", "cu2m4"}};
        // A set flag leaves the amount out here, while in the three tests that follow a set flag
        // brings the amount in.
        for (const auto& [field, flag] : unlessFlag)
            if (!b.flag(flag)) taxable += n(a, field);
        if (b.flag("cu2k2")) taxable += n(a, "cu1m7");
        if (b.flag("cu2n7")) taxable += n(b, "cu2n6");
        if (b.flag("cu2o3")) taxable += n(b, "cu2o2");
        // This comes after all the additions because it overrides them: without cu1e2 the whole
        // taxable part is 0, and the sale shows entirely as untaxed.
        if (!a.flag("cu1e2")) taxable = Decimal();
        // The signs turn only after the floor at 0 has been applied; turned earlier, a credit's
        // taxable part would be negative and be cut to 0.
        if (trimmed(a.text("cu1a1")) == "CREDIT") {
            total = -total;
            gst = -gst;
            pst = -pst;
            taxable = -taxable;
        }
        const std::string province = province3(a.text("cu109"));
        const std::string name = customers::customerName(a.text("cu102"), a.text("cu103"),
                                                         a.text("cu104"), a.text("cu105"));
        const size_t at = lines.lineFor("SALES", province, name, [&](TaxByProvinceLine& l) {
            l.modelYear = a.whole("cu145");
            l.make = a.text("cu146");
            l.model = a.text("cu147");
            l.series = a.text("cu148");
            l.delivered = deal.delivered;
            l.stock = a.text("cu1a7");
        });
        {
            TaxByProvinceLine& l = lines[at];
            l.tradeInValues += n(a, "cu181") + n(a, "cu1f0") + n(b, "cu265") + n(b, "cu273");
            l.tradeInAllowances += n(a, "cu1d0");
            l.cu1d4 += n(a, "cu1d4");
            l.cu1d5 += n(a, "cu1d5");
            l.cu1d6 += n(a, "cu1d6");
            l.insurance += n(a, "cu1m6");
            l.products += n(a, "cu1m7") + n(b, "cu2n6") + n(b, "cu2o2");
            const auto split = [&](const Decimal& amount, const Decimal& rate) {
                (rate.isZero() ? l.productsUntaxed : l.productsTaxed) += amount;
            };
            split(n(a, "cu1m7"), n(c, "cu363"));
            split(n(b, "cu2n6"), n(b, "cu2n9"));
            split(n(b, "cu2o2"), n(b, "cu2o5"));
        }
        lines.add(at, total, gst, pst, &taxable);
        // Has to follow add(), since a line just opened still has four zero sums and would be
        // dropped at once.
        lines.dropWhenZero(at);
        units.done();
    }
}

// The closed documents of one header table in the range, the company's
// only, in company and document order.
void serviceLines(db::Session& session, const TaxByProvinceRequest& r, const std::string& table,
                  const service::RoTaxCompany& rule, Lines& lines, RunUnits& units) {
    // What a document gives the report, read as the walk passes it.
    struct Document {
        std::string number, type, customer, province, name;
        RoInvoiceTotal total;
        int modelYear = 0;
        std::string make, model, series, stock;
        Date delivered;
    };
    const std::string company = utf8::padRight(trimmed(r.company), kCompanyWidth);
    // Taken before the walk begins; rows with a higher record number are skipped below.
    const long long bound = ledger::documentBound(session, table);
    std::vector<Document> taken;
    {
        db::ScopedTable oe(session, table, db::ScopedTable::privateAlias("taxrpt_oe"), "OE001H");
        {
            db::Session::SettingsGuard kept(session);
            // With NEAR on, a seek for a date that has no document stops at the next later key, so
            // the walk can begin at the first document on or after asOf1. The guard puts the
            // setting back when the block ends. An empty asOf1 leaves the key at company and "H",
            // the start of the company's closed documents.
            session.setNear(true);
            oe->seek(company + "H" + (r.asOf1.isEmpty() ? "" : r.asOf1.toDtos()));
        }
        const db::Condition within([&](const db::Cursor& c) {
            return c.padded("oe100") == company && c.padded("oe147") == "H" &&
                   c.date("oe132") <= r.asOf2;
        });
        long long read = 0;
        if (!oe->eof())
            oe->scan({{}, within, true}, [&](db::Cursor& c) {
                if ((++read & 1023) == 0) units.poll();
                // The walk's condition tests just the upper date; the lower one is tested here
                // together with the record bound.
                if (c.recno() > bound || !inRange(c.date("oe132"), r)) return;
                Document d;
                d.number = c.padded("oe101");
                d.type = trimmed(c.text("oe146"));
                d.customer = trimmed(c.text("oe154"));
                d.province = province3(c.text("oe111"));
                d.name = customers::customerName(c.text("oe104"), c.text("oe105"), c.text("oe106"),
                                                 c.text("oe107"));
                // Calculated while the cursor still stands on the header, because only the copied
                // values are left once the walk is over.
                d.total = roInvoiceTotal(c, rule);
                d.modelYear = int(c.integer("oe119"));
                d.make = c.text("oe120");
                d.model = c.text("oe121");
                d.series = c.text("oe122");
                d.delivered = c.date("oe1b7");
                d.stock = c.text("oe184");
                taken.push_back(std::move(d));
            });
    }
    // In company and document order.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const Document& a, const Document& b) { return a.number < b.number; });
    // Either of the two options is enough to keep the internal documents that carry no tax.
    const bool internalKept = optionOn(r.options, 106) || optionOn(r.options, 107);
    for (const Document& d : taken) {
        RoInvoiceTotal t = d.total;
        // These two types count against the total, so all three amounts change sign; the
        // differences and sums taken in add() then stay consistent.
        if (d.type == "CR" || d.type == "RT") {
            t.gst = -t.gst;
            t.pst = -t.pst;
            t.total = -t.total;
        }
        if (d.customer == "[INTERNAL]" && t.gst.isZero() && t.pst.isZero() && !internalKept) {
            // A document left out still counts as a finished unit. An internal document with GST
            // or PST is not left out, whatever the options say.
            units.done();
            continue;
        }
        const size_t at = lines.lineFor("SERVICE", d.province, d.name, [&](TaxByProvinceLine& l) {
            l.modelYear = d.modelYear;
            l.make = d.make;
            l.model = d.model;
            l.series = d.series;
            l.delivered = d.delivered;
            l.stock = d.stock;
        });
        // No taxable part is passed, so service lines leave the taxed and untaxed sales columns at
        // 0.
        lines.add(at, t.total, t.gst, t.pst, nullptr);
        units.done();
    }
}

// The receivable register's lines: every live row of the company in the
// range.
void registerLines(db::Session& session, const TaxByProvinceRequest& r, Lines& lines,
                   RunUnits& units) {
    const std::string company = utf8::padRight(trimmed(r.company), kCompanyWidth);
    struct Row {
        std::string customer, province;
        Decimal total, gst, pst;
    };
    std::vector<Row> rows;
    {
        db::ScopedTable ar(session, "ar003", db::ScopedTable::privateAlias("taxrpt_ar"), "AR003A");
        {
            db::Session::SettingsGuard kept(session);
            session.setNear(true);
            // The same near seek as for the service documents: company and start date, or the
            // company alone when asOf1 is empty.
            ar->seek(company + (r.asOf1.isEmpty() ? "" : r.asOf1.toDtos()));
        }
        const db::Condition within([&](const db::Cursor& c) {
            return c.padded("ar300") == company && c.date("ar303") <= r.asOf2;
        });
        if (!ar->eof())
            ar->scan({{}, within, true}, [&](db::Cursor& c) {
                if (!inRange(c.date("ar303"), r)) return;
                rows.push_back({c.text("ar301"), province3(c.text("ar311")), c.decimal("ar309"),
                                c.decimal("ar307"), c.decimal("ar308")});
            });
    }
    // With no rows there is nothing to name, so the two customer tables are not opened.
    if (rows.empty()) return;
    // The customer's name: by vehicle, else by customer number.
    db::ScopedTable byVin(session, "cu001", db::ScopedTable::privateAlias("taxrpt_cu"), "CU001A");
    db::ScopedTable byNumber(session, "cu001", db::ScopedTable::privateAlias("taxrpt_cu"),
                             "CU001E");
    std::map<std::string, std::string> names;
    const auto nameOf = [&](const std::string& key) {
        auto it = names.find(key);
        if (it != names.end()) return it->second;
        const std::string seekKey = company + utf8::padRight(key, kCustomerWidth);
        // The fallback is the customer key itself in braces, such as "{1042}", which shows on the
        // report that no customer was found. A blank key is not looked up and gives "{}". Names
        // are cached under the key, fallbacks included.
        std::string name = "{" + trimmed(key) + "}";
        for (db::ScopedTable* t : {&byVin, &byNumber}) {
            if (!trimmed(key).empty() && (*t)->seek(seekKey)) {
                name = customers::customerName(**t);
                break;
            }
        }
        return names.emplace(key, name).first->second;
    };
    for (const Row& row : rows) {
        // The name is looked up in detail mode only; a summary line takes the province's name.
        const size_t at = lines.lineFor("OTHER", row.province, r.detail ? nameOf(row.customer) : "",
                                        [](TaxByProvinceLine&) {});
        lines.add(at, row.total, row.gst, row.pst, nullptr);
        units.done();
    }
}

}  // namespace

service::RoTaxCompany reportTaxRule(const std::string& country, const std::string& province,
                                    const std::string& options) {
    // Built once per run and handed to roInvoiceTotal for every header, so documents of the
    // current history and of the archives are recalculated under the same settings.
    service::RoTaxCompany rule{country, province, options};
    rule.compoundsQCx = true;
    return rule;
}

RoInvoiceTotal roInvoiceTotal(const db::Cursor& header, const service::RoTaxCompany& rule) {
    // The amounts are recalculated from the header's values under the rule. The cursor must stand
    // on the document, and the result is filled by position: GST, PST, total.
    const service::RoTaxResult r = service::recalc_payment(service::readRoTaxHeader(header), rule);
    return {r.gstTotal, r.pstTotal, r.invoiceTotal};
}

bool isHstProvince(const std::string& code) {
    // Codes are held at three characters with their trailing blanks, so a caller has to pass a
    // code padded by province3; a bare "ON" does not match.
    static const std::array<std::string, 6> hst = {"NB ", "NF ", "NL ", "NS ", "ON ", "PEI"};
    return std::find(hst.begin(), hst.end(), code) != hst.end();
}

TaxByProvinceReport calc_taxreport(db::Session& session, const TaxByProvinceRequest& r,
                                   framework::RunProgress* progress) {
    // With both dates empty the report is empty and no table is opened.
    if (r.asOf1.isEmpty() && r.asOf2.isEmpty()) return {};
    RunUnits units(progress, "Documents read", 0);
    units.poll();
    Lines lines(session, r);
    // Deals come first, then service documents, then register rows. The lines are not sorted
    // afterwards, so this order of calls is the order of the report.
    dealLines(session, r, lines, units);
    // The history for the current year, then each earlier year's archive
    // back to the earlier as-of date's year or the first missing archive.
    const service::RoTaxCompany rule = reportTaxRule(r.country, r.province, r.options);
    for (int year = r.currentYear;; --year) {
        service::Generation g = service::Generation::history();
        if (year != r.currentYear) {
            const auto archive = service::ArchiveYear::of(year, r.currentYear);
            if (!archive) break;
            g = service::Generation::archive(*archive);
            // A missing archive ends the walk back, and older years are not tried even when the
            // range reaches them.
            if (!service::generationExists(session, g)) break;
        }
        serviceLines(session, r, g.table(service::RoTable::Header), rule, lines, units);
        // For a range from 2022 to 2024 with 2024 as current year, the history is read, then the
        // archives of 2023 and 2022; at 2022 the next year, 2021, lies before both dates and the
        // loop stops. Testing after the read means the history is always read.
        if (year - 1 < r.asOf1.year() && year - 1 < r.asOf2.year()) break;
    }
    registerLines(session, r, lines, units);
    return lines.take();
}

std::string taxByProvinceHeaderText(const TaxByProvinceRequest& r) {
    std::string text = r.range;
    if (r.pstExempt) text += "  (PST EXEMPT)";
    if (r.gstExempt) text += "  (GST EXEMPT)";
    if (r.hstExempt) text += "  (HST EXEMPT)";
    // The cut falls at the end, on the exempt marks. Each mark takes 14 characters, so with all
    // three ticked a range text of up to 18 still fits into the 60 of rpt103.
    return std::string(utf8::leftChars(text, 60));
}

std::string taxByProvinceLayout(const TaxByProvinceRequest& r) {
    return r.detail ? "GL311" : "GL310";
}

namespace {

Value textOf(std::string_view t, size_t width) {
    // Cuts by characters rather than bytes, so an accented letter is not split at the field's
    // edge.
    return Value::character(std::string(utf8::leftChars(t, width)));
}

// Sums keep the ledger's width: a report total is never cut.
F amount(const char* name) {
    return F::numeric(name, 13, 2);
}

}  // namespace

void fillTaxByProvinceCursors(db::Session& session, const TaxByProvinceRequest& r,
                              const TaxByProvinceReport& report) {
    // Cursors left from an earlier run are closed first so that both can be created anew under the
    // same names.
    closeTaxByProvinceCursors(session);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 60),
                                  F::character("rpt104", 8), F::character("rpt105", 8)}));
    h.append({{"rpt100", textOf("Tax Report", 60)},
              {"rpt101", textOf(r.dealerName, 45)},
              {"rpt102", textOf(r.address, 120)},
              {"rpt103", textOf(taxByProvinceHeaderText(r), 60)},
              {"rpt104", textOf(r.fromPeriod, 8)},
              {"rpt105", textOf(r.toPeriod, 8)}});
    db::Cursor& d = session.createCursor(
        kTaxByProvinceRows,
        db::TableDecl(
            kTaxByProvinceRows,
            {F::character("rpt200", 7),  F::character("rpt201", 3),  F::character("rpt202", 45),
             amount("rpt203"),           amount("rpt203a"),          amount("rpt203b"),
             amount("rpt204"),           amount("rpt205"),           amount("rpt206"),
             F::numeric("xcu145", 4),    F::character("xcu146", 20), F::character("xcu147", 20),
             F::character("xcu148", 12), F::date("xcu160"),          amount("xcu181"),
             F::character("xcu1a7", 15), amount("xcu1d0"),           amount("xcu1d4"),
             amount("xcu1d5"),           amount("xcu1d6"),           amount("xcu1m6"),
             amount("xcu1m7"),           amount("xcu1m7a"),          amount("xcu1m7b")}));
    // One row per line in the report's order, with the values matched to fields by name. Dropped
    // lines are already gone from the report.
    for (const TaxByProvinceLine& l : report.lines)
        d.append({{"rpt200", textOf(l.kind, 7)},
                  {"rpt201", textOf(l.province, 3)},
                  {"rpt202", textOf(l.name, 45)},
                  {"rpt203", Value::numeric(l.sales)},
                  {"rpt203a", Value::numeric(l.untaxedSales)},
                  {"rpt203b", Value::numeric(l.taxedSales)},
                  {"rpt204", Value::numeric(l.pst)},
                  {"rpt205", Value::numeric(l.gst)},
                  {"rpt206", Value::numeric(l.hst)},
                  {"xcu145", Value::numeric(Decimal::fromInt(l.modelYear))},
                  {"xcu146", textOf(l.make, 20)},
                  {"xcu147", textOf(l.model, 20)},
                  {"xcu148", textOf(l.series, 12)},
                  {"xcu160", Value::date(l.delivered)},
                  {"xcu181", Value::numeric(l.tradeInValues)},
                  {"xcu1a7", textOf(l.stock, 15)},
                  {"xcu1d0", Value::numeric(l.tradeInAllowances)},
                  {"xcu1d4", Value::numeric(l.cu1d4)},
                  {"xcu1d5", Value::numeric(l.cu1d5)},
                  {"xcu1d6", Value::numeric(l.cu1d6)},
                  {"xcu1m6", Value::numeric(l.insurance)},
                  {"xcu1m7", Value::numeric(l.products)},
                  {"xcu1m7a", Value::numeric(l.productsUntaxed)},
                  {"xcu1m7b", Value::numeric(l.productsTaxed)}});
    // Appending leaves the cursor on the last row; the layout has to start from the first, with
    // this cursor selected.
    d.goTop();
    session.select(kTaxByProvinceRows);
}

void closeTaxByProvinceCursors(db::Session& session) {
    // The alias header1 is also used by the financial statements, so this closes a header of
    // theirs if one is open. Testing isOpen first lets the function be called when nothing was
    // made.
    for (const char* alias : {"header1", kTaxByProvinceRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
