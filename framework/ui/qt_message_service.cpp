// Message boxes and notices on screen, with the classic type numbers mapped
// to the toolkit's icons and buttons.
#include "framework/ui/qt_message_service.h"

#include "framework/ui/window_placement.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace torq::framework::ui {

namespace {

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonAnswer> buttonsOf(int type) {
    using B = QMessageBox;
    switch (mb::buttons(type)) {
        case mb::kOkCancel:
            return {{B::Ok, mb::kAnswerOk}, {B::Cancel, mb::kAnswerCancel}};
        case mb::kAbortRetryIgnore:
            return {{B::Abort, mb::kAnswerAbort},
                    {B::Retry, mb::kAnswerRetry},
                    {B::Ignore, mb::kAnswerIgnore}};
        case mb::kYesNoCancel:
            return {
                {B::Yes, mb::kAnswerYes}, {B::No, mb::kAnswerNo}, {B::Cancel, mb::kAnswerCancel}};
        case mb::kYesNo:
            return {{B::Yes, mb::kAnswerYes}, {B::No, mb::kAnswerNo}};
        case mb::kRetryCancel:
            return {{B::Retry, mb::kAnswerRetry}, {B::Cancel, mb::kAnswerCancel}};
        default:
            return {{B::Ok, mb::kAnswerOk}};
    }
}

QMessageBox::Icon iconOf(int type) {
    switch (mb::icon(type)) {
        case mb::kStop:
            return QMessageBox::Critical;
        case mb::kQuestion:
            return QMessageBox::Question;
        case mb::kExclamation:
            return QMessageBox::Warning;
        case mb::kInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The window the focus was last in, kept while no window is active (the
// window system gives the focus back to a window a moment after a box over
// it closes).
QPointer<QWidget>& lastFocusWindow() {
    static QPointer<QWidget> window;
    return window;
}

void followTheFocus() {
    static QPointer<QApplication> followed;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) return;
    if (QWidget* active = QApplication::activeWindow();
        active && !qobject_cast<QMessageBox*>(active))
        lastFocusWindow() = active;
    if (followed == application) return;
    followed = application;
    QObject::connect(application, &QApplication::focusChanged, application,
                     [](QWidget*, QWidget* now) {
                         // A box is no window to come back to: it is gone
                         // when the next box comes up.
                         if (now && !qobject_cast<QMessageBox*>(now->window()))
                             lastFocusWindow() = now->window();
                     });
}

// The window a box belongs to: the service's own, else the modal window in
// front (a dialog form, or the box a question came from), else the active
// window, else the window the focus was last in. Only without any of them
// does a box come up in the middle of the screen.
QWidget* ownerFor(QWidget* parent) {
    if (parent) return parent;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* last = lastFocusWindow();
    return last && last->isVisible() ? last : nullptr;
}

// The form a box over `owner` is about: the sub-window of the main window's
// form area that holds the focus (or is active there), whose middle is the
// box's place; empty for a window that is a form of its own.
QRect formOf(const QWidget* owner) {
    if (!owner) return {};
    QWidget* focus = owner->focusWidget();
    for (QWidget* w = focus; w && w != owner; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    for (QMdiArea* area : owner->findChildren<QMdiArea*>())
        if (QMdiSubWindow* frame = area->activeSubWindow(); frame && frame->isVisible())
            return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    return {};
}

// A box centred on the form it is about, once it has its size; the toolkit
// centres a box on its top-level window, which for a form in the main
// window's form area is the middle of the main window, often far from the
// form on a large screen.
class FormBox : public QMessageBox {
  public:
    FormBox(Icon icon, const QString& title, QWidget* owner)
        : QMessageBox(icon, title, QString(), NoButton, owner), form_(formOf(owner)) {}

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (form_.isEmpty()) return;
        const QSize frame = frameAllowance(*this);
        const QRect placed =
            centredWithin(form_, size() + frame, availableArea(*this, parentWidget()));
        move(placed.topLeft());
    }

  private:
    QRect form_;
};

// A text taller than the screen has room for (a run's list of a thousand
// messages not sent, each with its reason) scrolls inside the box, so that
// the box and its buttons stay on the screen.
void fitTextToScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen() ? box.screen() : QApplication::primaryScreen();
    if (!label || !grid || !screen) return;
    const QRect available = screen->availableGeometry();
    // The title bar, the icon's margins and the buttons take the rest.
    const int room = available.height() * 3 / 5;
    const int width = std::min(available.width() * 3 / 5, 720);
    const int tall = label->fontMetrics()
                         .boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, label->text())
                         .height();
    if (tall <= room) return;
    label->setWordWrap(true);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("scrollText"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->replaceWidget(label, scroll);
    scroll->setWidget(label);
    scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(), room);
}

}  // namespace

QtMessageService::QtMessageService(QWidget* parent) : parent_(parent) {
    followTheFocus();
}

int QtMessageService::messageBox(const QString& text, int type, const QString& title) {
    followTheFocus();
    FormBox box(iconOf(type), title, ownerFor(parent_));
    // Messages carry user data (account names, file paths): a "<" in them is
    // text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    const auto buttons = buttonsOf(type);
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.button;
    box.setStandardButtons(set);
    const int preselected = std::min<int>(mb::defaultButton(type), int(buttons.size()) - 1);
    box.setDefaultButton(buttons[size_t(preselected)].button);
    // Esc gives the answer of a box closed without a choice: Cancel, No, or
    // Abort on an Abort/Retry/Ignore box (never Ignore, which would go on).
    for (const auto& b : buttons) {
        if (b.answer == mb::escapeAnswer(type)) box.setEscapeButton(box.button(b.button));
    }
    box.setWindowModality(Qt::ApplicationModal);
    fitTextToScreen(box);
    const auto clicked = QMessageBox::StandardButton(box.exec());
    for (const auto& b : buttons) {
        if (b.button == clicked) return b.answer;
    }
    return mb::escapeAnswer(type);
}

void QtMessageService::notice(const QString& text, int milliseconds) {
    auto* label = new QLabel(ownerFor(parent_), Qt::ToolTip | Qt::FramelessWindowHint);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setMargin(8);
    label->setFrameStyle(QFrame::Box);
    QWidget* over = label->parentWidget();
    // Over the window's top right, inside the screen: a text wider than
    // the window is wrapped to its width, never cut at the screen's edge.
    const QScreen* screen = over && over->screen() ? over->screen() : QApplication::primaryScreen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    QRect area = over ? over->frameGeometry() : visible;
    if (!visible.isEmpty()) area = area.intersected(visible);
    if (area.isEmpty()) area = visible;
    label->setWordWrap(true);
    label->setMaximumWidth(std::max(200, area.width() - 32));
    label->adjustSize();
    label->move(std::max(area.left() + 16, area.right() - label->width() - 16), area.top() + 16);
    label->show();
    // A long notice stays long enough to be read (about 20 characters a second).
    QTimer::singleShot(std::max(milliseconds, int(text.size()) * 50), label, &QWidget::close);
}

namespace {

// Closes a field's notice when the field loses the focus, but not to the
// field's own drop-down. Owned by the notice, so it goes with it.
class NoticeCloser : public QObject {
  public:
    NoticeCloser(QObject* field, QLabel* notice)
        : QObject(notice), field_(field), notice_(notice) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            notice_->close();
        return false;
    }

  private:
    QObject* field_;
    QLabel* notice_;
};

}  // namespace

void QtMessageService::fieldNotice(QObject* field, const QString& text, int milliseconds) {
    auto* widget = qobject_cast<QWidget*>(field);
    if (!widget || !widget->isVisible()) {
        notice(text, milliseconds);
        return;
    }
    QWidget* window = widget->window();
    // The field's own form: its window, or the frame it stands in inside the
    // main window's form area, whose other forms and menus are no place for
    // its notice.
    QWidget* frame = widget;
    while (!frame->isWindow() && !qobject_cast<QMdiSubWindow*>(frame) && frame->parentWidget())
        frame = frame->parentWidget();
    for (QLabel* old : window->findChildren<QLabel*>(QStringLiteral("fieldNotice")))
        if (old->property("field").value<QObject*>() == field) old->close();
    // Only a word to read: a click where it lies belongs to the box under it.
    auto* label =
        new QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    label->setObjectName(QStringLiteral("fieldNotice"));
    label->setProperty("field", QVariant::fromValue<QObject*>(field));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(text.size() > 80);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setMargin(4);
    label->setFrameStyle(QFrame::Box);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->adjustSize();
    // Within the form, and within the screen where the form passes its
    // edge: a notice wider than that is wrapped to its width.
    const QScreen* screen = widget->screen();
    QRect area(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    if (screen) area &= screen->availableGeometry();
    if (!area.isEmpty() && label->width() > area.width()) {
        label->setWordWrap(true);
        label->setFixedWidth(area.width());
        label->setFixedHeight(label->heightForWidth(area.width()));
    }
    // Beside the field, clear of the form's other boxes.
    const QRect at(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QList<QRect> inputs;
    for (QWidget* other : frame->findChildren<QWidget*>()) {
        if (other == widget || !other->isVisible() || other->isWindow() ||
            widget->isAncestorOf(other) || other->isAncestorOf(widget))
            continue;
        if (qobject_cast<QLineEdit*>(other) || qobject_cast<QAbstractSpinBox*>(other) ||
            qobject_cast<QComboBox*>(other) || qobject_cast<QAbstractButton*>(other) ||
            qobject_cast<QPlainTextEdit*>(other) || qobject_cast<QTextEdit*>(other))
            inputs << QRect(other->mapToGlobal(QPoint(0, 0)), other->size());
    }
    // The notice wrapped to a width, as it would show then.
    const auto heightForWidth = [label](int width) {
        const bool wrapped = label->wordWrap();
        label->setWordWrap(true);
        const int height = label->heightForWidth(width);
        label->setWordWrap(wrapped);
        return height;
    };
    // Past the form's edge only for a window of its own: in the main
    // window's form area that is another form's place.
    const QRect past = screen && frame->isWindow() ? screen->availableGeometry() : QRect();
    const QRect place = fieldNoticeRect(at, label->size(), area, inputs, heightForWidth, past);
    if (place.size() != label->size()) {
        label->setWordWrap(true);
        label->setFixedSize(place.size());
    }
    label->move(place.topLeft());
    label->show();
    if (milliseconds > 0) QTimer::singleShot(milliseconds, label, &QWidget::close);
    // Left behind: the user moved on to another control, or a question
    // came up over the window; the notice would cover what is there.
    field->installEventFilter(new NoticeCloser(field, label));
    // Mended: the field's value changes.
    const QMetaObject* meta = field->metaObject();
    for (const char* signal :
         {"textChanged(QString)", "currentIndexChanged(int)", "valueChanged(int)",
          "valueChanged(double)", "toggled(bool)", "dateChanged(QDate)"}) {
        const int index = meta->indexOfSignal(signal);
        if (index < 0) continue;
        QObject::connect(field, meta->method(index), label,
                         label->metaObject()->method(label->metaObject()->indexOfSlot("close()")));
    }
}

QRect fieldNoticeRect(const QRect& field, QSize notice, const QRect& area,
                      const QList<QRect>& inputs, const std::function<int(int)>& heightForWidth,
                      const QRect& screen) {
    constexpr int kGap = 3;
    // Above and below, the notice starts at the field's left edge and is
    // moved in from the area's right edge; to the right it must fit as it is.
    const auto within = [&](QPoint p) {
        if (area.isEmpty()) return p;
        p.setX(
            std::clamp(p.x(), area.left(), std::max(area.left(), area.right() - notice.width())));
        return p;
    };
    const QPoint right(field.right() + 1 + kGap, field.top());
    const QPoint above = within(QPoint(field.left(), field.top() - notice.height() - kGap));
    const QPoint below = within(QPoint(field.left(), field.bottom() + 1 + kGap));
    const auto inArea = [&](const QRect& r) { return area.isEmpty() || area.contains(r); };
    // How much of the other boxes a notice over `r` would hide.
    const auto covered = [&](const QRect& r) {
        qint64 hidden = 0;
        for (const QRect& input : inputs) {
            const QRect over = input.intersected(r);
            if (!over.isEmpty()) hidden += qint64(over.width()) * over.height();
        }
        return hidden;
    };
    for (const QPoint& p : {right, above, below})
        if (inArea(QRect(p, notice)) && covered(QRect(p, notice)) == 0) return QRect(p, notice);
    // To the right, wrapped into the room before the next box there (the
    // column of captions between two columns of boxes): narrower and
    // taller until it hides none, while it stays readable.
    // Else to the left, over the field's own caption, the same way.
    if (heightForWidth) {
        constexpr int kNarrowest = 90;
        const int leftEdge = field.left() - kGap;  // one past the notice's right
        for (const bool toRight : {true, false}) {
            int width = notice.width();
            if (!area.isEmpty())
                width = std::min(width, toRight ? area.right() + 1 - right.x()
                                                : leftEdge - area.left());
            while (width >= kNarrowest) {
                const QSize size(width, std::max(heightForWidth(width), notice.height()));
                const QRect r(toRight ? right : QPoint(leftEdge - width, field.top()), size);
                if (!inArea(r)) break;
                int narrower = width;
                for (const QRect& input : inputs)
                    if (input.intersects(r))
                        narrower = std::min(narrower, toRight ? input.left() - kGap - right.x()
                                                              : leftEdge - kGap - input.right() - 1);
                if (narrower == width) return r;
                width = narrower;
            }
        }
    }
    // Past the form's edge, within the screen: beside the field, over no
    // box of its own form (a form too small to hold it, as a dialog of two
    // boxes).
    if (!screen.isEmpty()) {
        const QPoint left(field.left() - kGap - notice.width(), field.top());
        const QPoint screenAbove(field.left(), field.top() - notice.height() - kGap);
        const QPoint screenBelow(field.left(), field.bottom() + 1 + kGap);
        for (const QPoint& p : {right, left, screenAbove, screenBelow})
            if (screen.contains(QRect(p, notice)) && covered(QRect(p, notice)) == 0)
                return QRect(p, notice);
    }
    // Every place beside the field hides another box: the notice still
    // stands just above or below the field, never over the field itself,
    // where it hides the least (a notice far from its box is not read as
    // about it). It takes no clicks and goes once the user moves on.
    const bool aboveIn = inArea(QRect(above, notice)), belowIn = inArea(QRect(below, notice));
    QPoint p = above;
    if (aboveIn && belowIn)
        p = covered(QRect(below, notice)) < covered(QRect(above, notice)) ? below : above;
    else if (belowIn)
        p = below;
    else if (!aboveIn && !area.isEmpty() && above.y() < area.top())
        p = below;
    return QRect(p, notice);
}

QPoint fieldNoticePlace(const QRect& field, QSize notice, const QRect& area,
                        const QList<QRect>& inputs) {
    return fieldNoticeRect(field, notice, area, inputs, {}, QRect()).topLeft();
}

void QtMessageService::beep() {
    QApplication::beep();
}

}  // namespace torq::framework::ui
