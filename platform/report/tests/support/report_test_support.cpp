// Helpers of the report tests.
#include "report_test_support.h"

#include <random>

#include "platform/report/layout_file.h"

namespace torq::report::testing {

namespace fs = std::filesystem;

// Reads TORQ_REPORT_FIXTURES, a compile-time setting, so the folder does not depend on where the
// tests are started.
fs::path fixtureFolder() {
    return fs::path(TORQ_REPORT_FIXTURES);
}

Layout fixtureLayout(const std::string& name) {
    return LayoutStore({fixtureFolder()}).load(name);
}

TempFolder::TempFolder() {
    std::random_device rd;
    // Two random draws joined in the name keep test programs running at once out of each other's
    // folders.
    path_ =
        fs::temp_directory_path() / ("torq_report_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error-code form reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Groups the digits of the unsigned text and puts the sign back last, so that a minus never counts
// as a digit: -1234.5 becomes "1234.50", whole is "1234", a comma goes in where three digits
// remain, and the result is "-1,234.50".
std::string withCommas(const Decimal& amount) {
    std::string s = amount.abs().toString(2);
    std::string whole = s.substr(0, s.size() - 3), out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return (amount.sign() < 0 ? "-" : "") + out + s.substr(s.size() - 3);
}

Value text(const std::string& s) {
    return Value::character(s);
}
Value number(const std::string& s) {
    return Value::numeric(Decimal::parse(s));
}

MemoryTable header1(const std::string& title, const std::string& dealer, const std::string& address,
                    const std::string& selection) {
    MemoryTable h;
    h.alias = "header1";
    h.columns = {{"rpt100", Type::Character, 60, 0},
                 {"rpt101", Type::Character, 45, 0},
                 {"rpt102", Type::Character, 100, 0},
                 {"rpt103", Type::Character, 60, 0}};
    h.rows = {{text(title), text(dealer), text(address), text(selection)}};
    return h;
}

}  // namespace torq::report::testing
