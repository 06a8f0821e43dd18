// A form host for tests that only keeps the main window's status text, so
// a test can read what a screen said it did, also after the screen closed.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include "framework/ui/form_context.h"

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

}  // namespace torq::framework::testing
