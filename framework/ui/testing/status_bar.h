// A form host for tests that only keeps the main window's status text, so
// a test can read what a screen said it did, also after the screen closed.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include "framework/ui/form_context.h"
#include "framework/utility.h"

namespace torq::framework::testing {

class StatusBarHost : public ui::FormHost {
  public:
    void adoptForm(ui::cbaseform*) override {}
    QSize displaySize() const override { return {1280, 1024}; }
    QList<ui::cbaseform*> openForms() const override { return {}; }
    ui::cbaseform* activeForm() const override { return nullptr; }
    void setStatusText(const QString& text) override { status = text; }

    QString status;  // the last text shown
};

// The same, read back as the main window's status bar is: a screen that
// takes back only a word of its own (a box's refusal once the box is
// mended) finds it there, and a form closing says again what it found.
class ReadableStatusBarHost : public StatusBarHost, public StatusText {
  public:
    QString text() const override { return status; }
    void setText(const QString& text) override { status = text; }
};

}  // namespace torq::framework::testing
