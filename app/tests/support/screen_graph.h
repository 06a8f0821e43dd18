// What opens what among the program's screens, read from its own sources:
// the reach test walks it from the main window, and the layout check opens
// each screen from each of its callers.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace torq::framework::ui {
class FormContext;
}

namespace torq::app::testing {

struct ScreenGraph {
    // The names each screen opens (upper case), the main window's own under
    // "": its menus and toolbar, the main-menu forms and every main-menu
    // entry. A name may be one no registry holds.
    std::map<std::string, std::set<std::string>> edges;
    // Every name the form registry holds, upper case.
    std::set<std::string> registered;
    // Where a name is built at run time ("file:line: call of expression"):
    // the registry's declarations stand in for what the graph cannot follow.
    std::vector<std::string> computed;
    // The names opened by a fixed name with an argument (DoForm, startForm
    // or a screen's wrapper given a value after the name), each with where
    // ("file:line"); a main-menu entry's argument is the walk's own.
    std::map<std::string, std::set<std::string>> withArgument;
};

// The graph of the program whose sources lie in `root`. Each registered
// screen (not a program) is created once, not shown, to learn its classes;
// a dialog one of them shows as it is made is closed from the event loop.
// The files defining those classes, and the helper files without a screen
// of their own that they include, are read for the names they open:
// through DoForm, startForm and their wrappers, the form-name properties of
// the framework's controls, a registered name written in the file, or a
// screen made by its class; and through the registry's declarations.
ScreenGraph readScreenGraph(const framework::ui::FormContext& context, const std::string& root);

}  // namespace torq::app::testing
