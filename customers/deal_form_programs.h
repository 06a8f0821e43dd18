// The deal-form programs: the compiled registry that maps a catalogue form's
// program name (`ps104`) to the routine that prints it, the shipped layouts
// a form may name instead, and the run of one catalogue form by its page
// code. No name in data picks code: a name is only ever looked up here.
// Headless; the programs read the data cursors REPORT_FORMS, XTRA1 and XTRA2
// of the session and write only their own work cursors and PDF files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "customers/deal_form_fill.h"

namespace torq::db {
class Session;
}
namespace torq::report {
class LayoutStore;
struct Document;
}  // namespace torq::report

namespace torq::customers {

// The data cursors every deal form prints from (the fill's kReportForms,
// kExtra1 and kExtra2).
inline constexpr const char* kXtra1 = kExtra1;
inline constexpr const char* kXtra2 = kExtra2;

// A form program's line images are at most this wide, the left offset's
// blanks included.
inline constexpr size_t kFormLineWidth = 132;

enum class FormOutput { Print, Email };

// The five values a form program is called with.
struct FormProgramCall {
    int top = 0;              // blank lines above the form
    int left = 0;             // blanks in front of every text
    std::string flags = "?";  // the catalogue row's flags, "?" when it has none
    FormOutput output = FormOutput::Print;
    // Email: the folder the program writes its PDF files into (it exists
    // and belongs to this send alone); unused for Print.
    std::filesystem::path folder;
    // Set when the printer dialog of a Print was cancelled.
    std::shared_ptr<bool> cancelled;
    // Print: where the program's pages go, to be printed with the run's
    // others in one job; null: the program prints its own pages.
    std::shared_ptr<report::Document> pages;
};

// A form program. On entry REPORT_FORMS holds its one row and XTRA1 and
// XTRA2 are open; the program closes only the cursors it creates. Print
// adds its pages to the call's pages, or without them goes through the
// printer dialog (a cancelled dialog prints nothing);
// Email writes the program's PDF files into the call's folder. Throws the
// layout's error when its layout cannot be used.
using FormProgram = void (*)(db::Session& session, const report::LayoutStore& layouts,
                             const FormProgramCall& call);

// The registry key of a name: upper-cased and trimmed, without a ".PRG"
// extension ("ps6011.prg " gives "PS6011").
std::string formProgramKey(std::string_view name);

// The name of extra page `letter` ("A" .. "D") of the program `name`: the
// letter in front of its ".PRG" extension ("PS6011.PRG" gives
// "PS6011A.PRG"), or after the name when it has none ("PS6011A").
std::string extraPageName(std::string_view name, char letter);

// The program registered under the key of `name`; nullptr for any other
// name, extra pages included only by their own names ("PS6020A.PRG").
FormProgram findFormProgram(std::string_view name);

// The catalogue names of the registered programs a form may name, in
// order ("PS6010.PRG" ...); their extra pages are not listed.
std::vector<std::string> formProgramNames();

// The shipped layouts of output/ a form with a blank page code may name.
std::vector<std::string> dealFormLayouts();

// Every name a catalogue form may carry as its program or layout: the
// shipped layouts, then the registered programs.
std::vector<std::string> registeredDealForms();

// A fresh folder of its own for one send's PDF files, made under
// `tempFiles` (the user's `gcusertempfiles`, created when missing) and open
// to its owner only. Throws std::filesystem::filesystem_error when it
// cannot be made.
std::filesystem::path freshFormFolder(const std::filesystem::path& tempFiles);

// The PDF file a program writes for customer number `customer` (`cu1d9`):
// page 0 is the main file "<number>-IN.PDF", pages 1 to 4 the extra pages
// "<number>-INx1.PDF" .. "-INx4.PDF". The number is trimmed and kept to
// letters, digits, "_" and "-", so it cannot leave the folder.
std::string formPdfName(std::string_view customer, int page);

// The extra pages a page code adds after the program: "A" one .. "D" four,
// none for any other code.
int extraPageCount(std::string_view pageCode);

// Why the catalogue form `name` with page code `pageCode` cannot be
// printed, as the message shown; empty when it can (and for an empty
// name, which prints nothing). A blank page code names a shipped layout,
// any other a registered program, every extra page of the code included;
// a name with a path separator or ".." is refused before any look-up.
std::string dealFormRefusal(std::string_view name, std::string_view pageCode);

// The outcome of runDealForm.
struct FormProgramRun {
    bool ran = false;        // a layout or program was started
    bool cancelled = false;  // the printer dialog was cancelled; nothing was printed
    std::string refusal;     // the message of a refused form (nothing ran)
    std::string said;        // what the print did, for the status bar; empty when nothing printed
};

// Prints (or, for Email, writes) the catalogue form `name` by its page
// code, with REPORT_FORMS, XTRA1 and XTRA2 filled: nothing for an empty
// name; a refused form runs nothing and returns its message; a blank code
// prints the layout once from REPORT_FORMS; any other code runs the
// program, then for "A" to "D" its extra pages in letter order, each with
// the same call. Every page printed goes in one job, the printer dialog
// asked once for the run (without a printer: the preview, whose PDF...
// writes the file). REPORT_FORMS is current after.
FormProgramRun runDealForm(db::Session& session, const report::LayoutStore& layouts,
                           std::string_view name, std::string_view pageCode,
                           const FormProgramCall& call);

}  // namespace torq::customers
