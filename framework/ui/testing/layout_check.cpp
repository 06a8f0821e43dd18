// The layout check: where controls lie, what names them, whether Tab reaches
// them, whether each shows at its readable size with its text whole and over
// no other, whether the command buttons are in view.
#include "framework/ui/testing/layout_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/grid_columns.h"
#include "framework/ui/window_placement.h"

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

// The smallest size `control` may show at and stay readable: its minimum
// size hint, or its own minimum where that is larger, in each direction its
// size policy does not let it give up entirely. A minimum set below the hint
// (a box fixed at a height its text does not fit) does not lower it. Two
// hints are floors of the style rather than of what shows, and give way to
// what does: a push button's width (its caption is measured instead) and a
// scrolling box's or list's size, which need room for one line of text.
QSize smallestSize(const QWidget* control) {
    QSize hint = control->minimumSizeHint();
    if (qobject_cast<const QAbstractButton*>(control) && !qobject_cast<const QCheckBox*>(control) &&
        !qobject_cast<const QRadioButton*>(control))
        hint.setWidth(0);
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(control)) {
        const int frame = 2 * area->frameWidth();
        hint = hint.boundedTo(QSize(area->fontMetrics().averageCharWidth() * 4 + frame,
                                    area->fontMetrics().height() + frame + 4));
    }
    const QSizePolicy policy = control->sizePolicy();
    auto one = [](int own, int hinted, QSizePolicy::Policy p) {
        return p == QSizePolicy::Ignored ? own : std::max(own, hinted);
    };
    return QSize(one(control->minimumWidth(), hint.width(), policy.horizontalPolicy()),
                 one(control->minimumHeight(), hint.height(), policy.verticalPolicy()));
}

// The size a plain-text label needs to show its text whole: its longest
// line and all its lines, with the label's margin, indent and frame.
QSize labelTextSize(const QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QSize();
    QString shown = text;
    if (label->buddy()) {
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        shown.remove('&');
        shown.replace(QChar(1), QChar('&'));
    }
    const QFontMetrics metrics = label->fontMetrics();
    const QStringList lines = shown.split('\n');
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    int indent = label->indent();
    if (indent < 0) indent = label->frameWidth() > 0 ? metrics.horizontalAdvance('x') / 2 : 0;
    const bool sideIndent = label->alignment() & (Qt::AlignLeft | Qt::AlignRight);
    width += 2 * label->margin() + (sideIndent ? indent : 0);
    const int height = metrics.height() * int(lines.size()) + 2 * label->margin();
    return QSize(width, height);
}

// The part of `control` a user sees without scrolling: the part inside every
// widget it sits in, up to its window.
QRect seenRect(const QWidget* control, const QWidget* window) {
    QRect rect = globalRect(control);
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        rect &= globalRect(up);
        if (up == window || up->isWindow()) break;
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

// The width line edit `box` needs to show `text` whole: the text, the line
// edit's own margins and its frame.
int textWidth(const QLineEdit* box, const QString& text) {
    const QMargins margins = box->textMargins();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                    &option, box)
                                       : 0;
    const int inner =
        box->fontMetrics().horizontalAdvance(text) + 2 * 2 + margins.left() + margins.right();
    return box->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box->height()), box)
        .width();
}

// The width a date box needs to show the longest date of its form whole.
int dateWidth(const ui::ctextbox* box) {
    return textWidth(box, box->century() ? "12/31/2026" : "12/31/26");
}

// Whether `text` is a figure: digits with a sign, separators and decimals.
bool isFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("^\\s*[-+]?[0-9][0-9,]*(\\.[0-9]+)?-?\\s*$"));
    return figure.match(text).hasMatch();
}

// What earlier pages of a form reported already.
struct Looked {
    QSet<const QWidget*> reached;   // placement, name and Tab
    QSet<const QWidget*> measured;  // size and text
    QSet<std::pair<const QWidget*, const QWidget*>> overlaps;
};

void checkPage(QWidget* form, QWidget* window, const QRect& available, const QString& page,
               QStringList* faults, Looked* looked) {
    const QString where = page.isEmpty() ? QString() : " on page \"" + page + "\"";
    QMap<QString, QList<QAbstractButton*>> captions;
    // What every control shows: no smaller than it may be, its text whole,
    // lying over no other control, a command button in view.
    QList<QWidget*> shown;
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!control->isVisible() || !ui::isVisibleControlKind(control)) continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        if (qobject_cast<QScrollBar*>(control)) continue;
        if (!label || !label->text().isEmpty() || !label->pixmap().isNull()) shown << control;
        if (looked->measured.contains(control)) continue;
        looked->measured.insert(control);
        const QString what = describe(control);
        const QSize smallest = smallestSize(control);
        if (control->width() < smallest.width() || control->height() < smallest.height()) {
            *faults << QString("%1%2 is %3x%4 px, smaller than its minimum of %5x%6 px")
                           .arg(what, where)
                           .arg(control->width())
                           .arg(control->height())
                           .arg(smallest.width())
                           .arg(smallest.height());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control);
                   edit && edit->isReadOnly() && isFigure(edit->text())) {
            // A figure shown and not typed (a total, a balance) cut to its
            // last digits cannot be read by scrolling through it.
            if (const QString cut = cutTextFault(edit); !cut.isEmpty())
                *faults << QString("%1%2: %3").arg(what, where, cut);
        } else if (label) {
            const QSize text = labelTextSize(label);
            const QRect room = label->contentsRect();
            if (!label->wordWrap() && text.isValid() &&
                (room.width() < text.width() || room.height() < text.height()))
                *faults << QString("%1%2 cuts its text \"%3\": %4x%5 px for %6x%7 px")
                               .arg(what, where, label->text())
                               .arg(room.width())
                               .arg(room.height())
                               .arg(text.width())
                               .arg(text.height());
            else if (label->wordWrap() && label->hasHeightForWidth() &&
                     label->heightForWidth(label->width()) > label->height())
                *faults << QString("%1%2 cuts its text \"%3\": %4 px high for %5 px")
                               .arg(what, where, label->text())
                               .arg(label->height())
                               .arg(label->heightForWidth(label->width()));
        }
        if (const QRect seen = seenRect(control, window);
            ui::isCommandButton(control) && seen != globalRect(control))
            *faults << QString(
                           "the command button %1%2 is out of view: %3x%4 px of it at %5,%6 "
                           "shows, in a window of %7x%8 px")
                           .arg(what, where)
                           .arg(seen.width())
                           .arg(seen.height())
                           .arg(globalRect(control).x())
                           .arg(globalRect(control).y())
                           .arg(window->width())
                           .arg(window->height());
    }
    // Where they show: a control scrolled partly out of its scroll area
    // lies under no other there.
    for (int i = 0; i < shown.size(); ++i) {
        const QRect a = seenRect(shown[i], window);
        for (int j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->isAncestorOf(shown[j]) || shown[j]->isAncestorOf(shown[i])) continue;
            const QRect both = a & seenRect(shown[j], window);
            const std::pair<const QWidget*, const QWidget*> pair =
                shown[i] < shown[j] ? std::pair(shown[i], shown[j]) : std::pair(shown[j], shown[i]);
            if (!both.isEmpty() && !looked->overlaps.contains(pair)) {
                looked->overlaps.insert(pair);
                *faults << QString("%1 and %2%3 overlap (%4x%5 px at %6,%7)")
                               .arg(describe(shown[i]), describe(shown[j]), where)
                               .arg(both.width())
                               .arg(both.height())
                               .arg(both.x())
                               .arg(both.y());
            }
        }
    }
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!control->isVisible() || !ui::isActionableControl(control)) continue;
        if (qobject_cast<QScrollBar*>(control)) continue;
        const QString what = describe(control);
        if (looked->reached.contains(control)) continue;
        looked->reached.insert(control);
        bool scrolled = false;
        const QRect reach = reachableRect(control, window, &scrolled);
        const QRect whole = scrolled ? reach : globalRect(control);
        if (reach.isEmpty() || !available.contains(reach) ||
            (!scrolled && reach.size() != whole.size())) {
            *faults << QString("%1%2%3 lies outside the screen's available area (%4,%5 %6x%7)")
                           .arg(ui::isCommandButton(control) ? "the button " : "", what, where)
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
        // A tool tip shows only under the mouse: the names must differ.
        QStringList names;
        for (QAbstractButton* button : it.value()) names << button->accessibleName();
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

QStringList layoutFaults(QWidget* form, QWidget* window, const QRect& available,
                         const QRect& formArea) {
    QStringList faults;
    const QRect frame = window->isWindow() ? window->frameGeometry() : globalRect(window);
    if (window->isWindow() && !formArea.isEmpty() && !formArea.contains(frame))
        faults << QString(
                      "the window (%1,%2 %3x%4) lies outside the form area (%5,%6 %7x%8), "
                      "over the menu, the toolbars or the status bar")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(formArea.x())
                      .arg(formArea.y())
                      .arg(formArea.width())
                      .arg(formArea.height());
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
    // A sub-window lies within the form area that shows it: a part beyond
    // the area's edge (its close button among it) cannot be reached.
    if (const QWidget* area = window->isWindow() ? nullptr : window->parentWidget();
        area && !globalRect(area).contains(frame))
        faults << QString("the window (%1,%2 %3x%4) lies outside the form area (%5,%6 %7x%8)")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(globalRect(area).x())
                      .arg(globalRect(area).y())
                      .arg(globalRect(area).width())
                      .arg(globalRect(area).height());
    // A form too large for its room may scroll up and down, with its
    // command buttons in view, but never sideways: a user reading across a
    // row would lose its start.
    if (const auto* base = qobject_cast<const ui::cbaseform*>(form)) {
        if (const QScrollArea* area = base->scrollArea(); area && area->isVisible()) {
            const int room = area->viewport()->width();
            const int needed = room + area->horizontalScrollBar()->maximum();
            if (needed > room)
                faults << QString("the form scrolls sideways: it needs %1 px of width and has %2 px")
                              .arg(needed)
                              .arg(room);
        }
    }
    Looked looked;
    checkPage(form, window, available, QString(), &faults, &looked);
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int front = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == front || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::sendPostedEvents();
            checkPage(form, window, available, tabs->tabText(i).remove('&'), &faults, &looked);
        }
        tabs->setCurrentIndex(front);
    }
    return faults;
}

QStringList columnFaults(const QAbstractScrollArea* list, const QHeaderView* header) {
    QStringList faults;
    const QAbstractItemModel* model = header->model();
    for (int i = 0; model && i < header->count(); ++i) {
        if (header->isSectionHidden(i)) continue;
        const QString text = model->headerData(i, header->orientation()).toString();
        const int needed = ui::headingWidth(*header, text);
        if (header->sectionSize(i) < needed)
            faults << QString("heading '%1' needs %2 px, its column has %3")
                          .arg(text)
                          .arg(needed)
                          .arg(header->sectionSize(i));
    }
    if (list->horizontalScrollBar()->isVisible())
        faults << QString("list '%1' scrolls sideways: its columns take %2 px of %3")
                      .arg(list->objectName())
                      .arg(header->length())
                      .arg(list->viewport()->width());
    return faults;
}

QSize formAreaRoomAt1024x768(const QWidget& window) {
    return QSize(1024, 689) - ui::frameAllowance(window);
}

QString cutTextFault(const QLineEdit* box) {
    const int needed = textWidth(box, box->text());
    if (box->width() >= needed) return QString();
    return QStringLiteral("'%1' cuts its text \"%2\": %3 px wide for %4 px")
        .arg(box->objectName(), box->text())
        .arg(box->width())
        .arg(needed);
}

QString formAreaShortfall(QWidget& form) {
    QLayout* box = form.layout();
    if (!box) return QStringLiteral("the form has no layout");
    box->activate();
    const QSize room = formAreaRoomAt1024x768(form);
    const QSize needed = box->totalMinimumSize();
    if (needed.width() <= room.width() && needed.height() <= room.height()) return QString();
    return QStringLiteral("needs %1x%2 of %3x%4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

QStringList layoutFaultsOnScreen(QWidget* form, QSize screen) {
    constexpr int kTitleBar = 30;
    const QSize room(screen.width(), screen.height() - kTitleBar);
    const Qt::WindowFlags flags = form->windowFlags();
    QWidget display;
    display.setGeometry(QRect(QPoint(0, 0), screen));
    form->setParent(&display, Qt::Widget);
    form->setGeometry(QRect(QPoint(0, 0), room));
    display.show();
    form->show();
    QCoreApplication::processEvents();
    const QStringList faults = layoutFaults(form, form, QRect(form->mapToGlobal(QPoint(0, 0)), room));
    form->hide();
    form->setParent(nullptr, flags);
    return faults;
}

}  // namespace torq::framework::testing
