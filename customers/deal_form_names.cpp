// The names of the deal-form programs and layouts the program ships.
#include "customers/deal_form_names.h"

namespace torq::customers {

std::vector<std::string> dealFormNames() {
    return {"PS1000", "PS6010.PRG", "PS6011.PRG", "PS6012.PRG", "PS6013.PRG", "PS6020.PRG"};
}

}  // namespace torq::customers
