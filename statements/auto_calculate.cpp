// The automatic calculation of the statistics: the zeroing, the stock and
// sold-vehicle passes with their classing and ageing, the deal pass and the
// repair-order pass, each count going through the layout's sales account
// map.
#include "statements/auto_calculate.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <unordered_map>

#include "customers/deal_gross.h"
#include "framework/app_globals.h"
#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"
#include "statements/statistics_record.h"
#include "vehicles/inventory_valuation.h"
#include "vehicles/vehicle_stock.h"

namespace torq::statements {

namespace {

using utf8::trim;
using utf8::trimRight;

bool isKia(const StatisticsLayout& layout) {
    return layout.maker == "KIA";
}

// Where a layout keeps the stock figures; 0 where it keeps none.
struct StockFields {
    int newCar, newTruck, demoCar, demoTruck, newAndDemo, used, usedOver30, usedOver30Cost;
    int aging;  // new units 0-30 days; then +4 new dollars, +8 used units, +12 used dollars
    std::set<std::string> newTrucks, demoTrucks;
};

const StockFields& stockFields(const StatisticsLayout& layout) {
    static const StockFields standard{103,
                                      104,
                                      118,
                                      119,
                                      0,
                                      122,
                                      125,
                                      124,
                                      234,
                                      {"308", "309", "310", "311"},
                                      {"305", "308", "309", "310", "311"}};
    static const StockFields kia{104,
                                 106,
                                 103,
                                 105,
                                 107,
                                 108,
                                 0,
                                 0,
                                 218,
                                 {"4040", "4050", "4060"},
                                 {"4040", "4050", "4060"}};
    return isKia(layout) ? kia : standard;
}

void addRange(std::vector<int>& out, int from, int to) {
    for (int n = from; n <= to; ++n) out.push_back(n);
}

// A stop asked for between two rows.
struct Stopped {};

class Run {
  public:
    Run(db::Session& session, const StatisticsLayout& layout, const CalculationRequest& request,
        const std::function<bool()>& keepGoing)
        : session_(session),
          layout_(layout),
          fields_(stockFields(layout)),
          request_(request),
          company_(utf8::padRight(trimRight(request.company), 5)),
          keepGoing_(keepGoing) {
        for (int n : zeroedByCalculation(layout)) figures_[n] = Decimal::fromScaled(0, 2);
    }

    CalculatedFigures run() {
        readCodes();
        stockPass();
        if (request_.to != request_.today) soldPass();
        dealPass();
        repairOrderPass();
        return figures_;
    }

  private:
    void check() {
        if (keepGoing_ && !keepGoing_()) throw Stopped{};
    }
    void add(int field, const Decimal& amount) {
        if (field == 0) return;
        Decimal& figure = figures_[field];
        figure = figure + amount;
    }
    void count(int field) { add(field, Decimal::fromInt(1)); }
    // One item counted under a G/L account, through the layout's map.
    void countAccount(std::string_view account) {
        if (const std::optional<int> field = integratefield(layout_, account)) count(*field);
    }

    // The model's G/L account `mt115` of the company's make and model; blank
    // when the model is not on file.
    std::string modelAccount(std::string_view model) const {
        const auto found = models_.find(std::string(trimRight(model)));
        return found == models_.end() ? std::string() : found->second;
    }

    // The company's models and operation codes, read once.
    void readCodes() {
        db::Session::SettingsGuard guard(session_);
        session_.setDeleted(true);
        session_.setExact(false);
        db::Query models(session_);
        models.from("mt001")
            .where("mt100", db::CompareOp::Equal, Value::character(company_))
            .select("mt101")
            .select("mt115");
        models.each([&](const std::vector<Value>& row) {
            const std::string model(trimRight(row[0].asString()));
            if (!model.empty()) models_.emplace(model, std::string(trimRight(row[1].asString())));
        });
        db::Query operations(session_);
        operations.from("op001")
            .where("op100", db::CompareOp::Equal, Value::character(company_))
            .select("op101")
            .select("op108")
            .select("op111");
        operations.each([&](const std::vector<Value>& row) {
            operations_.emplace(std::string(trimRight(row[0].asString())),
                                std::pair(std::string(trimRight(row[1].asString())),
                                          std::string(trimRight(row[2].asString()))));
        });
    }

    void classifyAndAge(std::string_view type, std::string_view model, long long days,
                        const Decimal& total) {
        const std::string kind(trim(type));
        const bool isNew = kind == "NEW", isDemo = kind == "DEMO";
        if (isNew || isDemo) {
            const std::string account = modelAccount(model);
            const bool truck = (isNew ? fields_.newTrucks : fields_.demoTrucks).count(account) > 0;
            if (isNew)
                count(truck ? fields_.newTruck : fields_.newCar);
            else
                count(truck ? fields_.demoTruck : fields_.demoCar);
            count(fields_.newAndDemo);
        } else {
            count(fields_.used);
            if (days > 30) {
                count(fields_.usedOver30);
                add(fields_.usedOver30Cost, total);
            }
        }
        const int bucket = days <= 30 ? 0 : days <= 60 ? 1 : days <= 90 ? 2 : 3;
        const int row = isNew || isDemo ? 0 : 8;
        count(fields_.aging + row + bucket);
        add(fields_.aging + row + 4 + bucket, total);
    }

    // ROUND(cost + ROUND(cost x rate x days) + R.O. cost + commission, 2).
    static Decimal totalCost(const Decimal& cost, const Decimal& rate, long long days,
                             const Decimal& roCost, const Decimal& commission) {
        const Decimal carrying = vehicles::vehicle_carrying_cost(cost, rate, days) + roCost;
        return (cost + carrying + commission).rounded(2);
    }

    struct StockTable {
        db::Session& session;
        std::string alias;
        db::Session::SettingsGuard guard;
        db::Cursor* cursor;
        StockTable(db::Session& s, const std::string& prefix, const char* table, const char* a,
                   const char* tag)
            : session(s), alias(a), guard(s) {
            s.setDeleted(true);
            s.setExact(false);
            cursor = &vehicles::openStockTable(s, prefix, table, alias);
            cursor->setOrder(tag);
        }
        ~StockTable() {
            if (session.isOpen(alias)) session.close(alias);
        }
    };

    void stockPass() {
        StockTable vehicles(session_, request_.vehiclePrefix, "VE001", "fs_calc_ve001", "VE001A");
        // The R.O. cost lines of the stock up to TO, summed by vehicle in one read.
        std::unordered_map<std::string, Decimal> roCosts;
        {
            db::Query lines(session_);
            lines.from(request_.vehiclePrefix + "ve002")
                .select("ve200")
                .select("ve202")
                .select("ve205");
            lines.each([&](const std::vector<Value>& row) {
                const std::string id(trimRight(row[0].asString()));
                if (id.empty() || row[1].asDate() > request_.to) return;
                Decimal& sum = roCosts[id];
                sum = sum + row[2].asDecimal();
            });
        }
        db::Cursor& v = *vehicles.cursor;
        for (v.goTop(); !v.eof(); v.skip()) {
            check();
            if (v.isDeleted() || !trim(v.text("ve110")).empty()) continue;
            const Date received = v.date("ve114");
            if (!received.isEmpty() && received > request_.to) continue;
            switch (vehicles::stockStatus(v.text("ve119"))) {
                case vehicles::StockStatus::InInventory:
                case vehicles::StockStatus::InTransit:
                case vehicles::StockStatus::InWholesale:
                case vehicles::StockStatus::InService:
                    break;
                default:
                    continue;
            }
            // A vehicle without a receipt date has been in stock 0 days.
            const long long days = vehicles::daysBetween(received, request_.to);
            const auto cost = roCosts.find(std::string(trimRight(v.text("ve100"))));
            const Decimal ro = cost == roCosts.end() ? Decimal::fromScaled(0, 2) : cost->second;
            classifyAndAge(
                v.text("ve124"), v.text("ve113"), days,
                totalCost(v.decimal("ve115"), v.decimal("ve117"), days, ro, v.decimal("ve123")));
        }
    }

    // The deals the query finds, read with only `fields`, one by one.
    static void eachDeal(db::Query& q, std::initializer_list<const char*> fields,
                         const std::function<void(const customers::DealRow&)>& row) {
        customers::ValuesRow::Columns columns;
        for (const char* field : fields) {
            columns.emplace(field, int(columns.size()));
            q.select(field);
        }
        q.each(
            [&](const std::vector<Value>& values) { row(customers::ValuesRow(values, columns)); });
    }

    // The vehicles of the stock that were in it on TO and have been
    // delivered since: a deal whose sold vehicle's stock row is in the
    // history of the stock the company uses.
    void soldPass() {
        StockTable history(session_, request_.vehiclePrefix, "VE001H", "fs_calc_ve001h", "VE001A");
        StockTable lines(session_, request_.vehiclePrefix, "VE003", "fs_calc_ve003", "VE003A");
        db::Query q(session_);
        q.from("cu001")
            .where("cu160", db::CompareOp::Greater, Value::date(request_.to))
            .where("cu1n0", db::CompareOp::LessEqual, Value::date(request_.to));
        eachDeal(
            q, {"cu101", "cu160", "cu1n0", "cu1k3", "cu1a4", "cu1m9", "cu1a6", "cu179", "cu150"},
            [&](const customers::DealRow& d) {
                check();
                if (!vehicles::stockedOnAndDeliveredSince(d, request_.to)) return;
                const std::string id = utf8::padRight(d.text("cu1k3"), 15);
                if (trim(id).empty() || !history.cursor->seek(id)) return;
                const long long days = vehicles::daysBetween(d.date("cu1n0"), request_.to);
                const Decimal ro = vehicles::stockCostLines(*lines.cursor, "ve3", id, request_.to);
                classifyAndAge(
                    d.text("cu179"), d.text("cu150"), days,
                    totalCost(d.number("cu1a4"), d.number("cu1m9"), days, ro, d.number("cu1a6")));
            });
    }

    void dealPass() {
        const std::optional<ledger::IntegrationRecord> gl005 =
            ledger::readIntegrationRecord(session_, request_.company);
        const auto account = [&](const char* field) {
            return gl005 ? gl005->account(field) : std::string();
        };
        const Decimal zero;
        db::Query q(session_);
        q.from("cu001")
            .where("cu100", db::CompareOp::Equal, Value::character(company_))
            .whereBetween("cu160", Value::date(request_.from), Value::date(request_.to))
            .where("cu188", db::CompareOp::Equal, Value::logical(true))
            .where("cu1k4", db::CompareOp::Equal, Value::logical(true))
            .where("cu144", db::CompareOp::Equal, Value::logical(true));
        // The period's deals first, then their dealer reserves in one read.
        const std::initializer_list<const char*> fields = {
            "cu100", "cu1d9", "cu179", "cu150", "cu191", "cu190", "cu1c4", "cu1g0", "cu1c8",
            "cu1c9", "cu1d4", "cu1m6", "cu1m3", "cu1m4", "cu1m5", "cu1k6", "cu1k8", "cu1m7"};
        customers::ValuesRow::Columns columns;
        for (const char* field : fields) {
            columns.emplace(field, int(columns.size()));
            q.select(field);
        }
        std::vector<std::vector<Value>> deals;
        q.each([&](const std::vector<Value>& values) {
            check();
            deals.push_back(values);
        });
        std::vector<Value> keys;
        keys.reserve(deals.size());
        for (const std::vector<Value>& values : deals) {
            const customers::ValuesRow d(values, columns);
            keys.push_back(Value::character(utf8::padRight(d.text("cu100"), 5) +
                                            utf8::padRight(d.text("cu1d9"), 17)));
        }
        std::vector<db::Cursor::KeyedRow> reserves;
        if (!keys.empty()) {
            db::ScopedTable third(session_, "cu003", "fs_calc_cu003", "CU003A");
            reserves = third->seekEach(keys, {"cu355"});
        }
        for (size_t i = 0; i < deals.size(); ++i) {
            const customers::ValuesRow d(deals[i], columns);
            check();
            const std::string type(trim(d.text("cu179")));
            std::string wholesale = account("gl568"), newAccount = account("gl533"),
                        used = account("gl534"), demo = account("gl547"),
                        insurance = account("gl537"), reserve = account("gl538"),
                        group1 = account("gl539"), group2 = account("gl540"),
                        other = account("gl541");
            if (type == "USED") {
                std::string* replaced[] = {&insurance, &reserve, &group1, &group2, &other};
                const char* fields[] = {"gl5a0", "gl5a1", "gl5a2", "gl5a3", "gl5a4"};
                for (int i = 0; i < 5; ++i)
                    if (const std::string a = account(fields[i]); !trim(a).empty())
                        *replaced[i] = a;
            }
            if (const std::string model = modelAccount(d.text("cu150")); !model.empty())
                newAccount = used = demo = model;
            const Decimal dealerReserve =
                reserves[i].recno ? reserves[i].values[0].asDecimal() : Decimal();
            const std::string payment(trim(d.text("cu191")));
            const bool priced = d.number("cu190") != zero;
            const auto n = [&](const char* field) { return d.number(field); };
            if (payment == "WHOLESALE" && priced) countAccount(wholesale);
            if (payment != "WHOLESALE" && payment != "DEALER TRADE" && priced) {
                if (type == "NEW") countAccount(newAccount);
                if (type == "USED") countAccount(used);
                if (type == "DEMO") countAccount(demo);
            }
            if (n("cu1c4") != zero) countAccount(account("gl566"));
            if (n("cu1g0") != zero) countAccount(account("gl567"));
            if (n("cu1c8") + n("cu1c9") != zero) countAccount(account("gl562"));
            if (n("cu1d4") != zero) countAccount(account("gl562"));
            if (dealerReserve != zero) countAccount(reserve);
            if (n("cu1m6") != zero) countAccount(insurance);
            if (n("cu1m3") + n("cu1m4") + n("cu1m5") != zero) countAccount(group1);
            if (n("cu1k6") + n("cu1k8") != zero) countAccount(group2);
            if (n("cu1m7") != zero) countAccount(other);
        }
    }

    // One closed and posted repair order of the period: its number and the
    // six header amounts counted outside its account list.
    struct Order {
        std::string number;
        std::array<Decimal, 6> charges;
    };
    static constexpr std::array<const char*, 6> kCharges = {"oe189", "oe139", "oe141",
                                                            "oe167", "oe199", "oe138"};
    static constexpr std::array<const char*, 6> kChargeAccounts = {"gl584", "gl585", "gl586",
                                                                   "gl587", "gl588", "gl519"};

    // The company's history headers closed from FROM to TO and posted ("*"),
    // status by status through the closing-date order.
    std::vector<Order> periodOrders() {
        db::ScopedTable headers(session_, "oe001h", "fs_calc_oe001h", "OE001H");
        // A seek lands on the first key at or after the one sought.
        session_.setNear(true);
        db::Cursor& h = *headers;
        const std::string from = request_.from.toDtos();
        std::vector<Order> orders;
        h.seek(company_);
        while (!h.eof() && h.padded("oe100") == company_) {
            const std::string status = h.padded("oe147");
            h.seek(company_ + status + from);
            for (; !h.eof() && h.padded("oe100") == company_ && h.padded("oe147") == status;
                 h.skip()) {
                check();
                const Date closed = h.date("oe132");
                if (closed > request_.to) {
                    // On to the next status.
                    h.seek(company_ + status + "99999999");
                    break;
                }
                if (h.isDeleted() || closed < request_.from || trim(h.text("oe185")) != "*")
                    continue;
                Order order{h.padded("oe101"), {}};
                for (size_t i = 0; i < kCharges.size(); ++i)
                    order.charges[i] = h.decimal(kCharges[i]);
                orders.push_back(std::move(order));
            }
        }
        return orders;
    }

    // The lines of `table` (field prefix `prefix`, "oe2" for oe002h) of the
    // company's history orders closed from FROM to TO, read in one query
    // joined to their headers: `row` gets each line's order number and the
    // values of the number and `fields`, in that order. Which of the orders
    // count is the caller's: the headers were found through their order.
    void eachPeriodLine(
        const char* table, const std::string& prefix, std::initializer_list<const char*> fields,
        const std::function<void(const std::string&, const std::vector<Value>&)>& row) {
        db::Session::SettingsGuard guard(session_);
        session_.setDeleted(true);
        session_.setExact(false);
        db::Query q(session_);
        q.from("oe001h", "h")
            .join(db::JoinKind::Inner, table, "l",
                  "l." + prefix + "00 == h.oe100 .AND. l." + prefix + "01 == h.oe101")
            .select("h.oe101", "number");
        for (const char* field : fields) q.select(std::string("l.") + field, field);
        q.where("h.oe100", db::CompareOp::Equal, Value::character(company_))
            .whereBetween("h.oe132", Value::date(request_.from), Value::date(request_.to));
        q.each([&](const std::vector<Value>& values) {
            check();
            row(std::string(trimRight(values[0].asString())), values);
        });
    }

    void repairOrderPass() {
        const std::optional<ledger::IntegrationRecord> gl005 =
            ledger::readIntegrationRecord(session_, request_.company);
        const auto account = [&](const char* field) {
            return gl005 ? gl005->account(field) : std::string();
        };
        const std::string labourDefault = account("gl536"), partsDefault = account("gl535");
        const std::vector<Order> orders = periodOrders();
        const Decimal zero;
        // The lines of the period's orders, each table read in one query.
        struct Labour {
            long long line;
            std::string operation;
            Decimal amount, discount;
        };
        std::unordered_map<std::string, std::vector<Labour>> labour;
        std::unordered_map<std::string, std::map<long long, Decimal>> partsSales;
        std::unordered_map<std::string, bool> products;
        eachPeriodLine("oe002h", "oe2", {"oe202", "oe203", "oe205", "oe216"},
                       [&](const std::string& number, const std::vector<Value>& v) {
                           labour[number].push_back({v[1].asDecimal().scaled(0),
                                                     std::string(trimRight(v[2].asString())),
                                                     v[3].asDecimal(), v[4].asDecimal()});
                       });
        // A labour line's parts sales are the parts lines under its number.
        eachPeriodLine("oe003h", "oe3", {"oe302", "oe307", "oe308"},
                       [&](const std::string& number, const std::vector<Value>& v) {
                           Decimal& sum = partsSales[number][v[1].asDecimal().scaled(0)];
                           sum = sum + v[2].asDecimal() * v[3].asDecimal();
                       });
        eachPeriodLine("oe004h", "oe4", {"oe407", "oe408"},
                       [&](const std::string& number, const std::vector<Value>& v) {
                           if (v[1].asDecimal() * v[2].asDecimal() != zero) products[number] = true;
                       });
        for (const Order& order : orders) {
            check();
            // Its distinct accounts: each counts once, however many lines use it.
            std::set<std::string> accounts;
            const auto keep = [&](std::string_view a) {
                if (!trimRight(a).empty()) accounts.insert(std::string(trimRight(a)));
            };
            const std::string number(trimRight(order.number));
            const auto sales = partsSales.find(number);
            if (const auto lines = labour.find(number); lines != labour.end()) {
                for (const Labour& l : lines->second) {
                    std::string labourAccount = labourDefault, partsAccount = partsDefault;
                    if (const auto op = operations_.find(l.operation); op != operations_.end()) {
                        if (!op->second.first.empty()) labourAccount = op->second.first;
                        if (!op->second.second.empty()) partsAccount = op->second.second;
                    }
                    if (l.amount - l.discount != zero) keep(labourAccount);
                    if (sales == partsSales.end()) continue;
                    const auto sold = sales->second.find(l.line);
                    if (sold != sales->second.end() && sold->second != zero) keep(partsAccount);
                }
            }
            if (products.count(number)) keep(partsDefault);
            for (const std::string& a : accounts) countAccount(a);
            for (size_t c = 0; c < kCharges.size(); ++c)
                if (order.charges[c] != zero) countAccount(account(kChargeAccounts[c]));
        }
    }

    db::Session& session_;
    const StatisticsLayout& layout_;
    const StockFields& fields_;
    const CalculationRequest& request_;
    std::string company_;
    const std::function<bool()>& keepGoing_;
    CalculatedFigures figures_;
    std::map<std::string, std::string> models_;  // model -> mt115
    std::map<std::string, std::pair<std::string, std::string>>
        operations_;  // op101 -> op108, op111
};

}  // namespace

std::vector<int> zeroedByCalculation(const StatisticsLayout& layout) {
    std::vector<int> out;
    if (isKia(layout)) {
        addRange(out, 103, 108);
        addRange(out, 218, 265);
        out.push_back(299);
        addRange(out, 266, 273);
    } else {
        for (int n : {103, 104, 116, 117, 118, 119, 122, 123, 124, 125}) out.push_back(n);
        addRange(out, 234, 274);
        for (int n : {280, 281, 283, 284, 285, 286, 299}) out.push_back(n);
        addRange(out, 289, 298);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<CalculatedFigures> calculateStatistics(db::Session& session,
                                                     const StatisticsLayout& layout,
                                                     const CalculationRequest& request,
                                                     const std::function<bool()>& keepGoing) {
    try {
        return Run(session, layout, request, keepGoing).run();
    } catch (const Stopped&) {
        return std::nullopt;
    }
}

framework::RunResult runAutoCalculate(db::Session& session, const StatisticsLayout& layout,
                                      const CalculationRequest& request,
                                      const std::string& yearCode, int period,
                                      framework::RunProgress& progress) {
    using framework::RunResult;
    const QString record =
        QString("%1 period %2").arg(QString::fromStdString(yearCode)).arg(period);
    progress.begin("Rows read", 0);
    const std::optional<CalculatedFigures> figures =
        calculateStatistics(session, layout, request, [&] { return progress.unitDone(); });
    if (!figures) return {framework::RunProgress::cancelledBeforeCommit(), true, {}};
    for (const auto& [field, value] : *figures) {
        if (value.fitsIn(13, 2)) continue;
        const StatisticsField* box = layout.field(field);
        const QString name = QString::fromStdString(
            statisticField(field) + (box ? " (" + layout.boxName(*box) + ")" : std::string()));
        return {"Auto Calculate: nothing was changed.",
                false,
                {QString("The figure of %1 comes to %2, which does not fit the field; nothing was "
                         "written.")
                     .arg(name, QString::fromStdString(value.toString(2)))}};
    }
    progress.commitBegins("The statistics are being written.");
    db::Session::Transaction unit(session);
    db::ScopedTable fs000(session, "fs000", "fs_calc_fs000", "FS000A");
    if (!seekStatistics(*fs000, request.company, yearCode, period))
        return {"Auto Calculate: nothing was changed.",
                false,
                {"The statistics record of " + record + " is missing; nothing was written."}};
    db::FieldValues values;
    QStringList changed;
    for (const auto& [field, value] : *figures) {
        const std::string name = statisticField(field);
        if (fs000->decimal(name) != value) {
            const StatisticsField* box = layout.field(field);
            changed << QString::fromStdString(box ? layout.boxName(*box) : name);
        }
        values.emplace_back(name, Value::numeric(value));
    }
    fs000->replace(values);
    unit.commit();
    QString note = QString("Auto Calculate: %1 written, %2 of its %3 calculated figures changed")
                       .arg(record)
                       .arg(changed.size())
                       .arg(figures->size());
    // The figures changed by name, as many as a status bar shows.
    constexpr int kNamed = 4;
    if (!changed.isEmpty()) {
        note += ": " + QStringList(changed.mid(0, kNamed)).join("; ");
        if (changed.size() > kNamed) note += QString("; and %1 more").arg(changed.size() - kNamed);
    }
    return {note + ".", false, {}};
}

void registerAutoCalculateRun(framework::RunRegistry& runs) {
    runs.add(
        {"statistics_auto_calculate", kAutoCalculateRun,
         "Statistics form (misc/fs080), the Auto Calculate button", [](framework::RunStart& s) {
             const std::string company = s.globals.gcdealercode.toStdString();
             ensureStatisticsRecords(s.session, company);
             const Date today = Date::today();
             CalculationRequest request{company, s.globals.gcvehicleinventory.toStdString(),
                                        Date::fromYmd(today.year(), today.month(), 1), today,
                                        today};
             if (const auto calendar = shell::FiscalCalendar::ofCompany(s.session)) {
                 request.from = calendar->firstDay("CY", 1);
                 request.to = calendar->lastDay("CY", 1);
             }
             return runAutoCalculate(s.session, standardLayout(), request, "TY", 1, s.progress);
         }});
}

}  // namespace torq::statements
