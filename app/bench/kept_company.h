// The large company the whole-program benches walk (bench_every_screen,
// bench_every_run): made by the program's first start and filled from the
// table declarations, kept in the build folder beside the bench
// (<bench>.data) until the declarations change, and walked by the running
// program. Every company table the first start leaves empty is filled with
// valid values of each field's type, its unique keys distinct, the
// company's code in its company field; masters, open items, registers and
// histories to the large size (200,000 rows), every other table to half of
// it. TORQ_BENCH_ROWS (or --rows N) sets the large size.
//
// Each backend's fill and walk runs as a process of its own (--fill
// BACKEND, --walk BACKEND PREFIX), as the program would. A bench whose walk
// writes walks a copy of the kept company, made anew before each walk and
// removed after it: a copy of the folder on SQLite, of the server database
// on the server (the kept company has a server database of its own there).
// With TORQ_BENCH_IN_PLACE=1 a writing walk works on the kept company
// itself, for a size whose copy does not fit on the disk, and removes it
// (folder and server database) after the walk: the next run fills anew.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace torq::app {
class Startup;
}

namespace torq::db {
class Location;
}

namespace torq::app::bench {

// The large size: TORQ_BENCH_ROWS, else 200,000.
long long largeRows();

struct CompanyBench {
    // The bench's name: its kept company lives in <name>.data beside it.
    std::string name;
    // Whether the walk writes to the company (then it walks a copy).
    bool walkWrites = false;
    // Makes the filled company fit for the walk (its data, never its
    // declarations), once after the fill; none leaves the fill as it is.
    // `dataVersion` names that shape in the kept company's name, so that a
    // company kept from before a change of the shape is made anew.
    std::function<void(const db::Location& location, const std::string& company)> shape;
    std::string dataVersion;
    // Walks the signed-in program on `backend` ("sqlite", "postgres"),
    // printing each figure with `prefix` before its name.
    std::function<void(Startup& startup, const std::string& backend, const char* prefix)> walk;
};

// The main of such a bench: --rows N, --fill and --walk as above; without
// them, on each backend (reportOnEachBackend), the company filled when it
// is not kept yet and then walked, each in a process of its own; with
// --backend sqlite|postgres (after --rows N, if given) the same on that
// backend alone. Returns the exit code.
int companyBenchMain(int argc, char** argv, const CompanyBench& bench);

}  // namespace torq::app::bench
