// The registry of deal-form programs and the run of one catalogue form.
#include "customers/deal_form_programs.h"

#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <system_error>

#include "customers/form_lines.h"
#include "customers/ps6010.h"
#include "customers/ps6011.h"
#include "customers/ps6020.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/print_rendered.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

constexpr std::string_view kProgramExtension = ".PRG";

struct Entry {
    const char* key;
    FormProgram program;
    bool listed;  // a form may name it; extra pages are reached by their main program
};

constexpr Entry kPrograms[] = {
    {"PS6010", ps6010, true},    {"PS6011", ps6011, true},    {"PS6012", ps6012, true},
    {"PS6013", ps6013, true},    {"PS6020", ps6020, true},    {"PS6020A", ps6020a, false},
    {"PS6020B", ps6020b, false}, {"PS6020C", ps6020c, false}, {"PS6020D", ps6020d, false},
};

constexpr const char* kLayouts[] = {"PS1000"};

std::string upperTrimmed(std::string_view name) {
    std::string s = utf8::trimmed(name);
    utf8::toUpper(s);
    return s;
}

bool hasProgramExtension(const std::string& upper) {
    return upper.size() > kProgramExtension.size() && upper.ends_with(kProgramExtension);
}

std::string formQuoted(std::string_view name) {
    return "\"" + utf8::trimmed(name) + "\"";
}

}  // namespace

std::string formProgramKey(std::string_view name) {
    std::string key = upperTrimmed(name);
    if (hasProgramExtension(key)) key.resize(key.size() - kProgramExtension.size());
    return key;
}

std::string extraPageName(std::string_view name, char letter) {
    std::string s = utf8::trimmed(name);
    std::string upper = s;
    utf8::toUpper(upper);
    const size_t at = hasProgramExtension(upper) ? s.size() - kProgramExtension.size() : s.size();
    s.insert(at, 1, letter);
    return s;
}

FormProgram findFormProgram(std::string_view name) {
    const std::string key = formProgramKey(name);
    for (const Entry& e : kPrograms)
        if (key == e.key) return e.program;
    return nullptr;
}

std::vector<std::string> formProgramNames() {
    std::vector<std::string> names;
    for (const Entry& e : kPrograms)
        if (e.listed) names.push_back(std::string(e.key) + std::string(kProgramExtension));
    return names;
}

std::vector<std::string> dealFormLayouts() {
    return {std::begin(kLayouts), std::end(kLayouts)};
}

std::vector<std::string> registeredDealForms() {
    std::vector<std::string> names = dealFormLayouts();
    for (std::string& name : formProgramNames()) names.push_back(std::move(name));
    return names;
}

std::filesystem::path freshFormFolder(const std::filesystem::path& tempFiles) {
    std::filesystem::create_directories(tempFiles);
    std::string pattern = (tempFiles / "forms-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("no folder for the form's files", tempFiles,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

std::string formPdfName(std::string_view customer, int page) {
    std::string kept;
    for (char c : utf8::trimmed(customer))
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') kept += c;
    return kept + (page == 0 ? std::string("-IN.PDF") : "-INx" + std::to_string(page) + ".PDF");
}

int extraPageCount(std::string_view pageCode) {
    const std::string code = upperTrimmed(pageCode);
    if (code.size() != 1 || code[0] < 'A' || code[0] > 'D') return 0;
    return code[0] - 'A' + 1;
}

std::string dealFormRefusal(std::string_view name, std::string_view pageCode) {
    const std::string upper = upperTrimmed(name);
    if (upper.empty()) return {};
    if (upper.find('/') != std::string::npos || upper.find('\\') != std::string::npos ||
        upper.find("..") != std::string::npos)
        return "The form " + formQuoted(name) + " is not a plain name; it is not printed.";
    if (utf8::trimmed(pageCode).empty()) {
        for (const char* layout : kLayouts)
            if (upper == layout) return {};
        return "The form " + formQuoted(name) +
               " is not a form layout of this system; it is not printed.";
    }
    if (!findFormProgram(upper))
        return "The form " + formQuoted(name) +
               " is not a form program of this system; it is not printed.";
    const int pages = extraPageCount(pageCode);
    for (int i = 0; i < pages; ++i) {
        const std::string page = extraPageName(utf8::trimmed(name), char('A' + i));
        if (!findFormProgram(page))
            return "The form " + formQuoted(name) + " has no page " + formQuoted(page) +
                   "; it is not printed.";
    }
    return {};
}

FormProgramRun runDealForm(db::Session& session, const report::LayoutStore& layouts,
                           std::string_view name, std::string_view pageCode,
                           const FormProgramCall& call) {
    FormProgramRun run;
    if (utf8::trimmed(name).empty()) return run;
    run.refusal = dealFormRefusal(name, pageCode);
    if (!run.refusal.empty()) return run;
    run.ran = true;
    FormProgramCall each = call;
    each.pages = std::make_shared<report::Document>();
    if (utf8::trimmed(pageCode).empty()) {
        each.output = FormOutput::Print;
        outputForm(session, layouts, upperTrimmed(name).c_str(), kReportForms, each, {});
    } else {
        const std::string main = utf8::trimmed(name);
        findFormProgram(main)(session, layouts, each);
        session.select(kReportForms);
        for (int i = 0; i < extraPageCount(pageCode); ++i) {
            findFormProgram(extraPageName(main, char('A' + i)))(session, layouts, each);
            session.select(kReportForms);
        }
    }
    // The form and its extra pages are one job: the clerk is asked for the
    // printer once, and a file printed to holds every page.
    if (!each.pages->pages.empty()) {
        const report::RenderedPrint printed = report::printRendered(*each.pages);
        run.cancelled = printed.result == report::OutputResult::Cancelled;
        run.said = printed.said;
    }
    return run;
}

}  // namespace torq::customers
