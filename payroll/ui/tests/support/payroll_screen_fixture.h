// Test support for the payroll screens: a payroll test company (`Base`, the
// payroll fixture or one built on it) with an application whose company is
// kCompany, scripted message boxes, a status bar to read, a form registry
// and the form a test opens, released at the end; and typing into a box as
// the user does. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::testing {

// Types `text` over the box's value and leaves it as the user does; false
// when the box kept the focus. A date is put in whole.
inline bool typeInto(framework::ui::ctextbox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (box->valueType() == Type::Date)
        box->setText(text);
    else
        QTest::keyClicks(box, text);
    const bool left = box->validate();
    if (left) emit box->editingFinished();
    QCoreApplication::processEvents();
    return left;
}

// Clicks `button` and returns the pages of the preview it shows, which is
// closed at once (0: no preview).
inline int previewedPages(QAbstractButton* button) {
    int pages = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
            watch.stop();
            pages = d->pageCount();
            d->reject();
        }
    });
    watch.start();
    button->click();
    return pages;
}

// The Tab chain from `controls`' first, one entry a control, each in the
// order Tab reaches it: a widget inside one of `controls` (a spinner's or a
// list's edit line) stands for that control; any other widget that takes
// Tab stands for itself, so that one left in the chain shows.
inline std::vector<QWidget*> tabChain(const std::vector<QWidget*>& controls) {
    const auto owner = [&](QWidget* w) -> QWidget* {
        for (QWidget* c : controls)
            if (c == w || c->isAncestorOf(w)) return c;
        return w;
    };
    std::vector<QWidget*> chain{controls.front()};
    for (QWidget* w = controls.front()->nextInFocusChain(); w != controls.front();
         w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible()) continue;
        QWidget* o = owner(w);
        if (o != chain.back() && o != chain.front()) chain.push_back(o);
    }
    return chain;
}

// Writes the program's layout `layout` over the cursor `alias` to the PDF
// file `file` (a test failure when it cannot) and returns the file's text.
inline std::string reportPdfText(db::Session& session, const std::string& layout,
                                 const std::string& alias, const std::string& file) {
    const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    struct Restore {
        ~Restore() { report::setMessageHook({}); }
    } restore;
    session.select(alias);
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = file;
    {
        report::SessionData rows(session, alias);
        EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load(layout), rows, request))
            << layout;
    }
    return torq::testing::pdfText(file);
}

template <class Base>
class PayrollScreenTest : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        context.app = &app;
        context.messages = &messages;
        context.location = &*this->location_;
        context.forms = &registry;
        context.host = &host;
    }
    void TearDown() override {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
        Base::TearDown();
    }
    // Opens the form `name` (released first: any form opened before); null
    // when it does not start.
    template <class Form>
    Form* open(const char* name, QVariant* argument = nullptr) {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset(registry.create(name, context, argument));
        if (!form_->start()) form_.reset();
        return static_cast<Form*>(form_.get());
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<framework::ui::cbaseform> form_;
};

}  // namespace torq::payroll::testing
