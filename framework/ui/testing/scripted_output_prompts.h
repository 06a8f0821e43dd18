// The report platform's prompts for tests of report screens: file names
// answered from a script in turn (an empty answer, as a cancelled dialog
// gives, once it runs out), the file kinds asked for and the names offered
// kept in order, the print dialog cancelled and counted, and the files opened for viewing
// kept (none is opened).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/report_output.h"

namespace torq::framework::testing {

class ScriptedOutputPrompts : public report::OutputPrompts {
  public:
    std::deque<std::string> answers;
    std::vector<std::string> asked;    // the extensions, as the screen asked
    std::vector<std::string> offered;  // the names the dialog offered, one per question
    std::function<void()> onAsk;     // called as each file name is asked for
    int printerAsks = 0;
    std::vector<std::string> viewed;  // the files opened for viewing, in order

    std::string askFileName(const std::string& extension) override {
        asked.push_back(extension);
        if (onAsk) onAsk();
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string askFileNameFor(const std::string& extension,
                               const std::string& suggested) override {
        offered.push_back(suggested);
        return askFileName(extension);
    }
    bool askPrinter(QPrinter&) override {
        ++printerAsks;
        return false;
    }
    void viewFile(const std::string& path) override { viewed.push_back(path); }
};

}  // namespace torq::framework::testing
