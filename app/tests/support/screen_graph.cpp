// Reading the program's sources for what each screen opens.
#include "screen_graph.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"

namespace torq::app::testing {

namespace {

namespace fs = std::filesystem;
using framework::ui::FormRegistry;

// The files that make the main window: its menus, its toolbar and the
// application object that opens the main menu after the sign-in. What they
// open is reached from the main window itself.
const char* const kMainWindowFiles[] = {
    "framework/ui/main_toolbar.cpp",
    "framework/ui/std_menus.cpp",
    "framework/ui/qvx_menus.cpp",
    "framework/ui/menu_toolbar_classes.cpp",
    "framework/ui/qvxapplication.cpp",
    "framework/ui/main_window.cpp",
    "shell/ui/torqmenus.cpp",
    "shell/ui/mainmenu.cpp",
    "app/startup.cpp",
    "app/velcaro.cpp",
};

// The calls that open a form by the name in their second argument (after
// the context), and the screens' own wrappers that take it first. A
// registered name written elsewhere in a file counts as opened by it too.
const std::regex kOpener(
    R"(\b(DoForm|startForm|openOverMainMenu|openScreen|openAside|openSubForm|openForm)\s*\()");
const std::set<std::string> kNameFirst = {"openAside", "openSubForm", "openForm"};
// The framework's properties that hold the name of a form a control opens.
const std::regex kNameProperty(
    R"re(\b(cRightClickForm|cPickerForm|cformname|cPrintForm|cListForm|cSearchForm|cFilterForm|cSetOrderForm|cform|tcChildForm)\s*(?:=|\(|\{)\s*(?:QStringLiteral\s*\(\s*)?"([^"]*)")re");
const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
const std::regex kInclude(R"re(#include\s+"([^"]+\.h)")re");
const std::regex kClassHead(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{)");
const std::regex kDefinition(R"((\w+)::~?\w+\s*$)");
// A form made by its class rather than by name: "new X(" or "X x(context".
const std::regex kConstruction(R"(\bnew\s+(\w+)\s*[({]|\b(\w+)\s+\w+\s*\(\s*context\b)");

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct SourceFile {
    std::set<std::string> classes;      // defined or declared here
    std::set<std::string> includes;     // headers of the tree, from its root
    std::set<std::string> opens;        // names in opening calls, upper case
    std::set<std::string> literals;     // every other text constant, upper case
    std::set<std::string> constructs;   // classes made here by name of class
    std::vector<std::string> computed;  // "file:line: call" where the name is built
    std::map<std::string, std::set<std::string>> withArgument;  // name to "file:line"
};

// The arguments of the call whose "(" is at `open`, split at its top-level
// commas; empty when the parentheses do not close.
std::vector<std::string> arguments(const std::string& text, size_t open) {
    std::vector<std::string> out(1);
    int depth = 0;
    bool quoted = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') {
                out.back() += c;
                if (++i < text.size()) out.back() += text[i];
                continue;
            }
            if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) return out;
            --depth;
        } else if (c == ',' && depth == 0) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return {};
}

SourceFile readSource(const fs::path& file, const std::string& shown) {
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    SourceFile f;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kInclude);
         it != std::sregex_iterator(); ++it)
        f.includes.insert((*it)[1].str());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kClassHead);
         it != std::sregex_iterator(); ++it)
        f.classes.insert((*it)[1].str());
    // Out-of-class definitions: "R Class::method(" at the start of a line;
    // and the text constants of every line but a registration's.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("add(") == std::string::npos && line.find("add<") == std::string::npos)
            for (auto l = std::sregex_iterator(line.begin(), line.end(), kLiteral);
                 l != std::sregex_iterator(); ++l)
                f.literals.insert(upper((*l)[1].str()));
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0]))) continue;
        const size_t paren = line.find('(');
        if (paren == std::string::npos) continue;
        std::smatch m;
        const std::string head = line.substr(0, paren);
        if (std::regex_search(head, m, kDefinition)) f.classes.insert(m[1].str());
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kOpener);
         it != std::sregex_iterator(); ++it) {
        const size_t open = size_t(it->position(0) + it->length(0) - 1);
        const std::vector<std::string> args = arguments(text, open);
        const size_t at = kNameFirst.count((*it)[1].str()) ? 0 : 1;
        if (args.size() <= at) continue;
        // A declaration or definition of the opener itself.
        static const std::regex kParameter(R"(^\s*(const\s+)?[\w:<>]+\s*[&*]\s*\w+\s*$)");
        if (args[0].find("const ") != std::string::npos || std::regex_match(args[at], kParameter))
            continue;
        // Texts compared in a condition that picks the name are not names.
        static const std::regex kCompared(R"re([!=]=\s*"[^"]*"|"[^"]*"\s*[!=]=)re");
        const std::string name = std::regex_replace(args[at], kCompared, " ");
        // A value after the name (a null pointer is none) is an argument.
        static const std::regex kNoArgument(R"(^\s*(nullptr|\{\}|QVariant\(\))?\s*$)");
        const bool given = (*it)[1].str() != "openScreen" && args.size() > at + 1 &&
                           !std::regex_match(args[at + 1], kNoArgument);
        const auto line = 1 + std::count(text.begin(), text.begin() + long(open), '\n');
        bool literal = false;
        for (auto l = std::sregex_iterator(name.begin(), name.end(), kLiteral);
             l != std::sregex_iterator(); ++l) {
            f.opens.insert(upper((*l)[1].str()));
            if (given)
                f.withArgument[upper((*l)[1].str())].insert(shown + ":" + std::to_string(line));
            literal = true;
        }
        if (!literal) {
            const size_t first = name.find_first_not_of(" \n");
            f.computed.push_back(shown + ":" + std::to_string(line) + ": " + (*it)[1].str() +
                                 " of " + (first == std::string::npos ? name : name.substr(first)));
        }
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kConstruction);
         it != std::sregex_iterator(); ++it)
        f.constructs.insert((*it)[1].str().empty() ? (*it)[2].str() : (*it)[1].str());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kNameProperty);
         it != std::sregex_iterator(); ++it)
        if (!(*it)[2].str().empty()) f.opens.insert(upper((*it)[2].str()));
    return f;
}

// Every source file of the program (its tests, benchmarks and the
// platform layers, which open no form, left out), by its path from the
// root.
std::map<std::string, SourceFile> readSources(const fs::path& root) {
    std::map<std::string, SourceFile> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name.starts_with('.') || name.starts_with("build") || name == "tests" ||
                name == "bench" || name == "testing" || name == "platform" || name == "output" ||
                name == "graphics")
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string shown = fs::relative(it->path(), root).generic_string();
        files.emplace(shown, readSource(it->path(), shown));
    }
    return files;
}

// The classes of a form, most derived first, without their namespaces.
std::vector<std::string> classChain(const QObject& object) {
    std::vector<std::string> chain;
    for (const QMetaObject* m = object.metaObject(); m; m = m->superClass()) {
        std::string name = m->className();
        if (const size_t at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
        chain.push_back(name);
    }
    return chain;
}

}  // namespace

ScreenGraph readScreenGraph(const framework::ui::FormContext& context, const std::string& root) {
    namespace ui = framework::ui;
    ScreenGraph graph;
    const FormRegistry& registry = context.registry();
    // A screen that shows a dialog as it is made (a preview) has it closed
    // from the event loop.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* form = qobject_cast<ui::cbaseform*>(QApplication::activeModalWidget()))
            form->release();
        else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start();

    const std::map<std::string, SourceFile> files = readSources(root);
    for (const auto& [path, f] : files)
        for (const auto& [name, sites] : f.withArgument)
            graph.withArgument[name].insert(sites.begin(), sites.end());
    std::map<std::string, std::set<std::string>> owners;  // class to names
    std::map<std::string, std::vector<std::string>> chains;
    std::map<std::string, std::set<std::string>> firstClass;  // most derived
    const std::set<std::string>& registered = graph.registered;
    for (const QString& name : registry.names()) {
        const std::string key = upper(name.toStdString());
        graph.registered.insert(key);
        // A program runs as it is asked for: only its declarations
        // tell what it opens.
        if (registry.isProgram(name)) continue;
        std::unique_ptr<ui::cbaseform> form(registry.create(name, context, nullptr));
        if (!form) continue;
        chains[key] = classChain(*form);
        for (const std::string& c : chains[key]) owners[c].insert(key);
        firstClass[chains[key].front()].insert(key);
    }
    // A file belongs to the screens whose classes it defines; a file
    // that belongs to none is a helper, whose openings count for
    // every file that includes it.
    auto isHelper = [&](const SourceFile& f) {
        for (const std::string& c : f.classes)
            if (owners.count(c)) return false;
        return true;
    };
    auto withHelpers = [&](std::set<std::string> start) {
        std::vector<std::string> todo(start.begin(), start.end());
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            const auto it = files.find(at);
            if (it == files.end()) continue;
            for (const std::string& header : it->second.includes) {
                const std::string stem = header.substr(0, header.size() - 2);
                for (const std::string& next : {header, stem + ".cpp"}) {
                    const auto f = files.find(next);
                    if (f == files.end() || !isHelper(f->second)) continue;
                    if (start.insert(next).second) todo.push_back(next);
                }
            }
        }
        return start;
    };
    auto opensOf = [&](const std::set<std::string>& from) {
        std::set<std::string> names;
        for (const std::string& file : withHelpers(from)) {
            const SourceFile& f = files.at(file);
            names.insert(f.opens.begin(), f.opens.end());
            // A registered name written anywhere in the file is one
            // it opens, through whatever helper of its own.
            for (const std::string& l : f.literals)
                if (registered.count(l)) names.insert(l);
            for (const std::string& c : f.constructs) {
                const auto made = firstClass.find(c);
                if (made != firstClass.end())
                    names.insert(made->second.begin(), made->second.end());
            }
            graph.computed.insert(graph.computed.end(), f.computed.begin(), f.computed.end());
        }
        return names;
    };

    // The main window's own openings: its menus and toolbar, the
    // main menu the sign-in opens, and every main-menu entry (the
    // department pads list them too).
    std::set<std::string> rootFiles(std::begin(kMainWindowFiles), std::end(kMainWindowFiles));
    graph.edges[""] = opensOf(rootFiles);
    graph.edges[""].insert({"KOVI_FORM", "MAIN_FORM"});
    const shell::ScreenRegistry& screens = shell::ScreenRegistry::global();
    for (shell::MenuFamily family : {shell::MenuFamily::Kovi, shell::MenuFamily::Main})
        for (const QString& group : screens.groups(family))
            for (const shell::ScreenEntry& entry : screens.entries(family, group)) {
                graph.edges[""].insert(upper(entry.formClass.toStdString()));
                if (!entry.onChoice.isEmpty())
                    graph.edges[""].insert(upper(entry.onChoice.toStdString()));
            }
    for (const std::string& name : registered)
        for (const QString& declared : registry.openedBy(QString::fromStdString(name)))
            graph.edges[name].insert(declared.toStdString());
    for (const auto& [name, chain] : chains) {
        std::set<std::string> own;
        const std::set<std::string> classes(chain.begin(), chain.end());
        for (const auto& [path, f] : files)
            for (const std::string& c : f.classes)
                if (classes.count(c)) own.insert(path);
        const std::set<std::string> opened = opensOf(own);
        graph.edges[name].insert(opened.begin(), opened.end());
    }

    return graph;
}

}  // namespace torq::app::testing
