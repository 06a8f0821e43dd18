// The commission report's two parts and its header, as cursors of the
// caller's session.
#include "customers/commission_report.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

#include "customers/deal_gross.h"
#include "framework/app_globals.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"

namespace torq::customers {
namespace {

using F = db::FieldDecl;
using utf8::padRight;
using utf8::trimmed;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kCustomerWidth = 17;
constexpr size_t kPersonWidth = 5;
constexpr size_t kPaymentWidth = 7;

// The cu001 fields `results` copies, in its column order.
constexpr const char* kDealColumns[] = {
    "cu101", "cu145", "cu146", "cu147", "cu150", "cu160", "cu171", "cu172", "cu179", "cu181",
    "cu190", "cu191", "cu195", "cu196", "cu1a4", "cu1a6", "cu1a7", "cu1a8", "cu1b0", "cu1b2",
    "cu1d0", "cu1d4", "cu1d9", "cu1e5", "cu1e7", "cu1f0", "cu1g1", "cu1g2", "cu1g3", "cu1g4",
    "cu1g5", "cu1g6", "cu1g7", "cu1h5", "cu1i5", "cu1k3", "cu1k4", "cu1k6", "cu1k8", "cu1m3",
    "cu1m4", "cu1m5", "cu1m6", "cu1m7", "cu1m9", "cu1n0"};
// The commission row's fields `results` copies.
constexpr const char* kRowColumns[] = {"cm105", "cm106", "cm122", "cm123", "cm124"};
// The computed columns, all N(10,2).
constexpr const char* kComputed[] = {"comm_calc", "comm_amount", "dealer_reserve",
                                     "gross",     "ro_cost",     "total_cost"};

std::string cut(const std::string& s, size_t width) {
    return std::string(utf8::leftChars(s, width));
}

Value text(const std::string& s) {
    return Value::character(s);
}
Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

bool companyHas(const CommissionSelection& s, int position) {
    return framework::optionAllowed(QString::fromStdString(s.companyOptions), position);
}

// A cursor of the run under an alias of its own, closed on every way out.
class RunCursor {
  public:
    RunCursor(db::Session& session, const std::string& table, const char* alias,
              const char* tag = nullptr)
        : session_(session), alias_(alias) {
        if (session.isOpen(alias_)) session.close(alias_);
        cursor_ = &session.use(table, alias_);
        if (tag) cursor_->setOrder(tag);
    }
    ~RunCursor() {
        if (session_.isOpen(alias_)) session_.close(alias_);
    }
    RunCursor(const RunCursor&) = delete;
    RunCursor& operator=(const RunCursor&) = delete;
    db::Cursor* operator->() const { return cursor_; }
    db::Cursor& operator*() const { return *cursor_; }

  private:
    db::Session& session_;
    std::string alias_;
    db::Cursor* cursor_ = nullptr;
};

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// The name of a person of the company in sp001 or sp002, by code.
class PersonNames {
  public:
    PersonNames(db::Session& session, const std::string& company)
        : company_(padRight(company, kCompanyWidth)),
          managers_(session, "sp001", "pa300_sp001", "SP001A"),
          salespeople_(session, "sp002", "pa300_sp002", "SP002A") {}
    // The name, or none when the person is not on file.
    std::optional<std::string> find(const std::string& code, bool manager) {
        db::Cursor& c = manager ? *managers_ : *salespeople_;
        if (trimmed(code).empty() || !c.seek(company_ + padRight(code, kPersonWidth)))
            return std::nullopt;
        return c.text(manager ? "sp102" : "sp202");
    }

  private:
    std::string company_;
    RunCursor managers_;
    RunCursor salespeople_;
};

std::string customerName(const db::Cursor& deal) {
    const std::string company = trimmed(deal.text("cu105"));
    if (!company.empty()) return company;
    return trimmed(deal.text("cu104")) + ", " + trimmed(deal.text("cu102")) + " " +
           trimmed(deal.text("cu103"));
}

}  // namespace

const char* commissionLayout(ManagerReport kind) {
    switch (kind) {
        case ManagerReport::Breakdown:
            return "PA301";
        case ManagerReport::Exclude:
            return "PA302";
        case ManagerReport::CommissionOnly:
            return "PA303";
        case ManagerReport::None:
            break;
    }
    return "PA300";
}

namespace {

// The tables the deal figures read, opened once for a run: the deal
// records by key, the company's switches, and the vehicle tables when a
// deal first needs them.
class FigureTables {
  public:
    FigureTables(db::Session& session, const CommissionSelection& selection)
        : selection_(selection),
          second_(session, "cu002", "pa300_cu002", "CU002A"),
          third_(session, "cu003", "pa300_cu003", "CU003A"),
          company_(
              readGrossCompany(session, selection.companyOptions, std::string(), Date::today())),
          vehicles_(seekingVehicleLookup(session, selection.vehicleInventory)) {}

    DealCommissionFigures figures(const db::Cursor& deal) {
        const std::string key = padRight(deal.text("cu100"), kCompanyWidth) +
                                padRight(deal.text("cu1d9"), kCustomerWidth);
        const bool withSecond = second_->seek(key);
        const bool withThird = third_->seek(key);
        const CursorRow row(deal);
        const CursorRow secondRow(*second_);
        const CursorRow thirdRow(*third_);
        const MissingRow missing;
        const DealGross g =
            deal_gross_figures(row, withSecond ? static_cast<const DealRow&>(secondRow) : missing,
                               withThird ? static_cast<const DealRow&>(thirdRow) : missing,
                               company_, kCommissionGrossRules, *vehicles_);
        DealCommissionFigures f;
        f.roCost = g.roCost;
        f.reserve = g.reserve;
        if (withThird) {
            f.incomeA =
                third_->decimal("cu391") + third_->decimal("cu393") + third_->decimal("cu395");
            f.incomeB = trimmed(selection_.dealerType) == "UV"
                            ? -(third_->decimal("cu387") + third_->decimal("cu389"))
                            : third_->decimal("cu397") + third_->decimal("cu399");
        }
        f.carryingCost = g.carryingCost;
        f.totalCost = g.totalCost;
        f.gross = g.gross;
        // The commissionable gross: the gross with the switched items,
        // income B, and income A with company option 7.
        Decimal commissionable = f.gross + g.firstGross + f.incomeB;
        if (companyHas(selection_, 7)) commissionable += f.incomeA;
        f.commissionable = commissionable.rounded(2);
        return f;
    }

  private:
    const CommissionSelection& selection_;
    RunCursor second_;
    RunCursor third_;
    GrossCompany company_;
    std::unique_ptr<VehicleLookup> vehicles_;
};

}  // namespace

DealCommissionFigures deal_commission_figures(db::Session& session,
                                              const CommissionSelection& selection,
                                              const db::Cursor& deal) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    FigureTables tables(session, selection);
    return tables.figures(deal);
}

namespace {

// A deal commission row the deal part may list: its record number,
// commission and the columns `results` copies from it.
struct ListableRow {
    long long recno = 0;
    Decimal commission;
    std::vector<Value> values;
};

// One line of the deal part before it is sorted.
struct DealLine {
    std::string code;
    std::string name;
    Date delivered;
    std::vector<Value> values;
    ListedCommission listed;
};

void writeHeader(db::Session& session, const std::string& subtitle,
                 const CommissionHeading& heading, long long batch) {
    closeIfOpen(session, kCommissionHeader);
    db::Cursor& header = session.createCursor(
        kCommissionHeader, db::TableDecl{kCommissionHeader,
                                         {F::character("rpt100", 60), F::character("rpt101", 45),
                                          F::character("rpt102", 100), F::character("rpt103", 100),
                                          F::numeric("rpt104", 7, 0)}});
    header.append({{"rpt100", text("COMMISSION REPORT")},
                   {"rpt101", text(cut(trimmed(heading.dealerName), 45))},
                   {"rpt102", text(cut(trimmed(heading.address), 100))},
                   {"rpt103", text(cut(subtitle, 100))},
                   {"rpt104", Value::numeric(Decimal::fromInt(batch))}});
}

// The columns of `results`: the payable code and name, the customer name,
// the deal's and the commission row's fields as `deals` and `rows` declare
// them, and the computed amounts.
std::vector<F> resultColumns(const db::Cursor& deals, const db::Cursor& rows) {
    const auto declared = [](const db::Cursor& c, const char* field) {
        const db::TableDecl& t = c.structure();
        return t.fields[static_cast<size_t>(t.fieldIndex(field))];
    };
    std::vector<F> columns = {F::character("sp201", 5), F::character("sp202", 45),
                              F::character("custname", 45)};
    for (const char* field : kDealColumns) columns.push_back(declared(deals, field));
    for (const char* field : kRowColumns) columns.push_back(declared(rows, field));
    for (const char* field : kComputed) columns.push_back(F::numeric(field, 10, 2));
    return columns;
}

// The deal part: every delivered deal of the range, its taken slots' rows.
std::vector<ListedCommission> dealPart(db::Session& session, const CommissionSelection& s,
                                       PersonNames& names) {
    RunCursor deals(session, "cu001", "pa300_cu001", "CU001A");
    RunCursor rows(session, "cm001", "pa300_cm001", "CM001B");
    FigureTables tables(session, s);
    const std::vector<F> columns = resultColumns(*deals, *rows);

    const std::string company = padRight(s.company, kCompanyWidth);
    const std::string manager = trimmed(s.manager);
    const std::string salesperson = trimmed(s.salesperson);
    const bool everyone = manager.empty() && salesperson.empty();
    // The company's listable rows read in one walk, by their CM001B key, so
    // that a deal's slots cost no read of their own.
    std::unordered_map<std::string, std::vector<ListableRow>> listable;
    if (rows->seek(company))
        for (; !rows->eof() && rows->padded("cm100") == company; rows->skip()) {
            if (!rows->text("cm117").empty()) continue;
            if (!rows->text("cm119").empty() && !s.reprint) continue;
            ListableRow row{rows->recno(), rows->decimal("cm110"), {}};
            for (const char* field : kRowColumns) row.values.push_back(rows->value(field));
            listable[rows->padded("cm100") + rows->padded("cm104") + rows->padded("cm101") +
                     rows->padded("cm121")]
                .push_back(std::move(row));
        }
    std::vector<DealLine> lines;
    if (deals->seek(company))
        for (; !deals->eof() && deals->padded("cu100") == company; deals->skip()) {
            const Date delivered = deals->date("cu160");
            if (delivered.isEmpty() || delivered < s.start || delivered > s.end) continue;
            if (!deals->logical("cu188")) continue;
            std::optional<DealCommissionFigures> figures;
            const std::string customer = padRight(deals->text("cu1d9"), kCustomerWidth);
            const std::pair<const char*, const char*> dealSlots[] = {
                {"cu171", "SMAN1"}, {"cu172", "SMAN2"}, {"cu169", "-MGR-"}};
            for (const auto& [slotField, role] : dealSlots) {
                const bool managerSlot = std::string_view(role) == "-MGR-";
                const std::string code = trimmed(deals->text(slotField));
                const std::string& chosen = managerSlot ? manager : salesperson;
                if (!everyone && (code.empty() || chosen != code)) continue;
                const std::string key =
                    company + customer + padRight(code, kPersonWidth) + padRight(role, 5);
                const auto found = listable.find(key);
                if (found == listable.end()) continue;
                if (!figures) figures = tables.figures(*deals);
                const std::optional<std::string> name = names.find(code, managerSlot);
                for (const ListableRow& row : found->second) {
                    DealLine line;
                    line.code = name ? code : std::string();
                    line.name = name ? *name : std::string();
                    line.delivered = delivered;
                    line.values = {text(line.code), text(line.name),
                                   text(cut(customerName(*deals), 45))};
                    for (const char* field : kDealColumns)
                        line.values.push_back(deals->value(field));
                    line.values.insert(line.values.end(), row.values.begin(), row.values.end());
                    for (const Decimal& d :
                         {figures->commissionable, row.commission, figures->reserve, figures->gross,
                          figures->roCost, figures->totalCost})
                        line.values.push_back(money(d));
                    line.listed = {row.recno, code, row.commission, line.name};
                    lines.push_back(std::move(line));
                }
            }
        }
    std::stable_sort(lines.begin(), lines.end(), [](const DealLine& a, const DealLine& b) {
        if (a.name != b.name) return a.name < b.name;
        if (a.code != b.code) return a.code < b.code;
        return a.delivered < b.delivered;
    });
    closeIfOpen(session, kCommissionDeals);
    db::Cursor& results =
        session.createCursor(kCommissionDeals, db::TableDecl{kCommissionDeals, columns});
    std::vector<std::vector<Value>> values;
    std::vector<ListedCommission> listed;
    for (DealLine& line : lines) {
        values.push_back(std::move(line.values));
        listed.push_back(std::move(line.listed));
    }
    results.appendRows(values);
    results.goTop();
    return listed;
}

// The "From Other" part: the company's rows no journal has taken, in
// CM001A order.
std::vector<ListedCommission> otherPart(db::Session& session, const CommissionSelection& s,
                                        PersonNames& names) {
    RunCursor rows(session, "cm001", "pa300_cm001", "CM001A");
    const std::string company = padRight(s.company, kCompanyWidth);
    const std::string chosen = trimmed(s.salesperson);
    const std::string prefix = chosen.empty() ? company : company + padRight(chosen, kPersonWidth);
    std::string chosenName;
    if (!chosen.empty()) chosenName = names.find(chosen, false).value_or(chosen);
    std::vector<std::vector<Value>> values;
    std::vector<ListedCommission> listed;
    std::string lastCode;
    std::string lastName;
    bool anyNamed = false;
    if (rows->seek(prefix))
        for (; !rows->eof() && rows->padded("cm100").substr(0, kCompanyWidth) == company &&
               (chosen.empty() || rows->text("cm101") == chosen);
             rows->skip()) {
            if (!rows->text("cm117").empty()) continue;
            if (!s.reprint && (!rows->text("cm116").empty() || !rows->text("cm119").empty()))
                continue;
            const std::string code = rows->text("cm101");
            std::string name = chosenName;
            if (chosen.empty()) {
                if (!anyNamed || code != lastCode) {
                    lastCode = code;
                    lastName = names.find(code, false).value_or(code);
                    anyNamed = true;
                }
                name = lastName;
            }
            values.push_back({text(code), text(cut(name, 45)), rows->value("cm104"),
                              rows->value("cm102"), rows->value("cm103"), rows->value("cm105"),
                              rows->value("cm106"), rows->value("cm111"), rows->value("cm112"),
                              rows->value("cm113"), rows->value("cm114"), rows->value("cm115"),
                              rows->value("cm107"), rows->value("cm108"), rows->value("cm109"),
                              rows->value("cm110")});
            listed.push_back({rows->recno(), code, rows->decimal("cm110"), name});
        }
    closeIfOpen(session, kCommissionOther);
    const auto amount = [](const char* name) { return F::numeric(name, 10, 2); };
    db::Cursor& other = session.createCursor(
        kCommissionOther,
        db::TableDecl{
            kCommissionOther,
            {F::character("salescode", 5), F::character("salesperson", 45), F::character("vin", 17),
             F::character("invoice", 7), F::character("seqno", 3), F::character("transtype", 3),
             F::date("transdate"), amount("amount"), amount("discount"), amount("freight"),
             amount("gst"), amount("pst"), amount("invtotal"), F::character("currencycd", 3),
             F::character("province", 3), amount("commission")}});
    other.appendRows(values);
    other.goTop();
    return listed;
}

}  // namespace

CommissionListing commission_report(db::Session& session, const CommissionSelection& selection,
                                    const CommissionHeading& heading) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    CommissionListing listing;
    listing.batch = shell::nextCounterNumber(session, trimmed(selection.company), "002",
                                             shell::Drawer::OtherScreen);
    ValueSettings dates = session.valueSettings();
    dates.century = true;
    writeHeader(session,
                "From " + dtoc(selection.start, dates) + " To " + dtoc(selection.end, dates),
                heading, listing.batch);
    PersonNames names(session, trimmed(selection.company));
    if (selection.vehicleSales) {
        listing.deals = dealPart(session, selection, names);
        if (listing.deals.empty()) listing.partFoundNothing = true;
    }
    if (selection.other) {
        listing.other = otherPart(session, selection, names);
        if (listing.other.empty()) listing.partFoundNothing = true;
    }
    return listing;
}

int payroll_commission_report(db::Session& session, const PayrollCommissionSelection& selection,
                              const CommissionHeading& heading) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    const std::string company = trimmed(selection.company);
    // The number the payroll register's posting would take next.
    writeHeader(
        session, "Payroll No.: " + trimmed(selection.payRun), heading,
        shell::nextCounterNumber(session, company, "002", shell::Drawer::PayrollRegisterUpdate));
    PersonNames names(session, company);
    RunCursor customers(session, "cu001", "pa303_cu001", "CU001E");
    RunCursor rows(session, "cm001", "pa303_cm001", "CM001A");
    std::vector<F> columns = resultColumns(*customers, *rows);
    for (F& column : columns)
        if (column.name == "cu191") column = F::character("cu191", kPaymentWidth);

    const std::string key = padRight(company, kCompanyWidth);
    const std::string payRun = trimmed(selection.payRun);
    const std::string employee = trimmed(selection.employee);
    std::vector<std::vector<Value>> values;
    if (!payRun.empty() && !employee.empty() && rows->seek(key))
        for (; !rows->eof() && rows->padded("cm100") == key; rows->skip()) {
            if (rows->text("cm125") != payRun || rows->text("cm126") != employee) continue;
            // Past the end every field reads empty: a missing customer
            // gives empty columns and a name of empty parts.
            const std::string customer = rows->text("cm104");
            const bool found =
                !customer.empty() && customers->seek(key + padRight(customer, kCustomerWidth));
            if (!found && !customers->eof()) {
                customers->goBottom();
                customers->skip();
            }
            const std::string code = rows->text("cm101");
            const std::string role = rows->text("cm121");
            std::string payable;
            if (role == "SMAN1" || role == "SMAN2")
                payable = names.find(code, false).value_or(selection.listedName);
            else if (role == "-MGR-")
                payable = names.find(code, true).value_or(selection.listedName);
            std::vector<Value> row = {text(code), text(cut(trimmed(payable), 45)),
                                      text(cut(customerName(*customers), 45))};
            for (const char* field : kDealColumns)
                row.push_back(std::string_view(field) == "cu191"
                                  ? text(cut(customers->text(field), kPaymentWidth))
                                  : customers->value(field));
            for (const char* field : kRowColumns) row.push_back(rows->value(field));
            for (const char* field : kComputed)
                row.push_back(money(std::string_view(field) == "comm_amount"
                                        ? rows->decimal("cm110")
                                        : Decimal::fromScaled(0, 2)));
            values.push_back(std::move(row));
        }
    closeIfOpen(session, kCommissionDeals);
    db::Cursor& results =
        session.createCursor(kCommissionDeals, db::TableDecl{kCommissionDeals, columns});
    results.appendRows(values);
    results.goTop();
    return int(values.size());
}

void close_commission_report(db::Session& session) {
    for (const char* alias : {kCommissionHeader, kCommissionDeals, kCommissionOther})
        closeIfOpen(session, alias);
}

std::vector<CommissionPerson> active_commission_people(db::Session& session,
                                                       const std::string& company, bool managers) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    const std::string key = padRight(trimmed(company), kCompanyWidth);
    RunCursor people(session, managers ? "sp001" : "sp002", "pa300_people",
                     managers ? "SP001A" : "SP002A");
    const char* companyField = managers ? "sp100" : "sp200";
    std::vector<CommissionPerson> list;
    if (people->seek(key))
        for (; !people->eof() && people->padded(companyField) == key; people->skip()) {
            if (people->logical(managers ? "sp113" : "sp224")) continue;
            list.push_back({people->text(managers ? "sp101" : "sp201"),
                            people->text(managers ? "sp102" : "sp202"),
                            trimmed(people->text(managers ? "sp114" : "sp218"))});
        }
    return list;
}

}  // namespace torq::customers
