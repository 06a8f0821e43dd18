// The service screens' lists of technicians and of service advisors: drop-down
// lists over tables that grow with the shop, read when a list is first opened.
#pragma once

#include <QStringList>
#include <functional>
#include <string>

#include "framework/ui/ccontrls.h"

namespace torq::db {
class Session;
}

namespace torq::service::ui {

// How a list shows one row of code and name: its texts, the first shown,
// the box's bound column the value.
using CodeRowText = std::function<QStringList(const std::string& code, const std::string& name)>;

// The rows of technicianList as `row` shows them; until the list opens the
// box holds the chosen row alone, found by its code. The session must
// outlive the box.
framework::ui::ccombobox::RowReader technicianReader(db::Session& session, std::string company,
                                                     CodeRowText row);

// The rows of activeAdvisors as `row` shows them, then a blank row; as
// technicianReader otherwise.
framework::ui::ccombobox::RowReader advisorReader(db::Session& session, std::string company,
                                                  CodeRowText row);

}  // namespace torq::service::ui
