// The QVX page frame and the data-entry grid.
#include "framework/ui/pgfqvx.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <algorithm>

#include "platform/db/cursor.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// Decides what a tabbed page shows, refreshes and lets the user edit, and sizes a data-entry grid
// by its parent. Init drops the pages with no control to show, then adds a hidden refresher label
// to those left; later passes over a page's controls skip that label. A change of page and refresh
// both go through refreshPage, so only the page in view is refreshed. The grid needs Init for its
// margins and UIEnable to begin following its parent, whose resize events reach it through an
// event filter.
const char* kTabNumber = "torqTabNumber";
const char* kRefresher = "lblPageRefresher";

// The controls directly on a page, the refresher left out.
QList<QWidget*> pageControls(QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->objectName().startsWith(QLatin1String(kRefresher))) controls << w;
    return controls;
}

bool boundTo(QWidget* control) {
    if (const auto* bound = dynamic_cast<const BoundControl*>(control)) return bound->boundCursor();
    return false;
}

// Finds signals, slots and Q_INVOKABLE methods only, inherited ones included. The signature must
// be in Qt's normalized form, with no spaces or parameter names, or the lookup fails.
bool hasMethod(QWidget* control, const char* signature) {
    return control->metaObject()->indexOfMethod(signature) >= 0;
}

}  // namespace

pgfqvx::pgfqvx(QWidget* parent) : cpageframe(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 once the last page is gone; widget() then gives null and nothing is
        // refreshed.
        if (QWidget* page = widget(index)) refreshPage(page);
    });
}

void pgfqvx::setTabNumber(QWidget* control, int number) {
    control->setProperty(kTabNumber, number);
}

void pgfqvx::Init() {
    // Goes before the refreshers are made, so that their numbers follow the pages that remain.
    if (lhideemptypages) hideemptypages();
    for (int i = 0; i < count(); ++i) {
        auto* refresher = new QLabel(QStringLiteral("Page Refresher"), widget(i));
        refresher->setObjectName(QString::fromLatin1(kRefresher) + QString::number(i + 1));
        refresher->setVisible(false);
    }
}

void pgfqvx::hideemptypages() {
    // Gathered first and removed afterwards, since a removal shifts the indexes of later pages.
    // With B empty among A, B and C, B has index 1 and goes as page 2.
    QList<QWidget*> empty;
    for (int i = 0; i < count(); ++i) {
        bool filled = false;
        // isHidden is true only for a control that is itself hidden; isVisible would be false for
        // everything on a page not in view.
        for (QWidget* control : pageControls(widget(i))) filled = filled || !control->isHidden();
        if (!filled) empty << widget(i);
    }
    // Removed by number, so that finding pages by caption stays right.
    for (QWidget* page : empty) removePage(indexOf(page) + 1);
    tabBar()->setVisible(count() != 1);
}

void pgfqvx::refreshPage(QWidget* page) {
    // Searches at every depth, so controls inside a group box are refreshed too.
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (hasMethod(control, "refresh()")) QMetaObject::invokeMethod(control, "refresh");
    }
}

void pgfqvx::refresh() {
    // Only a hold set on the page frame itself is left in place: one its
    // window holds reads as disabled here too, and taking that for our own
    // would leave the frame unpainted once the window lets go.
    const bool wasLocked = testAttribute(Qt::WA_ForceUpdatesDisabled);
    setUpdatesEnabled(false);
    if (QWidget* page = currentWidget()) refreshPage(page);
    if (!wasLocked) setUpdatesEnabled(true);
}

void pgfqvx::setenabled(bool tlEnabled) {
    for (int i = 0; i < count(); ++i) {
        for (QWidget* control : pageControls(widget(i))) {
            if (hasMethod(control, "setenabled(bool)")) {
                QMetaObject::invokeMethod(control, "setenabled", Q_ARG(bool, tlEnabled));
                continue;
            }
            // A read-only control keeps its enabled state whichever way the page is switched.
            // Controls with their own setenabled never get this far, so they are asked even when
            // hidden or unbound.
            if (control->isHidden() || !boundTo(control)) continue;
            const QVariant readOnly = control->property("readOnly");
            if (readOnly.isValid() && readOnly.toBool()) continue;
            control->setEnabled(tlEnabled);
        }
    }
}

void pgfqvx::setreadonly(bool tlReadOnly) {
    for (int i = 0; i < count(); ++i) {
        for (QWidget* control : pageControls(widget(i))) {
            if (hasMethod(control, "setreadonly(bool)")) {
                QMetaObject::invokeMethod(control, "setreadonly", Q_ARG(bool, tlReadOnly));
                continue;
            }
            // The validity test matters because setProperty on an undeclared name would create a
            // dynamic property instead of failing.
            if (boundTo(control) && control->property("readOnly").isValid())
                control->setProperty("readOnly", tlReadOnly);
        }
    }
}

bool pgfqvx::setfocus() {
    if (count() == 0) return false;
    if (currentIndex() < 0) setCurrentIndex(0);
    const QList<QWidget*> controls = pageControls(currentWidget());
    // Tries the numbers in turn: with 1 disabled and 2 usable, 2 gets the focus. A control without
    // a number reads as 0 and is passed over.
    for (int number = 1; number <= controls.size(); ++number) {
        for (QWidget* control : controls) {
            if (control->property(kTabNumber).toInt() != number) continue;
            const bool kind =
                qobject_cast<ctextbox*>(control) || qobject_cast<ccombobox*>(control) ||
                qobject_cast<ccheckbox*>(control) || qobject_cast<coptiongroup*>(control) ||
                qobject_cast<QAbstractButton*>(control) || qobject_cast<clistbox*>(control) ||
                qobject_cast<QTabWidget*>(control);
            if (!kind || !control->isEnabled() || control->isHidden() ||
                control->focusPolicy() == Qt::NoFocus)
                continue;
            control->setFocus();
            return true;
        }
    }
    return false;
}

grddataentry::grddataentry(QWidget* parent) : cgrid(parent) {
    if (parent) parent->installEventFilter(this);
}

void grddataentry::Init() {
    if (QWidget* p = parentWidget()) {
        // Measured from the present geometry: a grid at x 10, 780 wide, in a parent 800 wide gives
        // 10.
        nrightmargin = p->width() - (x() + width());
        nbottommargin = p->height() - (y() + height());
    }
}

void grddataentry::Resize() {
    QWidget* p = parentWidget();
    if (!p) return;
    // A parent of 2 pixels or less in one direction leaves the grid's size in that direction
    // alone.
    if (p->height() > 2) resize(width(), p->height() - nbottommargin);
    if (p->width() > 2) resize(p->width() - nrightmargin, height());
}

void grddataentry::UIEnable() {
    QWidget* p = parentWidget();
    if (!lbeenenabled && p && p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() <= 3)
        Resize();
    // From here on eventFilter answers the parent's resizes, and later calls skip the first
    // sizing.
    lbeenenabled = true;
}

bool grddataentry::columnchanged(int tnColumn) const {
    const db::Cursor* c = recordSource();
    if (!c || tnColumn < 1 || tnColumn > columnCount()) return false;
    QString source = column(tnColumn).field.trimmed();
    if (source.isEmpty()) return false;
    // The cursor is asked by bare field name, so an alias goes first: both "cust->name" and
    // "cust.name" become "name".
    const int arrow = source.indexOf(QLatin1String("->"));
    const int dot = source.indexOf(QLatin1Char('.'));
    if (arrow >= 0)
        source = source.mid(arrow + 2);
    else if (dot >= 0)
        source = source.mid(dot + 1);
    return c->oldValue(toStd(source)) == c->value(toStd(source));
}

bool grddataentry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && lbeenenabled) Resize();
    return cgrid::eventFilter(watched, event);
}

}  // namespace torq::framework::ui
