// The names a deal-form catalogue row may give as its form program or report
// layout (ps104): the compiled-in form programs and the shipped layouts. The
// catalogue's maintenance offers these and nothing typed.
#pragma once

#include <string>
#include <vector>

namespace torq::customers {

// The names in the order they are offered, each as ps104 stores it: a form
// program with its program-file extension, a report layout without one.
std::vector<std::string> dealFormNames();

}  // namespace torq::customers
