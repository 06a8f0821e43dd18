// The report programs' call contract and the selection screen's rules.
#include "customers/sales_report_parameters.h"

#include <charconv>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fmt_date.h"

namespace torq::customers {

namespace {

using utf8::padRight;
using utf8::trimmed;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kUserWidth = 30;

Value flag(bool on) {
    return Value::numeric(Decimal::fromInt(on ? 1 : 0));
}

// A whole number from a text, or none when it is not one.
std::optional<int> wholeNumber(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    int n = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return n;
}

// The value at `position` (1-based) when it is there.
const Value* at(const std::vector<Value>& values, int position) {
    if (position < 1 || size_t(position) > values.size()) return nullptr;
    return &values[size_t(position) - 1];
}

std::string textAt(const std::vector<Value>& values, int position) {
    const Value* v = at(values, position);
    return v && v->isText() ? v->asString() : std::string(" ");
}

bool flagAt(const std::vector<Value>& values, int position) {
    const Value* v = at(values, position);
    if (!v) return false;
    if (v->isNumber()) return !v->asDecimal().isZero();
    if (v->type() == Type::Logical) return v->asBool();
    return false;
}

bool logicalAt(const std::vector<Value>& values, int position, bool missing) {
    const Value* v = at(values, position);
    if (!v) return missing;
    if (v->type() == Type::Logical) return v->asBool();
    if (v->isNumber()) return !v->asDecimal().isZero();
    return missing;
}

int numberAt(const std::vector<Value>& values, int position, int missing) {
    const Value* v = at(values, position);
    if (!v || !v->isNumber()) return missing;
    return int(v->asDecimal().truncated().scaled(0));
}

Date dateAt(const std::vector<Value>& values, int position, int period) {
    const Value* v = at(values, position);
    if (v && v->type() == Type::Date) return v->asDate();
    return shell::fmt_date(period);
}

}  // namespace

std::vector<Value> SalesReportParameters::values() const {
    return {Value::date(from),
            Value::date(to),
            Value::character(customerType),
            Value::character(vehicleType),
            Value::numeric(Decimal::fromInt(reportType)),
            Value::character(salesDepartment),
            Value::character(bank),
            Value::numeric(Decimal::fromInt(reportUser)),
            Value::logical(preview),
            Value::character(salesperson),
            Value::character(salesManager),
            Value::character(sort),
            Value::logical(customerAsOfDate),
            Value::logical(inServiceDate),
            Value::logical(purchaseDate),
            flag(cash),
            flag(finance),
            flag(lease),
            flag(dealerTrade),
            flag(wholesale),
            flag(addressListing),
            flag(emailListing),
            flag(byPaymentMethod),
            flag(byVehicleMake),
            flag(glUpdatedListing),
            flag(extended),
            flag(includePending),
            Value::character(modelCode),
            flag(vehicleInventory),
            Value::character(outputFile),
            flag(pdf),
            flag(spreadsheet),
            flag(csv)};
}

SalesReportParameters SalesReportParameters::fromValues(const std::vector<Value>& v) {
    SalesReportParameters p;
    p.from = dateAt(v, 1, 0);
    p.to = dateAt(v, 2, 1);
    p.customerType = textAt(v, 3);
    p.vehicleType = textAt(v, 4);
    p.reportType = numberAt(v, 5, 1);
    p.salesDepartment = textAt(v, 6);
    p.bank = textAt(v, 7);
    p.reportUser = numberAt(v, 8, 0);
    p.preview = logicalAt(v, 9, true);
    p.salesperson = textAt(v, 10);
    p.salesManager = textAt(v, 11);
    p.sort = textAt(v, 12);
    p.customerAsOfDate = logicalAt(v, 13, false);
    p.inServiceDate = logicalAt(v, 14, false);
    p.purchaseDate = logicalAt(v, 15, false);
    p.cash = flagAt(v, 16);
    p.finance = flagAt(v, 17);
    p.lease = flagAt(v, 18);
    p.dealerTrade = flagAt(v, 19);
    p.wholesale = flagAt(v, 20);
    p.addressListing = flagAt(v, 21);
    p.emailListing = flagAt(v, 22);
    p.byPaymentMethod = flagAt(v, 23);
    p.byVehicleMake = flagAt(v, 24);
    p.glUpdatedListing = flagAt(v, 25);
    p.extended = flagAt(v, 26);
    p.includePending = flagAt(v, 27);
    p.modelCode = textAt(v, 28);
    p.vehicleInventory = flagAt(v, 29);
    p.outputFile = textAt(v, 30);
    p.pdf = flagAt(v, 31);
    p.spreadsheet = flagAt(v, 32);
    p.csv = flagAt(v, 33);
    return p;
}

SalesReportOpening salesReportOpening(const std::vector<std::string>& values) {
    SalesReportOpening opening;
    if (!values.empty() && !trimmed(values[0]).empty())
        opening.program = utf8::lowerAscii(trimmed(values[0]));
    if (values.size() > 1) opening.reportType = wholeNumber(values[1]).value_or(0);
    if (values.size() > 2) opening.userFlag = wholeNumber(values[2]).value_or(0);
    return opening;
}

const std::vector<SalesReportEntry>& grossReportEntries() {
    static const std::vector<SalesReportEntry> entries = {
        {0, "Salesperson Summary"},
        {1, "F&I Manager's Gross (Sold)"},
        {5, "F&I Manager's Gross (Delivered)"},
        {6, "F&I Manager's Gross (Updated)"},
        {7, "F&I Product Gross"},
        {8, "F&I Finance Report"},
        {10, "F&I Cost Report"},
        {9, "F&I Manager's Department Sales"},
        {11, "F&I Manager's Salesperson Summary"},
        {2, "Sales Journal"},
        {3, "Sales Manager Summary"},
        {4, "Sales Analysis by Vehicle Make and Model"}};
    return entries;
}

std::string grossReportName(int reportType) {
    for (const SalesReportEntry& e : grossReportEntries())
        if (e.reportType == reportType) return e.name;
    return {};
}

bool isGrossReports(const std::string& program) {
    return utf8::equalsNoCase(trimmed(program), kGrossReportsProgram);
}

SalesReportForm salesReportForm(const std::string& program, int type) {
    SalesReportForm f;
    if (isGrossReports(program)) {
        f.paymentMethods = true;
        switch (type) {
            case 0:
                f.title = "Salesperson Summary";
                f.salesperson = true;
                f.pendingBox = true;
                f.telephoneBox = true;
                break;
            case 1:
            case 5:
            case 6:
                f.title = "F&I Manager's Gross";
                f.sort1 = true;
                break;
            case 4:
                f.title = "Sales Analysis by Vehicle Make and Model";
                f.sort2 = true;
                break;
            case 9:
                f.title = "F&I Manager's Department Sales";
                f.sort1 = true;
                f.salesperson = true;
                break;
            case 11:
                f.title = "F&I Manager's Salesperson Summary";
                f.sort1 = true;
                f.salesperson = true;
                f.salesManager = true;
                break;
            default:
                break;
        }
        return f;
    }
    if (utf8::equalsNoCase(trimmed(program), kActivityReportsProgram)) {
        switch (type) {
            case 0:
                f.title = "Activity Report";
                f.salesperson = true;
                f.dateKinds = true;
                f.pendingBox = true;
                break;
            case 1:
                f.title = "Dealership Productivity";
                break;
            case 2:
                f.title = "Salesperson Productivity";
                f.salesperson = true;
                break;
            case 3:
                f.title = "Salesperson Contact";
                f.salesperson = true;
                break;
            default:
                break;
        }
    }
    return f;
}

const std::vector<std::string>& sortList1() {
    static const std::vector<std::string> list = {"SALES MANAGER", "SALESPERSON"};
    return list;
}

std::vector<std::string> sortList2(const std::string& dealerType) {
    const std::string type = trimmed(dealerType);
    if (type == "RV")
        return {"YEAR",   "TYPE",  "MANUFACTURER", "MAKE",
                "SERIES", "MODEL", "CLASS",        "MAKE & MODEL TYPE"};
    if (type == "MA") return {"YEAR", "SALES DEPARTMENT", "MAKE", "MODEL", "CLASS"};
    return {"YEAR", "MAKE", "MODEL", "TYPE", "MAKE & MODEL TYPE"};
}

std::string sortList2Start(const std::string& dealerType) {
    const std::string type = trimmed(dealerType);
    if (type == "RV") return "MANUFACTURER";
    if (type == "MA") return "YEAR";
    return "MAKE";
}

std::string salesReportSort(int type, const std::string& sort1, const std::string& sort2) {
    switch (type) {
        case 1:
        case 5:
        case 6:
        case 9:
        case 11: {
            const std::string chosen = trimmed(sort1);
            if (chosen == "SALES MANAGER" || chosen == "SALESPERSON") return chosen;
            return " ";
        }
        case 4: {
            const std::string chosen = trimmed(sort2);
            if (chosen == "MAKE & MODEL TYPE" || chosen == "SALES DEPARTMENT") return "MAKE&MODEL";
            for (const char* same :
                 {"YEAR", "TYPE", "MANUFACTURER", "MAKE", "SERIES", "MODEL", "CLASS"})
                if (chosen == same) return chosen;
            return " ";
        }
        default:
            return " ";
    }
}

namespace {

// The company's live sa001 rows of the user, in key order.
template <typename Each>
void eachLink(db::Session& session, const std::string& company, const std::string& userId,
              Each each) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    const char* alias = "rpt_sa001";
    if (session.isOpen(alias)) session.close(alias);
    db::Cursor& links = session.use("sa001", alias);
    links.setOrder("SA001A");
    const std::string key =
        padRight(trimmed(company), kCompanyWidth) + padRight(trimmed(userId), kUserWidth);
    if (links.seek(key))
        for (; !links.eof() && links.padded("sa100") + links.padded("sa101") == key; links.skip())
            if (!links.isDeleted()) each(links);
    session.close(alias);
}

}  // namespace

std::optional<std::string> defaultSalesperson(db::Session& session, const std::string& company,
                                              const std::string& userId) {
    std::optional<std::string> found;
    eachLink(session, company, userId, [&](const db::Cursor& link) {
        if (link.text("sa103") == "X") found = link.text("sa102");
    });
    return found;
}

std::vector<std::string> linkedSalespeople(db::Session& session, const std::string& company,
                                           const std::string& userId) {
    std::vector<std::string> codes;
    eachLink(session, company, userId,
             [&](const db::Cursor& link) { codes.push_back(link.text("sa102")); });
    return codes;
}

namespace {

struct ListShape {
    const char* table;
    const char* tag;
    const char* company;
    const char* first;
    const char* second;
    const char* inactive;  // nullptr: none
    size_t firstWidth;
};

ListShape shapeOf(SalesReportList list) {
    switch (list) {
        case SalesReportList::CustomerTypes:
            return {"ct001", "CT001A", "ct100", "ct101", "ct102", nullptr, 2};
        case SalesReportList::SalesDepartments:
            return {"mt001", "MT001A", "mt100", "mt101", "mt102", nullptr, 5};
        case SalesReportList::Banks:
            return {"tb002", "TB002A", "tb200", "tb201", "tb202", nullptr, 40};
        case SalesReportList::Salespeople:
            return {"sp002", "SP002A", "sp200", "sp201", "sp202", "sp224", 5};
        case SalesReportList::SalesManagers:
            break;
    }
    return {"sp001", "SP001A", "sp100", "sp101", "sp102", "sp113", 5};
}

// Walks the company's live rows of the list's table from `from` (a key
// after the company) while `more` holds; `each` takes the rows shown.
template <typename Each>
void walkList(db::Session& session, SalesReportList list, const std::string& company,
              const std::string& from, Each each) {
    const ListShape shape = shapeOf(list);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    const char* alias = "rpt_list";
    if (session.isOpen(alias)) session.close(alias);
    db::Cursor& rows = session.use(shape.table, alias);
    rows.setOrder(shape.tag);
    const std::string key = padRight(trimmed(company), kCompanyWidth);
    if (rows.seek(key + from))
        for (; !rows.eof() && rows.padded(shape.company) == key; rows.skip()) {
            if (rows.isDeleted()) continue;
            if (shape.inactive && rows.logical(shape.inactive)) continue;
            if (list == SalesReportList::SalesDepartments && rows.text(shape.first).empty())
                continue;
            if (!each(SalesReportRow{rows.text(shape.first), rows.text(shape.second)})) break;
        }
    session.close(alias);
}

}  // namespace

std::vector<SalesReportRow> salesReportList(db::Session& session, SalesReportList list,
                                            const std::string& company) {
    std::vector<SalesReportRow> rows;
    walkList(session, list, company, {}, [&](SalesReportRow row) {
        rows.push_back(std::move(row));
        return true;
    });
    rows.push_back({std::string(), std::string()});
    return rows;
}

std::optional<SalesReportRow> salesReportListRow(db::Session& session, SalesReportList list,
                                                 const std::string& company,
                                                 const std::string& value) {
    const std::string wanted = trimmed(value);
    if (wanted.empty()) return SalesReportRow{std::string(), std::string()};
    std::optional<SalesReportRow> found;
    walkList(session, list, company, padRight(wanted, shapeOf(list).firstWidth),
             [&](SalesReportRow row) {
                 if (trimmed(row[0]) == wanted) found = std::move(row);
                 return false;
             });
    return found;
}

int salesReportUser(int userFlag, bool hasDefaultSalesperson) {
    return userFlag == 1 && !hasDefaultSalesperson ? 1 : 0;
}

}  // namespace torq::customers
