// The statement program of a maker and the arguments it is handed.
#include "statements/statement_call.h"

namespace torq::statements {

std::string statementProgramOf(const std::string& maker) {
    if (maker == "KIA") return "progs/fs010";
    if (maker == "MAZDA") return "progs/fs011";
    if (maker == "DAEWOO") return "progs/fs012";
    if (maker == "SUZUKI") return "progs/fs013";
    return "progs/fs080";
}

bool hasFifthPage(const std::string& maker) {
    return maker == "SUZUKI";
}

StatementCall statementCall(const std::string& maker, const std::vector<bool>& pages, int period,
                            int year, bool blankForms, bool email, const std::string& address) {
    StatementCall call;
    call.program = statementProgramOf(maker);
    const size_t count = hasFifthPage(maker) ? 5 : 4;
    for (size_t p = 0; p < count; ++p) call.pages.push_back(p < pages.size() && pages[p]);
    call.period = period;
    call.year = year;
    call.blankForms = blankForms;
    call.email = email;
    call.address = address;
    return call;
}

}  // namespace torq::statements
