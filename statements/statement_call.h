// The call of a maker's statement program as the manufacturer statements
// launcher makes it: which program the company's maker has, and the
// arguments it is handed.
#pragma once

#include <string>
#include <vector>

namespace torq::statements {

// The statement program of a maker (`de1g4`, compared as stored without the
// blanks around it): "KIA" progs/fs010, "MAZDA" progs/fs011, "DAEWOO"
// progs/fs012, "SUZUKI" progs/fs013, any other (blank included) progs/fs080.
std::string statementProgramOf(const std::string& maker);
// True for the maker with a fifth page ("SUZUKI").
bool hasFifthPage(const std::string& maker);

// The arguments in the program's order: the page flags (pages 1 to 4, and 5
// for "SUZUKI"), the period 1 to 12, the year 0 (this fiscal year) or 1
// (the last), the blank-forms flag, the e-mail flag and the address as
// typed (handed also when the e-mail flag is off).
struct StatementCall {
    std::string program;
    std::vector<bool> pages;
    int period = 1;
    int year = 0;
    bool blankForms = false;
    bool email = false;
    std::string address;
};

// The call for `maker`: `pages` holds the five boxes' flags, of which the
// fifth is handed for "SUZUKI" only.
StatementCall statementCall(const std::string& maker, const std::vector<bool>& pages, int period,
                            int year, bool blankForms, bool email, const std::string& address);

}  // namespace torq::statements
