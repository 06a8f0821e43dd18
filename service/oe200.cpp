// The override register's selection and its listing of override lines or
// of non-inventory lines without a supplier.
#include "service/oe200.h"

#include <algorithm>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;
// Keys are compared at full field width: company "AB" and number "0001234" give "AB   0001234", 12
// characters. An unpadded company would shift the number and match nothing.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kNumberWidth = 7;
constexpr const char* kHeader = "header1";

using utf8::trimmed;

// The types of the boxes Check1 to Check7.
bool boxTakes(int box, std::string_view type) {
    switch (box) {
        case 0:
            return type == "PT" || type == "RT";
        case 1:
            return type == "RO";
        case 2:
            return type == "WR";
        case 3:
            return type == "WH";
        case 4:
            return type == "CR";
        case 5:
            return type == "DR";
        default:
            return type == "IN";
    }
}

// One table of the selection, open read-only under an alias of its own.
struct ReadTable : OpenedTable {
    ReadTable(db::Session& session, const std::string& table, std::string alias)
        : OpenedTable(session, std::move(alias),
                      [&session, table](const std::string& a) -> db::Cursor& {
                          return session.use(table, a, db::OpenMode::ReadOnly);
                      }) {}
};

// One printed line, with the document's columns repeated on it. Columns that do not apply stay
// empty: a labour row has no part, a product row no op code or labour amount, and a parts row
// carries the op code and amount of the labour line above it.
struct RegisterRow {
    std::string number;  // oe101
    Date date;           // oe102
    std::string vin, name, companyName, type;
    std::string opCode;  // oe203
    Decimal labourAmount;
    std::string part;  // oe304 / oe404
    Decimal quantity;
    std::string unit;
    Decimal unitPrice;
};

// Fills only the document's columns; LineReader::add copies the result for each line it lists and
// sets the rest.
RegisterRow documentRow(const db::Cursor& h) {
    RegisterRow r;
    r.number = h.text("oe101");
    r.date = h.date("oe102");
    r.vin = h.text("oe103");
    r.name = customerName(h);
    r.companyName = trimmed(h.text("oe107"));
    r.type = h.text("oe146");
    return r;
}

bool blank(const db::Cursor& c, std::string_view field) {
    return trimmed(c.text(field)).empty();
}

// Reads the lines of the document `h` stands on into `rows`.
class LineReader {
  public:
    // The three line tables are opened once and serve every document of the run. The orders set
    // here must match the keys built in add, which start with company and document number.
    LineReader(db::Session& session, const Oe200Selection& selection, bool noSupplier)
        : labour_(session, oe200Table(selection, 2), "oe200_labour"),
          parts_(session, oe200Table(selection, 3), "oe200_parts"),
          products_(session, oe200Table(selection, 4), "oe200_products"),
          noSupplier_(noSupplier) {
        labour_->setOrder("OE002A");
        parts_->setOrder("OE003A");
        products_->setOrder("OE004A");
    }

    // Appends the listed lines of one document and leaves `h` where it stands, since the line
    // tables have aliases of their own.
    void add(const db::Cursor& h, std::vector<RegisterRow>& rows) {
        const RegisterRow doc = documentRow(h);
        const std::string key = utf8::padRight(h.text("oe100"), kCompanyWidth) +
                                utf8::padRight(doc.number, kNumberWidth);
        struct Labour {
            Decimal line;
            std::string code;
            Decimal amount;
            bool override;
        };
        // The labour lines are collected first, so the labour scan is finished before the parts
        // table is searched line by line.
        std::vector<Labour> labour;
        const auto same = [&](const std::string& k, const char* company, const char* number) {
            // Captures the key by value, because the condition is returned from the lambda that
            // received it.
            return db::Condition([k, company, number](const db::Cursor& c) {
                return c.padded(company) + c.padded(number) == k;
            });
        };
        if (labour_->seek(key))
            labour_->scan({{}, same(key, "oe200", "oe201"), true}, [&](db::Cursor& c) {
                labour.push_back(
                    {c.decimal("oe202"), c.text("oe203"), c.decimal("oe205"), c.logical("oe210")});
            });
        for (const Labour& l : labour) {
            const std::string partsKey = key + utf8::padLeft(l.line.toString(0), 4);
            if (parts_->seek(partsKey)) {
                const db::Condition under([&](const db::Cursor& c) {
                    return c.padded("oe300") + c.padded("oe301") == key &&
                           c.decimal("oe302") == l.line;
                });
                parts_->scan({{}, under, true}, [&](db::Cursor& c) {
                    // In the supplier listing one blank field is enough: a non-inventory part with
                    // a supplier code but no vendor reference is listed, one with both is not. In
                    // the override listing only the mark `oe311` counts.
                    const bool listed =
                        noSupplier_ ? c.logical("oe317") && (blank(c, "oe318") || blank(c, "oe319"))
                                    : c.logical("oe311");
                    if (!listed) return;
                    RegisterRow r = doc;
                    r.opCode = l.code;
                    r.labourAmount = l.amount;
                    r.part = c.text("oe304");
                    // The register's quantity column has no decimals, so the value is made whole
                    // here.
                    r.quantity = c.decimal("oe307").rounded(0);
                    r.unit = c.text("oe306");
                    r.unitPrice = c.decimal("oe308");
                    rows.push_back(std::move(r));
                });
            }
            // Tested apart from the parts: a labour line without the mark can still have listed
            // parts under it, and its code and amount then show on their rows.
            if (!noSupplier_ && l.override) {
                RegisterRow r = doc;
                r.opCode = l.code;
                r.labourAmount = l.amount;
                rows.push_back(std::move(r));
            }
        }
        // Product lines belong to the document and not to a labour line, so they are read once by
        // the document key, even when there is no labour at all.
        if (products_->seek(key))
            products_->scan({{}, same(key, "oe400", "oe401"), true}, [&](db::Cursor& c) {
                const bool listed =
                    noSupplier_ ? c.logical("oe418") && (blank(c, "oe419") || blank(c, "oe420"))
                                : c.logical("oe411");
                if (!listed) return;
                RegisterRow r = doc;
                r.part = c.text("oe404");
                r.quantity = c.decimal("oe407").rounded(0);
                r.unit = c.text("oe406");
                r.unitPrice = c.decimal("oe408");
                rows.push_back(std::move(r));
            });
    }

  private:
    ReadTable labour_, parts_, products_;
    bool noSupplier_;
};

// Texts compare as the tables compare them: trailing blanks do not count.
int compareText(const std::string& a, const std::string& b) {
    return utf8::trimRight(a).compare(utf8::trimRight(b));
}

// Each key decides only when those before it are equal. Rows equal in all four return false both
// ways, as std::stable_sort requires, and keep the order in which they were read.
bool sortsBefore(const RegisterRow& a, const RegisterRow& b) {
    if (a.date != b.date) return a.date < b.date;
    if (int c = compareText(a.number, b.number)) return c < 0;
    if (int c = compareText(a.opCode, b.opCode)) return c < 0;
    return compareText(a.part, b.part) < 0;
}

void writeRegister(db::Session& session, const std::vector<RegisterRow>& rows) {
    // The amount columns are wider than the lines' own fields, so that a
    // price of 10,000.00 or more is kept whole.
    const db::TableDecl decl{
        kOverrideRegisterCursor,
        {F::character("oe101", 7), F::date("oe102"), F::character("oe103", 17),
         F::character("cname", 50), F::character("oe107", 45), F::character("oe146", 2),
         F::character("oe203", 20), F::numeric("oe205", 13, 2), F::character("oe304", 25),
         F::numeric("oe307", 10, 0), F::character("oe306", 2), F::numeric("oe308", 13, 2)}};
    db::Cursor& c = session.createCursor(kOverrideRegisterCursor, decl);
    // The name is cut to its column's 50 characters only here; the row in memory holds it whole.
    for (const RegisterRow& r : rows)
        c.append({{"oe101", Value::character(r.number)},
                  {"oe102", Value::date(r.date)},
                  {"oe103", Value::character(r.vin)},
                  {"cname", Value::character(std::string(utf8::leftChars(r.name, 50)))},
                  {"oe107", Value::character(r.companyName)},
                  {"oe146", Value::character(r.type)},
                  {"oe203", Value::character(r.opCode)},
                  {"oe205", Value::numeric(r.labourAmount)},
                  {"oe304", Value::character(r.part)},
                  {"oe307", Value::numeric(r.quantity)},
                  {"oe306", Value::character(r.unit)},
                  {"oe308", Value::numeric(r.unitPrice)}});
    // Leaves the register on its first row for whoever reads it next.
    c.goTop();
}

}  // namespace

// With no box ticked typeSelected refuses every type, so a selection for which this is false lists
// nothing.
bool anyTypeTicked(const Oe200Selection& s) {
    return std::any_of(s.types.begin(), s.types.end(), [](bool b) { return b; });
}

bool typeSelected(const Oe200Selection& s, std::string_view type) {
    // This test must stay ahead of the loop: with all seven ticked a type such as "XX" passes,
    // while the loop would refuse it because no box names it.
    if (std::all_of(s.types.begin(), s.types.end(), [](bool b) { return b; })) return true;
    const std::string t = trimmed(type);
    for (int box = 0; box < kOe200Types; ++box)
        if (s.types[size_t(box)] && boxTakes(box, t)) return true;
    return false;
}

bool documentSelected(const Oe200Selection& s, std::string_view type, std::string_view status,
                      Date opened) {
    // The type test applies to open and closed documents alike; the dates are looked at only for
    // closed ones.
    if (!typeSelected(s, type)) return false;
    const std::string st = trimmed(status);
    if (s.nonUpdated) return st.empty();
    // Written as two negated comparisons so that both ends are included: a document opened on the
    // `from` date is not before it and passes.
    return st == "H" && !(opened < s.from) && !(s.to < opened);
}

std::string oe200Table(const Oe200Selection& s, int table) {
    return "oe00" + std::to_string(table) + (s.nonUpdated ? "" : "h");
}

// The visitor gets the live cursor of the scan, so it must copy what it wants to keep before it
// returns. The guard restores the session's deleted setting afterwards, also when the visitor
// throws.
void forEachSelectedDocument(db::Session& session, const Oe200Selection& s,
                             const std::function<void(const db::Cursor& header)>& visit) {
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    ReadTable headers(session, oe200Table(s, 1), "oe200_header");
    headers->setOrder("OE001A");
    const std::string company = utf8::padRight(s.company, kCompanyWidth);
    // A company without documents is no error: the visitor is simply not called.
    if (!headers->seek(company)) return;
    const db::Condition sameCompany(
        [&](const db::Cursor& c) { return c.padded("oe100") == company; });
    headers->scan({{}, sameCompany, true}, [&](db::Cursor& h) {
        if (documentSelected(s, h.text("oe146"), h.text("oe147"), h.date("oe102"))) visit(h);
    });
}

std::string customerName(std::string_view first, std::string_view initials, std::string_view last) {
    // Trimmed before the test, so initials that are only blanks count as none and add no second
    // blank.
    const std::string i = trimmed(initials);
    return trimmed(first) + " " + (i.empty() ? "" : i + " ") + trimmed(last);
}

std::string customerName(const db::Cursor& h) {
    return customerName(h.text("oe104"), h.text("oe105"), h.text("oe106"));
}

int calc_report1(db::Session& session, const Oe200Selection& s, const Oe200Heading& heading,
                 bool noSupplier) {
    // Both cursors of an earlier run are closed first, since their names are used again below.
    closeOverrideRegister(session);
    std::vector<RegisterRow> rows;
    {
        // The line scans need deleted rows hidden too. forEachSelectedDocument sets this only for
        // its own duration, so the block sets it for the LineReader as well and ends its tables'
        // use before the report cursors are built.
        db::Session::SettingsGuard keep(session);
        session.setDeleted(true);
        LineReader lines(session, s, noSupplier);
        forEachSelectedDocument(session, s, [&](const db::Cursor& h) { lines.add(h, rows); });
    }
    // The sort overrides the reading order within a document: under the same op code a labour row,
    // whose part is empty, comes before a row with part "A12", although add reads the part first.
    std::stable_sort(rows.begin(), rows.end(), sortsBefore);
    const db::TableDecl header{kHeader,
                               {F::character("rpt100", 60), F::character("rpt101", 45),
                                F::character("rpt102", 120), F::character("rpt103", 120)}};
    session.createCursor(kHeader, header)
        .append({{"rpt100", Value::character(kOverrideRegisterTitle)},
                 {"rpt101", Value::character(std::string(utf8::leftChars(heading.dealerName, 45)))},
                 {"rpt102", Value::character(std::string(utf8::leftChars(heading.address, 120)))},
                 {"rpt103", Value::character(noSupplier ? kNoSupplierSubtitle : "")}});
    writeRegister(session, rows);
    // Zero is a normal result: `header1` has its row and the register is open but empty.
    return static_cast<int>(rows.size());
}

void closeOverrideRegister(db::Session& session) {
    for (const char* alias : {kHeader, kOverrideRegisterCursor})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::service
