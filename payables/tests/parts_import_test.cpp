// The parts import's reading of a supplier's comma-separated invoice
// lines: the lines and their subtotal taken whole, every malformed file
// refused with the line at fault, and the result's fixed width.
#include "payables/parts_import.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "payables/payable_error.h"

namespace torq::payables {
namespace {

namespace fs = std::filesystem;

class PartsImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-parts-import-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path file(const std::string& content) {
        const fs::path path = root_ / ("lines" + std::to_string(++files_) + ".csv");
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    fs::path root_;
    int files_ = 0;
};

TEST_F(PartsImportTest, ThreeLinesGiveTheirSubtotalAndInvoiceNumber) {
    const PartsImport parts = read_parts_import(
        file("INV-4410,FILTER-1,2,10.125\r\n\"INV-4410\",\"BELT, FAN\",1,45.00\r\n"
             "\r\nINV-4410,PLUG-7,4,0.333\r\n"));
    ASSERT_EQ(3u, parts.lines.size());
    EXPECT_EQ("INV-4410", parts.invoice);
    EXPECT_EQ("BELT, FAN", parts.lines[1].part);
    EXPECT_EQ(4, parts.lines[2].line);  // the empty line is passed over
    EXPECT_EQ(Decimal::parse("20.25"), parts.lines[0].extension);
    EXPECT_EQ(Decimal::parse("1.33"), parts.lines[2].extension);
    EXPECT_EQ(Decimal::parse("66.58"), parts.subtotal);
    EXPECT_EQ("     66.58INV-4410", parts_import_result(parts));
}

TEST_F(PartsImportTest, ACreditKeepsItsSignWithinTheWidth) {
    const PartsImport parts = read_parts_import(file("CR-9,FILTER-1,-2,10.00\n"));
    EXPECT_EQ("    -20.00CR-9", parts_import_result(parts));
    PartsImport wide = parts;
    wide.subtotal = Decimal::parse("-1000000.00");  // 11 characters
    EXPECT_THROW(parts_import_result(wide), PayableError);
    wide.subtotal = Decimal::parse("9999999.99");
    EXPECT_EQ("9999999.99CR-9", parts_import_result(wide));
}

TEST_F(PartsImportTest, AMalformedFileIsRefusedWithItsLine) {
    const struct {
        const char* name;
        const char* content;
        const char* message;
    } cases[] = {
        {"a decimal comma", "INV-1,A,1,2.00\nINV-1,B,\"12,5\",3.00\n",
         "Line 2: the quantity \"12,5\" is not a number"},
        {"a thousands separator", "INV-1,A,1,\"1,200.00\"\n",
         "Line 1: the unit cost \"1,200.00\" is not a number"},
        {"an exponent", "INV-1,A,1e2,2.00\n", "Line 1: the quantity \"1e2\" is not a number"},
        {"an empty quantity", "INV-1,A,,2.00\n", "Line 1: the quantity \"\" is not a number"},
        {"a point without digits", "INV-1,A,3.,2.00\n",
         "Line 1: the quantity \"3.\" is not a number"},
        {"three values", "INV-1,A,1,2.00\nINV-1,B,1\n", "Line 2: a line holds"},
        {"invoice numbers that differ", "INV-1,A,1,2.00\nINV-2,B,1,2.00\n",
         "Line 2: the invoice number \"INV-2\" differs from \"INV-1\""},
        {"no part number", "INV-1,,1,2.00\n", "Line 1: the part number is missing"},
        {"a quote left open", "INV-1,A,1,2.00\nINV-1,\"B,1,2.00\n", "Line 2: "},
        {"an invoice number wider than its box", "INV-1234567890123,A,1,2.00\n",
         "Line 1: the invoice number"},
        {"nothing at all", "\n\n", "The file holds no invoice line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read_parts_import(file(c.content));
            ADD_FAILURE() << "taken";
        } catch (const PayableError& e) {
            EXPECT_EQ(Refusal::BadImport, e.refusal());
            EXPECT_EQ(0u, std::string(e.what()).find(c.message)) << e.what();
        }
    }
}

TEST_F(PartsImportTest, AFileThatCannotBeOpenedIsRefused) {
    EXPECT_THROW(read_parts_import(root_ / "missing.csv"), PayableError);
}

}  // namespace
}  // namespace torq::payables
