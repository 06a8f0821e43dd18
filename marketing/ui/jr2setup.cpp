// The sales and advertising journals' control panel.
#include "marketing/ui/jr2setup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_registry.h"
#include "marketing/jr100.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

// Serves two journals with one form, told apart by the text argument that the constructor keeps in
// lcmodule. Preview and Print both go through run, which builds the listing, shows or prints it,
// closes it, opens the erase form and releases this one. The two screen entries at the end differ
// only in their title and in that argument.
frm_Jr2::frm_Jr2(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    if (argument && argument->typeId() == QMetaType::QString) {
        const std::string module = utf8::trimmed(argument->toString().toStdString());
        // The match is exact after trimming: "sales" leaves "?". This must precede addPanelHead,
        // whose title is made from lcmodule.
        if (module == "SALES" || module == "MARKETING") lcmodule = module;
    }
    auto* root = new QVBoxLayout(this);
    lblTitle = addPanelHead(*this, *root, "picturh.bmp",
                            QString::fromStdString(journalModuleTitle(lcmodule)),
                            QStringLiteral("Check off the appropriate boxes for the items you "
                                           "wish to execute"));
    const auto buttons = addPanelButtons(
        *root, {{"cmdPreview", "Preview"}, {"cmdPrint", "Print"}, {"cmdExit", "Exit"}});
    cmdPreview = buttons[0];
    cmdPrint = buttons[1];
    cmdExit = buttons[2];
    connect(cmdPreview, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frm_Jr2::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    return true;
}

void frm_Jr2::run(bool preview) {
    if (!app() || !session()) return;
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    // With "?" there is no journal to build, and run goes straight to the erase form.
    if (lcmodule != "?") {
        const JournalListing listing =
            buildJr200(data, g.gcdealercode.trimmed().toStdString(),
                       g.gcid.trimmed().toStdString(), lcmodule == "SALES" ? "1S" : "3S");
        if (listing.rows > 0) {
            // The listing is closed on both ways out. A failure is passed on, so the erase form is
            // not opened after a journal that could not be shown.
            try {
                stepAside([&] {
                    shell::ui::previewOrPrint(data, listing.layout, preview, listing.alias);
                });
            } catch (...) {
                closeJournalListing(data, listing);
                throw;
            }
            closeJournalListing(data, listing);
        }
    }
    // The module goes last in the list. This step is also reached when the listing had no rows.
    QVariant erase(QVariantList{true, false, QString::fromStdString(lcmodule)});
    framework::ui::DoForm(context(), "misc/clr_jr1", erase);
    release();
}

void registerJr2SetupForm(framework::ui::FormRegistry& forms) {
    forms.add<frm_Jr2>("misc/jr2setup");
}

// The last value reaches the constructor as its argument and must be spelled as it is compared
// there.
void addJr2SetupScreens(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Journals for Sales Letters", 0, "misc/jr2setup",
                 shell::MenuFamily::Both, "SALES"});
    screens.add({"Marketing", "Advertising Journals", 0, "misc/jr2setup",
                 shell::MenuFamily::Both, "MARKETING"});
}

}  // namespace torq::marketing::ui
