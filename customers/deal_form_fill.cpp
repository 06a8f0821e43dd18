// The deal-form work cursors and the four procedures that fill them.
//
// Each cursor's columns are declared once below as text, in their printed
// order: a column name, its type letter and width (with decimals after a
// point), grouped by where the column is copied from. A group's source is
// the deal (cu001), one of its companion rows (cu002, cu003, cu004) or
// nothing (the column is set by a rule); a gate keeps a group unfilled when
// its product is excluded or its co-party is not wanted.
#include "customers/deal_form_fill.h"

#include <array>
#include <sstream>
#include <vector>

#include "customers/deal_figures.h"
#include "customers/deal_finance.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_type.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;

enum class Source { Rule, Deal, Record2, Record3, Record4 };

enum class Gate {
    Always,
    Package1,
    Package2,
    Package3,
    Warranty1,
    Warranty2,
    Record2,  // only when the deal's cu002 row exists
    CoBuyer,
    CoSigner,
};

struct Column {
    F field;
    Source source;
    Gate gate;
};

struct Group {
    Source source;
    Gate gate;
    const char* columns;  // "cu101 C17 cu145 N4 cu193 N6.2 ..."
};

std::vector<Column> parse(std::initializer_list<Group> groups) {
    std::vector<Column> out;
    for (const Group& g : groups) {
        std::istringstream in(g.columns);
        std::string name, type;
        while (in >> name >> type) {
            const char letter = type[0];
            const std::string size = type.substr(1);
            const size_t point = size.find('.');
            const int width = size.empty() ? 0 : std::stoi(size.substr(0, point));
            const int decimals = point == std::string::npos ? 0 : std::stoi(size.substr(point + 1));
            F f;
            switch (letter) {
                case 'C':
                    f = F::character(name, width);
                    break;
                case 'N':
                    f = F::numeric(name, width, decimals);
                    break;
                case 'D':
                    f = F::date(name);
                    break;
                case 'L':
                    f = F::logical(name);
                    break;
                default:
                    f = F::memo(name);
                    break;
            }
            // The birth dates and S.I.N.s stay secrets on the cursors too.
            if (name == "cu161" || name == "cu1k1" || name == "cu3a9" || name == "cu3b9" ||
                name == "cu3c0" || name == "cu3c2")
                f = f.asSecret();
            out.push_back({f, g.source, g.gate});
        }
    }
    return out;
}

// A company block of seven columns: name, two address lines, city,
// province, country, postal code.
std::string companyBlock(const std::string& prefix, const std::string& suffix) {
    const std::array<const char*, 7> types = {"C45", "C45", "C45", "C20", "C3", "C3", "C11"};
    std::string out;
    for (int k = 0; k < 7; ++k)
        out += prefix + std::to_string(2 + k) + suffix + " " + types[size_t(k)] + " ";
    return out;
}

// "cu302 C35 cu303 C35 ..." for `count` names from `first` on, in the run
// 00 ... 99, a0 ... of the deal records' field names.
std::string names(const std::string& first, int count, const std::string& type);

const std::vector<Column>& reportFormsColumns() {
    static const std::string companies =
        "tb201 C40 tb202 C10 tb203 C45 tb204 C45 tb205 C20 tb206 C3 tb207 C3 tb208 C11 tb209 C17 " +
        companyBlock("tb60", "") + companyBlock("tb60", "a") + companyBlock("tb60", "b") +
        companyBlock("tb70", "") + companyBlock("tb70", "a") + companyBlock("tb80", "");
    static const std::string record3 = names("cu302", 15, "C35") + names("cu317", 15, "N9.2") +
                                       names("cu356", 13, "N6.2") + "cu369 N10.6";
    static const std::vector<Column> columns = parse({
        {Source::Rule, Gate::Always,
         "de101 C45 de102 C45 de103 C45 de104 C20 de105 C3 de107 C11 de108 C17 de109 C17 "
         "de111 C17 de114 C40 de1b6 C15 de1e6 C20 de1e7 C20 de1e8 C20 de1j2 C15"},
        {Source::Deal, Gate::Always,
         "cu101 C17 cu102 C20 cu103 C5 cu104 C20 cu105 C45 cu106 C45 cu107 C45 cu108 C20 "
         "cu109 C3 cu110 C3 cu111 C11 cu112 C17 cu113 C17 cu114 C17 cu115 C17 cu116 C17 "
         "cu117 C40 cu118 C2 cu119 C1 cu120 C45 cu121 C45 cu122 C20 cu123 C3 cu124 C11 "
         "cu130 N9.2 cu131 C10 cu132 C10 cu145 N4 cu146 C20 cu147 C20 cu148 C12 cu149 N2 "
         "cu151 C10 cu152 C10 cu158 N7 cu159 D cu160 D cu161 D"},
        {Source::Deal, Gate::Warranty1, "cu163 N3 cu164 N7 cu165 D"},
        {Source::Deal, Gate::Warranty2, "cu166 N3 cu167 N7 cu168 D"},
        {Source::Deal, Gate::Always,
         "cu170 C15 cu174 C17 cu177 M cu179 C4 cu181 N9.2 cu189 N9.2 cu190 N9.2 cu191 C12 "
         "cu192 N9.2 cu193 N6.2 cu194 N9.2"},
        {Source::Rule, Gate::Always, "cu194x N9.2"},
        {Source::Deal, Gate::Always,
         "cu195 N3 cu196 N7 cu197 N9.2 cu198 N9.2 cu1a7 C15 cu1b0 N4 cu1b1 C20 cu1b2 C20 "
         "cu1b3 C12 cu1b4 N2 cu1c0 N7 cu1c1 C17 cu1c3 N9.2 cu1c4 N9.2 cu1c5 N9.2 cu1c6 N9.2 "
         "cu1c7 N9.2 cu1c8 N9.2 cu1c9 N9.2 cu1d0 N9.2 cu1d1 N9.2 cu1d2 N9.2 cu1d3 N9.2 "
         "cu1d4 N9.2 cu1d5 N9.2 cu1d6 N9.2 cu1d7 N9.2 cu1d8 N9.2 cu1d9 C17 cu1e0 N9.2 "
         "cu1e4 C17 cu1e5 N4 cu1e6 C20 cu1e7 C20 cu1e8 C12 cu1e9 N2 cu1f0 N9.2 cu1f1 N7 "
         "cu1f2 C5 cu1f3 C15 cu1f4 C15 cu1f5 C20 cu1f6 C5 cu1f7 C20 cu1f8 D cu1f9 C20 "
         "cu1g0 N9.2 cu1g1 N9.2"},
        {Source::Deal, Gate::Package1, "cu1g2 N9.2"},
        {Source::Deal, Gate::Package2, "cu1g3 N9.2"},
        {Source::Deal, Gate::Package3, "cu1g4 N9.2"},
        {Source::Deal, Gate::Warranty1, "cu1g5 N9.2"},
        {Source::Deal, Gate::Warranty2, "cu1g6 N9.2"},
        {Source::Deal, Gate::Always,
         "cu1g7 N9.2 cu1g8 N3 cu1g9 C40 cu1h1 C3 cu1h2 C20 cu1h4 N9.2 cu1h7 N9.2 cu1h8 N9.2 "
         "cu1h9 N9.2 cu1i0 N9.2 cu1i1 N7 cu1i2 N4.2 cu1i3 N10.6 cu1i6 N7 cu1i9 C10 cu1k1 C11"},
        {Source::Deal, Gate::Warranty1, "cu1k6 N10.2"},
        {Source::Deal, Gate::Warranty2, "cu1k8 N10.2"},
        {Source::Deal, Gate::Package1, "cu1l1 C20"},
        {Source::Deal, Gate::Package2, "cu1l3 C20"},
        {Source::Deal, Gate::Package3, "cu1l5 C20"},
        {Source::Deal, Gate::Always, "cu1l7 C12 cu1m0 C50 cu1m1 C20 cu1m2 D"},
        {Source::Deal, Gate::Package1, "cu1m3 N10.2"},
        {Source::Deal, Gate::Package2, "cu1m4 N10.2"},
        {Source::Deal, Gate::Package3, "cu1m5 N10.2"},
        {Source::Deal, Gate::Always, "cu1m6 N10.2 cu1m7 N10.2"},
        {Source::Rule, Gate::Always, "cu1p5 N9.2"},
        {Source::Record3, Gate::Always, record3.c_str()},
        {Source::Rule, Gate::Always, "sp201 C5 sp202 C45 sp201a C5 sp202a C45"},
        {Source::Rule, Gate::Always, companies.c_str()},
    });
    return columns;
}

// The co-buyer's or co-signer's block: first name, initial, last name,
// address lines, city, province, country, postal code, birth date, then
// the S.I.N. and the licence that follow both blocks in cu003.
std::string partyBlock(char letter, const char* sin, const char* licence) {
    const std::array<const char*, 10> types = {"C20", "C5", "C20", "C45", "C45",
                                               "C20", "C3", "C3",  "C11", "D"};
    std::string out;
    for (int k = 0; k < 10; ++k)
        out += std::string("cu3") + letter + std::to_string(k) + " " + types[size_t(k)] + " ";
    return out + sin + " C11 " + licence + " C20";
}

const std::vector<Column>& extra1Columns() {
    static const std::string coBuyer = partyBlock('a', "cu3c0", "cu3c1");
    static const std::string coSigner = partyBlock('b', "cu3c2", "cu3c3");
    static const std::string record2 =
        "cu226 N4 cu228 C20 cu229 C20 cu231 N4 cu233 C20 cu234 C20 cu236 N4 cu238 C20 "
        "cu239 C20 cu241 C17 cu243 C17 cu245 C17 cu247 N9.2 cu248 N9.2 cu249 N9.2 "
        "cu250 N9.2 cu258 D "
        "cu259 C17 cu260 N4 cu261 C20 cu262 C20 cu263 C15 cu264 C10 cu265 N9.2 cu266 C15 "
        "cu267 C17 cu268 N4 cu269 C20 cu270 C20 cu271 C15 cu272 C10 cu273 N9.2 cu274 C15 "
        "cu282 C1 cu2e4 L cu2e5 N8 cu2e6 N3 cu2e7 N10.2 cu2e8 L cu2e9 N8 cu2f0 N3 cu2f1 N10.2 " +
        names("cu2f2", 10, "L") + "cu2g3 C5 cu2g4 C30";
    static const std::string record3 = [] {
        std::string out =
            "cu3c4 C45 cu3c5 C45 cu3c6 C45 cu3c7 C20 cu3c8 C3 cu3c9 C3 cu3d0 C11 "
            "cu3d1 C17 cu3d2 C17 cu3d3 C45 cu3d4 C45 cu3d5 C45 cu3d6 C20 cu3d7 C3 "
            "cu3d8 C3 cu3d9 C11 cu3e0 C17 cu3e1 C17 ";
        for (const char* slot :
             {"cu3e2", "cu3e6", "cu3f0", "cu3f4", "cu3f8", "cu3g2", "cu3g6", "cu3h0"}) {
            std::istringstream in(names(slot, 4, "X"));
            std::array<std::string, 4> n;
            std::string type;
            for (std::string& name : n) in >> name >> type;
            out += n[0] + " L " + n[1] + " N8 " + n[2] + " N3 " + n[3] + " N10.2 ";
        }
        out += names("cu3i0", 14, "N9.2") +
               "cu3j4 N7 cu3j5 N7 cu3j6 N9.2 cu3j7 N6.2 cu3j8 N9.2 cu3j9 N6.2 cu3k0 N9.2 "
               "cu3k1 N6.2 cu3k2 N9.2 cu3k3 N9.2 cu3k4 N9.2 cu3k5 C7 cu3k6 C2 cu3k7 N9.2 "
               "cu3k8 N9.2 cu3k9 D cu3l0 D " +
               names("cu3l1", 17, "N9.2") +
               "cu3m8 N6.2 cu3m9 N9.5 cu3n0 N7 cu3n1 N7 cu3n2 N3 cu3n3 N3 cu3p0 L cu3p1 L "
               "cu3p2 C40 cu3p3 C20 cu3p4 D";
        return out;
    }();
    static const std::vector<Column> columns = parse({
        {Source::Deal, Gate::Always,
         "cu1j0 N2 cu1j1 N2 cu1j2 N2 cu1j3 N2 cu1n5 N2 cu1n7 N4.1 cu1o0 N9.2 cu1o1 N9.2 "
         "cu1o2 N9.2 cu1o3 N9.2 cu1o4 N9.2 cu1o5 N9.2 cu1o6 N9.2 cu1o7 C3 cu1o9 N2"},
        {Source::Record2, Gate::Always, record2.c_str()},
        {Source::Record3, Gate::CoBuyer, coBuyer.c_str()},
        {Source::Record3, Gate::CoSigner, coSigner.c_str()},
        {Source::Record3, Gate::Always, record3.c_str()},
        {Source::Rule, Gate::Always,
         "sp101 C5 sp102 C45 sp103 C45 sp105 C12 sp201 C5 sp202 C45 sp223 C12 sp201a C5 "
         "sp202a C45 sp223a C12"},
    });
    return columns;
}

const std::vector<Column>& extra2Columns() {
    static const std::string record2 =
        "cu2g5 C10 " + names("cu2h7", 8, "C35") + names("cu2i5", 8, "N9.2") +
        "cu2k2 L cu2k4 M cu2k6 C35 cu2k7 C35 cu2k8 C35 cu2k9 N9.2 cu2l0 N9.2 cu2l1 N9.2 "
        "cu2l8 N9.2 " +
        names("cu2m5", 5, "L") +
        "cu2n4 C12 cu2n5 N9.2 cu2n6 N10.2 cu2n7 L cu2n9 N6.2 "
        "cu2o0 C12 cu2o1 N9.2 cu2o2 N10.2 cu2o3 L cu2o5 N6.2";
    static const std::vector<Column> columns = parse({
        {Source::Rule, Gate::Always, "cures L cubus L dealerno1 C15 dealerno2 C15"},
        {Source::Deal, Gate::Record2, "cu1e2 L cu1e3 L cu1k5 C20 cu1k7 C20"},
        {Source::Record2, Gate::Always, record2.c_str()},
        {Source::Record4, Gate::Always, "cu421 L cu422 N9.2 cu423 L cu424 L cu425 L cu426 C254"},
        {Source::Rule, Gate::Always, "tb407 M"},
    });
    return columns;
}

// The position of a two-character field suffix in the run 00 ... 99, a0 ...
int suffixIndex(char first, char second) {
    const int units = second - '0';
    if (first >= '0' && first <= '9') return (first - '0') * 10 + units;
    return 100 + (first - 'a') * 10 + units;
}

std::string suffixAt(int index) {
    std::string out(2, '0');
    out[0] = index < 100 ? char('0' + index / 10) : char('a' + (index - 100) / 10);
    out[1] = char('0' + index % 10);
    return out;
}

std::string names(const std::string& first, int count, const std::string& type) {
    const std::string prefix = first.substr(0, first.size() - 2);
    const int from = suffixIndex(first[first.size() - 2], first.back());
    std::string out;
    for (int k = 0; k < count; ++k) out += prefix + suffixAt(from + k) + " " + type + " ";
    return out;
}

db::TableDecl structure(const char* name, const std::vector<Column>& columns) {
    std::vector<F> fields;
    for (const Column& c : columns) fields.push_back(c.field);
    return db::TableDecl(name, std::move(fields));
}

std::string cut(std::string_view text, int width) {
    return std::string(utf8::leftChars(text, size_t(width)));
}

std::string trimmed(std::string_view text) {
    return utf8::trimmed(text);
}

// `value` as the column stores it: a text cut to the column's width, an
// empty value of the column's type for a value of another type.
Value fitted(const Value& value, const F& column) {
    switch (column.type) {
        case Type::Character:
            return Value::character(value.isText() ? cut(value.asString(), column.width) : "");
        case Type::Memo:
            return Value::memo(value.isText() ? value.asString() : "");
        case Type::Numeric:
            return Value::numeric(value.isNumber() ? value.asDecimal().rounded(column.decimals)
                                                   : Decimal());
        case Type::Date:
            return value.type() == Type::Date ? value : Value::empty(Type::Date);
        case Type::Logical:
            return Value::logical(value.type() == Type::Logical && value.asBool());
        default:
            return Value::empty(column.type);
    }
}

// The companion rows as FillUpReportB positioned them.
struct Companions {
    db::Cursor* deal = nullptr;
    db::Cursor* record2 = nullptr;
    db::Cursor* record3 = nullptr;
    db::Cursor* record4 = nullptr;
    bool has2 = false;
    bool has3 = false;
    bool has4 = false;
};

bool exists(const db::Cursor& c) {
    return !c.eof() && !c.isDeleted();
}

Companions companions(db::Session& session) {
    Companions c;
    c.deal = &session.cursor("cu001");
    c.record2 = &session.cursor("cu002");
    c.record3 = &session.cursor("cu003");
    c.record4 = &session.cursor("cu004");
    c.has2 = exists(*c.record2);
    c.has3 = exists(*c.record3);
    c.has4 = exists(*c.record4);
    return c;
}

// Which gates are open for this deal.
struct Gates {
    std::array<bool, 9> open{};
    bool operator()(Gate g) const { return open[size_t(g)]; }
};

// Copies the columns of `columns` whose source row exists and whose gate is
// open into `row`.
void copyColumns(const std::vector<Column>& columns, const Companions& c, const Gates& gates,
                 db::FieldValues& row) {
    for (const Column& col : columns) {
        if (col.source == Source::Rule || !gates(col.gate)) continue;
        const db::Cursor* from = nullptr;
        switch (col.source) {
            case Source::Deal:
                from = c.deal;
                break;
            case Source::Record2:
                from = c.has2 ? c.record2 : nullptr;
                break;
            case Source::Record3:
                from = c.has3 ? c.record3 : nullptr;
                break;
            case Source::Record4:
                from = c.has4 ? c.record4 : nullptr;
                break;
            case Source::Rule:
                break;
        }
        if (!from) continue;
        row.push_back({col.field.name, fitted(from->value(col.field.name), col.field)});
    }
}

const F& columnOf(const std::vector<Column>& columns, std::string_view name) {
    for (const Column& c : columns)
        if (c.field.name == name) return c.field;
    throw std::logic_error("no deal-form column " + std::string(name));
}

// Sets a rule's column in `row` (replacing a copy made before).
void put(db::FieldValues& row, const std::vector<Column>& columns, const std::string& name,
         const Value& value) {
    const Value v = fitted(value, columnOf(columns, name));
    for (auto& [field, existing] : row)
        if (field == name) {
            existing = v;
            return;
        }
    row.push_back({name, v});
}

std::string padded(std::string_view text, size_t width) {
    return utf8::padRight(utf8::trimRight(text), width);
}

// A look-up table opened shared under an alias of its own and closed again
// when the procedure is done with it.
class LookUp {
  public:
    LookUp(db::Session& session, const char* table, const char* tag)
        : session_(session), alias_(std::string("dealform_") + table) {
        cursor_ = &session.use(table, alias_);
        cursor_->setOrder(tag);
    }
    ~LookUp() { session_.close(alias_); }
    LookUp(const LookUp&) = delete;
    LookUp& operator=(const LookUp&) = delete;
    // Seeks the key; false (at end of file) when no live row has it.
    bool seek(const std::string& key) { return cursor_->seek(key) && !cursor_->isDeleted(); }
    db::Cursor& operator*() { return *cursor_; }
    db::Cursor* operator->() { return cursor_; }

  private:
    db::Session& session_;
    std::string alias_;
    db::Cursor* cursor_ = nullptr;
};

// A person's full name: first name and initial joined by a blank and
// trimmed, then a blank and the last name.
std::string fullName(const std::string& first, const std::string& initial,
                     const std::string& last) {
    return trimmed(trimmed(first) + " " + trimmed(initial)) + " " + trimmed(last);
}

std::string textOf(const db::FieldValues& row, const std::string& name) {
    for (const auto& [field, value] : row)
        if (field == name) return value.isText() ? value.asString() : "";
    return {};
}

// The monthly amount whose future value after `months` months at `rate`
// comes nearest the balloon, found in steps of 100, 10, 1, 0.10 and 0.01
// as the contract forms have always figured it; a tie keeps the lower one.
// The first step jumps straight to the largest multiple of 100 that fits,
// so every search ends within a few dozen steps.
Decimal balloonShare(const Decimal& balloon, const Decimal& rate, int months) {
    if (balloon.sign() <= 0 || months <= 0) return Decimal();
    const Decimal growth = rate.isZero() ? Decimal::fromInt(months)
                                         : (compoundFactor(rate, months) - Decimal::fromInt(1)) /
                                               (rate / Decimal::fromInt(1200));
    if (growth.sign() <= 0) return Decimal();
    const auto future = [&](const Decimal& b) { return b * growth; };
    const Decimal hundred = Decimal::fromInt(100);
    Decimal b = (balloon / (growth * hundred)).floor() * hundred;
    while (b.sign() > 0 && future(b) > balloon) b -= hundred;
    for (const char* step : {"100", "10", "1", "0.10", "0.01"}) {
        const Decimal s = Decimal::parse(step);
        for (int k = 0; k < 11 && future(b + s) <= balloon; ++k) b += s;
    }
    const Decimal cent = Decimal::parse("0.01");
    if ((future(b + cent) - balloon).abs() < (future(b) - balloon).abs()) b += cent;
    return b;
}

}  // namespace

std::string personFullName(const std::string& first, const std::string& initial,
                           const std::string& last) {
    return fullName(first, initial, last);
}

void FillUpReportA(db::Session& session) {
    for (const char* alias : {kReportForms, kExtra1, kExtra2})
        if (session.isOpen(alias)) session.close(alias);
    session.createCursor(kReportForms, structure(kReportForms, reportFormsColumns()));
    session.createCursor(kExtra1, structure(kExtra1, extra1Columns()));
    session.createCursor(kExtra2, structure(kExtra2, extra2Columns()));
    session.select(kReportForms);
}

void FillUpReportB(db::Session& session, const DealFormRun& run) {
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    const db::Cursor& deal = session.cursor("cu001");
    const std::string key = padded(deal.text("cu100"), 5) + padded(deal.text("cu1d9"), 17);
    for (const auto& [alias, tag] : {std::pair{"cu002", "CU002A"}, std::pair{"cu003", "CU003A"},
                                     std::pair{"cu004", "CU004A"}}) {
        db::Cursor& c = session.isOpen(alias) ? session.cursor(alias) : session.use(alias);
        c.setOrder(tag);
        c.seek(key);
    }
    session.cursor(kReportForms).appendBlank();
    session.cursor(kExtra1).appendBlank();
    db::Cursor& extra2 = session.cursor(kExtra2);
    extra2.appendBlank();
    extra2.replace({{"dealerno1", Value::character(cut(run.dealerNumber1, 15))},
                    {"dealerno2", Value::character(cut(run.dealerNumber2, 15))}});
    session.select(kReportForms);
}

void FillUpDealer(db::Session& session, const DealFormRun& run, PreprintedPaper& paper) {
    const std::vector<Column>& columns = reportFormsColumns();
    db::FieldValues row;
    {
        db::Session::SettingsGuard keep(session);
        session.setDeleted(true);
        LookUp de001(session, "de001", "DE001A");
        de001->clearOrder();
        de001->goTop();
        paper.forms = de001->logical("de1g5");
        paper.address = de001->logical("de1g8");
        for (const char* f : {"de101", "de102", "de103", "de104", "de105", "de107", "de108",
                              "de109", "de111", "de114", "de1b6", "de1j2"})
            put(row, columns, f, de001->value(f));
        if (!trimmed(run.dealerNameOverride).empty())
            put(row, columns, "de101",
                Value::character(utf8::padRight(run.dealerNameOverride, 45)));
        std::string country = trimmed(de001->text("de106"));
        utf8::toUpper(country);
        std::array<std::string, 3> tax;
        if (country == "CAN") {
            tax = {de001->text("de1e6"), de001->text("de1e7"), de001->text("de1e8")};
        } else if (country == "USA") {
            tax = {de001->text("de1e8"), "", de001->text("de1e8")};
        }
        put(row, columns, "de1e6", Value::character(tax[0]));
        put(row, columns, "de1e7", Value::character(tax[1]));
        put(row, columns, "de1e8", Value::character(tax[2]));

        const std::string type = session.cursor("cu001").text("cu150");
        if (!trimmed(type).empty()) {
            LookUp mt001(session, "mt001", "MT001A");
            if (mt001.seek(padded(run.dealerCode, 5) + padded(type, 5)) &&
                !trimmed(mt001->text("mt130")).empty()) {
                const std::pair<const char*, const char*> block[] = {
                    {"de101", "mt130"}, {"de102", "mt131"}, {"de103", "mt132"}, {"de104", "mt133"},
                    {"de105", "mt134"}, {"de107", "mt136"}, {"de108", "mt137"}, {"de109", "mt138"},
                    {"de111", "mt140"}, {"de114", "mt143"}};
                for (const auto& [to, from] : block) put(row, columns, to, mt001->value(from));
            }
        }
    }
    session.cursor(kReportForms).replace(row);
    session.select(kReportForms);
}

std::optional<std::string> FillUpValues(db::Session& session, const DealFormRun& run) {
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    const Companions c = companions(session);
    const DealFigures deal = DealFigures::fromCursor(*c.deal);
    const DealFigures r2 = DealFigures::fromCursor(*c.record2);
    const DealFigures r3 = DealFigures::fromCursor(*c.record3);

    const std::array<bool, 3> packageOut = {r2.flag("cu2m0"), r2.flag("cu2m1"), r2.flag("cu2m2")};
    const std::array<bool, 2> warrantyOut = {r2.flag("cu2m3"), r2.flag("cu2m4")};

    // The figures.
    Decimal base = deal.number("cu190");
    for (const char* f : {"cu1c4", "cu1g0", "cu1c5", "cu1c6", "cu1c7", "cu1c8", "cu1c9", "cu1d1",
                          "cu1d2", "cu1d4", "cu1d5"})
        base += deal.number(f);
    base -= deal.number("cu1d0") + deal.number("cu1d3");
    Decimal products = deal.number("cu1m6") + deal.number("cu1m7") + r2.number("cu2n6") +
                       r2.number("cu2o2") + deal.number("cu1h4");
    const std::array<const char*, 3> packagePrices = {"cu1m3", "cu1m4", "cu1m5"};
    for (size_t k = 0; k < 3; ++k)
        if (!packageOut[k]) products += deal.number(packagePrices[k]);
    if (!warrantyOut[0]) products += deal.number("cu1k6");
    if (!warrantyOut[1]) products += deal.number("cu1k8");
    const Decimal total =
        base + deal.number("cu1d6") + deal.number("cu1d7") + products + deal.number("cu130");
    Decimal principal = total - (deal.number("cu192") + deal.number("cu1p5")) - r2.number("cu2l8");
    const Decimal rate = deal.number("cu193");
    const int term = deal.whole("cu195");
    const int months = r3.whole("cu3n2") != 0 || r3.whole("cu3n3") != 0 ? r3.whole("cu3n2") : term;
    Decimal contractTotal;
    if (trimmed(deal.text("cu191")) == "FINANCE") {
        if (months <= 0) return std::string(kZeroTermMessage);
        principal += daysAdjustment(principal, rate, deal.whole("cu1g8"));
        Decimal payment = levelPayment(principal, rate, months);
        if (!r3.number("cu3o9").isZero()) payment -= balloonShare(r3.number("cu3o9"), rate, months);
        contractTotal = payment * Decimal::fromInt(term);
    } else {
        contractTotal = principal;
    }

    Gates gates;
    gates.open[size_t(Gate::Always)] = true;
    gates.open[size_t(Gate::Package1)] = !packageOut[0];
    gates.open[size_t(Gate::Package2)] = !packageOut[1];
    gates.open[size_t(Gate::Package3)] = !packageOut[2];
    gates.open[size_t(Gate::Warranty1)] = !warrantyOut[0];
    gates.open[size_t(Gate::Warranty2)] = !warrantyOut[1];
    gates.open[size_t(Gate::Record2)] = c.has2;

    // The name option and the flags decide the co-party blocks, only over
    // an existing cu003 row.
    std::string flags = run.flags;
    utf8::toUpper(flags);
    const int option = run.nameOption;
    if (c.has3) {
        gates.open[size_t(Gate::CoBuyer)] = option == 2 || option == 6 || option == 7 ||
                                            flags.find("+CO-BUYER") != std::string::npos;
        gates.open[size_t(Gate::CoSigner)] = option == 3 || option == 6 || option == 7 ||
                                             flags.find("+CO-SIGNER") != std::string::npos;
    }

    const std::vector<Column>& rfColumns = reportFormsColumns();
    const std::vector<Column>& x1Columns = extra1Columns();
    const std::vector<Column>& x2Columns = extra2Columns();
    db::FieldValues rf, x1, x2;
    copyColumns(rfColumns, c, gates, rf);
    copyColumns(x1Columns, c, gates, x1);
    copyColumns(x2Columns, c, gates, x2);

    const std::string vin = deal.text("cu101");
    if (vin.starts_with("S-") || vin.starts_with("V-") || vin.starts_with("P-"))
        put(rf, rfColumns, "cu101", Value::character(deal.text("cu1i5")));
    put(rf, rfColumns, "cu194x", Value::numeric(cents(contractTotal)));
    put(rf, rfColumns, "cu1p5", Value::numeric(deal.number("cu1p5") + r2.number("cu2l8")));
    // The vehicle type as its word on the paper: a deal typed "N" prints "NEW".
    put(rf, rfColumns, "cu179", Value::character(vehicles::vehicleTypeWord(deal.text("cu179"))));

    if (c.has3) {
        const auto co = [&](const char* first, const char* initial, const char* last) {
            return fullName(r3.text(first), r3.text(initial), r3.text(last));
        };
        const std::string coBuyer = co("cu3a0", "cu3a1", "cu3a2");
        const std::string coSigner = co("cu3b0", "cu3b1", "cu3b2");
        const std::array<const char*, 12> buyer = {"cu102", "cu103", "cu104", "cu106",
                                                   "cu107", "cu108", "cu109", "cu110",
                                                   "cu111", "cu161", "cu1k1", "cu1f9"};
        const auto takeParty = [&](char letter, const char* sin, const char* licence) {
            for (size_t k = 0; k < 10; ++k)
                put(rf, rfColumns, buyer[k],
                    c.record3->value(std::string("cu3") + letter + std::to_string(k)));
            put(rf, rfColumns, buyer[10], c.record3->value(sin));
            put(rf, rfColumns, buyer[11], c.record3->value(licence));
        };
        const auto blankNames = [&] {
            for (const char* f : {"cu102", "cu103", "cu104"})
                put(rf, rfColumns, f, Value::character(""));
        };
        switch (option) {
            case 2:
            case 3:
            case 7:
                if (flags.find("PLUS, CO-BUYER") == std::string::npos) {
                    std::string name =
                        fullName(textOf(rf, "cu102"), textOf(rf, "cu103"), textOf(rf, "cu104"));
                    if ((option == 2 || option == 7) && !trimmed(coBuyer).empty())
                        name = trimmed(name) + " / " + coBuyer;
                    if ((option == 3 || option == 7) && !trimmed(coSigner).empty())
                        name = trimmed(name) + " / " + coSigner;
                    put(rf, rfColumns, "cu105", Value::character(name));
                    blankNames();
                }
                break;
            case 4:
                takeParty('a', "cu3c0", "cu3c1");
                break;
            case 5:
                takeParty('b', "cu3c2", "cu3c3");
                break;
            case 6:
                put(rf, rfColumns, "cu105", Value::character(coBuyer + " / " + coSigner));
                blankNames();
                break;
            case 8:
                blankNames();
                break;
            default:
                break;
        }
    }

    const std::string company = padded(deal.text("cu100"), 5);
    const auto code = [](const std::string& text) { return padded(text, 5); };
    // The salespeople.
    {
        LookUp sp001(session, "sp001", "SP001A");
        if (sp001.seek(company + code(deal.text("cu169"))))
            for (const char* f : {"sp101", "sp102", "sp103", "sp105"})
                put(x1, x1Columns, f, sp001->value(f));
        LookUp sp002(session, "sp002", "SP002A");
        for (const auto& [field, suffix] : {std::pair{"cu171", ""}, std::pair{"cu172", "a"}}) {
            if (!sp002.seek(company + code(deal.text(field)))) continue;
            const std::string s = suffix;
            put(rf, rfColumns, "sp201" + s, sp002->value("sp201"));
            put(rf, rfColumns, "sp202" + s, sp002->value("sp202"));
            put(x1, x1Columns, "sp201" + s, sp002->value("sp201"));
            put(x1, x1Columns, "sp202" + s, sp002->value("sp202"));
            put(x1, x1Columns, "sp223" + s, sp002->value("sp223"));
        }
    }
    // A company block from the row `from` stands on: its fields from
    // prefix + "02" to prefix + "08" into the block's columns.
    const auto fillBlock = [&](db::Cursor& from, const std::string& sourcePrefix,
                               const std::string& block, const std::string& suffix) {
        for (int k = 2; k <= 8; ++k)
            put(rf, rfColumns, block + std::to_string(k) + suffix,
                from.value(sourcePrefix + std::to_string(k)));
    };
    const auto nameOnly = [&](const std::string& block, const std::string& suffix,
                              const std::string& name) {
        put(rf, rfColumns, block + "2" + suffix, Value::character(name));
    };
    // The packages' companies.
    {
        LookUp tb006(session, "tb006", "TB006A");
        const std::array<std::pair<const char*, const char*>, 3> packages = {
            {{"cu1l2", "cu1l1"}, {"cu1l4", "cu1l3"}, {"cu1l6", "cu1l5"}}};
        const std::array<const char*, 3> suffixes = {"", "a", "b"};
        for (size_t k = 0; k < 3; ++k) {
            if (packageOut[k]) continue;
            const std::string pcode = deal.text(packages[k].first);
            const std::string name = deal.text(packages[k].second);
            if (!trimmed(pcode).empty() && !trimmed(name).empty() &&
                tb006.seek(company + code(pcode)))
                fillBlock(*tb006, "tb60", "tb60", suffixes[k]);
            else
                nameOnly("tb60", suffixes[k], name);
        }
    }
    // The warranties: their texts and their companies.
    {
        LookUp tb004(session, "tb004", "TB004A");
        LookUp tb007(session, "tb007", "TB007A");
        std::string texts;
        const std::array<std::pair<const char*, const char*>, 2> warranties = {
            {{"cu1k9", "cu1k5"}, {"cu1l0", "cu1k7"}}};
        const std::array<const char*, 2> suffixes = {"", "a"};
        for (size_t k = 0; k < 2; ++k) {
            if (warrantyOut[k]) continue;
            const std::string wcode = deal.text(warranties[k].first);
            const std::string name = deal.text(warranties[k].second);
            if (trimmed(name).empty()) continue;
            const bool warrantyRow = tb004.seek(company + padded(name, 20));
            if (warrantyRow) texts += tb004->text("tb407") + "\r";
            std::string companyCode = wcode;
            bool known = !trimmed(wcode).empty();
            if (!known && warrantyRow) {
                companyCode = tb004->text("tb401");
                known = true;
            }
            if (known && tb007.seek(company + code(companyCode)))
                fillBlock(*tb007, "tb70", "tb70", suffixes[k]);
            else
                nameOnly("tb70", suffixes[k], name);
        }
        put(x2, x2Columns, "tb407", Value::memo(texts));
    }
    // The insurer and the lender.
    {
        const std::string insurer = deal.text("cu1f2");
        if (!trimmed(insurer).empty()) {
            LookUp tb008(session, "tb008", "TB008A");
            if (tb008.seek(company + code(insurer))) fillBlock(*tb008, "tb80", "tb80", "");
        }
        LookUp tb002(session, "tb002", "TB002A");
        if (tb002.seek(company + padded(deal.text("cu1l8"), 40) + padded(deal.text("cu1l9"), 10)))
            for (int k = 1; k <= 9; ++k) {
                const std::string f = "tb20" + std::to_string(k);
                put(rf, rfColumns, f, tb002->value(f));
            }
    }
    const bool privateBuyer = trimmed(deal.text("cu105")).empty();
    put(x2, x2Columns, "cures", Value::logical(privateBuyer));
    put(x2, x2Columns, "cubus", Value::logical(!privateBuyer));

    session.cursor(kReportForms).replace(rf);
    session.cursor(kExtra1).replace(x1);
    session.cursor(kExtra2).replace(x2);
    session.select(kReportForms);
    return std::nullopt;
}

std::optional<std::string> fillDealForms(db::Session& session, const DealFormRun& run,
                                         PreprintedPaper& paper) {
    FillUpReportA(session);
    FillUpReportB(session, run);
    FillUpDealer(session, run, paper);
    return FillUpValues(session, run);
}

}  // namespace torq::customers
