// The screen of a test program that opens windows: a headless one of a size
// named on the command line, set up in main() before the QApplication, since
// a program's screen is fixed when it starts.
#pragma once

#include <QSize>
#include <QString>

namespace torq::app::testing {

// Takes "--screen=WIDTHxHEIGHT" out of `argv` (`byDefault` when none is
// named). Unless `keepPlatform`, or a platform other than the headless one
// is chosen in the environment, the program then runs headless on one
// screen of that size, described in a file written to `folder` (which must
// outlive the QApplication). The size named is returned.
QSize useHeadlessScreen(int& argc, char** argv, QSize byDefault, const QString& folder,
                        bool keepPlatform);

}  // namespace torq::app::testing
