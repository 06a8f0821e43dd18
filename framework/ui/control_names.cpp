// Finding the caption beside a control in its layout.
#include "framework/ui/control_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>

namespace torq::framework::ui {

QString controlCaption(const QWidget* control);

namespace {
bool isActionableKind(const QWidget* control);
QString rowLabel(const QWidget* control);
}  // namespace

namespace {

// Controls made of other controls: their parts are not counted apart.
bool isCompound(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QCalendarWidget*>(w);
}

QString plain(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    text = text.simplified();
    if (text.endsWith(':')) text.chop(1);
    return text.trimmed();
}

QString labelText(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return plain(label->text());
    return QString();
}

// Finds the layout that holds `control` directly, searching from `box`.
QLayout* holder(QLayout* box, const QWidget* control, int* index) {
    if (!box) return nullptr;
    for (int i = 0; i < box->count(); ++i) {
        QLayoutItem* item = box->itemAt(i);
        if (item->widget() == control) {
            *index = i;
            return box;
        }
        if (QLayout* inner = item->layout())
            if (QLayout* found = holder(inner, control, index)) return found;
    }
    return nullptr;
}

QString captionOfControl(const QWidget* control);

// The caption beside `control` in its layout. With `ofControl`, a control
// just before it (the box a chooser's button fills) lends its own caption.
QString captionFromLayout(const QWidget* control, bool ofControl = false) {
    const QWidget* parent = control->parentWidget();
    if (!parent) return QString();
    int index = -1;
    QLayout* box = holder(parent->layout(), control, &index);
    if (!box) return QString();
    if (auto* form = qobject_cast<QFormLayout*>(box)) {
        if (QWidget* label = form->labelForField(const_cast<QWidget*>(control)))
            return labelText(label);
        return QString();
    }
    if (auto* grid = qobject_cast<QGridLayout*>(box)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // The label to its left in its row, else the one above it.
        for (int c = column - 1; c >= 0; --c) {
            QLayoutItem* item = grid->itemAtPosition(row, c);
            if (!item || !item->widget()) continue;
            const QString text =
                ofControl ? captionOfControl(item->widget()) : labelText(item->widget());
            if (!text.isEmpty()) return text;
            break;
        }
        // A button without text of its own, or a chooser's button, is
        // captioned by the label just after it.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control);
            button && (plain(button->text()).isEmpty() || plain(button->text()) == "...")) {
            if (QLayoutItem* item = grid->itemAtPosition(row, column + columns);
                item && item->widget()) {
                const QString text = labelText(item->widget());
                if (!text.isEmpty()) return text;
            }
        }
        // Else the heading of its column: the nearest label above it.
        for (int r = row - 1; r >= 0; --r) {
            QLayoutItem* item = grid->itemAtPosition(r, column);
            if (!item || !item->widget()) continue;
            const QString text = labelText(item->widget());
            if (!text.isEmpty()) return text;
        }
        return QString();
    }
    if (qobject_cast<QBoxLayout*>(box)) {
        for (int i = index - 1; i >= 0; --i) {
            QLayoutItem* item = box->itemAt(i);
            if (item->spacerItem()) continue;
            if (!item->widget()) break;
            const QString text =
                ofControl ? captionOfControl(item->widget()) : labelText(item->widget());
            if (!text.isEmpty()) return text;
            break;
        }
        // A button or box without text of its own is captioned by the
        // label, or the column of labels, just after it.
        if (!ofControl && qobject_cast<const QAbstractButton*>(control) &&
            index + 1 < box->count()) {
            QLayoutItem* next = box->itemAt(index + 1);
            if (next->widget()) return labelText(next->widget());
            if (QLayout* labels = next->layout()) {
                QStringList lines;
                for (int i = 0; i < labels->count(); ++i)
                    if (QWidget* w = labels->itemAt(i)->widget(); w && !labelText(w).isEmpty())
                        lines << labelText(w);
                return lines.join(' ');
            }
        }
    }
    return QString();
}

// A control of a kind a user acts on, enabled or not.
bool isActionableKind(const QWidget* control) {
    for (const QWidget* up = control->parentWidget(); up && !up->isWindow();
         up = up->parentWidget())
        if (isCompound(up)) return false;
    if (qobject_cast<const QAbstractButton*>(control)) return true;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(control)) return !edit->isReadOnly();
    return qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QAbstractItemView*>(control);
}

QString captionOfControl(const QWidget* control) {
    if (qobject_cast<const QLabel*>(control)) return labelText(control);
    return controlCaption(control);
}

// The first label of the grid row `control` sits in.
QString rowLabel(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    int index = -1;
    auto* grid =
        parent ? qobject_cast<QGridLayout*>(holder(parent->layout(), control, &index)) : nullptr;
    if (!grid) return QString();
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    for (int c = 0; c < column; ++c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c); item && item->widget())
            if (const QString text = labelText(item->widget()); !text.isEmpty()) return text;
    return QString();
}

// The label just after `control` in its layout (a note beside a box).
QString labelAfter(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    int index = -1;
    QLayout* box = parent ? holder(parent->layout(), control, &index) : nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(box)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem* item = grid->itemAtPosition(row, column + columns);
        return item && item->widget() ? labelText(item->widget()) : QString();
    }
    if (box && index + 1 < box->count()) {
        QLayoutItem* item = box->itemAt(index + 1);
        return item->widget() ? labelText(item->widget()) : QString();
    }
    return QString();
}

// The title of the group box or the page `control` sits on below `root`.
QString groupOf(const QWidget* control, const QWidget* root) {
    for (const QWidget* up = control->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(up);
            group && !plain(group->title()).isEmpty())
            return plain(group->title());
        if (const auto* stack = qobject_cast<const QStackedWidget*>(up)) {
            if (const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i) && tabs->widget(i)->isAncestorOf(control))
                        return plain(tabs->tabText(i));
            }
        }
    }
    return QString();
}

}  // namespace

bool isActionableControl(const QWidget* control) {
    return control && control->isEnabled() && isActionableKind(control);
}

bool isVisibleControlKind(const QWidget* control) {
    if (!control) return false;
    for (const QWidget* up = control->parentWidget(); up && !up->isWindow();
         up = up->parentWidget())
        if (isCompound(up)) return false;
    return qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control) ||
           qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QAbstractItemView*>(control);
}

bool isCommandButton(const QWidget* button) {
    const auto* b = qobject_cast<const QAbstractButton*>(button);
    if (!b || qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
        return false;
    static const QStringList kCommands = {"SAVE", "OK", "CLOSE", "CANCEL", "EXIT", "DONE", "QUIT"};
    const QString first = plain(b->text()).section(' ', 0, 0).toUpper();
    return kCommands.contains(first);
}

QString controlCaption(const QWidget* control) {
    if (!control) return QString();
    if (!control->accessibleName().trimmed().isEmpty()) return control->accessibleName().trimmed();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        const QString text = plain(button->text());
        if (!text.isEmpty()) return text;
    }
    const QWidget* window = control->window();
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == control) {
            const QString text = labelText(label);
            if (!text.isEmpty()) return text;
        }
    QString beside = captionFromLayout(control);
    // A control on a row of its own (a box with its button) takes the row's
    // caption.
    const QWidget* row = control->parentWidget();
    if (beside.isEmpty() && row && !row->isWindow() &&
        QByteArray(row->metaObject()->className()) == "QWidget")
        beside = captionFromLayout(row);
    if (!beside.isEmpty()) return beside;
    const QString tip = plain(control->toolTip());
    if (!tip.isEmpty()) return tip;
    // The one control of a titled group box is known by its title.
    if (const auto* group = qobject_cast<const QGroupBox*>(control->parentWidget());
        group && !plain(group->title()).isEmpty()) {
        int controls = 0;
        for (const QWidget* w : group->findChildren<QWidget*>())
            if (isActionableKind(w)) ++controls;
        if (controls == 1) return plain(group->title());
    }
    // A list or a grid is known by its column headings.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control); view && view->model()) {
        QStringList headings;
        const QAbstractItemModel* model = view->model();
        for (int c = 0; c < model->columnCount() && headings.size() < 3; ++c) {
            const QString heading = plain(model->headerData(c, Qt::Horizontal).toString());
            if (!heading.isEmpty()) headings << heading;
        }
        return headings.join(", ");
    }
    return QString();
}

void keepOutOfTabOrder(QWidget* control, Qt::FocusPolicy policy) {
    control->setFocusPolicy(policy);
    control->setProperty("keptOutOfTabOrder", true);
}

bool isKeptOutOfTabOrder(const QWidget* control) {
    return control->property("keptOutOfTabOrder").toBool();
}

void nameControlsByCaptions(QWidget* root) {
    if (!root) return;
    QMap<QString, QList<QAbstractButton*>> buttons;
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (!control->accessibleName().isEmpty() || !isActionableKind(control)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            const QString text = plain(button->text());
            if (text == QStringLiteral("...")) {
                // A chooser's button is known by the box it fills.
                QString filled = captionFromLayout(button, true);
                if (filled.isEmpty()) filled = captionFromLayout(button);
                if (!filled.isEmpty()) button->setAccessibleName(filled + QStringLiteral(" ..."));
                continue;
            }
            if (!text.isEmpty()) {
                buttons[QString(button->metaObject()->className()) + '\n' + text] << button;
                continue;
            }
        }
        const QString caption = controlCaption(control);
        if (!caption.isEmpty()) control->setAccessibleName(caption);
    }
    // Buttons with one caption are told apart by their tool tips, which say
    // what each is for (a tip shows only under the mouse, so it cannot be all
    // that tells them apart), else by the group or page they are on.
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        if (it.value().size() < 2) continue;
        for (QAbstractButton* button : it.value()) {
            QString context = plain(button->toolTip());
            if (context.isEmpty()) context = groupOf(button, root);
            if (context.isEmpty()) context = labelAfter(button);
            if (context.isEmpty()) context = rowLabel(button);
            if (context.isEmpty()) continue;
            if (!(context.startsWith('(') && context.endsWith(')')))
                context = QStringLiteral("(") + context + QStringLiteral(")");
            button->setAccessibleName(plain(button->text()) + QStringLiteral(" ") + context);
        }
    }
}

}  // namespace torq::framework::ui
