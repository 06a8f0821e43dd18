// The deal-form programs on a fixture deal: the registry's keys and extra
// page names, the refusals that print nothing, the line images of the
// identification strip and the transfer forms as printed (offsets, "{EOF}",
// a year of 0, an odometer of 0, a private buyer), the run by page code with
// its extra pages, the e-mail agreement's PDF files, and the plain purchase
// agreement layout, each read back from what was printed.
#include "customers/deal_form_programs.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "customers/ps6010.h"
#include "customers/ps6011.h"
#include "customers/ps6020.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

namespace fs = std::filesystem;
using namespace customers::testing;
using F = db::FieldDecl;
using torq::testing::hasPhrase;
using torq::testing::pdfText;

// The lines of a text split at `end`, each without its trailing blanks.
std::vector<std::string> textLines(const std::string& text, const std::string& end = "\r\n") {
    // Only text that ends in `end` becomes a line: "a\r\nb" gives just "a", and a text with no
    // `end` at all gives an empty list. The line counts expected below are therefore counts of
    // terminated lines.
    std::vector<std::string> out;
    size_t at = 0, next;
    while ((next = text.find(end, at)) != std::string::npos) {
        // Dropping the trailing blanks makes a row printed as blanks compare equal to "", which is
        // how the tests recognise the lines of a top offset.
        std::string line = text.substr(at, next - at);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
        at = next + end.size();
    }
    return out;
}

// Texts placed at their columns on one line, each after `left` blanks, as
// the form prints them; trailing blanks dropped.
std::string placed(const std::vector<std::pair<size_t, std::string>>& texts, int left) {
    std::string line;
    for (const auto& [column, text] : texts) {
        // The left offset moves each column by the same amount: a text for column 22 with `left` 5
        // starts at 27.
        const size_t at = column + size_t(left);
        // The line only ever grows, so the gap up to a text is filled with blanks and the texts
        // may come in any order. Where two texts overlap, the one given later overwrites the
        // earlier.
        if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
        line.replace(at, text.size(), text);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Printer prompts that print every job to a PDF file of its own
// ("job-1.pdf", "job-2.pdf" ...) and remember the files in order.
struct PdfPrinter : report::OutputPrompts {
    // Must be set before the first dialog, since the job paths are built from it. The fixture's
    // constructor does so.
    fs::path folder;
    // A path is added when a dialog is accepted, not when the file is written, so the size counts
    // accepted dialogs. A cancelled dialog uses up no number.
    std::vector<std::string> jobs;
    // Cancels every dialog, whereas `cancelAt` picks out a single one.
    bool cancel = false;
    int cancelAt = 0;  // the dialog (from 1) that is cancelled; 0: none
    // Counts cancelled dialogs too, so a test can tell "asked and cancelled" from "not asked". It
    // is raised before the cancel check, which is why `cancelAt` counts from 1 and 0 matches no
    // dialog.
    int asked = 0;
    std::string askFileName(const std::string&) override { return {}; }
    bool askPrinter(QPrinter& printer) override {
        ++asked;
        if (cancel || asked == cancelAt) return false;
        // The number comes from the current size of the list. A test that clears `jobs` therefore
        // starts again at "job-1.pdf" and takes over the file of its previous case.
        jobs.push_back((folder / ("job-" + std::to_string(jobs.size() + 1) + ".pdf")).string());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(jobs.back()));
        return true;
    }
};

// The fixture deal's REPORT_FORMS columns that the programs and the plain
// layout read, at their widths, with the deal's values.
struct Column {
    // Declaration and value sit side by side so that makeCursors builds the cursor's columns and
    // its one row from the same list, and the two cannot drift apart.
    F decl;
    Value value;
};

Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}

// Several values are edge cases the expected texts rely on: cu103 and cu105 are empty, so the
// buyer prints as "John Smith"; cu1e5 and cu1f1 are 0, so the second trade-in shows neither year
// nor odometer. Changing a value here changes what many tests expect.
std::vector<Column> dealColumns() {
    return {
        {F::character("de101", 45), text("Maple Motors")},
        {F::character("de102", 45), text("12 King St")},
        {F::character("de103", 45), text("Unit 4")},
        {F::character("de104", 20), text("Ottawa")},
        {F::character("de105", 3), text("ON")},
        {F::character("de107", 11), text("K1A 0B1")},
        {F::character("de108", 17), text("613-555-0100")},
        {F::character("de111", 17), text("613-555-0199")},
        {F::character("cu101", 17), text("2HGFA16598H100001")},
        {F::character("cu102", 20), text("John")},
        {F::character("cu103", 5), text("")},
        {F::character("cu104", 20), text("Smith")},
        {F::character("cu105", 45), text("")},
        {F::character("cu106", 45), text("1 Elm Rd")},
        {F::character("cu107", 45), text("Apt 2")},
        {F::character("cu108", 20), text("Kanata")},
        {F::character("cu109", 3), text("ON")},
        {F::character("cu111", 11), text("K2K 1X1")},
        {F::character("cu112", 17), text("613-555-0123")},
        {F::numeric("cu145", 4), number(2019)},
        {F::character("cu146", 20), text("Honda Motor Company")},
        {F::character("cu147", 20), text("Civic Hatchback")},
        {F::character("cu148", 12), text("LX Sedan")},
        {F::character("cu151", 10), text("Blue")},
        {F::date("cu160"), day(2025, 3, 14)},
        {F::character("cu179", 4), text("USED")},
        {F::numeric("cu181", 9, 2), money("3000.00")},
        {F::numeric("cu190", 9, 2), money("25000.00")},
        {F::numeric("cu193", 6, 2), money("6.90")},
        {F::numeric("cu194", 9, 2), money("480.12")},
        {F::numeric("cu195", 3), number(60)},
        {F::character("cu1a7", 15), text("STK100")},
        {F::numeric("cu1b0", 4), number(2012)},
        {F::character("cu1b1", 20), text("Ford")},
        {F::character("cu1b2", 20), text("Focus")},
        {F::character("cu1b3", 12), text("SE")},
        {F::numeric("cu1c0", 7), number(45210)},
        {F::character("cu1c1", 17), text("1FAHP3F21CL000002")},
        {F::numeric("cu1d1", 9, 2), money("1250.00")},
        {F::numeric("cu1d2", 9, 2), money("0.00")},
        {F::character("cu1d9", 17), text("C-1001")},
        {F::character("cu1e4", 17), text("2C4RDGBG0DR000003")},
        {F::numeric("cu1e5", 4), number(0)},
        {F::character("cu1e6", 20), text("Dodge")},
        {F::character("cu1e7", 20), text("Caravan")},
        {F::character("cu1e8", 12), text("SXT")},
        {F::numeric("cu1f0", 9, 2), money("500.00")},
        {F::numeric("cu1f1", 7), number(0)},
        {F::character("cu1f3", 15), text("T100")},
        {F::character("cu1f4", 15), text("T101")},
        {F::numeric("cu1i6", 7), number(150000)},
        {F::character("cu1i9", 10), text("Grey")},
        {F::numeric("cu1k6", 10, 2), money("1200.00")},
        {F::numeric("cu1k8", 10, 2), money("0.00")},
        {F::character("cu1l1", 20), text("Rust Guard")},
        {F::character("cu1l3", 20), text("")},
        {F::character("cu1l5", 20), text("")},
        {F::character("cu1m0", 50), text("Northern Mutual")},
        {F::numeric("cu1m3", 10, 2), money("499.00")},
        {F::numeric("cu1m4", 10, 2), money("0.00")},
        {F::numeric("cu1m5", 10, 2), money("0.00")},
        {F::numeric("cu1m6", 10, 2), money("310.00")},
        {F::character("sp202", 45), text("Pat Seller")},
        {F::character("tb201", 40), text("First Bank")},
        {F::character("tb702", 45), text("Shield Warranty Co")},
        {F::character("tb702a", 45), text("")},
    };
}

// Gives each test a company with open report cursors, a printer that writes PDF files and an empty
// folder for e-mail files. The prompts and the printer check are set through free functions and
// would outlast the fixture, so the destructor takes them out again.
class DealFormPrograms : public ::testing::Test {
  protected:
    DealFormPrograms() {
        // The fixture keeps its own pointer to the printer, so a test can read `jobs` and `asked`
        // and set the cancel switches while the report code uses the same object.
        printer = std::make_shared<PdfPrinter>();
        printer->folder = company.root();
        report::setOutputPrompts(printer);
        // Answers true whatever printers the machine running the tests has.
        report::setPrinterCheck([] { return true; });
        // Printer jobs go to the company's root and e-mail files to this folder below it.
        // folderFiles() therefore shows only what a form wrote itself, and an empty list means
        // that no e-mail PDF was made.
        folder = company.root() / "send";
        fs::create_directory(folder);
        makeCursors({});
    }
    ~DealFormPrograms() override {
        report::setOutputPrompts(nullptr);
        report::setPrinterCheck(nullptr);
    }

    // REPORT_FORMS with the fixture's values, `changes` over them, as the
    // fill leaves it (current, one row), and XTRA1 and XTRA2.
    void makeCursors(const db::FieldValues& changes) {
        db::Session& s = session();
        // The constructor has already opened these cursors and some tests call this again for each
        // case, so the old ones are closed before they are created anew.
        for (const char* alias : {kReportForms, kXtra1, kXtra2})
            if (s.isOpen(alias)) s.close(alias);
        std::vector<F> decl;
        db::FieldValues values;
        for (const Column& c : dealColumns()) {
            decl.push_back(c.decl);
            values.emplace_back(c.decl.name, c.value);
        }
        // A change replaces the value of a listed column, as {"cu145", number(0)} does with 2019.
        // A name that dealColumns() does not list matches nothing and is passed over without a
        // word, so a new column has to be added there first.
        for (const auto& [name, value] : changes)
            for (auto& [n, v] : values)
                if (n == name) v = value;
        s.createCursor(kReportForms, db::TableDecl(kReportForms, decl)).append(values);
        // Two people for the third extra page. The second has no initial, and the e-mail test
        // expects "Name : Ravi Patel" for that row and "Name : Mary J Smith" for the first.
        s.createCursor(kXtra1,
                       db::TableDecl(kXtra1, {F::character("cu3a0", 20), F::character("cu3a1", 5),
                                              F::character("cu3a2", 20), F::character("cu3a3", 45),
                                              F::character("cu3a4", 45), F::character("cu3a5", 20),
                                              F::character("cu3a6", 3), F::character("cu3a8", 11),
                                              F::character("cu3b0", 20), F::character("cu3b1", 5),
                                              F::character("cu3b2", 20), F::character("cu3b3", 45),
                                              F::character("cu3b4", 45), F::character("cu3b5", 20),
                                              F::character("cu3b6", 3), F::character("cu3b8", 11)}))
            .append({{"cu3a0", text("Mary")},
                     {"cu3a1", text("J")},
                     {"cu3a2", text("Smith")},
                     {"cu3a3", text("1 Elm Rd")},
                     {"cu3a5", text("Kanata")},
                     {"cu3b0", text("Ravi")},
                     {"cu3b2", text("Patel")},
                     {"cu3b5", text("Nepean")}});
        s.createCursor(kXtra2, db::TableDecl(kXtra2, {F::character("de1b6x", 15)}))
            .append({{"de1b6x", text("")}});
        // Selected last, after all three cursors exist. Several tests check that this alias is
        // still the selected one once a form has run.
        s.select(kReportForms);
    }

    db::Session& session() { return company.session(); }

    // The tests vary only the offsets and the output kind. The folder is filled in for printed
    // forms too, so an e-mail file written by mistake would turn up in folderFiles().
    FormProgramCall call(int top, int left, FormOutput output = FormOutput::Print) {
        FormProgramCall c;
        c.top = top;
        c.left = left;
        c.flags = "PLUS, E-MAIL OPTION";
        c.output = output;
        c.folder = folder;
        return c;
    }

    // The text lines of `layout` printed from `alias`.
    std::vector<std::string> printedLines(const char* layout, const char* alias) {
        // `alias` is the cursor that drives the layout: "rept" for the strip, but "topofform" for
        // the transfer form, whose rows are the blank lines of the top offset.
        report::SessionData rows(session(), alias);
        return textLines(report::documentText(report::renderDocument(store.load(layout), rows)));
    }

    std::vector<std::string> folderFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so the names are sorted before
        // they are compared with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first and so destroyed last, after the members that refer to paths below its root.
    CustomerCompany company;
    const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
    std::shared_ptr<PdfPrinter> printer;
    fs::path folder;
};

TEST(DealFormRegistry, NamesAreKeyedWithoutCaseBlanksOrTheProgramExtension) {
    // One extension is taken off, not several: "PS6011.PRG.PRG" keeps "PS6011.PRG". A name that is
    // nothing but ".PRG" stays as it is, since its key would otherwise be empty.
    const struct {
        const char* name;
        const char* key;
    } keys[] = {{"PS6011.PRG", "PS6011"},        {" ps6011.prg ", "PS6011"}, {"PS6011", "PS6011"},
                {"PS6020A.PRG", "PS6020A"},      {"PS1000", "PS1000"},       {".PRG", ".PRG"},
                {"PS6011.PRG.PRG", "PS6011.PRG"}};
    for (const auto& k : keys) EXPECT_EQ(k.key, formProgramKey(k.name)) << k.name;

    // The letter goes between the name and its extension, or at the end if there is none. Unlike a
    // key, the page name keeps its case: " ps6020.prg" with 'D' gives "ps6020D.prg", with the
    // leading blank gone.
    const struct {
        const char* name;
        char letter;
        const char* page;
    } pages[] = {{"PS6011.PRG", 'A', "PS6011A.PRG"},
                 {" ps6020.prg", 'D', "ps6020D.prg"},
                 {"PS6011", 'B', "PS6011B"}};
    for (const auto& p : pages) EXPECT_EQ(p.page, extraPageName(p.name, p.letter)) << p.name;

    // The lookup goes by key, so case and a missing ".PRG" make no difference, but another
    // extension such as ".EXE" is not taken off and finds nothing. An unknown or empty name gives
    // a null pointer, which a caller has to check before calling it.
    const struct {
        const char* name;
        FormProgram program;
    } found[] = {{"PS6010.PRG", ps6010},
                 {"ps6011.prg", ps6011},
                 {"PS6012", ps6012},
                 {"PS6013.PRG", ps6013},
                 {"PS6020.PRG", ps6020},
                 {"PS6020A.PRG", ps6020a},
                 {"PS6020D.PRG", ps6020d},
                 {"PS6020E.PRG", nullptr},
                 {"PS6011.EXE", nullptr},
                 {"PS1000", nullptr},
                 {"", nullptr}};
    for (const auto& f : found) EXPECT_EQ(f.program, findFormProgram(f.name)) << f.name;

    // PS6020A and PS6020D can be looked up, as shown above, yet are not offered here: they are
    // pages of PS6020.PRG and not forms to choose by themselves.
    EXPECT_EQ((std::vector<std::string>{"PS6010.PRG", "PS6011.PRG", "PS6012.PRG", "PS6013.PRG",
                                        "PS6020.PRG"}),
              formProgramNames());
    EXPECT_EQ(std::vector<std::string>{"PS1000"}, dealFormLayouts());
    EXPECT_EQ((std::vector<std::string>{"PS1000", "PS6010.PRG", "PS6011.PRG", "PS6012.PRG",
                                        "PS6013.PRG", "PS6020.PRG"}),
              registeredDealForms());
    // Every name offered can be printed with a page code that suits it.
    for (const std::string& name : registeredDealForms())
        EXPECT_EQ("", dealFormRefusal(name, name == "PS1000" ? " " : "*")) << name;
}

TEST(DealFormRegistry, EverySendGetsAFreshFolderOpenToItsOwnerOnly) {
    // The process id keeps test runs at the same time apart. Nothing here creates `base`, so the
    // first call has to make the missing parent folders as well.
    const fs::path base =
        fs::temp_directory_path() / ("torq-forms-" + std::to_string(getpid())) / "tmp";
    const fs::path first = freshFormFolder(base);
    const fs::path second = freshFormFolder(base);
    EXPECT_NE(first, second);
    for (const fs::path& folder : {first, second}) {
        EXPECT_EQ(base, folder.parent_path());
        EXPECT_TRUE(fs::is_directory(folder));
        // The mask leaves just the nine permission bits, so the folder must be exactly 0700.
        // Special bits, such as a group id bit taken over from the parent, do not count.
        EXPECT_EQ(fs::perms::owner_all, fs::status(folder).permissions() & fs::perms::all)
            << folder;
        EXPECT_TRUE(fs::is_empty(folder));
    }
    // `base` is the "tmp" folder inside the one named after the process, so its parent is removed
    // to leave nothing behind.
    fs::remove_all(base.parent_path());
}

TEST(DealFormRegistry, PageCodesCountTheirExtraPagesAndFileNamesKeepToSafeCharacters) {
    // The letter's place in the alphabet is the number of extra pages, in either case, up to D for
    // 4. Anything else gives 0, including a later letter and a code of two letters.
    const struct {
        const char* code;
        int pages;
    } codes[] = {{"A", 1}, {"b", 2}, {"C", 3}, {"D", 4}, {"E", 0},
                 {"*", 0}, {"+", 0}, {" ", 0}, {"", 0},  {"AB", 0}};
    for (const auto& c : codes) EXPECT_EQ(c.pages, extraPageCount(c.code)) << c.code;

    // Page 0 is the main form and has no number in its name; page 2 ends in "-INx2.PDF".
    // Characters that could lead to another folder are dropped and not replaced: "../x y\\z"
    // becomes "xyz", while "-" and "_" stay.
    const struct {
        const char* customer;
        int page;
        const char* file;
    } files[] = {{"C-1001", 0, "C-1001-IN.PDF"},
                 {" S-1234567   ", 1, "S-1234567-INx1.PDF"},
                 {"AB_12", 4, "AB_12-INx4.PDF"},
                 {"../x y\\z", 2, "xyz-INx2.PDF"},
                 {"C/1001", 0, "C1001-IN.PDF"}};
    for (const auto& f : files) EXPECT_EQ(f.file, formPdfName(f.customer, f.page)) << f.customer;
}

TEST_F(DealFormPrograms, ARefusedFormPrintsNothingAndItsMessageNamesTheForm) {
    // The code decides what the name must be: a blank stands for a layout, and "*", "+" or a
    // letter for a program. That is why PS1000 and PS6011.PRG are each refused with the other's
    // code although both exist.
    const struct {
        const char* name;
        const char* code;
        bool refused;
    } cases[] = {
        {"PS6099.PRG", "*", true},      // no such program
        {"PS1000", "*", true},          // a layout is no program
        {"PS6011.PRG", " ", true},      // a program is no layout
        {"PS9999", " ", true},          // no such layout
        {"..\\PS6011.PRG", "*", true},  // a folder
        {"FORMS/PS6011", " ", true},   {"PS60..11.PRG", "+", true},
        {"PS6011.PRG", "A", true},   // no extra page A
        {"PS6020.PRG", "E", false},  // a code without extra pages
        {"PS6020.PRG", "D", false},    {"ps6010.prg", "*", false},
        {"PS1000", " ", false},        {" ", "*", false},  // nothing to print, silently
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.code);
        const std::string refusal = dealFormRefusal(c.name, c.code);
        EXPECT_EQ(c.refused, !refusal.empty()) << refusal;
        // The accepted cases stop at the refusal text. Running them would print, and the check
        // after the loop wants no job at all.
        if (!c.refused) continue;
        // The message quotes the name just as it was given, with its case, extension and any
        // folder part.
        EXPECT_NE(std::string::npos, refusal.find("\"" + std::string(c.name) + "\"")) << refusal;
        // The e-mail kind is used so that a form that ran by mistake would leave a trace either
        // way, as a file in the folder or as a printer job.
        const FormProgramRun run =
            runDealForm(session(), store, c.name, c.code, call(0, 0, FormOutput::Email));
        EXPECT_FALSE(run.ran);
        EXPECT_EQ(refusal, run.refusal);
    }
    EXPECT_EQ(0u, printer->jobs.size());
    EXPECT_TRUE(folderFiles().empty());

    // A blank name is neither run nor refused, so `ran` false with an empty `refusal` means there
    // was nothing to do. A caller that looks only at `refusal` would take this for a printed form.
    const FormProgramRun empty = runDealForm(session(), store, "  ", "*", call(0, 0));
    EXPECT_FALSE(empty.ran);
    EXPECT_EQ("", empty.refusal);
    EXPECT_EQ(0u, printer->jobs.size());
}

TEST_F(DealFormPrograms, TheStripPrintsTheTopOffsetAsBlankLinesAndShiftsEveryTextByTheLeftOffset) {
    // The make is cut to 14 characters and the model to 13, then come four for the year and ten
    // blanks. A year of 0 leaves its four places blank, so the VIN begins at column 43 plus the
    // left offset in both cases.
    const struct {
        int top, left;
        long long year;
        std::string line;
    } cases[] = {
        {3, 5, 2019,
         "     Honda Motor Co Civic Hatchba 2019" + std::string(10, ' ') + "2HGFA16598H100001"},
        {0, 0, 0, "Honda Motor Co Civic Hatchba     " + std::string(10, ' ') + "2HGFA16598H100001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        makeCursors({{"cu145", number(c.year)}});
        buildPs6010Lines(session(), call(c.top, c.left));
        const std::vector<std::string> lines = printedLines("PS1111A", "rept");
        // Below the top offset come the vehicle line, an empty line and the stock number. With an
        // offset of 3 that makes six lines, the vehicle on the fourth.
        ASSERT_EQ(size_t(c.top) + 3, lines.size());
        for (int i = 0; i < c.top; ++i) EXPECT_EQ("", lines[size_t(i)]) << i;
        EXPECT_EQ(c.line, lines[size_t(c.top)]);
        EXPECT_EQ("", lines[size_t(c.top) + 1]);
        EXPECT_EQ(std::string(size_t(c.left), ' ') + "STK100", lines[size_t(c.top) + 2]);
        // The build function leaves its cursor open for the printing that follows. No program runs
        // here to close it, so the test does so before the next case.
        session().close("rept");
    }
}

TEST_F(DealFormPrograms, TheStripGoesThroughThePrinterDialogAndClosesItsCursor) {
    ps6010(session(), store, call(2, 5, FormOutput::Email));
    ASSERT_EQ(1u, printer->jobs.size());
    EXPECT_TRUE(folderFiles().empty());  // no PDF, whatever the output kind
    // The program closes the cursor it made but must leave the three data cursors alone, because
    // the extra pages of a form and later forms read them.
    EXPECT_FALSE(session().isOpen("rept"));
    for (const char* alias : {kReportForms, kXtra1, kXtra2}) EXPECT_TRUE(session().isOpen(alias));
    const std::string pdf = pdfText(printer->jobs[0]);
    // The phrase has a single blank where the strip prints ten, so this checks the words and their
    // order. The exact columns are checked on the rendered text in the test above.
    EXPECT_TRUE(hasPhrase(pdf, "Honda Motor Co Civic Hatchba 2019 2HGFA16598H100001")) << pdf;
    EXPECT_TRUE(hasPhrase(pdf, "STK100")) << pdf;
}

TEST_F(DealFormPrograms, TheTransferFormsDescribeTheirVehicleWithTheRightPartyFirst) {
    // For the deal's own vehicle the dealer is the giving party and the buyer the receiving one;
    // for both trade-ins it is the other way round. The trade-ins leave colour and interior blank
    // and must not show those of the deal's vehicle.
    const struct {
        TransferVehicle vehicle;
        const char* from;  // col1, col6
        const char* to;    // col10
        const char *odometer, *make, *series, *model, *vin, *stock, *colour, *interior, *year;
        const char* fromPlace;  // col8
    } cases[] = {
        {TransferVehicle::Deal, "MAPLE MOTORS", "John Smith", "  45210", "Honda Motor Company",
         "LX Sedan", "Civic Hatchback", "2HGFA16598H100001", "STK100", "Blue", "Grey", "2019",
         "Ottawa                 ON          K1A 0B1"},
        {TransferVehicle::TradeIn1, "John Smith", "MAPLE MOTORS", " 150000", "Ford", "SE", "Focus",
         "1FAHP3F21CL000002", "T100", " ", " ", "2012",
         "Kanata                 ON          K2K 1X1"},
        {TransferVehicle::TradeIn2, "John Smith", "MAPLE MOTORS", "", "Dodge", "SXT", "Caravan",
         "2C4RDGBG0DR000003", "T101", " ", " ", "    ",
         "Kanata                 ON          K2K 1X1"},
    };
    // The left margin, which has to match the 3 passed to buildTransferForm below.
    const std::string m(3, ' ');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.make);
        // The cursors of the case before are still open at this point. A new build has to replace
        // them, and the count of one row shows that rows do not pile up.
        buildTransferForm(session(), c.vehicle, call(1, 3));
        const db::Cursor& r = session().cursor("rept");
        EXPECT_EQ(1, r.count());
        // An odometer is set to the right in seven places, so 45210 gives "  45210", but 0 gives
        // an empty text. A year of 0 gives four blanks.
        const struct {
            const char* column;
            std::string text;
        } texts[] = {{"col1", c.from},       {"col2", c.odometer}, {"col3a", c.make},
                     {"col3b", c.series},    {"col3c", c.model},   {"col4a", c.vin},
                     {"col4b", c.stock},     {"col5a", c.colour},  {"col5b", c.interior},
                     {"col5c", c.year},      {"col6", c.from},     {"col8", c.fromPlace},
                     {"col9", "03/14/2025"}, {"col10", c.to},      {"col13", "03/14/2025"},
                     {"col14", "03/14/2025"}};
        // The comparison covers the full width, so the left margin, the text and the column's own
        // width all have to be right.
        for (const auto& t : texts)
            EXPECT_EQ(utf8::padRight(m + t.text, kFormLineWidth), r.padded(t.column)) << t.column;
        // The two address lines are joined by one blank behind the left margin.
        const std::string dealerAddress = m + "12 King St Unit 4";
        const std::string buyerAddress = m + "1 Elm Rd Apt 2";
        const bool deal = c.vehicle == TransferVehicle::Deal;
        EXPECT_EQ(deal ? dealerAddress : buyerAddress, r.text("col7"));
        EXPECT_EQ(deal ? buyerAddress : dealerAddress, r.text("col11"));
        // A top offset of 1: one blank row.
        db::Cursor& top = session().cursor("topofform");
        // A top offset of 0 also gives one row, as the next test shows, so the count does not tell
        // 0 from 1. The row's text does: empty here, "{EOF}" there.
        ASSERT_EQ(1, top.count());
        top.goTop();
        EXPECT_EQ(" ", top.padded("col1").substr(0, 1));
        EXPECT_EQ("", top.text("col1"));
    }
}

TEST_F(DealFormPrograms, TheTransferFormPrintsItsTextsAtTheirColumnsBelowTheTopOffset) {
    const struct { int top, left; } offsets[] = {{3, 5}, {0, 0}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(o.top);
        makeCursors({{"cu145", number(0)}, {"cu1c0", number(0)}});
        buildTransferForm(session(), TransferVehicle::Deal, call(o.top, o.left));
        db::Cursor& top = session().cursor("topofform");
        // The form prints from `topofform`, which keeps one row even without an offset and marks
        // it "{EOF}". The marker must not reach the paper, which is checked on each printed line
        // below.
        if (o.top == 0) {
            ASSERT_EQ(1, top.count());
            top.goTop();
            EXPECT_EQ("{EOF}", top.text("col1"));
        } else {
            EXPECT_EQ(o.top, top.count());
        }
        const std::vector<std::string> lines = printedLines("FORMS/PS6011", "topofform");
        // Stops the test before `at` could read past the end: the last line looked at is `top` +
        // 18, so an offset of 3 needs at least 22 lines.
        ASSERT_LT(size_t(o.top) + 18, lines.size());
        for (int i = 0; i < o.top; ++i) EXPECT_EQ("", lines[size_t(i)]) << i;
        for (const std::string& line : lines) EXPECT_EQ(std::string::npos, line.find("{EOF}"));
        const std::string l(size_t(o.left), ' ');
        // Counts from the first line below the top offset, so the same numbers hold for both
        // offsets.
        const auto at = [&](size_t line) { return lines[size_t(o.top) + line]; };
        EXPECT_EQ(l + "MAPLE MOTORS", at(0));
        // A year of 0 prints four blanks (at column 60), an odometer of 0
        // nothing (at column 80).
        EXPECT_EQ(
            placed({{0, "Honda Motor Company"}, {22, "LX Sedan"}, {36, "Civic Hatchback"}}, o.left),
            at(2));
        EXPECT_EQ(
            placed({{0, "2HGFA16598H100001"}, {20, "STK100"}, {44, "Blue"}, {56, "Grey"}}, o.left),
            at(4));
        EXPECT_EQ(l + "MAPLE MOTORS", at(7));
        EXPECT_EQ(l + "12 King St Unit 4", at(8));
        EXPECT_EQ(placed({{0, "Ottawa                 ON          K1A 0B1"}}, o.left), at(9));
        EXPECT_EQ(l + "03/14/2025", at(10));
        EXPECT_EQ(l + "John Smith", at(13));
        EXPECT_EQ(l + "1 Elm Rd Apt 2", at(14));
        EXPECT_EQ(placed({{0, "Kanata                 ON          K2K 1X1"}}, o.left), at(15));
        EXPECT_EQ(l + "03/14/2025", at(16));
        // The last date stands at column 70, which the left offset moves as it does the others:
        // with an offset of 5 it starts at 75.
        EXPECT_EQ(std::string(70, ' ') + l + "03/14/2025", at(18));
    }
}

TEST_F(DealFormPrograms, ABuyerPrintsAsTheCompanyOrAsFirstNameInitialAndLastName) {
    // A company name takes the place of the person's name altogether. Each part is trimmed before
    // joining, and an empty initial leaves a single blank between the names, not two.
    const struct {
        const char *first, *initial, *last, *company;
        const char* printed;
    } cases[] = {
        {"John", "", "Smith", "", "John Smith"},
        {"John", "Q", "Smith", "", "John Q Smith"},
        {"  John ", "", " Smith ", "", "John Smith"},
        {"John", "", "Smith", "  Acme Leasing ", "Acme Leasing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        makeCursors({{"cu102", text(c.first)},
                     {"cu103", text(c.initial)},
                     {"cu104", text(c.last)},
                     {"cu105", text(c.company)}});
        const std::string expected = std::string("  ") + c.printed;
        // Both builds are needed to see the buyer on either side: as the giver of a trade-in in
        // col1 and col6, and as the receiver of the deal's vehicle in col10.
        buildTransferForm(session(), TransferVehicle::TradeIn1, call(0, 2));
        EXPECT_EQ(expected, session().cursor("rept").text("col1"));
        EXPECT_EQ(expected, session().cursor("rept").text("col6"));
        buildTransferForm(session(), TransferVehicle::Deal, call(0, 2));
        EXPECT_EQ(expected, session().cursor("rept").text("col10"));
    }
}

TEST_F(DealFormPrograms, TextsLongerThanTheFormAreCut) {
    makeCursors({{"cu1a7", text("STOCK-NUMBER-15")}});
    // A margin of 125 leaves seven places in a line of 132, so the 15 characters of the stock
    // number are cut to "STOCK-N". The margin itself is kept in full.
    buildPs6010Lines(session(), call(0, 125));
    db::Cursor& lines = session().cursor("rept");
    // The stock number is in the strip's last row.
    lines.goBottom();
    EXPECT_EQ(std::string(125, ' ') + "STOCK-N", lines.padded("col1"));
}

// The form and its extra pages print as one job: one printer dialog, and
// a file printed to holds every page in letter order.
TEST_F(DealFormPrograms, ACodeWithExtraPagesRunsTheProgramThenEachPageInLetterOrder) {
    // A letter brings its own page and those before it, so B prints three pages in all and D five.
    // The "+" prints the main form alone.
    const struct {
        const char* code;
        std::vector<std::string> titles;
    } cases[] = {
        {"B",
         {"PURCHASE AGREEMENT", "PURCHASE AGREEMENT - TRADE-INS", "PURCHASE AGREEMENT - PRODUCTS"}},
        {"+", {"PURCHASE AGREEMENT"}},
        {"D",
         {"PURCHASE AGREEMENT", "PURCHASE AGREEMENT - TRADE-INS", "PURCHASE AGREEMENT - PRODUCTS",
          "PURCHASE AGREEMENT - CO-BUYER AND CO-SIGNER", "PURCHASE AGREEMENT - SIGNATURES"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Both are reset for each case, since the checks below expect exactly one dialog and one
        // job per run.
        printer->jobs.clear();
        printer->asked = 0;
        const FormProgramRun run = runDealForm(session(), store, "PS6020.PRG", c.code, call(2, 4));
        EXPECT_TRUE(run.ran);
        EXPECT_EQ("", run.refusal);
        EXPECT_EQ(1, printer->asked);
        ASSERT_EQ(1u, printer->jobs.size());
        EXPECT_NE(std::string::npos, run.said.find("written to " + printer->jobs[0])) << run.said;
        const std::vector<std::string> pages = torq::testing::pdfPages(printer->jobs[0]);
        ASSERT_EQ(c.titles.size(), pages.size());
        for (size_t i = 0; i < c.titles.size(); ++i) {
            // The title is the first line printed, below the top offset.
            std::string first;
            // The top offset can come back as empty lines ahead of the title, so these are
            // skipped. The left offset is removed by the trimming further down.
            for (const std::string& line : textLines(pages[i], "\n"))
                if (!line.empty()) {
                    first = line;
                    break;
                }
            EXPECT_EQ(c.titles[i], utf8::trimmed(first)) << i;
        }
        EXPECT_EQ(kReportForms, std::string(session().selected().alias()));
        EXPECT_FALSE(session().isOpen("rept"));
        EXPECT_TRUE(folderFiles().empty());
    }
}

TEST_F(DealFormPrograms, TheEmailAgreementWritesItsMainFileAndOneFilePerExtraPage) {
    const struct {
        const char* code;
        std::vector<std::string> files;
    } cases[] = {
        {"+", {"C-1001-IN.PDF"}},
        {"C", {"C-1001-IN.PDF", "C-1001-INx1.PDF", "C-1001-INx2.PDF", "C-1001-INx3.PDF"}},
        {"D",
         {"C-1001-IN.PDF", "C-1001-INx1.PDF", "C-1001-INx2.PDF", "C-1001-INx3.PDF",
          "C-1001-INx4.PDF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Emptied for each case, or the files of the case before would count as written by this
        // one.
        fs::remove_all(folder);
        fs::create_directory(folder);
        EXPECT_TRUE(
            runDealForm(session(), store, "PS6020.PRG", c.code, call(0, 0, FormOutput::Email)).ran);
        EXPECT_EQ(c.files, folderFiles());
    }
    EXPECT_EQ(0u, printer->jobs.size());

    // These files are the ones left by the last case above, which has to remain the one with code
    // "D": it alone writes all five. The phrases also show that the agreement prints the full
    // make, where the strip cuts it, and leaves out the second trade-in's year of 0.
    const struct {
        const char* file;
        std::vector<const char*> phrases;
    } contents[] = {
        {"C-1001-IN.PDF",
         {"PURCHASE AGREEMENT", "MAPLE MOTORS", "Customer No. : C-1001", "Buyer : John Smith",
          "Vehicle : 2019 Honda Motor Company Civic Hatchback", "VIN : 2HGFA16598H100001",
          "Selling price : 25000.00", "Trade-in allowance : 3000.00", "GST : 1250.00",
          "PST : 0.00", "Interest rate % : 6.90", "Term (months) : 60", "Payment : 480.12"}},
        {"C-1001-INx1.PDF",
         {"Vehicle : 2012 Ford Focus", "Vehicle : Dodge Caravan", "Odometer : 150000"}},
        {"C-1001-INx2.PDF",
         {"Package 1 : Rust Guard", "499.00", "Shield Warranty Co", "Northern Mutual"}},
        {"C-1001-INx3.PDF", {"Name : Mary J Smith", "Name : Ravi Patel", "Nepean"}},
        {"C-1001-INx4.PDF", {"Buyer :", "For MAPLE MOTORS"}},
    };
    for (const auto& c : contents) {
        const std::string pdf = pdfText((folder / c.file).string());
        for (const char* phrase : c.phrases)
            EXPECT_TRUE(hasPhrase(pdf, phrase)) << c.file << ": " << phrase << "\n" << pdf;
    }
}

TEST_F(DealFormPrograms, TheTransferProgramsPrintWhateverTheOutputKindAndKeepTheDataCursors) {
    for (const char* name : {"PS6011.PRG", "PS6012.PRG", "PS6013.PRG"}) {
        SCOPED_TRACE(name);
        printer->jobs.clear();
        // The e-mail kind is asked for on purpose. These programs have no PDF of their own to
        // send, so each still goes to the printer and the folder stays empty.
        EXPECT_TRUE(runDealForm(session(), store, name, "*", call(0, 0, FormOutput::Email)).ran);
        ASSERT_EQ(1u, printer->jobs.size());
        EXPECT_TRUE(folderFiles().empty());
        EXPECT_FALSE(session().isOpen("rept"));
        EXPECT_FALSE(session().isOpen("topofform"));
        for (const char* alias : {kReportForms, kXtra1, kXtra2})
            EXPECT_TRUE(session().isOpen(alias));
        const std::string pdf = pdfText(printer->jobs[0]);
        EXPECT_TRUE(hasPhrase(pdf, "MAPLE MOTORS")) << pdf;
        EXPECT_TRUE(hasPhrase(pdf, "John Smith")) << pdf;
    }
}

TEST_F(DealFormPrograms, ACancelledPrinterDialogPrintsNothing) {
    printer->cancel = true;
    // `ran` says that the form was found and started, not that anything reached the printer, so it
    // is true after a cancel as well.
    EXPECT_TRUE(runDealForm(session(), store, "PS6011.PRG", "*", call(0, 0)).ran);
    EXPECT_TRUE(runDealForm(session(), store, "PS1000", "", call(0, 0)).ran);
    EXPECT_EQ(0u, printer->jobs.size());
    // The program's own cursor is closed on the cancelled path too.
    EXPECT_FALSE(session().isOpen("rept"));
}

// A form with four extra pages asked for the printer five times, each
// job to the same file: the run asks once, and Cancel there prints nothing.
TEST_F(DealFormPrograms, TheRunAsksForThePrinterOnceAndItsCancelPrintsNothing) {
    makeCursors({});
    // The cancelled run comes first and the accepted one follows in the same session, so this also
    // shows that a cancel leaves nothing behind that would stop the next run.
    for (const int cancelAt : {1, 0}) {
        SCOPED_TRACE(cancelAt);
        printer->jobs.clear();
        printer->asked = 0;
        printer->cancelAt = cancelAt;
        const FormProgramRun run = runDealForm(session(), store, "PS6020.PRG", "D", call(0, 0));
        EXPECT_TRUE(run.ran);
        EXPECT_EQ(cancelAt != 0, run.cancelled);
        // One dialog in both cases: after a cancel, none of the four extra pages asks again.
        EXPECT_EQ(1, printer->asked);
        EXPECT_EQ(cancelAt != 0 ? 0u : 1u, printer->jobs.size());
        if (cancelAt != 0) {
            EXPECT_EQ("Purchase Agreement: not printed.", run.said);
        }
        EXPECT_EQ(kReportForms, std::string(session().selected().alias()));
    }
}

TEST_F(DealFormPrograms, ThePlainAgreementPrintsOnceFromTheDealCursor) {
    // The year of the second trade-in is 0 by default; it is set here so that the row can be
    // checked as "2014 Dodge Caravan".
    makeCursors({{"cu1e5", number(2014)}});
    // The lower-case name has to find the layout, and the blank code marks it as a layout rather
    // than a program.
    const FormProgramRun run = runDealForm(session(), store, "ps1000", " ", call(5, 9));
    EXPECT_TRUE(run.ran);
    ASSERT_EQ(1u, printer->jobs.size());
    EXPECT_TRUE(folderFiles().empty());
    const std::vector<std::string> pages = torq::testing::pdfPages(printer->jobs[0]);
    // The deal cursor holds one row, which makes one page.
    ASSERT_EQ(1u, pages.size());
    for (const char* phrase :
         {"MAPLE MOTORS", "PURCHASE AGREEMENT", "Customer No. C-1001", "Delivery date 03/14/2025",
          "12 King St Unit 4", "Ottawa ON K1A 0B1", "Buyer John Smith", "Kanata ON K2K 1X1",
          "Vehicle 2019 Honda Motor Company Civic Hatchback LX Sedan", "VIN 2HGFA16598H100001",
          "Stock No. STK100", "Odometer 45210", "Trade-in 1 2012 Ford Focus 1FAHP3F21CL000002",
          "Trade-in 2 2014 Dodge Caravan 2C4RDGBG0DR000003", "Selling price 25000.00",
          "Term (months) 60", "Payment 480.12", "Lender First Bank", "Salesperson Pat Seller"})
        EXPECT_TRUE(hasPhrase(pages[0], phrase)) << phrase << "\n" << pages[0];
    EXPECT_EQ(kReportForms, std::string(session().selected().alias()));
}

}  // namespace
}  // namespace torq::customers
