// The splash form.
#include "framework/ui/frm_splash.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/string_table.h"

namespace torq::framework::ui {

// Shows the application's name and version in a small fixed-size window. The return value is set
// up front, and the window is then released by whichever comes first, the timer or a mouse click.
frmQVXAppSplash::frmQVXAppSplash(const FormContext& context, QVariant* argument)
    : cbasemodalform(context) {
    setWindowTitle(getstring(QStringLiteral("APPNAME_LOC"), kAppInclTable));
    lblName =
        new QLabel(getstring(QStringLiteral("APPNAME_LOC"), kAppInclTable) + QLatin1Char(' ') +
                       getstring(QStringLiteral("VERSION_LOC"), kAppInclTable),
                   this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    setFixedSize(360, 120);
    // Set during construction because neither the timer nor the click sets a result before
    // releasing.
    setRetVal(true);
    tmrClose = new QTimer(this);
    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    tmrClose->setSingleShot(true);
    connect(tmrClose, &QTimer::timeout, this, [this] { release(); });
    // A missing argument, text that is no number, zero or a negative number leaves the timer
    // stopped, so the splash then stays until the user dismisses it.
    bool number = false;
    const int milliseconds = argument ? argument->toInt(&number) : 0;
    if (number && milliseconds > 0) tmrClose->start(milliseconds);
}

void frmQVXAppSplash::mousePressEvent(QMouseEvent*) {
    release();
}

}  // namespace torq::framework::ui
