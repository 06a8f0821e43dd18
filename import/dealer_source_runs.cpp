// The other dealer systems' runs and reference files.
#include "import/dealer_source_runs.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "import/sales_pipeline.h"
#include "import/service_pipeline.h"

namespace torq::import {

namespace {

// Left-pads with zeros and leaves longer numbers whole: 70000000 at width 14 gives
// "00000070000000". With a three-letter prefix this makes a vehicle number of 17 characters.
std::string digits(long long n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

// Last and first name share one value here, for the layouts that keep the whole name in a single
// column. The comma inside does no harm, since CsvOut quotes each value.
const char* const kNames[] = {"SMITH, JOHN A", "TREMBLAY, MARY", "GAGNON, PIERRE L",
                              "ROY, ANNE MARIE", "COTE, LUC", "BOUCHARD, SARAH"};
// Read with the same index as kModels in the ADP files, so the two lists must keep the same length
// and order. The other layouts write one fixed make and take only the model from the list, so make
// and model need not belong together there.
const char* const kMakeCodes[] = {"HOND", "TOYO", "FORD", "MAZD", "CHEV"};
const char* const kModels[] = {"CIVIC", "COROLLA", "F150", "MAZDA3", "MALIBU"};

// A comma-separated file written a line at a time, each line's values by
// column, quoted.
class CsvOut {
  public:
    CsvOut(const std::filesystem::path& path, int columns, int headers = 1)
        : path_(path), out_(path, std::ios::binary), columns_(columns) {
        if (!out_) throw std::runtime_error("cannot write " + path.string());
        std::map<int, std::string> names;
        for (int n = 1; n <= columns; ++n) names[n] = "COLUMN " + std::to_string(n);
        for (int h = 0; h < headers; ++h) line(names);
    }
    // Goes by column number, not by the map's entries, so each line has the same number of commas.
    // With 4 columns, values for 1 and 3 give "A",,"B", and a trailing blank column. An entry
    // numbered above columns_ is dropped without an error.
    void line(const std::map<int, std::string>& values) {
        for (int n = 1; n <= columns_; ++n) {
            if (n > 1) out_ << ',';
            // A missing entry and an empty string come out the same, which lets callers pass ""
            // for a value that only some rows have. Quotes inside a value are not doubled, so
            // values must be free of them.
            const auto it = values.find(n);
            if (it != values.end() && !it->second.empty()) out_ << '"' << it->second << '"';
        }
        out_ << "\r\n";
    }
    // The writers must call this at the end. The destructor would also close the file, but without
    // reporting a failure. A stream that failed on an earlier line stays failed, so this one check
    // covers all the lines.
    void close() {
        out_.close();
        if (!out_) throw std::runtime_error("cannot write " + path_.string());
    }

  private:
    // Kept only to name the file in the error that close() may throw.
    std::filesystem::path path_;
    std::ofstream out_;
    int columns_;
};

}  // namespace

// Shared by the sales runs here and in the first dealer system's file. The country is trimmed,
// while the company and its options are passed on as the globals hold them; whatever is not set
// here keeps the request's defaults.
SalesImportRequest salesRunRequest(const framework::RunStart& s) {
    SalesImportRequest request;
    request.company = s.globals.gcdealercode.toStdString();
    request.country = s.globals.gccountry.trimmed().toStdString();
    request.companyOptions = s.globals.gccompaccessoptions.toStdString();
    // Read when the run starts, not when it is registered, so a program left open past midnight
    // still imports under the current day.
    request.today = Date::today();
    return request;
}

// Differs from the sales request by the user, which is trimmed like the country. A change to how
// the company, country or options are taken usually belongs in both functions.
ServiceImportRequest serviceRunRequest(const framework::RunStart& s) {
    ServiceImportRequest request;
    request.company = s.globals.gcdealercode.toStdString();
    request.country = s.globals.gccountry.trimmed().toStdString();
    request.companyOptions = s.globals.gccompaccessoptions.toStdString();
    request.user = s.globals.gcid.trimmed().toStdString();
    request.today = Date::today();
    return request;
}

// Missing values come in two forms on purpose of the layout: some columns hold the word NULL or a
// 0, others are left out of the map and stay empty. Both forms reach the importer in every row.
void writeReferenceAdpSalesFile(const std::filesystem::path& path, long long rows,
                                long long firstVin) {
    CsvOut out(path, 39);
    for (long long i = 0; i < rows; ++i) {
        const std::string date =
            digits(i % 12 + 1, 2) + "/" + digits(i % 28 + 1, 2) + "/2023";
        // The vehicle number grows with the row, so no vehicle occurs twice in a file: from
        // 70000000, row 0 is 1AD00000070000000. Columns 30 and 31 carry the same date.
        out.line({{1, "1AD" + digits(firstVin + i, 14)},
                  {5, kNames[i % 6]},
                  {6, std::to_string(10 + i % 900) + " RUE PRINCIPALE"},
                  {7, "montreal"},
                  {8, "qc"},
                  {9, "h3b 1a1"},
                  {10, "(514) 555-" + digits(i % 10000, 4)},
                  {11, "NULL"},
                  {12, "0"},
                  {14, "NULL"},
                  {17, i % 3 == 0 ? "U" : "N"},
                  {22, std::to_string(2015 + i % 10)},
                  {23, kMakeCodes[i % 5]},
                  {24, kModels[i % 5]},
                  {26, "NULL"},
                  {30, date},
                  {31, date},
                  {32, std::to_string(i % 50)},
                  {33, "SALES PERSON " + std::to_string(i % 20)}});
    }
    out.close();
}

void writeReferenceWendrovaSalesFile(const std::filesystem::path& path, long long rows,
                                     long long firstVin) {
    // English month names are spelled out here, so the dates do not depend on the machine's
    // locale. Row 0 gives 01-Jan-23.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CsvOut out(path, 15, 3);
    // The cycles have different lengths so that the cases mix. Row 6 is the first company, row 20
    // is a company that also has the short "601" in place of a postal code, and the amount in
    // column 11 is 25000 on every third row and 10 on the others.
    for (long long i = 0; i < rows; ++i)
        out.line({{1, i % 7 == 6 ? "NORTH FLEET LTD" : kNames[i % 6]},
                  {2, std::to_string(10 + i % 900) + " RUE PRINCIPALE"},
                  {3, "quebec"},
                  {4, "qc"},
                  {5, i % 5 == 0 ? "601" : "g1r 2b3"},
                  {6, "418-555-" + digits(i % 10000, 4)},
                  {7, "418-556-" + digits(i % 10000, 4)},
                  {8, "TOYOTA"},
                  {9, kModels[i % 5]},
                  {10, digits(15 + i % 10, 2)},
                  {11, std::to_string(i % 3 == 0 ? 25000 : 10)},
                  {12, "1WE" + digits(firstVin + i, 14)},
                  {14, "S" + std::to_string(i % 20)},
                  {15, digits(i % 28 + 1, 2) + "-" + months[i % 12] + "-23"}});
    out.close();
}

void writeReferenceAutoSoftSalesFile(const std::filesystem::path& path, long long rows,
                                     long long firstVin) {
    CsvOut out(path, 39);
    // The fourth entry is empty in both lists and must stay at the same place in each: rows 3, 9,
    // 15 and so on then have no personal name at all, only the company name that column 4 carries
    // in every row.
    static const char* const firsts[] = {"JOHN A", "MARY", "PIERRE L", "", "LUC", "SARAH"};
    static const char* const lasts[] = {"smith", "tremblay", "gagnon", "", "cote", "bouchard"};
    // The telephone is spread over three columns, and its last part is written without leading
    // zeros, so row 7 ends in 7. Column 1 and the vehicle number are both built from firstVin + i,
    // which keeps them unique within the file.
    for (long long i = 0; i < rows; ++i)
        out.line({{1, std::to_string(firstVin + i)},
                  {2, "STK" + std::to_string(i)},
                  {3, "1AS" + digits(firstVin + i, 14)},
                  {4, "NORTH FLEET LTD"},
                  {5, firsts[i % 6]},
                  {6, lasts[i % 6]},
                  {7, std::to_string(10 + i % 900) + " KING ST"},
                  {8, "toronto"},
                  {9, "on"},
                  {10, "m5v 1a1"},
                  {13, "416"},
                  {14, "555"},
                  {15, std::to_string(i % 10000)},
                  {21, "S" + std::to_string(i % 20)},
                  {22, "SALES PERSON " + std::to_string(i % 20)},
                  {23, std::to_string(2015 + i % 10)},
                  {24, "HONDA"},
                  {26, kModels[i % 5]},
                  {29, digits(i % 12 + 1, 2) + "/" + digits(i % 28 + 1, 2) + "/2023"},
                  {31, std::to_string(i % 50)},
                  {32, i % 3 == 0 ? "USED" : "NEW"},
                  {36, "60"},
                  {37, "450.25"},
                  {38, i % 2 == 0 ? "F" : "L"}});
    out.close();
}

void writeReferenceAutoSoftServiceFile(const std::filesystem::path& path, long long repairOrders,
                                       long long firstRo) {
    CsvOut out(path, 43);
    // Four columns come before the numbered part of this layout, so at(1) is column 5 and at(39)
    // is column 43, the last one. Columns 1, 2 and 4 are given directly, as they lie before that
    // part.
    const auto at = [](int n) { return n + 4; };
    static const char* const firsts[] = {"JOHN", "MARY", "PIERRE", "ANNE", "LUC", "SARAH"};
    for (long long i = 0; i < repairOrders; ++i) {
        // Every fifth order, starting with row 4, belongs to a business: it is marked B and has
        // the company name in at(3), which stays empty for persons. Columns 1 and 2 are filled in
        // either case.
        const bool person = i % 5 != 4;
        // The amounts in at(36) to at(38), 50, 30 and 5, add up to the 85 in at(39); a change to
        // one of them needs the total changed too. The month and day are given twice, with zeros
        // in at(2) and without in at(25) and at(26).
        out.line({{1, firsts[i % 6]},
                  {2, "LAST " + std::to_string(i % 100)},
                  {4, person ? "I" : "B"},
                  {at(1), std::to_string(firstRo + i)},
                  {at(2), digits(i % 12 + 1, 2) + "/" + digits(i % 28 + 1, 2) + "/2023"},
                  {at(3), person ? "" : "NORTH FLEET LTD"},
                  {at(4), std::to_string(10 + i % 900) + " BANK ST"},
                  {at(5), "ottawa"},
                  {at(6), "on"},
                  {at(7), "k1a 0b1"},
                  {at(9), "613"},
                  {at(10), "555"},
                  {at(11), std::to_string(i % 10000)},
                  {at(18), i % 4 == 3 ? "W" : "C"},
                  {at(19), "ADVISOR " + std::to_string(i % 5)},
                  {at(20), std::to_string(2015 + i % 10)},
                  {at(21), "FORD"},
                  {at(22), "F150"},
                  {at(24), "2AS" + digits(firstRo + i, 14)},
                  {at(25), std::to_string(i % 12 + 1)},
                  {at(26), std::to_string(i % 28 + 1)},
                  {at(27), "22"},
                  {at(28), std::to_string(10000 + i % 50000)},
                  {at(32), "USED"},
                  {at(36), "50"},
                  {at(37), "30"},
                  {at(38), "5"},
                  {at(39), "85"}});
    }
    out.close();
}

void writeReferenceWendrovaServiceFile(const std::filesystem::path& path, long long repairOrders,
                                       long long firstRo) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CsvOut out(path, 19, 4);
    for (long long i = 0; i < repairOrders; ++i) {
        // Even rows have three operations and odd rows two, each packed into one column with
        // blanks between them. Columns 14, 15, 18 and 19 must list the same number of items: "50
        // 30 20" goes with "10 5.50 0", "A1 A2 A3" and "LOF ROT BRK".
        const bool three = i % 2 == 0;
        out.line({{1, i % 7 == 6 ? "NORTH FLEET LTD" : kNames[i % 6]},
                  {2, std::to_string(10 + i % 900) + " RUE PRINCIPALE"},
                  {4, "laval"},
                  {5, "qc"},
                  {6, i % 5 == 0 ? "601" : "h7t 1a1"},
                  {7, "450-555-" + digits(i % 10000, 4)},
                  {9, digits(15 + i % 10, 2)},
                  {10, kModels[i % 5]},
                  {11, "TOYOTA"},
                  {12, std::to_string(10000 + i % 50000)},
                  {13, "2WE" + digits(firstRo + i, 14)},
                  {14, three ? "50 30 20" : "80 20"},
                  {15, three ? "10 5.50 0" : "25 0"},
                  {16, digits(i % 28 + 1, 2) + "-" + months[i % 12] + "-23"},
                  {17, std::to_string(firstRo + i)},
                  {18, three ? "A1 A2 A3" : "A4 A5"},
                  {19, three ? "LOF ROT BRK" : "LOF INSP"}});
    }
    out.close();
}

// The two files are joined by a key, "L" and the repair-order number, in column 28 of the first
// file and column 12 of the second. The line rows hold no other reference to their order, so both
// places must build the key alike.
void writeReferenceAdpServiceFiles(const std::filesystem::path& roFile,
                                   const std::filesystem::path& lineFile, long long repairOrders,
                                   long long lines, long long firstRo) {
    CsvOut ros(roFile, 28);
    for (long long i = 0; i < repairOrders; ++i) {
        const std::string ro = std::to_string(firstRo + i);
        ros.line({{1, ro},
                  {3, i % 4 == 0 ? "MR" : "NULL"},
                  {4, kNames[i % 6]},
                  {5, "NULL"},
                  {6, std::to_string(10 + i % 900) + " RUE PRINCIPALE"},
                  {7, "montreal"},
                  {8, "qc"},
                  {9, "h3b 1a1"},
                  {10, "(514) 555-" + digits(i % 10000, 4)},
                  {11, "NULL"},
                  {14, "NULL"},
                  {17, std::to_string(2015 + i % 10)},
                  {18, kMakeCodes[i % 5]},
                  {19, kModels[i % 5]},
                  {22, "2AD" + digits(firstRo + i, 14)},
                  {25, digits(i % 12 + 1, 2) + "/" + digits(i % 28 + 1, 2) + "/2023"},
                  {27, std::to_string(10000 + i % 50000)},
                  {28, "L" + ro}});
    }
    // Closed and checked before the second file is opened, so a failure here leaves no line file
    // without its orders.
    ros.close();
    CsvOut out(lineFile, 12);
    // Chosen by pass over the orders, not by row: the third line of every order is W, the others
    // among the first four are C.
    const char* const payTypes[] = {"C", "C", "W", "C"};
    // The test of repairOrders also keeps the remainder and the divisions below from dividing by
    // zero; without orders the line file has only its header.
    for (long long j = 0; j < lines && repairOrders > 0; ++j) {
        // Lines are dealt out in turn, so the lines of one order are not next to each other. With
        // 1,000 orders, rows 0, 1000 and 2000 all belong to the first one. With fewer lines than
        // orders, the last orders get none.
        const long long i = j % repairOrders;
        out.line({{2, "$80.00"},
                  {3, "$30.00"},
                  {4, "$50.00"},
                  {6, "A" + std::to_string(i % 5)},
                  {7, payTypes[(j / repairOrders) % 4]},
                  {8, "T" + std::to_string(j % 9)},
                  {9, j / repairOrders == 0 ? "LOF" : "INSP"},
                  {10, j / repairOrders == 0 ? "OIL CHANGE" : "INSPECTION"},
                  {12, "L" + std::to_string(firstRo + i)}});
    }
    out.close();
}

namespace {

// Ends with an opening quote; whoever appends the panel's choice must also close it.
constexpr const char* kPanel = "Vehicles > Dealer-System Import/Export (misc/imp_frm), \"";

// A sales member's run over its reference file of 5,000 deals.
void addSalesRun(framework::RunRegistry& runs, const char* name, const SalesMember& member,
                 void (*write)(const std::filesystem::path&, long long, long long),
                 long long firstVin) {
    // The lambda keeps a reference to the member and the bare pointer to the name, and uses both
    // when the run starts. Both must therefore outlive the registration, so a temporary member or
    // a name from a local string must not be passed.
    runs.add({name, "Dealer-System Sales Import",
              QString(kPanel) + QString::fromStdString(member.choice) +
                  "\", Execute: a file of 5,000 deals",
              [&member, write, firstVin, name](framework::RunStart& s) {
                  // Named after the run, so the files of different runs stay apart even in a
                  // shared folder.
                  const std::filesystem::path file = s.folder / (std::string(name) + ".csv");
                  // The writer is called through a plain function pointer, which carries no
                  // default arguments, so the first number has to be given explicitly.
                  write(file, 5000, firstVin);
                  const SalesFileResult r =
                      importSalesFile(s.session, member, file, salesRunRequest(s), s.progress);
                  return framework::RunResult{
                      QString::fromStdString(r.imported.note()), r.imported.cancelled, {}};
              }});
}

// A one-file service member's run over its reference file of 1,000 repair
// orders.
void addServiceRun(framework::RunRegistry& runs, const char* name, const ServiceMember& member,
                   void (*write)(const std::filesystem::path&, long long, long long),
                   long long firstRo) {
    // The same rules hold as in addSalesRun: member and name are used only later and must still
    // exist then. The writer must take exactly one path, a count and a first number.
    runs.add({name, "Dealer-System Service Import",
              QString(kPanel) + QString::fromStdString(member.choice) +
                  "\", Execute: a file of 1,000 repair orders, every change of address answered No",
              [&member, write, firstRo, name](framework::RunStart& s) {
                  const std::filesystem::path file = s.folder / (std::string(name) + ".csv");
                  write(file, 1000, firstRo);
                  const ServiceFileResult r =
                      importServiceFile(s.session, member, file, serviceRunRequest(s), s.progress);
                  return framework::RunResult{
                      QString::fromStdString(r.imported.note()), r.imported.cancelled, {}};
              }});
}

}  // namespace

// Each run has its own block of numbers, so one run's records do not coincide with another's in
// the same company. The sales runs start at 70, 71 and 72 million and use 5,000 each; the service
// runs start at 700000, 710000 and 720000 and use 1,000 each.
void registerDealerSourceRuns(framework::RunRegistry& runs) {
    addSalesRun(runs, "dealer_adp_sales_import", importfile03Member(), writeReferenceAdpSalesFile,
                70000000);
    addSalesRun(runs, "dealer_wendrova_sales_import", importfile05Member(),
                writeReferenceWendrovaSalesFile, 71000000);
    addSalesRun(runs, "dealer_auto_soft_sales_import", importfile07Member(),
                writeReferenceAutoSoftSalesFile, 72000000);
    addServiceRun(runs, "dealer_wendrova_service_import", importfile06Member(),
                  writeReferenceWendrovaServiceFile, 720000);
    addServiceRun(runs, "dealer_auto_soft_service_import", importfile08Member(),
                  writeReferenceAutoSoftServiceFile, 710000);
    // Registered by hand because this source has two files, while addServiceRun passes its writer
    // a single path.
    runs.add({"dealer_adp_service_import", "Dealer-System Service Import",
              QString(kPanel) + "SERVICE - ADP File (2-files)\", Execute: 1,000 repair orders "
                                "and 3,000 line rows, every change of address answered No",
              [](framework::RunStart& s) {
                  const std::filesystem::path ros = s.folder / "adp_ro.csv",
                                              lines = s.folder / "adp_lines.csv";
                  // 3,000 lines over 1,000 orders give each order three: LOF with C, INSP with C
                  // and INSP with W.
                  writeReferenceAdpServiceFiles(ros, lines, 1000, 3000, 700000);
                  // The order file goes in the usual place and the line file as the extra last
                  // argument, which the one-file runs leave out.
                  const ServiceFileResult r = importServiceFile(
                      s.session, importfile04Member(), ros, serviceRunRequest(s), s.progress, lines);
                  return framework::RunResult{
                      QString::fromStdString(r.imported.note()), r.imported.cancelled, {}};
              }});
}

}  // namespace torq::import
