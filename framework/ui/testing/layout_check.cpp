// The layout check: where controls lie, what names them, whether Tab reaches
// them, whether a button is wide enough for its caption.
#include "framework/ui/testing/layout_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QMap>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"

namespace torq::framework::testing {

namespace {

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString describe(const QWidget* control) {
    QString kind = control->metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        QString text = button->text();
        text.remove('&');
        if (!text.isEmpty()) kind += " \"" + text + "\"";
    }
    const QString name = control->objectName();
    return name.isEmpty() ? kind : kind + " '" + name + "'";
}

bool isCloseButton(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (!button) return false;
    QString text = button->text();
    text.remove('&');
    text = text.trimmed().toUpper();
    return text == "SAVE" || text == "OK" || text == "CLOSE" || text == "CANCEL" ||
           text == "EXIT" || text == "DONE";
}

// Where `control` can be seen: the part of it inside every widget it sits
// in, up to the window. Inside a scroll area the control can be scrolled to,
// so the scroll area's own place on the screen counts instead.
QRect reachableRect(const QWidget* control, const QWidget* window, bool* scrolled) {
    *scrolled = false;
    QRect rect = globalRect(control);
    const QWidget* child = control;
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(up);
            area && child == area->viewport()) {
            *scrolled = true;
            rect = globalRect(area->viewport());
        } else if (!up->isWindow() || up == window) {
            rect &= globalRect(up);
        }
        if (up == window || up->isWindow()) break;
        child = up;
    }
    return rect;
}

// An exclusive group of buttons is one stop of the Tab key: Tab reaches its
// checked button and the arrow keys the others.
bool reachedThroughGroup(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (!button) return false;
    QList<QAbstractButton*> members;
    if (QButtonGroup* group = button->group(); group && group->exclusive())
        members = group->buttons();
    else if (button->autoExclusive() && button->parentWidget())
        members =
            button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    for (const QAbstractButton* member : members)
        if (member != button && member->isEnabled() && (member->focusPolicy() & Qt::TabFocus))
            return true;
    return false;
}

// The width `button` needs to show `text` whole: the text, the margins and,
// for a check box or radio button, the indicator; never more than the
// button asks for itself (a style may ask more of a short caption).
int captionWidth(const QAbstractButton* button, const QString& text) {
    if (text.isEmpty() || qobject_cast<const QToolButton*>(button)) return 0;
    const QStyle* style = button->style();
    int needed = button->fontMetrics().horizontalAdvance(text);
    if (qobject_cast<const QCheckBox*>(button))
        needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    else if (qobject_cast<const QRadioButton*>(button))
        needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                  style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    else
        needed += style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                  2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    return std::min(needed, button->sizeHint().width());
}

// The width a date box needs to show the longest date of its form whole:
// the text, the line edit's own margins and its frame.
int dateWidth(const ui::ctextbox* box) {
    const QString longest = box->century() ? "12/31/2026" : "12/31/26";
    const QMargins text = box->textMargins();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                    &option, box)
                                       : 0;
    const int inner = box->fontMetrics().horizontalAdvance(longest) + 2 * 2 + text.left() +
                      text.right();
    return box->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box->height()), box)
        .width();
}

void checkPage(QWidget* form, QWidget* window, const QRect& available, const QString& page,
               QStringList* faults, QSet<const QWidget*>* seen) {
    const QString where = page.isEmpty() ? QString() : " on page \"" + page + "\"";
    QMap<QString, QList<QAbstractButton*>> captions;
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!control->isVisible() || !ui::isActionableControl(control)) continue;
        if (qobject_cast<QScrollBar*>(control)) continue;
        const QString what = describe(control);
        if (seen->contains(control)) continue;
        seen->insert(control);
        bool scrolled = false;
        const QRect reach = reachableRect(control, window, &scrolled);
        const QRect whole = scrolled ? reach : globalRect(control);
        if (reach.isEmpty() || !available.contains(reach) ||
            (!scrolled && reach.size() != whole.size())) {
            *faults << QString("%1%2%3 lies outside the screen's available area (%4,%5 %6x%7)")
                           .arg(isCloseButton(control) ? "the button " : "", what, where)
                           .arg(whole.x())
                           .arg(whole.y())
                           .arg(whole.width())
                           .arg(whole.height());
        }
        if (ui::controlCaption(control).isEmpty())
            *faults << what + where + " has no caption, tool tip or accessible name";
        const QWidget* focus = control->focusProxy() ? control->focusProxy() : control;
        if (!(focus->focusPolicy() & Qt::TabFocus) && !ui::isKeptOutOfTabOrder(control) &&
            !reachedThroughGroup(control))
            *faults << what + where + " is not reached by Tab (focus policy " +
                           QString::number(int(focus->focusPolicy())) +
                           (focus != control ? " of its focus proxy)" : ")");
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QString text = button->text();
            text.remove('&');
            text = text.trimmed();
            if (!text.isEmpty())
                captions[QString(button->metaObject()->className()) + '\n' + text] << button;
            // A button narrower than its caption cuts it at both ends.
            if (const int needed = captionWidth(button, text); button->width() < needed)
                *faults << QString("%1%2 is %3 px wide, too narrow for its caption (%4 px)")
                               .arg(what, where)
                               .arg(button->width())
                               .arg(needed);
        }
    }
    // A date box narrower than its date shows a piece of it ("/2026").
    for (ui::ctextbox* box : form->findChildren<ui::ctextbox*>()) {
        if (!box->isVisible() || box->valueType() != Type::Date) continue;
        if (const int needed = dateWidth(box); box->width() < needed)
            *faults << QString("%1%2 is %3 px wide, too narrow for its dates (%4 px)")
                           .arg(describe(box), where)
                           .arg(box->width())
                           .arg(needed);
    }
    // Buttons with one caption must say apart what each does.
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        if (it.value().size() < 2) continue;
        QStringList names;
        for (QAbstractButton* button : it.value()) {
            const QString name =
                button->accessibleName().isEmpty() ? button->toolTip() : button->accessibleName();
            names << name;
        }
        names.removeDuplicates();
        if (names.size() < it.value().size())
            *faults << QString(
                           "%1 buttons%2 are all captioned \"%3\" with nothing to tell "
                           "them apart")
                           .arg(it.value().size())
                           .arg(where, it.key().section('\n', 1));
    }
}

}  // namespace

QStringList layoutFaults(QWidget* form, QWidget* window, const QRect& available) {
    QStringList faults;
    const QRect frame = window->isWindow() ? window->frameGeometry() : globalRect(window);
    if (!available.contains(frame))
        faults << QString(
                      "the window (%1,%2 %3x%4) lies outside the screen's available area "
                      "(%5,%6 %7x%8)")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(available.x())
                      .arg(available.y())
                      .arg(available.width())
                      .arg(available.height());
    QSet<const QWidget*> seen;
    checkPage(form, window, available, QString(), &faults, &seen);
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int front = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == front || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::sendPostedEvents();
            checkPage(form, window, available, tabs->tabText(i).remove('&'), &faults, &seen);
        }
        tabs->setCurrentIndex(front);
    }
    return faults;
}

}  // namespace torq::framework::testing
