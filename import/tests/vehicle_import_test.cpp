// The vehicle file import by layout over small stocks: lines update the
// vehicle in stock with their VIN or add one with the next id; empty values
// are written; VINs match in upper case; a posted cost is kept and listed;
// bad lines and faulty files refuse the whole file with nothing written,
// staging included; the staging table is one user's at a time; a killed
// import leaves the stock as it was.
#include "import/vehicle_import.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "import/tests/support/import_company.h"
#include "import/vehicle_layouts.h"
#include "platform/db/db_error.h"
#include "platform/text/delimited_file.h"
#include "platform/text/fixed_file.h"
#include "platform/testing/child_process.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::money;
using testing::number;
using testing::text;

// Runs importVehicleFile over small files and compares the stock with what each line should have
// done. A request ties field numbers to file columns or character ranges; the import stages the
// lines, refuses the whole file if one is bad, and otherwise updates the unsold vehicle with the
// line's VIN or adds one under the next id. Many tests end by drawing an id with get_seqid: the
// number that comes out shows how many ids the import used, and that a refused or broken-off one
// used none.
constexpr int kYear = 1, kMake = 2, kModel = 3, kStock = 9, kReceipt = 12, kCost = 13;

const std::string kVin41 = "JT2VK11FXN0000041";
const std::string kVin07 = "JT2VK11FXN0000007";

// The company is a member, so each test begins with its own empty stock. The helpers build
// requests and feed lines and read back what is stored.
class VehicleImportTest : public ::testing::Test {
  protected:
    // A comma or tab request over `columns` {field, column}.
    VehicleImportRequest delimited(const std::filesystem::path& file,
                                   std::initializer_list<std::pair<int, int>> columns,
                                   FileForm form = FileForm::Comma) {
        VehicleImportRequest r;
        r.file = file;
        r.form = form;
        // Fields are numbered from 1 and the array from 0: {kCost, 2} sets first[12] to 2. A field
        // left out keeps its default and counts as not mapped, so its stored value stays as it is.
        for (const auto& [n, c] : columns) r.first[size_t(n - 1)] = c;
        return r;
    }
    // The fixed-length layout "DEALER FEED".
    VehicleImportRequest dealerFeed(const std::filesystem::path& file) {
        VehicleImportRequest r;
        r.file = file;
        r.form = FileForm::Fixed;
        // Field, first and last position, counted from 1 with both ends included. The ranges
        // follow on without gaps, 17 + 4 + 20 + 20 + 15 + 9 = 85 characters, and feedLine has to
        // pad to the same widths in the same order.
        const int ranges[][3] = {{kVinField, 1, 17}, {kYear, 18, 21}, {kMake, 22, 41},
                                 {kModel, 42, 61},   {kStock, 62, 76}, {kCost, 77, 85}};
        for (const auto& [n, s, e] : ranges) {
            r.first[size_t(n - 1)] = s;
            r.last[size_t(n - 1)] = e;
        }
        return r;
    }
    static std::string pad(const std::string& s, size_t width) {
        // The text must not be longer than the width: the subtraction is unsigned and would wrap
        // round to a huge length.
        return s + std::string(width - s.size(), ' ');
    }
    static std::string feedLine(const std::string& vin, const std::string& year,
                                const std::string& make, const std::string& model,
                                const std::string& stock, const std::string& cost) {
        // The cost is set to the right of its nine places, so "8000" gets five blanks in front.
        // The import has to trim the slice before it can read the number.
        return pad(vin, 17) + pad(year, 4) + pad(make, 20) + pad(model, 20) + pad(stock, 15) +
               std::string(9 - cost.size(), ' ') + cost;
    }
    // The one live row holding `vin`.
    std::map<std::string, Value> only(const std::string& vin) {
        auto rows = company.vehicles(vin);
        EXPECT_EQ(1u, rows.size()) << vin;
        // With no row an empty map is returned, so the caller's at() throws and fails the test
        // instead of reading a row that isn't there. With several rows the failure is recorded and
        // the first one is used.
        return rows.empty() ? std::map<std::string, Value>{} : rows.front();
    }
    // A row in the staging table, to show whether an import touched it.
    void stageMarker() { company.add("io002", {{"io200", text("MARKER")}}); }
    std::string stagedFirst() {
        // Reads through a session of its own, so the answer doesn't depend on where the importing
        // session's cursors stand. An empty table gives an empty string, which can't be mistaken
        // for the marker.
        db::Session reader(company.location());
        db::Cursor& c = reader.use("io002", "staged");
        c.goTop();
        return c.eof() ? std::string() : c.text("io200");
    }

    ImportCompany company;
};

TEST_F(VehicleImportTest, TheDealerFeedUpdatesTheVehicleInStockAndAddsTheRest) {
    // Both VINs are in the stock, but the second row carries a deal in ve110 and so counts as
    // sold. Its line must add a new vehicle instead of changing that row.
    company.vehicle("000000000000041", kVin41, "OLD41", {{"ve115", money("9000.00")}});
    company.vehicle("000000000000007", kVin07, "SOLD07",
                    {{"ve110", text("DEAL7")}, {"ve102", text("Honda")}});
    company.lastId(41);
    const auto file = company.file(
        "feed.txt", feedLine(kVin41, "1997", "Toyota", "Corolla", "STK100", "12500.00") + "\r\n" +
                        feedLine(kVin07, "2001", "Ford", "Focus", "STK200", "8000") + "\r\n" +
                        "\r\n");
    const VehicleImportResult first = importVehicleFile(company.session(), dealerFeed(file));
    ASSERT_TRUE(first.imported());
    // The blank third line is staged and counted, but has no VIN, so it shows up in neither of the
    // two counts below.
    EXPECT_EQ(3, first.staged.rows);
    EXPECT_EQ(1, first.updated);
    EXPECT_EQ(1, first.added);

    const auto v41 = only(kVin41);
    EXPECT_EQ("000000000000041", v41.at("ve100").asString());
    EXPECT_EQ(Decimal::fromInt(1997), v41.at("ve101").asDecimal());
    EXPECT_EQ("Toyota", v41.at("ve102").asString());
    EXPECT_EQ("Corolla", v41.at("ve103").asString());
    EXPECT_EQ("STK100", v41.at("ve111").asString());
    EXPECT_EQ(Decimal::parse("12500.00"), v41.at("ve115").asDecimal());

    const auto rows07 = company.vehicles(kVin07);
    ASSERT_EQ(2u, rows07.size());
    EXPECT_EQ("Honda", rows07[0].at("ve102").asString());  // the sold one is untouched
    EXPECT_EQ("SOLD07", rows07[0].at("ve111").asString());
    EXPECT_EQ("000000000000042", rows07[1].at("ve100").asString());
    EXPECT_EQ("Ford", rows07[1].at("ve102").asString());
    EXPECT_EQ(Decimal::fromInt(8000), rows07[1].at("ve115").asDecimal());

    // Running the same file again must add nothing. The vehicle added as 42 is now the unsold one
    // for its VIN, so both lines update, the stock stays at three rows and the next id is still
    // 43.
    const VehicleImportResult second = importVehicleFile(company.session(), dealerFeed(file));
    ASSERT_TRUE(second.imported());
    EXPECT_EQ(2, second.updated);
    EXPECT_EQ(0, second.added);
    EXPECT_EQ(3, company.count("ve001"));
    EXPECT_EQ("000000000000043", get_seqid(company.session()).toStdString());
}

TEST_F(VehicleImportTest, CommaLinesMatchByTheirVinColumnAndWriteEveryMappedField) {
    // The list price and receipt date are filled in beforehand because the first line leaves both
    // columns empty: only a stored value can show that an empty one is written over it.
    company.vehicle("000000000000005", "VINSTOCK", "S5",
                    {{"ve102", text("Old make")}, {"ve116", money("100.00")},
                     {"ve114", Value::date(Date::fromYmd(2000, 1, 2))},
                     {"ve106", text("Red")}});
    company.vehicle("000000000000006", "VINSOLD", "S6", {{"ve110", text("DEAL")}});
    company.lastId(6);
    // Year, make, VIN, list price, receipt date; colour left alone.
    const auto file = company.file("in.csv",
                                   "1997,\"Toyota, Inc\",VINSTOCK,,\r\n"
                                   "2001,Ford,VINSOLD,15000,03/01/2005\r\n"
                                   "2002,Ford Again,VINSOLD,16000,20050302\r\n"
                                   "2003,Nobody,,1,\r\n"
                                   "\r\n");
    const auto request =
        delimited(file, {{kYear, 1}, {kMake, 2}, {kVinField, 3}, {14, 4}, {kReceipt, 5}});
    const VehicleImportResult result = importVehicleFile(company.session(), request);
    ASSERT_TRUE(result.imported());
    EXPECT_EQ(2, result.updated);
    EXPECT_EQ(1, result.added);

    const auto stock = only("VINSTOCK");
    EXPECT_EQ("Toyota, Inc", stock.at("ve102").asString());
    EXPECT_TRUE(stock.at("ve116").asDecimal().isZero());  // the empty value is written
    EXPECT_TRUE(stock.at("ve114").asDate().isEmpty());
    EXPECT_EQ("Red", stock.at("ve106").asString());  // not mapped: kept

    const auto sold = company.vehicles("VINSOLD");
    ASSERT_EQ(2u, sold.size());
    EXPECT_EQ("", sold[0].at("ve102").asString());
    // The second line with the new VIN updates the vehicle the first added.
    EXPECT_EQ("000000000000007", sold[1].at("ve100").asString());
    EXPECT_EQ("Ford Again", sold[1].at("ve102").asString());
    EXPECT_EQ(Decimal::fromInt(16000), sold[1].at("ve116").asDecimal());
    EXPECT_EQ(Date::fromYmd(2005, 3, 2), sold[1].at("ve114").asDate());
    // The line without a VIN and the empty line took no id.
    EXPECT_EQ(3, company.count("ve001"));
    EXPECT_EQ("000000000000008", get_seqid(company.session()).toStdString());
}

TEST_F(VehicleImportTest, AMonthFirstDateIsReadAsTheFileWritesIt) {
    // Day and month are both 12 or less, so the text is a valid date either way round. Only the
    // expected 1 March tells the month-first reading from 3 January.
    const auto file = company.file("in.csv", "NEWVIN,03/01/2005\r\n");
    ASSERT_TRUE(
        importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kReceipt, 2}}))
            .imported());
    EXPECT_EQ(Date::fromYmd(2005, 3, 1), only("NEWVIN").at("ve114").asDate());
}

TEST_F(VehicleImportTest, TabFilesKeepTheirCommasInTheValues) {
    // With a tab as separator the comma is ordinary text and needs no quotes, while quotes around
    // a whole value are still taken off.
    const auto file = company.file("in.txt", "TABVIN\tToyota, Inc\t\"Corolla\"\r\n");
    ASSERT_TRUE(importVehicleFile(company.session(),
                                  delimited(file, {{kVinField, 1}, {kMake, 2}, {kModel, 3}},
                                            FileForm::Tab))
                    .imported());
    EXPECT_EQ("Toyota, Inc", only("TABVIN").at("ve102").asString());
    EXPECT_EQ("Corolla", only("TABVIN").at("ve103").asString());
}

TEST_F(VehicleImportTest, AVinIsMatchedAndStoredInUpperCase) {
    company.vehicle("000000000000001", "UPPERVIN000000001", "UP");
    // A row stored before the rule, in lower case, is found as stored.
    company.vehicle("000000000000002", "lowervin000000002", "LOW");
    company.lastId(2);
    const auto file = company.file("in.csv",
                                   " uppervin000000001 ,Toyota\r\n"
                                   "lowervin000000002,Ford\r\n"
                                   "newvin,Honda\r\n");
    const auto result =
        importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kMake, 2}}));
    ASSERT_TRUE(result.imported());
    EXPECT_EQ(2, result.updated);
    EXPECT_EQ(1, result.added);
    EXPECT_EQ("Toyota", only("UPPERVIN000000001").at("ve102").asString());
    // The lookup goes by the VIN exactly as stored. That the row answers to the upper-case VIN,
    // and no longer to the lower-case one, proves that the import rewrote the key as well as the
    // make.
    const auto low = only("LOWERVIN000000002");  // updated and stored upper-cased
    EXPECT_EQ("Ford", low.at("ve102").asString());
    EXPECT_EQ("LOW", low.at("ve111").asString());
    EXPECT_TRUE(company.vehicles("lowervin000000002").empty());
    EXPECT_EQ("Honda", only("NEWVIN").at("ve102").asString());
    EXPECT_TRUE(company.vehicles("newvin").empty());
}

TEST_F(VehicleImportTest, APostedCostIsKeptAndItsStockNumberListed) {
    company.vehicle("000000000000001", "POSTED", "P1",
                    {{"ve115", money("9000.00")}, {"ve171", text("*")}});
    company.vehicle("000000000000002", "SAMECOST", "P2",
                    {{"ve115", money("5000.00")}, {"ve171", text("*")}});
    company.vehicle("000000000000003", "OPEN", "O3", {{"ve115", money("1000.00")}});
    company.lastId(3);
    const auto file = company.file("in.csv",
                                   "POSTED,12500.00,Toyota,NEWP1\r\n"
                                   "SAMECOST,5000,Ford,P2\r\n"
                                   "OPEN,2000,Honda,O3\r\n");
    const auto result = importVehicleFile(
        company.session(), delimited(file, {{kVinField, 1}, {kCost, 2}, {kMake, 3}, {kStock, 4}}));
    ASSERT_TRUE(result.imported());
    // The star in ve171 marks a cost as posted. The list gives the stock number as the import
    // leaves it, NEWP1 and not P1. SAMECOST is missing because 5000 equals the stored 5000.00, so
    // no change was held back.
    EXPECT_EQ((std::vector<std::string>{"NEWP1"}), result.postedCostsKept);
    const auto posted = only("POSTED");
    EXPECT_EQ(Decimal::parse("9000.00"), posted.at("ve115").asDecimal());
    EXPECT_EQ("Toyota", posted.at("ve102").asString());  // the rest is written
    EXPECT_EQ("NEWP1", posted.at("ve111").asString());
    EXPECT_EQ(Decimal::parse("2000"), only("OPEN").at("ve115").asDecimal());
}

TEST_F(VehicleImportTest, BadLinesRefuseTheFileNamingLineColumnAndField) {
    company.vehicle("000000000000001", "KEEP", "K1", {{"ve102", text("Before")}});
    company.lastId(1);
    // The marker must survive each refused file, which shows that the lines are checked before the
    // staging table is emptied or filled.
    stageMarker();
    struct Case {
        const char* name;
        // A std::string and not a plain pointer, because one case holds a NUL. That case passes
        // its length of 16, as a literal read up to its terminator would end after "To".
        std::string bytes;
        long long line, column;
        const char* field;  // "" for a fault in the text
    } cases[] = {
        {"a quoted thousands separator", "KEEP,Toyota,1000\r\nNEW,Ford,\"12,500\"\r\n", 2, 3,
         "Cost"},
        {"letters after a number", "NEW,Ford,12abc\r\n", 1, 3, "Cost"},
        {"a date that is none", "NEW,Ford,1,someday\r\n", 1, 4, "Receipt Date"},
        {"an impossible date", "NEW,Ford,1,02/30/2005\r\n", 1, 4, "Receipt Date"},
        {"a title line", "VIN,MAKE,COST,RECEIPT\r\nKEEP,Toyota,1,\r\n", 1, 4,
         "Receipt Date"},
        {"a make too wide", "KEEP,ABCDEFGHIJKLMNOPQRSTU,1\r\n", 1, 2, "Vehicle Make"},
        // A fault in the text is named by the value it stands in.
        {"an unterminated quote on line 3", "KEEP,Toyota,1\r\nA,B,2\r\nC,\"open,3\r\n", 3, 2,
         ""},
        {"a quote left open past wide values", "KEEP,Toyota,1\r\nLONGVIN123,Chevrolet,\"2\r\n",
         2, 3, ""},
        {"a quote inside a value", "KEEP,To\"yota,1\r\n", 1, 2, ""},
        {"a NUL", std::string("KEEP,To\0yota,1\r\n", 16), 1, 2, ""},
    };
    // The cases share one company on purpose: since a refused file changes nothing, each case
    // finds the stock, the marker and the id counter as the first one did.
    for (const Case& c : cases) {
        const auto file = company.file("bad.csv", c.bytes);
        // Four columns are mapped though several lines have only three. A missing column is no
        // fault in itself, or those files would show more than one bad line.
        const auto result = importVehicleFile(
            company.session(),
            delimited(file, {{kVinField, 1}, {kMake, 2}, {kCost, 3}, {kReceipt, 4}}));
        ASSERT_FALSE(result.imported()) << c.name;
        // A line counts once however many of its values are bad. The title line has text under
        // both cost and receipt date, and the one reported is the receipt date, field 12, ahead of
        // cost, field 13, although it stands further right.
        ASSERT_EQ(1, result.staged.badLineCount) << c.name;
        const BadLine& bad = result.staged.badLines.front();
        EXPECT_EQ(c.line, bad.line) << c.name;
        EXPECT_EQ(c.column, bad.column) << c.name;
        EXPECT_EQ(c.field, bad.field) << c.name << ": " << describe(bad);
        EXPECT_EQ(0, result.updated + result.added) << c.name;
        EXPECT_EQ("Before", only("KEEP").at("ve102").asString()) << c.name;
        EXPECT_EQ(1, company.count("ve001")) << c.name;
        EXPECT_EQ("MARKER", stagedFirst()) << c.name;
    }
    EXPECT_EQ("000000000000002", get_seqid(company.session()).toStdString());
}

TEST_F(VehicleImportTest, TheFirstTwentyBadLinesAreListedAndAllCounted) {
    std::string bytes;
    // None of the thirty lines has a year that can be read, so the total must reach 30 while the
    // list stops at kBadLinesListed.
    for (int i = 1; i <= 30; ++i) bytes += "VIN" + std::to_string(i) + ",x" + "\r\n";
    const auto file = company.file("bad.csv", bytes);
    const auto result =
        importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kYear, 2}}));
    EXPECT_EQ(30, result.staged.badLineCount);
    ASSERT_EQ(kBadLinesListed, result.staged.badLines.size());
    EXPECT_EQ(20, result.staged.badLines.back().line);
    EXPECT_EQ("line 1, column 2 (Vehicle Year): \"x\" is not a number",
              describe(result.staged.badLines.front()));
    EXPECT_EQ(0, company.count("ve001"));
}

TEST_F(VehicleImportTest, ABigFileWithOneBadLineWritesNothingAndNamesIt) {
    std::string bytes;
    bytes.reserve(100000 * 40);
    for (int i = 1; i <= 100000; ++i) {
        bytes += "VIN" + std::to_string(i) + ",Toyota,";
        // The fault lies behind 76,542 good lines, so an import that wrote as it read would have
        // left vehicles behind. The quotes keep "12,500" in one column, which makes it a bad
        // number and not an extra value.
        bytes += i == 76543 ? "\"12,500\"" : "1250.00";
        bytes += "\r\n";
    }
    const auto file = company.file("big.csv", bytes);
    stageMarker();
    const auto result = importVehicleFile(company.session(),
                                          delimited(file, {{kVinField, 1}, {kMake, 2}, {kCost, 3}}));
    ASSERT_EQ(1, result.staged.badLineCount);
    EXPECT_EQ(76543, result.staged.badLines.front().line);
    EXPECT_EQ(0, company.count("ve001"));
    EXPECT_EQ("MARKER", stagedFirst());
}

TEST_F(VehicleImportTest, FixedSlicesAreTrimmedAndShortLinesReadAsBlanks) {
    company.vehicle("000000000000001", kVin41, "OLD", {{"ve102", text("Old")}, {"ve101", number(1990)}});
    company.lastId(1);
    // The make is cut off: the line ends inside the year.
    const auto file = company.file("short.txt", kVin41 + "19\r\n" + pad("", 17) + "2001\r\n");
    const auto result = importVehicleFile(company.session(), dealerFeed(file));
    ASSERT_TRUE(result.imported());
    EXPECT_EQ(1, result.updated);
    EXPECT_EQ(0, result.added);  // the blank VIN is skipped
    const auto v = only(kVin41);
    EXPECT_EQ(Decimal::fromInt(19), v.at("ve101").asDecimal());
    // Blank slices are written like any other value: the stored make "Old" and stock number "OLD"
    // are both cleared.
    EXPECT_EQ("", v.at("ve102").asString());
    EXPECT_EQ("", v.at("ve111").asString());
    EXPECT_TRUE(v.at("ve115").asDecimal().isZero());
}

TEST_F(VehicleImportTest, FilesInTheWrittenFormsAreReadBackByTheImports) {
    // VIN, make, cost, receipt date, list price: two vehicles, one without
    // a date and with a quote in its make.
    const std::vector<std::vector<Value>> rows = {
        {text("WRITTEN1"), text("Toyota"), money("12500.00"),
         Value::date(Date::fromYmd(2005, 3, 1)), money("-1.50")},
        {text("WRITTEN2"), text("Ford \"F\", Inc"), money("0.00"), Value::date(Date()),
         money("99.99")},
    };
    // One width for each value, in the order of the rows: VIN, make, cost, receipt date, list
    // price. The date needs eight places for its compact form.
    const std::vector<int> widths = {17, 20, 9, 8, 9};
    struct Case {
        const char* name;
        FileForm form;
    } cases[] = {{"comma", FileForm::Comma}, {"tab", FileForm::Tab}, {"fixed", FileForm::Fixed}};
    for (const Case& c : cases) {
        // Each form writes the same two VINs, so it needs a company of its own. In a shared one
        // the second form would update the vehicles of the first, and the count of two added would
        // fail.
        ImportCompany fresh;
        const auto path = fresh.root() / (std::string(c.name) + ".txt");
        VehicleImportRequest r;
        r.file = path;
        r.form = c.form;
        const int fields[] = {kVinField, kMake, kCost, kReceipt, 14};
        if (c.form == FileForm::Fixed) {
            text::FixedWriter writer(path, widths);
            for (const auto& row : rows) writer.write(row);
            // The writer is closed before the import opens the same file, so that no row is still
            // waiting to be written.
            writer.close();
            int at = 1;
            for (size_t k = 0; k < 5; ++k) {
                r.first[size_t(fields[k] - 1)] = at;
                // The ranges are built from the writer's widths, both ends included: 1 to 17, 18
                // to 37, 38 to 46, 47 to 54 and 55 to 63.
                r.last[size_t(fields[k] - 1)] = at + widths[k] - 1;
                at += widths[k];
            }
        } else {
            // The make of the second vehicle holds quotes and a comma. It comes back unchanged
            // only if the reader undoes exactly the quoting that the writer applied.
            text::DelimitedWriter writer(path, c.form == FileForm::Tab ? '\t' : ',');
            for (const auto& row : rows) writer.write(row);
            writer.close();
            for (size_t k = 0; k < 5; ++k) r.first[size_t(fields[k] - 1)] = int(k + 1);
        }
        const auto result = importVehicleFile(fresh.session(), r);
        ASSERT_TRUE(result.imported())
            << c.name << ": " << describe(result.staged.badLines.front());
        EXPECT_EQ(2, result.added) << c.name;
        for (const auto& row : rows) {
            const auto got = fresh.vehicles(row[0].asString());
            ASSERT_EQ(1u, got.size()) << c.name;
            EXPECT_EQ(row[1].asString(), got[0].at("ve102").asString()) << c.name;
            EXPECT_EQ(row[2].asDecimal(), got[0].at("ve115").asDecimal()) << c.name;
            EXPECT_EQ(row[3].asDate(), got[0].at("ve114").asDate()) << c.name;
            EXPECT_EQ(row[4].asDecimal(), got[0].at("ve116").asDecimal()) << c.name;
        }
    }
}

TEST_F(VehicleImportTest, AFixedRangePastTheStagedWidthReadsItsFirstPart) {
    // No file is named because fieldText works on the line handed to it and opens nothing.
    VehicleImportRequest r = dealerFeed({});
    // Index 7 is field 8. From 250 to 503 is 254 characters, the width the description has in the
    // stock.
    r.first[7] = 250;  // the description, 250 to 503
    r.last[7] = 503;
    const std::string line = pad("VIN250", 249) + "ABCDEFGHIJ";
    // The letters A to J stand at positions 250 to 259, but reading stops after position 254, so
    // five of them are left. A range may therefore reach past the staged text without being an
    // error.
    EXPECT_EQ("ABCDE", fieldText(r, {line}, 8));
    // The slice comes back at its full 17 characters, blanks included; trimming is left to a later
    // step. A slice that starts past the end of the line is empty, not padded, as the next check
    // shows.
    EXPECT_EQ("VIN250           ", fieldText(r, {line}, kVinField));
    EXPECT_EQ("", fieldText(r, {"SHORT"}, kModel));
}

TEST_F(VehicleImportTest, TheImportIsRefusedWhileAnotherUserHoldsTheStaging) {
    const auto file = company.file("in.csv", "HELD,Toyota\r\n");
    auto other = ImportCompany::reopen(company.root());
    {
        // Holding the object is what blocks the import. It gives the table up at the end of this
        // block, and the retry below depends on that.
        StagingTable held(*other);
        try {
            importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kMake, 2}}));
            FAIL() << "the staging table was not held";
        } catch (const db::DbError& e) {
            // Either of the two error numbers is accepted for a table in use, as the test is about
            // the refusal and not about which one is raised.
            EXPECT_TRUE(e.number() == db::err::kFileInUse ||
                        e.number() == db::err::kFileInUseByAnother)
                << e.what();
        }
        EXPECT_EQ(0, company.count("ve001"));
    }
    // Once the other user is done, the retry goes through.
    EXPECT_TRUE(
        importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kMake, 2}}))
            .imported());
    EXPECT_EQ("Toyota", only("HELD").at("ve102").asString());
}

TEST_F(VehicleImportTest, EachLineSeesWhatTheLinesBeforeItWrote) {
    // The first row of SOLDFIRST in VIN order is sold: the one in stock
    // after it is the one updated.
    company.vehicle("000000000000001", "SOLDFIRST", "S1", {{"ve110", text("DEAL1")}});
    // This row has the same VIN but no deal. The import has to look past the sold row to find it,
    // and stopping at the first match would add a third SOLDFIRST.
    company.vehicle("000000000000002", "SOLDFIRST", "S2");
    company.vehicle("000000000000003", "mixedvin", "M3");
    company.lastId(3);
    const auto file = company.file("in.csv",
                                   "NEWVIN,One\r\n"
                                   "SOLDFIRST,Two\r\n"
                                   "newvin,Three\r\n"      // the vehicle line 1 added
                                   "mixedvin,Four\r\n"     // found as stored, stored upper-cased
                                   "MIXEDVIN,Five\r\n"     // found by the VIN line 4 stored
                                   "NEWVIN2,Six\r\n");
    const auto result =
        importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kMake, 2}}));
    ASSERT_TRUE(result.imported());
    EXPECT_EQ(4, result.updated);
    EXPECT_EQ(2, result.added);
    // The expected makes are those of the last line that named each VIN. The ids 4 and 5 go to the
    // two added vehicles in file order, with none skipped for the updates in between.
    const struct {
        const char* vin;
        std::vector<std::pair<std::string, std::string>> idAndMake;
    } cases[] = {
        {"NEWVIN", {{"000000000000004", "Three"}}},
        {"SOLDFIRST", {{"000000000000001", ""}, {"000000000000002", "Two"}}},
        {"MIXEDVIN", {{"000000000000003", "Five"}}},
        {"NEWVIN2", {{"000000000000005", "Six"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vin);
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : company.vehicles(c.vin))
            rows.emplace_back(row.at("ve100").asString(), row.at("ve102").asString());
        EXPECT_EQ(c.idAndMake, rows);
    }
    EXPECT_EQ(5, company.count("ve001"));
    EXPECT_EQ("000000000000006", get_seqid(company.session()).toStdString());
}

TEST_F(VehicleImportTest, ALongFileUpdatesWhatItsEarlierLinesAdded) {
    // Enough lines that the stock is read and written in several parts,
    // the second half naming the VINs of the first in the same order.
    constexpr int kNew = 2100;
    // Starting from 0 gives the vehicles ids 1 to 2100, so the id of each can be worked out from
    // its place in the file.
    company.lastId(0);
    std::string bytes;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kNew; ++i)
            bytes += "LONG" + std::to_string(100000 + i) + "," + (pass ? "Second" : "First") +
                     "\r\n";
    const auto file = company.file("long.csv", bytes);
    const auto result =
        importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kMake, 2}}));
    ASSERT_TRUE(result.imported());
    EXPECT_EQ(kNew, result.added);
    EXPECT_EQ(kNew, result.updated);
    EXPECT_EQ(kNew, company.count("ve001"));
    // Looks at the first and the last vehicle and at two neighbours around the two-thousandth,
    // where a slip between parts of a long run could show.
    for (int i : {0, 1999, 2000, kNew - 1}) {
        SCOPED_TRACE(i);
        const auto v = only("LONG" + std::to_string(100000 + i));
        EXPECT_EQ("Second", v.at("ve102").asString());
        std::string id = std::to_string(i + 1);
        // Ids are 15 characters, filled with zeros on the left: for i = 1999 the text is "2000"
        // with eleven zeros before it.
        EXPECT_EQ(std::string(15 - id.size(), '0') + id, v.at("ve100").asString());
    }
}

TEST_F(VehicleImportTest, AVehicleAnotherUserHoldsStopsTheImportWithNothingWritten) {
    company.vehicle("000000000000001", "HELD", "H1", {{"ve102", text("Before")}});
    company.lastId(1);
    db::Session other(company.location());
    db::Cursor& held = other.use("ve001", "held");
    held.goTop();
    // The lock belongs to a separate session, so the import meets it as it would another user's.
    // It has to be in place before the import starts.
    ASSERT_TRUE(held.lock());
    // The line for the new vehicle comes first, so by the time the held row matters there may be
    // work for NEWONE to take back. With the lines the other way round, the test would not show
    // that.
    const auto file = company.file("in.csv", "NEWONE,New\r\nHELD,After\r\n");
    try {
        importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kMake, 2}}));
        // Records the failure without leaving the test, so the row is still unlocked and the
        // checks on the stock still run.
        ADD_FAILURE() << "the import went through a held row";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kRecordInUse, e.number());
    }
    held.unlock();
    EXPECT_EQ("Before", only("HELD").at("ve102").asString());
    EXPECT_TRUE(company.vehicles("NEWONE").empty());
    // The next id is 2, so the number meant for NEWONE was not used up by the import that failed.
    EXPECT_EQ("000000000000002", get_seqid(company.session()).toStdString());
}

TEST_F(VehicleImportTest, TheSharedStockIsImportedUnderItsPrefix) {
    company.lastId(9);
    const auto file = company.file("in.csv", "SHARED,Toyota\r\n");
    auto r = delimited(file, {{kVinField, 1}, {kMake, 2}});
    // The prefix chooses which stock the rows go to. The id still follows the last one set on the
    // company, 9, so the vehicle gets 10.
    r.stockPrefix = vehicles::testing::kSharedStock;
    ASSERT_TRUE(importVehicleFile(company.session(), r).imported());
    const auto rows = company.vehicles("SHARED", vehicles::testing::kSharedStock);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("000000000000010", rows[0].at("ve100").asString());
    EXPECT_TRUE(company.vehicles("SHARED").empty());
}

// --- a killed import ------------------------------------------------------

// Imports the file of "import <file>" into the installation in its folder
// and stops after its second row, answering "stopped" and waiting there to be killed.
TORQ_CHILD(VehicleImportHelper) {
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string file;
        words >> file;
        auto session = ImportCompany::reopen(folder);
        VehicleImportRequest r;
        r.file = file;
        r.first[size_t(kVinField - 1)] = 1;
        r.first[size_t(kMake - 1)] = 2;
        // The hook is called from inside the import with the number of the row just done, and
        // returns at once for rows other than the second. Waiting here keeps the import open
        // halfway; the loop is needed because pause() returns whenever a signal has been handled.
        r.afterRow = [&](long long row) {
            if (row != 2) return;
            reply("stopped");
            for (;;) pause();
        };
        importVehicleFile(*session, r);
        // Reached only if the import never stopped at the second row. The parent then reads
        // "finished" where it expects "stopped" and fails.
        reply("finished");
    });
}

TEST_F(VehicleImportTest, AKilledImportLeavesTheStockAsItWas) {
    company.vehicle("000000000000001", "FIRST", "F1", {{"ve102", text("Before")}});
    company.lastId(1);
    const auto file = company.file("in.csv", "FIRST,After\r\nSECOND,New\r\nTHIRD,New\r\n");
    {
        torq::testing::ChildProcess helper =
            torq::testing::startChild("VehicleImportHelper", company.root().string());
        helper.post("import " + file.string());
        // The kill waits for this answer, so it falls after the second row and before the third.
        // Sent earlier, it could hit a helper that had done nothing yet, and the test would prove
        // nothing.
        ASSERT_EQ("stopped", helper.answer(std::chrono::seconds(60)));
        helper.killHard();
    }
    // A fresh session on the same folder, used below to draw the next id after the kill. It comes
    // out as 2, so the id meant for SECOND went with the killed import.
    auto again = ImportCompany::reopen(company.root());
    EXPECT_EQ("Before", only("FIRST").at("ve102").asString());
    EXPECT_TRUE(company.vehicles("SECOND").empty());
    EXPECT_EQ(1, company.count("ve001"));
    EXPECT_EQ("000000000000002", get_seqid(*again).toStdString());
    // The stock is free again: the same file goes in whole.
    ASSERT_TRUE(importVehicleFile(company.session(), delimited(file, {{kVinField, 1}, {kMake, 2}}))
                    .imported());
    EXPECT_EQ("After", only("FIRST").at("ve102").asString());
    // The rerun updates FIRST and adds SECOND and THIRD, which makes three rows. A lock or a
    // half-written row left by the killed helper would show up here.
    EXPECT_EQ(3, company.count("ve001"));
}

}  // namespace
}  // namespace torq::import
