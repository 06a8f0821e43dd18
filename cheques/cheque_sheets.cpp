// The `cheque` cursor and the cheque sheets' PDF.
#include "cheques/cheque_sheets.h"

#include "platform/report/layout_file.h"
#include "platform/report/output.h"

namespace torq::cheques {

report::MemoryTable chequeTable(const std::vector<ChequeRow>& rows) {
    report::MemoryTable t;
    t.alias = "cheque";
    t.columns = {{"ddate", Type::Date, 8, 0},
                 {"scheque", Type::Character, 20, 0},
                 {"stxtamt", Type::Character, 120, 0},
                 {"samount", Type::Character, 120, 0},
                 {"spayableto", Type::Character, 50, 0},
                 {"saddress1", Type::Character, 50, 0},
                 {"saddress2", Type::Character, 50, 0},
                 {"saddress3", Type::Character, 50, 0},
                 {"smemo", Type::Character, 60, 0},
                 {"namount", Type::Numeric, 10, 2},
                 {"namountx", Type::Character, 14, 0},
                 {"mmemo", Type::Memo, 10, 0},
                 {"mmemox", Type::Memo, 10, 0}};
    for (const ChequeRow& r : rows)
        t.rows.push_back(
            {Value::date(r.ddate), Value::character(r.scheque), Value::character(r.stxtamt),
             Value::character(r.samount), Value::character(r.spayableto),
             Value::character(r.saddress1), Value::character(r.saddress2),
             Value::character(r.saddress3), Value::character(r.smemo), Value::numeric(r.namount),
             Value::character(r.namountx), Value::memo(r.mmemo), Value::memo(r.mmemox)});
    return t;
}

std::vector<report::MemoryTable> chequeTables(const std::vector<ChequeRow>& rows,
                                              const std::vector<report::MemoryTable>& beside) {
    std::vector<report::MemoryTable> tables = {chequeTable(rows)};
    tables.insert(tables.end(), beside.begin(), beside.end());
    return tables;
}

report::MemoryTable chequeReportHeader(const std::string& title, const std::string& company,
                                       const std::string& address, const std::string& selection) {
    report::MemoryTable header;
    header.alias = "header1";
    header.columns = {{"rpt100", Type::Character, 60, 0},
                      {"rpt101", Type::Character, 45, 0},
                      {"rpt102", Type::Character, 120, 0},
                      {"rpt103", Type::Character, 80, 0}};
    header.rows.push_back({Value::character(title), Value::character(company),
                           Value::character(address), Value::character(selection)});
    return header;
}

report::Layout chequeSheetsLayout(const std::vector<std::filesystem::path>& folders,
                                  const std::string& layoutName) {
    report::Layout layout = report::LayoutStore(folders).load(layoutName);
    layout.name = kChequesTitle;
    return layout;
}

bool writeChequeSheetsPdf(const std::vector<std::filesystem::path>& folders,
                          const std::vector<ChequeRow>& rows, const std::string& layoutName,
                          const std::string& file, const report::RenderOptions& options,
                          const std::vector<report::MemoryTable>& beside) {
    if (rows.empty()) return false;
    report::MemoryData data(chequeTables(rows, beside), "cheque");
    report::renderPdf(chequeSheetsLayout(folders, layoutName), data, file, options);
    return true;
}

}  // namespace torq::cheques
