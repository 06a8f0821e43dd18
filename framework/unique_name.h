// Names for scratch cursors, aliases and keys that no other call gives,
// neither in this process nor in any other copy of the program running at
// the same time.
#pragma once

#include <QString>

namespace torq::framework {

// An underscore and nine upper-case letters and digits: the process id and
// a serial (the process's start time plus a counter), in base 36. Names of
// one process repeat only after more than 24 million calls.
QString uniqueName();

}  // namespace torq::framework
