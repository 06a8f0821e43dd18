// Test support for the sub-ledgers' journal screens: the application and
// form context a screen opens in, the company's layouts, a layout printed
// to PDF and read back as text, and the panel driven as a user drives it
// from Preview to the posting OK.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ui/gl_update_panel.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "shell/screen_registry.h"
#include "shell/ui/shared_forms.h"

namespace torq::ledger::ui::journal_testing {

using torq::testing::pdfText;

// Fails the test for each phrase `text` does not hold.
inline void expectPhrases(const std::string& text, std::initializer_list<const char*> phrases) {
    for (const char* phrase : phrases)
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
}

// Copies the named layouts of the program files into `root`/output.
inline void copyLayouts(const std::filesystem::path& root,
                        std::initializer_list<const char*> names) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "output");
    for (const char* name : names)
        fs::copy_file(torq::testing::programFiles() / "output" / name, root / "output" / name,
                      fs::copy_options::overwrite_existing);
}

// `layout` of the program files printed over the cursor `alias` into
// `root`/<layout>.pdf, read back as text.
inline std::string printLayout(db::Session& session, const std::filesystem::path& root,
                               const char* layout, const char* alias) {
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = (root / (std::string(layout) + ".pdf")).string();
    session.select(alias);
    {
        report::SessionData rows(session, alias);
        EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load(layout), rows, request));
    }
    return pdfText(request.fileName);
}

// Whether `addScreens` puts `formClass` on the main Accounting menu (under
// `caption`, when one is given).
inline bool onAccountingMenu(void (*addScreens)(shell::ScreenRegistry&), const char* formClass,
                             const char* caption = nullptr) {
    shell::ScreenRegistry screens;
    addScreens(screens);
    for (const auto& entry : screens.entries(shell::MenuFamily::Main, "Accounting"))
        if (entry.formClass == formClass && (!caption || entry.caption == caption)) return true;
    return false;
}

// The application a journal screen opens in: `open` signs in to `company`
// of MAPLE MOTORS (12 KING STREET, country CAN, dealer type NV) as CLERK
// and registers the shared forms after the caller's own; the reports'
// message boxes stay silent until it goes.
struct JournalScreenContext {
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;

    void open(const std::string& company, db::Location& location) {
        app.appGlobals.gcdealercode = QString::fromStdString(company);
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        shell::ui::registerSharedForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &location;
        context.forms = &registry;
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    ~JournalScreenContext() { report::setMessageHook(nullptr); }
};

// A journal screen's fixture over a company fixture `Company` (one with
// `root_`, `location_` and `session_`): `openScreen` copies the layouts,
// registers the screen's forms and opens the application on the company;
// `print` prints a layout over a cursor of the company's session.
template <class Company>
class JournalScreenTest : public Company, protected JournalScreenContext {
  protected:
    using Company::Company;
    void openScreen(const std::string& company, std::initializer_list<const char*> layouts,
                    void (*registerForms)(framework::ui::FormRegistry&)) {
        copyLayouts(this->root_, layouts);
        registerForms(registry);
        open(company, *this->location_);
    }
    std::string print(const char* layout, const char* alias) {
        return printLayout(*this->session_, this->root_, layout, alias);
    }
};

// What a run of a journal screen saw: the titles of its previews, whether
// the screen was still open (and modal) between Preview and OK, the OK
// button's caption then, and the panel's title.
struct PanelRun {
    std::vector<std::string> previews;
    bool openAtOk = false;
    QString caption;
    QString title;
};

// Opens `screen` by name and, inside its modal loop, lets `atPanel` look
// at the panel, sets the dates to March 2024, presses Preview, ticks
// "Update Journal" and presses OK; each preview is closed as it shows.
inline PanelRun previewThenPost(framework::ui::FormContext& context, const char* screen,
                                const std::function<void(gl_update_panel&)>& atPanel = {}) {
    using framework::testing::whenShown;
    using framework::ui::ccheckbox;
    using framework::ui::ccommandbutton;
    using framework::ui::ctextbox;
    PanelRun run;
    const auto closePreview = [&run] {
        whenShown<report::PreviewDialog>([&run](report::PreviewDialog& p) {
            run.previews.push_back(p.windowTitle().toStdString());
            p.close();
        });
    };
    whenShown<gl_update_panel>([&](gl_update_panel& f) {
        QPointer<gl_update_panel> form = &f;
        run.title = f.windowTitle();
        if (atPanel) atPanel(f);
        f.findChild<ctextbox*>("txtStart")->setText("03/01/2024");
        f.leaveStart();
        f.findChild<ctextbox*>("txtEnd")->setText("03/31/2024");
        f.leaveEnd();
        closePreview();
        f.findChild<ccommandbutton*>("cmdPrint")->click();
        QTimer::singleShot(0, [&run, form, closePreview] {
            run.openAtOk = form && QApplication::activeModalWidget() == form.data();
            if (!form) return;
            auto* ok = form->findChild<ccommandbutton*>("cmdPrint");
            run.caption = ok->text();
            form->findChild<ccheckbox*>("Check1")->setChecked(true);
            closePreview();
            ok->click();
        });
    });
    framework::ui::DoForm(context, screen);
    QCoreApplication::processEvents();
    return run;
}

}  // namespace torq::ledger::ui::journal_testing
