// The file of sold vehicles and its export mark.
#include "import/sold_export.h"

#include <algorithm>
#include <array>

#include "customers/deal_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"

namespace torq::import {

namespace {

// The deal tables open for one export under aliases of their own; closed
// when it goes, with the session's settings put back.
class DealTables {
  public:
    explicit DealTables(db::Session& session) : session_(session), guard_(session) {
        session.setDeleted(true);
        session.setExact(false);
        try {
            walk_ = &open("cu001", "sold_walk", "CU001A");
            linked_ = &open("cu001", "sold_linked", "CU001E");
            cu002_ = &open("cu002", "sold_cu002", "CU002A");
            cu003_ = &open("cu003", "sold_cu003", "CU003A");
        } catch (...) {
            closeAll();
            throw;
        }
    }
    ~DealTables() { closeAll(); }
    DealTables(const DealTables&) = delete;
    DealTables& operator=(const DealTables&) = delete;

    db::Cursor& walk() { return *walk_; }
    db::Cursor& linked() { return *linked_; }
    db::Cursor& cu002() { return *cu002_; }
    db::Cursor& cu003() { return *cu003_; }

  private:
    db::Cursor& open(const char* table, const char* alias, const char* order) {
        db::Cursor& c = session_.use(table, alias);
        c.setOrder(order);
        return c;
    }
    void closeAll() {
        for (const char* alias : {"sold_walk", "sold_linked", "sold_cu002", "sold_cu003"}) {
            try {
                if (session_.isOpen(alias)) session_.close(alias);
            } catch (...) {
            }
        }
    }

    db::Session& session_;
    db::Session::SettingsGuard guard_;
    db::Cursor* walk_ = nullptr;
    db::Cursor* linked_ = nullptr;
    db::Cursor* cu002_ = nullptr;
    db::Cursor* cu003_ = nullptr;
};

// The fields of a further vehicle of cu002: VIN, year, make, model, type
// or series, class.
struct FurtherVehicle {
    const char *vin, *year, *make, *model, *type, *kind;
};
constexpr std::array<FurtherVehicle, 3> kFurther = {{
    {"cu241", "cu226", "cu228", "cu229", "cu227", "cu230"},
    {"cu243", "cu231", "cu233", "cu234", "cu232", "cu235"},
    {"cu245", "cu236", "cu238", "cu239", "cu237", "cu240"},
}};

// The deal's own fields of columns 12 to 37 (0-based 11 to 36), a text
// with its column's width or another type with 0; column 14 comes from
// cu002.
struct DealColumn {
    const char* field;
    int width;
};
constexpr std::array<DealColumn, 26> kDealColumns = {{
    {"cu159", 0},  {"cu160", 0},  {"cu258", 0},  {"cu102", 20}, {"cu103", 5},  {"cu104", 20},
    {"cu105", 45}, {"cu106", 45}, {"cu107", 45}, {"cu108", 20}, {"cu109", 3},  {"cu110", 3},
    {"cu111", 11}, {"cu191", 12}, {"cu1a1", 6},  {"cu150", 5},  {"cu189", 0},  {"cu1e0", 0},
    {"cu1c3", 0},  {"cu190", 0},  {"cu117", 40}, {"cu119", 1},  {"cu161", 0},  {"cu169", 5},
    {"cu171", 5},  {"cu172", 5},
}};

Value cut(const std::string& text, int width) {
    return Value::character(std::string(utf8::leftChars(text, size_t(width))));
}

// The record number of the deal's row in `rows` (ordered by company +
// customer number), created when missing; `created` counts the creations.
long long dealRow(db::Session& session, db::Cursor& rows, const std::string& key,
                  customers::DealRecords which, long long& created) {
    if (rows.seek(key)) return rows.recno();
    const customers::DealRows made =
        customers::ensureDealRecords(session, key.substr(0, 5), key.substr(5), which);
    ++created;
    rows.go(which == customers::DealRecords::Cu002 ? made.cu002 : made.cu003);
    return rows.recno();
}

}  // namespace

SoldExportResult exportSoldVehicles(db::Session& session, const SoldExportRequest& request) {
    SoldExportResult result;
    std::error_code ec;
    if (std::filesystem::exists(request.file, ec)) {
        result.refusal = "THE FILE EXISTS ALREADY: " + request.file.string();
        return result;
    }
    DealTables tables(session);
    db::Cursor& walk = tables.walk();
    db::Cursor& cu002 = tables.cu002();
    db::Cursor& cu003 = tables.cu003();
    const std::string company = utf8::padRight(utf8::leftChars(request.company, 5), 5);
    const bool ranged = request.ranged();
    const long long records = walk.recordCount();
    long long position = 0;
    long long shown = -1;

    db::Session::Transaction unit(session);
    shell::writeReplacing(request.file, [&](const std::filesystem::path& file) {
        text::DelimitedWriter out(file, '\t');
        std::vector<Value> line(kSoldColumns);
        for (walk.seek(company); !walk.eof() && walk.padded("cu100") == company; walk.skip()) {
            ++position;
            if (!walk.logical("cu188")) continue;
            const Date delivered = walk.date("cu160");
            if (ranged ? (!request.from.isEmpty() && delivered < request.from) ||
                             (!request.to.isEmpty() && request.to < delivered)
                       : !walk.logical("cu1k4"))
                continue;
            if (request.progress && records > 0) {
                const long long percent = position * 100 / records;
                if (percent != shown) {
                    shown = percent;
                    request.progress("Percent complete: " + std::to_string(percent) + "%");
                }
            }
            const std::string key = company + walk.padded("cu1d9");
            const long long row2 =
                dealRow(session, cu002, key, customers::DealRecords::Cu002, result.createdCu002);
            dealRow(session, cu003, key, customers::DealRecords::Cu003, result.createdCu003);
            if (!ranged && cu002.logical("cu2g2")) continue;

            std::string linked;
            const std::string group = std::string(utf8::leftChars(walk.padded("cu1a0"), 17));
            if (!utf8::trim(group).empty() && tables.linked().seek(company + utf8::padRight(group, 17))) {
                const std::string vin = tables.linked().padded("cu101");
                if (vin.rfind('.', 0) == 0) linked = std::string(utf8::trimRight(vin));
            }
            const std::string vin = walk.text("cu101");
            line[0] = Value::character(linked);
            line[1] = cut(walk.text("cu1d9"), 17);
            line[2] = cut(vin, 17);
            line[3] = cut(walk.text("cu1a7"), 15);
            line[4] = walk.value("cu145");
            line[5] = cut(walk.text("cu146"), 20);
            line[6] = cut(walk.text("cu147"), 20);
            line[7] = cut(walk.text("cu148"), 15);
            line[8] = cut(cu003.text("cu3n4"), 25);
            line[9] = cut(cu003.text("cu3n5"), 20);
            line[10] = cut(cu003.text("cu3n6"), 10);
            for (size_t i = 0; i < kDealColumns.size(); ++i) {
                const DealColumn& c = kDealColumns[i];
                const db::Cursor& from = i == 2 ? cu002 : walk;
                line[11 + i] = c.width ? cut(from.text(c.field), c.width) : from.value(c.field);
            }
            out.write(line);
            ++result.lines;
            for (const FurtherVehicle& v : kFurther) {
                const std::string further = cu002.text(v.vin);
                if (further.empty() || further == vin) continue;
                line[2] = cut(further, 17);
                line[4] = cu002.value(v.year);
                line[5] = cut(cu002.text(v.make), 20);
                line[6] = cut(cu002.text(v.model), 20);
                line[7] = cut(cu002.text(v.type), 15);
                line[8] = Value::character("");
                line[9] = Value::character("");
                line[10] = cut(cu002.text(v.kind), 10);
                out.write(line);
                ++result.lines;
            }
            ++result.deals;
            if (!ranged) result.written.push_back(row2);
            if (request.afterDeal) request.afterDeal(walk.recno());
        }
        out.close();
        unit.commit();
    });
    std::sort(result.written.begin(), result.written.end());
    result.written.erase(std::unique(result.written.begin(), result.written.end()),
                         result.written.end());
    return result;
}

long long markExportedDeals(db::Session& session, std::vector<long long> cu002Recnos) {
    std::sort(cu002Recnos.begin(), cu002Recnos.end());
    cu002Recnos.erase(std::unique(cu002Recnos.begin(), cu002Recnos.end()), cu002Recnos.end());
    if (cu002Recnos.empty()) return 0;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& cu002 = session.use("cu002", "sold_mark");
    struct Closing {
        db::Session& s;
        ~Closing() {
            try {
                s.close("sold_mark");
            } catch (...) {
            }
        }
    } closing{session};
    db::Session::Transaction unit(session);
    cu002.replaceInRows(cu002Recnos, {{"cu2g2", Value::logical(true)}});
    unit.commit();
    return (long long)cu002Recnos.size();
}

}  // namespace torq::import
