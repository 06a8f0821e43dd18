// The make list of the parts screens, read when the user first opens it.
#pragma once

#include <string>

namespace torq::db {
class Session;
}

namespace torq::framework::ui {
class ccombobox;
}

namespace torq::parts::ui {

// Gives `box` the company's make list (parts::makeList: a blank first, for
// all makes) as a list read when first opened, since a large company's
// parts may carry many makes; the blank is chosen. A make is chosen
// through setValue without reading the list.
void setMakeList(framework::ui::ccombobox& box, db::Session& session, const std::string& company,
                 const std::string& dealerType);

}  // namespace torq::parts::ui
