// The output controls of the report setup screens: the file boxes (".PDF
// File", ".XLS File", ".CSV File" ...) and the "E-Mail" button beside the
// address box, as one rule every report screen wires the same way.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

class QWidget;

namespace torq::framework {
class MessageService;
}
namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// A file box just clicked: the other boxes of its row are cleared and, when
// `box` is ticked, the file name of the kind `extension` ("PDF", "XLS",
// "CSV") is asked for, again as long as it holds a blank. The name, or
// empty for a cleared box or a cancelled dialog, which clears the box too.
// (A screen whose box stays ticked until its own OK writes the file.)
// The dialog offers the report's name as the file's: `report`, else the
// name the box was given (nameReportFiles); a Cancel is said on the status
// bar (askReportFileName).
std::string askFileBox(framework::ui::ccheckbox* box,
                       std::initializer_list<framework::ui::ccheckbox*> others,
                       const std::string& extension, const std::string& report = {});

// A file box of a setup screen whose choice runs the report at once: asked
// as above, and when a name was chosen `run` writes the report to it (the
// screen's OK with the box still ticked); the box is cleared afterwards
// either way, so that a plain OK never writes a file.
void runFileBox(framework::ui::ccheckbox* box,
                std::initializer_list<framework::ui::ccheckbox*> others,
                const std::string& extension,
                const std::function<void(const std::string& file)>& run);

// The "E-Mail" button: nothing for an address that is empty or holds no
// "@"; otherwise the question " [E-MAIL] ... TO: <address>" (Yes/No, No
// the default, title "Warning"), and on Yes `run` (the screen's OK with its
// e-mail flag set).
void runEmailButton(framework::MessageService& messages, const std::string& address,
                    const std::function<void()>& run);

// The file boxes and the e-mail controls of a report setup screen, made in
// `parent` for the screen to place: chkPDF ".PDF File" and chkXLS ".XLS
// File" (and chkCSV ".CSV File" when asked), txtEmail1 (40 characters) and
// cmd_EMail "E-Mail". The boxes follow runFileBox with `runFile`, told the
// ticked box's extension and the file; the button follows runEmailButton
// with `runMail`, told the trimmed address.
struct ReportOutputControls {
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkCSV = nullptr;  // null unless asked for
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
};
struct ReportOutputActions {
    std::function<void(const std::string& extension, const std::string& file)> runFile;
    std::function<void(const std::string& address)> runMail;
    std::function<framework::MessageService&()> messages;
};
ReportOutputControls makeReportOutputControls(QWidget* parent, bool withCsv,
                                              ReportOutputActions actions);
// Names the report the file boxes of `controls` write (the Trial Balance),
// which their file dialog offers as the file's name.
void nameReportFiles(const ReportOutputControls& controls, const std::string& report);

}  // namespace torq::shell::ui
