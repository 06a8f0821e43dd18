// The fonts reports print with: the DejaVu families, loaded from their files
// (the Debian packages fonts-dejavu-core and fonts-dejavu-extra, at the
// folder found when the program was built) before the first report font is
// made. A layout names its family and its family's kind picks one of the
// three, so what is printed, previewed and measured is the same on every
// machine, whatever other fonts it has and whatever its font configuration
// substitutes for a missing family.
#pragma once

#include <QString>
#include <string>

namespace torq::report {

// "DejaVu Sans Mono" for a fixed-pitch family ("Courier New", "Lucida
// Console", a name with "mono", "courier", "fixed", "console", "typewriter"
// or "terminal"), "DejaVu Serif" for a serif family ("Times New Roman", a
// name with "serif" but not "sans", "times", "roman", "georgia",
// "garamond", "book"), "DejaVu Sans" for every other ("Arial", "Tahoma").
QString printFamily(const std::string& family);

// The file of the face a family prints in: its kind's family (as
// printFamily) in the weight and slant asked for.
std::string printFontFile(const std::string& family, bool bold, bool italic);

// Loads the font files once per process; later calls answer the first
// one's result. False when a file could not be loaded: the fonts missing
// are then taken from the machine's font configuration, and a warning
// naming them is printed once.
bool loadPrintFonts();

}  // namespace torq::report
