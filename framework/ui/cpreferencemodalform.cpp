// The user-preferences dialog.
#include "framework/ui/cpreferencemodalform.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/application.h"

namespace torq::framework::ui {

// Builds the preferences dialog around a page frame whose controls change settings copied from the
// application, so a trial format reaches this form's session only. Init() creates the controls
// first and then has the page frame read the stored entries. OK writes those entries, applies them
// here and lastly lets the program read them back, so the write has to come first. Cancel just
// closes with a false result.
cpreferencemodalform::cpreferencemodalform(const FormContext& context, QWidget* parent)
    : cbasemodalform(context, parent),
      pgfUserPreferences(new cuserprefpageframe(this)),
      cmdOK(new ccommandbutton(QStringLiteral("OK"), this)),
      cmdCancel(new ccommandbutton(QStringLiteral("Cancel"), this)) {
    setWindowTitle(QStringLiteral("User Preferences"));
    pgfUserPreferences->setObjectName(QStringLiteral("pgfUserPreferences"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    if (capplication* a = app()) {
        format_ = a->formatSettings();
        global_ = a->globalSettings();
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgfUserPreferences);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        pgfUserPreferences->writeallpreferences();
        pgfUserPreferences->setallpreferences();
        // The program takes the stored entries too, so that forms opened
        // from now on show them.
        if (capplication* a = app()) a->getuserpreferences();
        setRetVal(true);
        release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        setRetVal(false);
        release();
    });
}

QWidget* cpreferencemodalform::addPage(const QString& caption) {
    return pgfUserPreferences->addPage(caption);
}

bool cpreferencemodalform::Init() {
    if (!cbasemodalform::Init()) return false;
    // Controls placed by a subclass must already stand on their pages here; one added later is
    // neither created nor read.
    for (cpreference* p : pgfUserPreferences->preferences())
        if (!p->create()) return false;
    pgfUserPreferences->getallpreferences();
    return true;
}

RuntimeContext cpreferencemodalform::sessionRuntime() {
    // Pointers to this form's own members: what a control sets through them never reaches the
    // application's settings, and they are valid only while the form lives.
    return {session(), &format_, &global_};
}

RuntimeContext cpreferencemodalform::programRuntime() {
    // Without an application a program-wide change lands in noProgram_, which nothing else in this
    // class reads.
    if (!app()) return {nullptr, nullptr, &noProgram_};
    return {nullptr, nullptr, app()->environmentSources().runtime.global};
}

void cpreferencemodalform::setShowTips(bool on) {
    for (QWidget* child : findChildren<QWidget*>()) {
        // Repeated calls do not pile up, since Qt keeps one entry per filter object. Widgets
        // created after the call are not covered.
        if (on)
            child->removeEventFilter(this);
        else
            child->installEventFilter(this);
    }
}

}  // namespace torq::framework::ui
