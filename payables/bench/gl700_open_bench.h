// The opening of the direct cheque screen over a large chart of accounts
// (`gl700_open_ms`): a bench program fills the company and times the
// screen's start as DoForm makes it, its lists, remembered choices and
// cheque counter included.
#pragma once

#include <string>

namespace torq::db {
class Location;
}

namespace torq::payables::bench {

struct Gl700OpenFigures {
    int accounts = 0;   // gl001 rows written
    double openMs = 0;  // median milliseconds of one opening
};

// Writes `accounts` accounts of company `company` (a bank among them named
// in the integration record), its settings and currencies, and times the
// opening and release of misc/gl700.
Gl700OpenFigures gl700Open(db::Location& location, const std::string& company, int accounts);

// Prints the figures under `prefix` ("" or "pg_"): gl700_accounts and gl700_open_ms.
void printGl700Open(const char* prefix, const Gl700OpenFigures& figures);

}  // namespace torq::payables::bench
