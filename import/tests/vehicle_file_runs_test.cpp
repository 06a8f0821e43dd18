// The vehicle file screen's runs under a progress window: each cancelled
// part way leaves the stock, the deal records and the files as they were
// and says so; run to its end each says what it did; and the reference
// files import.
#include "import/vehicle_file_runs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "import/tests/support/import_company.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::kCompany;
using testing::text;

// Drives five runs over a company filled with 250 vehicles and 250 matching deals. One test stops
// each run early through a progress object that asks for the stop from its own change notice, then
// compares row counts, earlier files and leftovers with the state before. The other lets the runs
// finish one after another on the same company, so the count each reports builds on what the runs
// before it stored.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Presses Cancel once `after` units of the run's stretch are done (0: as
// soon as the run begins).
class CancelAfter : public framework::RunProgress {
  public:
    explicit CancelAfter(long long after) : after_(after) {}

  protected:
    void changed() override {
        // Without the check on units, a limit of 0 would be met by a change that comes before the
        // run has named what it counts. The request is repeated on later changes, as the count
        // stays at or above the limit.
        if (!units().isEmpty() && completed() >= after_) requestStop();
    }

  private:
    long long after_;
};

class VehicleFileRunsTest : public ::testing::Test {
  protected:
    VehicleFileRunsTest() {
        // Enough vehicles and deals that the walks reach their checks.
        for (int i = 0; i < 250; ++i) {
            // Numbers run from 1000 to 1249, so the names have one length, and "VIN1000" on a
            // vehicle has its deal under the same VIN below.
            const std::string n = std::to_string(1000 + i);
            company.vehicle(n, "VIN" + n, "S" + n);
            company.add("cu001", {{"cu100", text(kCompany)},
                                  {"cu101", text("VIN" + n)},
                                  {"cu1d9", text("C" + n)},
                                  {"cu188", Value::logical(true)},
                                  {"cu1k4", Value::logical(true)}});
        }
        // The last id is set above the 1249 used here, so vehicles added by an import get ids that
        // no seeded vehicle has.
        company.lastId(2000);
    }
    VehicleImportRequest importRequest(const std::filesystem::path& file) {
        VehicleImportRequest r;
        r.file = file;
        const int fields[] = {1, 2, 3, 7, 9, 13, 12};
        // The position in the list is the file column: field 7 stands fourth, so first[6] becomes
        // 4, and field 12 stands last, so first[11] becomes 7. The order has to follow the columns
        // of the reference file.
        for (int k = 0; k < 7; ++k) r.first[size_t(fields[k] - 1)] = k + 1;
        return r;
    }
    ImportCompany company;
};

TEST_F(VehicleFileRunsTest, EachRunCancelledLeavesEverythingAsItWasAndSaysSo) {
    const auto old = [&](const char* name) {
        return company.file(name, "the earlier file\n");
    };
    struct Case {
        const char* name;
        const char* said;
        // Runs under `progress`; the file it writes (or none).
        std::function<framework::RunResult(framework::RunProgress&)> run;
        // Empty for a run that has no earlier file to preserve; the content check is then skipped.
        std::filesystem::path kept;
    };
    const std::filesystem::path vehicles = company.root() / "in.csv";
    writeReferenceVehicleFile(vehicles, 300, 500);
    const std::filesystem::path external = company.root() / "ext.csv";
    writeReferenceExternalFile(external, 300, 700);
    // Both outputs exist beforehand with known text, so a run that opened its target directly and
    // was then cancelled would be caught by the changed content.
    const std::filesystem::path exportFile = old("out.txt"), page = old("page.htm");
    const std::filesystem::path sold = company.root() / "sold.txt";
    const std::vector<Case> cases = {
        {"import", "Cancelled: nothing was written.",
         [&](framework::RunProgress& p) {
             VehicleImportResult r;
             return vehicleImportRun(company.session(), importRequest(vehicles), p, r);
         },
         {}},
        {"external", "Cancelled: nothing was written.",
         [&](framework::RunProgress& p) {
             ExternalImportResult r;
             return externalImportRun(company.session(), external, "", p, r);
         },
         {}},
        {"export", "Cancelled: no file was written.",
         [&](framework::RunProgress& p) {
             VehicleExportRequest r;
             r.file = exportFile;
             r.columns[kVinField - 1] = 1;
             VehicleExportResult result;
             return vehicleExportRun(company.session(), r, p, result);
         },
         exportFile},
        {"web page", "Cancelled: the web page was not written.",
         [&](framework::RunProgress& p) {
             long long listed = 0;
             return webPageRun(company.session(), "", WebPageFormat::One, "North", page, p, listed);
         },
         page},
        {"sold", "Cancelled: no file was written and no deal record was made.",
         [&](framework::RunProgress& p) {
             SoldExportRequest r;
             r.file = sold;
             r.company = kCompany;
             SoldExportResult result;
             return soldExportRun(company.session(), r, p, result);
         },
         {}},
    };
    // Zero stops a run as soon as it starts counting, 100 after some work is done. All the runs
    // share one company, so a row left behind by one also fails the counts of those after it.
    for (long long after : {0LL, 100LL}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(after));
            CancelAfter progress(after);
            const framework::RunResult said = c.run(progress);
            EXPECT_TRUE(said.cancelled);
            EXPECT_EQ(c.said, said.note.toStdString());
            EXPECT_EQ(250, company.count("ve001"));
            EXPECT_EQ(0, company.count("cu002"));
            EXPECT_EQ(0, company.count("cu003"));
            EXPECT_FALSE(std::filesystem::exists(sold));
            if (!c.kept.empty()) {
                EXPECT_EQ("the earlier file\n", contents(c.kept));
            }
            // A cancelled run must also remove its unfinished output. The names are collected
            // first so that the message can show one; front() is evaluated only when the check
            // fails, and then the list is not empty.
            std::vector<std::filesystem::path> left;
            for (const auto& entry : std::filesystem::directory_iterator(company.root()))
                if (entry.path().extension() == ".part")
                    left.push_back(entry.path());
            EXPECT_TRUE(left.empty()) << left.front().string();
        }
    }
}

TEST_F(VehicleFileRunsTest, EachRunToItsEndSaysWhatItDid) {
    // One progress object serves the runs in turn, and nothing here asks it to stop. The order
    // matters: 250 seeded vehicles and 300 imported make the 550 that the export and the web page
    // must report.
    framework::RunProgress progress;
    const std::filesystem::path vehicles = company.root() / "in.csv";
    // 100 of the file's VINs are in stock already (VIN1000 onwards are not:
    // the reference VINs are "1REF..."), so all 300 are added.
    writeReferenceVehicleFile(vehicles, 300, 500);
    VehicleImportResult imported;
    EXPECT_EQ("Vehicles imported: 0 updated, 300 added.",
              vehicleImportRun(company.session(), importRequest(vehicles), progress, imported)
                  .note.toStdString());
    EXPECT_EQ(550, company.count("ve001"));
    EXPECT_EQ(1u, company.vehicles("1REF0000000000500").size());

    const std::filesystem::path external = company.root() / "ext.csv";
    // The last argument is the number the VINs start from. The first file covered 500 to 799, so
    // ten from 500 are already in stock and the run must update them and add none.
    writeReferenceExternalFile(external, 10, 500);  // the same ten VINs again
    ExternalImportResult again;
    EXPECT_EQ("Vehicles imported: 10 updated, 0 added.",
              externalImportRun(company.session(), external, "", progress, again)
                  .note.toStdString());

    VehicleExportRequest r;
    r.file = company.root() / "out.txt";
    r.columns[kVinField - 1] = 1;
    VehicleExportResult exported;
    EXPECT_EQ("Vehicles exported: 550.",
              vehicleExportRun(company.session(), r, progress, exported).note.toStdString());
    long long listed = 0;
    EXPECT_EQ("Web page written: 550 vehicles.",
              webPageRun(company.session(), "", WebPageFormat::One, "North",
                         company.root() / "page.htm", progress, listed)
                  .note.toStdString());
    SoldExportRequest s;
    s.file = company.root() / "sold.txt";
    s.company = kCompany;
    SoldExportResult written;
    EXPECT_EQ("Sold vehicles written: 250.",
              soldExportRun(company.session(), s, progress, written).note.toStdString());
    // One cu002 row is made for each of the 250 deals written, the same rows that a cancelled run
    // must not leave.
    EXPECT_EQ(250, company.count("cu002"));
}

}  // namespace
}  // namespace torq::import
