// The vehicle files' tables, declared once as data.
#include "import/import_tables.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::import {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    std::vector<F> layout = {F::character("io100", 3, "Layout type"),
                             F::character("io101", 60, "Description"),
                             F::memo("io102", "File name")};
    for (int n = 103; n <= 162; ++n)
        layout.push_back(F::numeric("io" + std::to_string(n), 3, 0,
                                    (n <= 132 ? "Column of field " : "End of field ") +
                                        std::to_string(n <= 132 ? n - 102 : n - 132)));
    db::TableDecl io001{"io001", layout, {{"IO001A", "io100+io101"}}, kImportStep};
    io001.caption = "Vehicle file layouts";
    catalogue.declare(db::DatabaseKind::Company, std::move(io001));

    std::vector<F> staging;
    for (int k = 0; k < kStagingColumns; ++k)
        staging.push_back(F::character("io" + std::to_string(200 + k), kStagingWidth,
                                       "Column " + std::to_string(k + 1)));
    db::TableDecl io002{"io002", staging, {}, kImportStep};
    io002.caption = "Import staging";
    catalogue.declare(db::DatabaseKind::Company, std::move(io002));

    for (const WorkTableDecl& work : dealerWorkTables()) {
        if (!work.names.empty() && work.names.size() != work.types.size())
            throw std::logic_error(work.table + ": a name for every column");
        std::vector<F> fields;
        for (int n = 1; n <= work.columns(); ++n) {
            const std::string caption = "Column " + std::to_string(n);
            switch (work.types[size_t(n - 1)]) {
                case 'N':
                    fields.push_back(F::numeric(work.field(n), kWorkNumberWidth,
                                                kWorkNumberDecimals, caption));
                    break;
                case 'D':
                    fields.push_back(F::date(work.field(n), caption));
                    break;
                default:
                    fields.push_back(F::character(work.field(n), kWorkTextWidth, caption));
            }
        }
        db::TableDecl table{work.table, fields, {}, kDealerImportStep};
        table.caption = "Dealer-system file " + work.table;
        catalogue.declare(db::DatabaseKind::Company, std::move(table));
    }

    std::vector<F> statistics = {F::character("fix00", 5, "Company"),
                                 F::date("fix01", "Statistics date")};
    const std::vector<std::pair<int, const char*>> counters = {
        {2, "Sales rows without a date"},
        {3, "Sales rows without a VIN"},
        {4, "Sales rows already on file"},
        {6, "Visits within 15 days of the delivery"},
        {7, "Visits within 500 of the delivery odometer"},
        {8, "Visits within 15 days of the latest visit"},
        {9, "Visits within 500 of the highest mileage"},
        {10, "Repair orders already in the history"},
        {11, "Visits on the date of the latest visit"},
        {12, "Visits at the highest mileage"},
        {13, "Visits below the highest mileage"},
        {14, "Repair orders with an impossible mileage"}};
    for (const auto& [n, caption] : counters) {
        std::string name = "fix" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        statistics.push_back(F::numeric(name, kStatisticsCounterWidth, 0, caption));
    }
    db::TableDecl fixxx{kStatisticsTable,
                        statistics,
                        {db::TagDecl("FIXXXA", "fix00+DTOS(fix01)", {}, true)},
                        kDealerImportStep};
    fixxx.caption = "Import statistics";
    fixxx.companyField = "fix00";
    catalogue.declare(db::DatabaseKind::Company, std::move(fixxx));

    // The change-of-address log mirrors cu102 to cu117, new values then old.
    const std::vector<std::pair<const char*, int>> mirrored = {
        {"First name", 20},     {"Initial", 5},        {"Last name", 20},
        {"Company name", 45},   {"Address line 1", 45}, {"Address line 2", 45},
        {"City", 20},           {"Province", 3},        {"Country", 3},
        {"Postal code", 11},    {"Home telephone", 17}, {"Business telephone", 17},
        {"Other telephone", 17}, {"Further telephone", 17}, {"Fax", 17},
        {"E-mail", 40}};
    std::vector<F> log = {F::character("cx100", 5, "Company"), F::character("cx101", 17, "VIN")};
    for (const char* suffix : {"", "i"})
        for (size_t n = 0; n < mirrored.size(); ++n)
            log.push_back(F::character("cx" + std::to_string(102 + n) + suffix, mirrored[n].second,
                                       std::string(*suffix ? "Old " : "New ") + mirrored[n].first));
    log.push_back(F::date("cxdate", "Date of the change"));
    db::TableDecl cx001{kChangeOfAddressTable,
                        log,
                        {db::TagDecl("CX001A", "cx100+DTOS(cxdate)")},
                        kChangeOfAddressStep};
    cx001.caption = "Changes of address";
    cx001.companyField = "cx100";
    catalogue.declare(db::DatabaseKind::Company, std::move(cx001));
}

std::string WorkTableDecl::field(int column) const {
    if (!names.empty()) return names.at(size_t(column - 1));
    return fieldPrefix + (column < 10 ? "0" : "") + std::to_string(column);
}

namespace {

// tran1 + the two digits of `first` to `last`.
std::vector<std::string> numbered(int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n)
        out.push_back("tran1" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    return out;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

const std::vector<WorkTableDecl>& dealerWorkTables() {
    // Column by column: C text, N number, D date (read month, day, year).
    static const std::vector<WorkTableDecl> tables = {
        // The sales file of choice 1: 44 columns; 17, 29, 30, 36, 40 and 44
        // dates; 31, 38 and 43 numbers; the model year (24) is text.
        {"trans01", "tran1", "CCCCCCCCCCCCCCCCDCCCCCCCCCCCDDNCCCCDCNCDCCND"},
        // The service file of choice 5: 41 columns.
        {"trans02", "tran2", "CCCCCCCCCCCCCCCCCCCCDDNCCCCNNNCCDCCCCCCNN"},
        // The sales file of choice 2: 39 columns; the model year (22) is text.
        {"trans03", "tran3", "CCCCCCCCCCCCCCCCCCDNCCCCCCCCCDDNCCCCCCC"},
        // The two service files of choice 6: the repair orders (28 columns,
        // the line key last) and their lines (12, amounts as text).
        {"trans04", "tran4", "CCCCCCCCCCCCCCCCCCCCCCCCDDNC"},
        {"trans05", "tran5", "CCCCCCCCCCCC"},
        // The sales file of choice 3: 15 columns, its dates as month-name text.
        {"trans06", "tran1", "CCCCCCCCCCNCCCC"},
        // The service file of choice 7: 19 columns, the address in tran102a
        // and tran102b.
        {"trans07", "tran1", "CCCCCCCCCCCNCCCCCCC",
         joined({"tran101", "tran102a", "tran102b"}, numbered(3, 18))},
        // The sales file of choice 4: 39 columns, the telephones in parts.
        {"trans08", "tran1", "CCCCCCCCCCCCNNNNNNDCCCCCCCCCDCNCCCCNNCC"},
        // The service file of choice 8: the four name fields first, then
        // tran101 to tran139.
        {"trans09", "tran1", "CCCC" "CDCCCCCCNNNNNNCCCCCCCCCCNNNNCCCCNNCNNNN",
         joined({"tran100a", "tran100b", "tran100c", "tran100d"}, numbered(1, 39))},
    };
    return tables;
}

const WorkTableDecl& dealerWorkTable(const std::string& table) {
    for (const WorkTableDecl& work : dealerWorkTables())
        if (work.table == table) return work;
    throw std::invalid_argument("no dealer-system work table " + table);
}

}  // namespace torq::import
