// The service-visit listings and the technician payroll report.
#include "service/sv_report.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "service/repair_orders.h"
#include "service/ro_generations.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

using utf8::trimmed;

// The listing's rows written to its cursor in one statement at most.
constexpr size_t kDetailRowsAStatement = 2000;

Decimal cents(const Decimal& d) {
    return d.rounded(2);
}

struct Register {
    std::string number, vin, name, companyName, type;
    Date opened, ready, closed;
    Decimal mileage, amount, discount, freight, shopSupplies, other, tax, gst, pst, total;
};

struct Detail {
    size_t reg = 0;
    std::string tech, techName;
    Decimal hours, labourPrice, labourCost, quantity, partsPrice, partsCost, total;
};

struct Technician {
    bool found = false;
    std::string name, payCode, punch1, punch2;
    Decimal rate;
};

// The company's live technicians by trimmed code.
std::map<std::string, Technician> readTechnicians(db::Session& session,
                                                  const std::string& company) {
    std::map<std::string, Technician> out;
    db::Session::SettingsGuard keep(session);
    session.setExact(false);
    db::Cursor& sp004 = session.use("sp004", "sv_sp004");
    sp004.setOrder("SP004A");
    if (sp004.seek(company))
        for (; !sp004.eof() && sp004.padded("sp400") == company; sp004.skip())
            out[trimmed(sp004.text("sp401"))] = {true,
                                                 sp004.text("sp402"),
                                                 sp004.text("sp406"),
                                                 trimmed(sp004.text("sp404")),
                                                 trimmed(sp004.text("sp408")),
                                                 sp004.decimal("sp405")};
    session.close("sv_sp004");
    return out;
}

Technician technicianOf(const std::map<std::string, Technician>& all, const std::string& code) {
    const auto at = all.find(trimmed(code));
    return at == all.end() ? Technician{} : at->second;
}

std::string customerName(const db::Cursor& h) {
    const std::string company = trimmed(h.text("oe107"));
    if (!company.empty()) return company;
    std::string name = trimmed(h.text("oe104"));
    for (const char* f : {"oe105", "oe106"}) {
        const std::string part = trimmed(h.text(f));
        if (part.empty()) continue;
        name += name.empty() ? part : " " + part;
    }
    return name;
}

db::TableDecl registerColumns(const char* name) {
    return {
        name,
        {F::character("oe101", 7), F::date("oe102"), F::character("oe103", 17),
         F::character("cname", 50), F::character("oe107", 45), F::character("oe146", 2),
         F::date("oe131"), F::date("oe132"), F::numeric("oe128", 7), F::numeric("amount", 10, 2),
         F::numeric("oe167", 10, 2), F::numeric("oe138", 10, 2), F::numeric("oe189", 10, 2),
         F::numeric("otheramt", 10, 2), F::numeric("tax", 10, 2), F::numeric("gst_tax", 10, 2),
         F::numeric("pst_tax", 10, 2), F::numeric("totalamt", 10, 2)}};
}

db::FieldValues registerValues(const Register& r) {
    return {{"oe101", Value::character(r.number)},
            {"oe102", Value::date(r.opened)},
            {"oe103", Value::character(r.vin)},
            {"cname", Value::character(r.name)},
            {"oe107", Value::character(r.companyName)},
            {"oe146", Value::character(r.type)},
            {"oe131", Value::date(r.ready)},
            {"oe132", Value::date(r.closed)},
            {"oe128", Value::numeric(r.mileage)},
            {"amount", Value::numeric(r.amount)},
            {"oe167", Value::numeric(r.discount)},
            {"oe138", Value::numeric(r.freight)},
            {"oe189", Value::numeric(r.shopSupplies)},
            {"otheramt", Value::numeric(r.other)},
            {"tax", Value::numeric(r.tax)},
            {"gst_tax", Value::numeric(r.gst)},
            {"pst_tax", Value::numeric(r.pst)},
            {"totalamt", Value::numeric(r.total)}};
}

// The repair orders of the range, sorted by opened date and number.
std::vector<Register> readRegister(const SvReportRequest& request, const std::string& company,
                                   RepairOrderStore& store) {
    std::vector<Register> out;
    db::Cursor& h = store.header();
    const std::string status = request.nonUpdated ? "" : "H";
    if (h.seek(company))
        for (; !h.eof() && h.padded("oe100") == company; h.skip()) {
            const Date closed = h.date("oe132");
            if (closed < request.from || closed > request.to) continue;
            if (trimmed(h.text("oe147")) != status) continue;
            const RoTaxResult taxes = recalc_payment(readRoTaxHeader(h), request.tax);
            Register r;
            r.number = h.text("oe101");
            r.opened = h.date("oe102");
            r.vin = h.text("oe103");
            r.name = customerName(h);
            r.companyName = trimmed(h.text("oe107"));
            r.type = h.text("oe146");
            r.ready = h.date("oe131");
            r.closed = closed;
            r.mileage = h.decimal("oe128");
            r.amount =
                h.decimal("oe150") + h.decimal("oe151") + h.decimal("oe152") + h.decimal("oe186");
            r.discount = h.decimal("oe167");
            r.freight = h.decimal("oe138");
            r.shopSupplies = h.decimal("oe189");
            r.other =
                h.decimal("oe189") + h.decimal("oe139") + h.decimal("oe141") - h.decimal("oe199");
            r.gst = taxes.gstTotal;
            r.pst = taxes.pstTotal;
            r.tax = taxes.gstTotal + taxes.pstTotal;
            r.total = taxes.invoiceTotal;
            out.push_back(std::move(r));
        }
    std::stable_sort(out.begin(), out.end(), [](const Register& a, const Register& b) {
        if (a.opened != b.opened) return a.opened < b.opened;
        return a.number < b.number;
    });
    return out;
}

struct LabourLine {
    long long line = 0;
    std::string code, tech1, tech2;
    Decimal billing, working, sale, cost;
};
struct PartsLine {
    long long labourLine = 0;
    Decimal quantity, price, cost;
};

// The labour lines, and for the billing hours the parts lines, of every
// register row, each table read in one pass over the rows' documents (in
// the orders a look-up of one document reads them: labour lines by line
// number, parts lines by part).
struct RegisterLines {
    std::vector<std::vector<LabourLine>> labour;
    std::vector<std::vector<PartsLine>> parts;
};

RegisterLines readRegisterLines(db::Session& session, const SvReportRequest& request,
                                const Generation& generation, const std::vector<Register>& reg) {
    RegisterLines out;
    out.labour.resize(reg.size());
    out.parts.resize(reg.size());
    std::map<std::string, std::vector<size_t>> rowsOf;  // document number -> register rows
    for (size_t i = 0; i < reg.size(); ++i) rowsOf[documentNumber(reg[i].number)].push_back(i);
    if (rowsOf.empty()) return out;
    const std::string first = rowsOf.begin()->first, last = rowsOf.rbegin()->first;
    const auto each = [&](RoTable table, const char* tag,
                          const std::function<void(size_t, const db::Cursor&)>& add) {
        walkDocumentLines(session, generation.table(table), tag, request.company, first, last,
                          [&](const std::string& number, const db::Cursor& c) {
                              const auto at = rowsOf.find(number);
                              if (at != rowsOf.end())
                                  for (size_t i : at->second) add(i, c);
                          });
    };
    each(RoTable::Labour, "OE002A", [&](size_t i, const db::Cursor& c) {
        out.labour[i].push_back({c.integer("oe202"), c.padded("oe203"), c.text("oe211"),
                                 c.text("oe212"), c.decimal("oe206"), c.decimal("oe218"),
                                 c.decimal("oe205"), c.decimal("oe214")});
    });
    if (request.option == SvOption::BillingHours)
        each(RoTable::Parts, "OE003B", [&](size_t i, const db::Cursor& c) {
            out.parts[i].push_back(
                {c.integer("oe302"), c.decimal("oe307"), c.decimal("oe308"), c.decimal("oe314")});
        });
    return out;
}

void technicianRows(const SvReportRequest& request, size_t reg, std::vector<LabourLine> lines,
                    const std::vector<PartsLine>& parts,
                    const std::map<std::string, Technician>& techs, std::vector<Detail>& rows) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LabourLine& a, const LabourLine& b) { return a.code < b.code; });
    const std::string chosen = trimmed(request.technician);
    const auto rowOf = [&](const std::string& tech) -> Detail& {
        for (size_t i = rows.size(); i-- > 0;) {
            if (rows[i].reg != reg) break;
            if (rows[i].tech == tech) return rows[i];
        }
        Detail d;
        d.reg = reg;
        d.tech = tech;
        d.techName = technicianOf(techs, tech).name;
        rows.push_back(std::move(d));
        return rows.back();
    };
    for (const LabourLine& l : lines) {
        const std::string a = trimmed(l.tech1), b = trimmed(l.tech2);
        if (!chosen.empty() && chosen != a && chosen != b) continue;
        const Decimal hours = request.option == SvOption::BillingHours ? l.billing : l.working;
        Decimal quantity, partsSale, partsCost, total = l.sale;
        for (const PartsLine& p : parts)
            if (p.labourLine == l.line) {
                quantity = quantity + p.quantity;
                partsSale = partsSale + p.quantity * p.price;
                partsCost = partsCost + p.quantity * p.cost;
                total = total + p.quantity * p.price;
            }
        if (a.empty() && b.empty()) {
            Detail& d = rowOf("");
            d.hours = d.hours + hours;
            d.labourPrice = d.labourPrice + l.sale;
            if (!request.technicianRate) d.labourCost = d.labourCost + l.cost;
            d.quantity = d.quantity + quantity;
            d.partsPrice = d.partsPrice + cents(partsSale);
            d.partsCost = d.partsCost + cents(partsCost);
            d.total = d.total + cents(total);
            continue;
        }
        const bool both = !a.empty() && !b.empty();
        const Decimal divisor = Decimal::fromInt(both ? 2 : 1);
        for (const std::string& tech : {a, b}) {
            if (tech.empty()) continue;
            Detail& d = rowOf(tech);
            d.hours = d.hours + cents(hours / divisor);
            d.labourPrice = d.labourPrice + cents(l.sale / divisor);
            d.partsPrice = d.partsPrice + cents(partsSale / divisor);
            d.partsCost = d.partsCost + cents(partsCost / divisor);
            d.total = d.total + cents(total / divisor);
            d.quantity = d.quantity + quantity;
            if (request.technicianRate)
                d.labourCost =
                    d.labourCost + cents(hours * technicianOf(techs, tech).rate / divisor);
            else
                d.labourCost = d.labourCost + cents(l.cost / divisor);
        }
    }
}

// Sums a technician's paid time-clock hours of the range.
void clockedHours(db::Session& session, const std::string& company, const Technician& t,
                  const SvReportRequest& request, Decimal& clocked, Decimal& approved) {
    if (t.punch1.empty() && t.punch2.empty()) return;
    db::Session::SettingsGuard keep(session);
    session.setExact(false);
    db::Cursor& tm001 = session.use("tm001", "sv_tm001");
    tm001.setOrder("TM001A");
    std::vector<std::string> punches = {t.punch1};
    if (t.punch2 != t.punch1) punches.push_back(t.punch2);
    for (const std::string& punch : punches) {
        if (punch.empty()) continue;
        if (!tm001.seek(company + utf8::padRight(punch, 5))) continue;
        for (; !tm001.eof() && tm001.padded("tm100") == company &&
               trimmed(tm001.text("tm101")) == punch;
             tm001.skip()) {
            const Date d = tm001.date("tm102");
            if (d < request.from || d > request.to) continue;
            if (!svPaidCategory(tm001.text("tm106"))) continue;
            clocked = clocked + tm001.decimal("tm105");
            approved = approved + tm001.decimal("tm112");
        }
    }
    session.close("sv_tm001");
}

Decimal expenses(db::Session& session, const std::string& company, const std::string& tech,
                 const SvReportRequest& request) {
    Decimal sum;
    db::Session::SettingsGuard keep(session);
    session.setExact(false);
    db::Cursor& sp008 = session.use("sp008", "sv_sp008");
    sp008.setOrder("SP008A");
    const std::string key = company + utf8::padRight(tech, 5);
    if (sp008.seek(key))
        for (; !sp008.eof() && sp008.padded("sp800") + sp008.padded("sp801") == key; sp008.skip()) {
            const Date d = sp008.date("sp802");
            if (d < request.from || d > request.to) continue;
            sum = sum + sp008.decimal("sp803");
        }
    session.close("sv_sp008");
    return sum;
}

}  // namespace

std::string svCaption(std::string_view code, std::string_view dealerName) {
    if (code == "1") return "Service Visit Listing by Technician";
    if (code == "1A") return "Technician Payroll Report: Detail";
    if (code == "1B") return "Technician Payroll Report: Summary";
    if (code == "2") return "Summary List of Service Visits";
    return std::string(dealerName);
}

bool svShowsSummary(std::string_view code) {
    return code != "1" && code != "1A" && code != "1B";
}

bool svShowsListings(std::string_view code) {
    return code != "2";
}

SvOption svStartOption(std::string_view code) {
    return svShowsSummary(code) ? SvOption::Summary : SvOption::BillingHours;
}

bool svRangeValid(Date from, Date to) {
    return !from.isEmpty() && !to.isEmpty() && !(to < from) && from.year() == to.year();
}

bool svPaidCategory(std::string_view category) {
    const std::string c = trimmed(category);
    for (const char* paid :
         {"REPAIR ORDER", "PARTS DEPARTMENT", "MAINTENANCE", "SHOP TIME", "APPRAISAL TIME"})
        if (c == paid) return true;
    return false;
}

SvReportResult calculate_report(db::Session& session, const SvReportRequest& request) {
    SvReportResult result;
    const std::string company = utf8::padRight(request.company, 5);
    db::Session::SettingsGuard keep(session);
    session.setExact(false);
    session.setDeleted(true);

    ValueSettings dates;
    dates.century = true;
    dates.dateFormat = request.dateFormat;
    const bool summary = request.option == SvOption::Summary;
    db::TableDecl header{"header1",
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 45)}};
    session.createCursor("header1", header)
        .append({{"rpt100", Value::character(summary ? "Summary List of Service Visits"
                                                     : "Service Visit Listing by Technician")},
                 {"rpt101", Value::character(request.dealerName)},
                 {"rpt102", Value::character(request.address)},
                 {"rpt103", Value::character("From: " + dtoc(request.from, dates) +
                                             "  To: " + dtoc(request.to, dates))}});

    const Generation generation =
        request.nonUpdated ? Generation::current()
                           : yearGeneration(session, request.from.year(), request.currentYear);
    std::vector<Register> reg;
    std::vector<Detail> rows;
    {
        RepairOrderStore store(session, request.company, generation);
        reg = readRegister(request, company, store);
        const std::map<std::string, Technician> techs = readTechnicians(session, company);
        const bool byTechnician =
            request.option == SvOption::BillingHours || request.option == SvOption::WorkingHours;
        RegisterLines lines;
        if (byTechnician) lines = readRegisterLines(session, request, generation, reg);
        for (size_t i = 0; i < reg.size(); ++i) {
            if (byTechnician)
                technicianRows(request, i, std::move(lines.labour[i]), lines.parts[i], techs, rows);
            else if (summary) {
                Detail d;
                d.reg = i;
                rows.push_back(std::move(d));
            }
        }
    }
    result.rows = int(rows.size());

    const bool payroll = request.code == "1A" || request.code == "1B";
    if (summary) {
        result.layout = "SV100";
    } else if (request.option != SvOption::None) {
        result.layout = payroll ? (request.code == "1A" ? "SV112" : "SV113")
                                : (request.option == SvOption::BillingHours ? "SV110" : "SV111");
    }

    // The payroll summary, one row per technician in the order first met.
    struct PayRow {
        std::string tech, name, payCode;
        Decimal rate, clocked, approved, posted, postedValue, expense;
    };
    std::vector<PayRow> pay;
    if (payroll) {
        const std::map<std::string, Technician> techs = readTechnicians(session, company);
        std::map<std::string, size_t> at;
        for (const Detail& d : rows) {
            auto found = at.find(d.tech);
            if (found == at.end()) {
                const Technician t = technicianOf(techs, d.tech);
                PayRow p;
                p.tech = d.tech;
                p.name = t.name;
                p.payCode = t.payCode;
                p.rate = t.rate;
                if (!d.tech.empty()) {
                    clockedHours(session, company, t, request, p.clocked, p.approved);
                    p.expense = expenses(session, company, d.tech, request);
                }
                found = at.emplace(d.tech, pay.size()).first;
                pay.push_back(std::move(p));
            }
            PayRow& p = pay[found->second];
            const int sign = documentSign(reg[d.reg].type);
            p.posted = p.posted + (sign < 0 ? -d.hours : d.hours);
            p.postedValue = p.postedValue + (sign < 0 ? -d.labourCost : d.labourCost);
        }
    }

    if (!summary)
        std::stable_sort(rows.begin(), rows.end(), [&](const Detail& a, const Detail& b) {
            if (a.tech != b.tech) return a.tech < b.tech;
            return reg[a.reg].number < reg[b.reg].number;
        });
    db::TableDecl detail = registerColumns("detail1");
    for (F f :
         {F::character("l1tech", 5), F::character("l1techname", 45), F::numeric("l1hrs", 5, 2),
          F::numeric("l1laborprice", 7, 2), F::numeric("l1laborcost", 7, 2), F::numeric("l1qty", 5),
          F::numeric("l1price", 7, 2), F::numeric("l1cost", 7, 2), F::numeric("l1total", 7, 2)})
        detail.fields.push_back(f);
    db::Cursor& d1 = session.createCursor("detail1", detail);
    // The rows go to the cursor a few thousand at a time, not one by one.
    std::vector<std::vector<Value>> pending;
    const auto flush = [&] {
        if (!pending.empty()) d1.appendRows(pending);
        pending.clear();
    };
    for (const Detail& d : rows) {
        db::FieldValues values = registerValues(reg[d.reg]);
        if (!summary) {
            values.push_back({"l1tech", Value::character(d.tech)});
            values.push_back({"l1techname", Value::character(d.techName)});
            values.push_back({"l1hrs", Value::numeric(d.hours)});
            values.push_back({"l1laborprice", Value::numeric(d.labourPrice)});
            values.push_back({"l1laborcost", Value::numeric(d.labourCost)});
            values.push_back({"l1qty", Value::numeric(d.quantity)});
            values.push_back({"l1price", Value::numeric(d.partsPrice)});
            values.push_back({"l1cost", Value::numeric(d.partsCost)});
            values.push_back({"l1total", Value::numeric(d.total)});
        }
        std::vector<Value> row;
        for (const F& f : detail.fields) row.push_back(Value::empty(f.type));
        for (auto& [field, value] : values)
            row[size_t(detail.fieldIndex(field))] = std::move(value);
        pending.push_back(std::move(row));
        if (pending.size() >= kDetailRowsAStatement) flush();
    }
    flush();
    result.cursor = "detail1";
    if (payroll) {
        std::stable_sort(pay.begin(), pay.end(), [](const PayRow& a, const PayRow& b) {
            if (a.tech != b.tech) return a.tech < b.tech;
            return a.name < b.name;
        });
        db::TableDecl summaryDecl{
            "detail1X",
            {F::character("l1company", 5), F::character("l1tech", 5),
             F::character("l1techname", 45), F::numeric("l1rate", 5, 2),
             F::numeric("l1clockedhrs", 6, 2), F::numeric("l1clockedvalue", 10, 2),
             F::numeric("l1approvedhrs", 6, 2), F::numeric("l1approvedvalue", 10, 2),
             F::numeric("l1postedhrs", 6, 2), F::numeric("l1postedvalue", 10, 2),
             F::character("l1paycode", 1), F::numeric("l1expense", 10, 2),
             F::numeric("l1payroll", 10, 2)}};
        db::Cursor& x = session.createCursor("detail1X", summaryDecl);
        for (const PayRow& p : pay)
            x.append({{"l1company", Value::character(company)},
                      {"l1tech", Value::character(p.tech)},
                      {"l1techname", Value::character(p.name)},
                      {"l1rate", Value::numeric(p.rate)},
                      {"l1clockedhrs", Value::numeric(p.clocked)},
                      {"l1clockedvalue", Value::numeric(cents(p.clocked * p.rate))},
                      {"l1approvedhrs", Value::numeric(p.approved)},
                      {"l1approvedvalue", Value::numeric(cents(p.approved * p.rate))},
                      {"l1postedhrs", Value::numeric(p.posted)},
                      {"l1postedvalue", Value::numeric(p.postedValue)},
                      {"l1paycode", Value::character(p.payCode)},
                      {"l1expense", Value::numeric(p.expense)},
                      {"l1payroll", Value::numeric(p.postedValue + p.expense)}});
        if (request.code == "1B") result.cursor = "detail1X";
    }
    return result;
}

void closeSvReport(db::Session& session) {
    for (const char* alias : {"header1", "detail1", "detail1X"})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::service
