// The base controls.
#include "framework/ui/ccontrls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/picture_validator.h"
#include "framework/ui/said_refusal.h"
#include "framework/ui/value_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"

namespace torq::framework::ui {

using namespace typing_marks;

void takeDisabledColour(QWidget* control) {
    QWidget* parent = control->parentWidget();
    if (!parent) return;
    const QColor colour = parent->palette().color(parent->backgroundRole());
    QPalette palette = control->palette();
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(QPalette::Disabled, role, colour);
    control->setPalette(palette);
}

std::optional<Date> parseDateText(const QString& text) {
    return readDateEntry(text, DateFormat::American).date;
}

QString valueText(const Value& value, const Picture& picture, int decimals, bool century) {
    switch (value.type()) {
        case Type::Numeric:
        case Type::Integer:
            return picture
                .displayNumber(value.asDecimal(), value.type() == Type::Integer ? 0 : decimals)
                .trimmed();
        case Type::Date:
            return dateEntryText(value.asDate(), DateFormat::American, century);
        case Type::Logical:
            return value.asBool() ? "T" : "F";
        case Type::DateTime:
            return QString::fromStdString(value.asDateTime().toSortable());
        default: {
            QString text = QString::fromStdString(value.asString());
            while (text.endsWith(' ')) text.chop(1);
            return text;
        }
    }
}

namespace {

// Holds off the press and release of the button a refused box was left for,
// so the click that tried to leave it does nothing: what the box holds was not
// taken. It goes with the release, or as the focus is back in the box.
class RefusedClick : public QObject {
  public:
    RefusedClick(QAbstractButton* button, QObject* owner) : QObject(owner), button_(button) {
        button->installEventFilter(this);
    }
    ~RefusedClick() override {
        if (button_) button_->removeEventFilter(this);
    }

    // Lets the button's clicks through again.
    void finish() {
        if (button_) button_->removeEventFilter(this);
        button_ = nullptr;
        deleteLater();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return true;
            case QEvent::MouseButtonRelease:
                finish();
                return true;
            default:
                return false;
        }
    }

  private:
    QPointer<QAbstractButton> button_;
};

// Whether `button` is a screen's way out: named cmdCancel or cmdExit as the
// system names it, and captioned so ("Cancel", "Exit" or "Close"; a button
// of that name that prints, say, is none). It closes the screen or drops its
// edits, so a value a box would refuse never keeps the user in.
bool isCancelButton(const QAbstractButton* button) {
    if (!button) return false;
    const QString name = button->objectName();
    if (name != QLatin1String("cmdCancel") && name != QLatin1String("cmdExit")) return false;
    const QString caption = QString(button->text()).remove(QLatin1Char('&')).trimmed();
    for (const char* way : {"Cancel", "Exit", "Close"})
        if (caption.compare(QLatin1String(way), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// --- ctextbox ---------------------------------------------------------------

ctextbox::ctextbox(QWidget* parent) : QLineEdit(parent), validator_(makePictureValidator(this)) {
    takeDisabledColour(this);
    applyPicture();
    // An edit the box takes after a cut shows the user has seen it.
    connect(this, &QLineEdit::textEdited, this, [this] {
        setProperty(kOverlongTyped, false);
        setProperty(kEntryRestored, false);
    });
}

void ctextbox::setFormat(const QString& format) {
    format_ = format;
    applyPicture();
}

void ctextbox::setInputMaskText(const QString& mask) {
    mask_ = mask;
    applyPicture();
}

void ctextbox::setValueType(Type type, int width, int decimals) {
    type_ = type;
    width_ = width;
    decimals_ = decimals;
    current_ = Value::empty(type == Type::Memo ? Type::Character : type);
    given_ = current_;
    applyPicture();
    updateGeometry();
}

QSize ctextbox::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    if (type_ != Type::Date) return size;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins text = textMargins();
    // The line edit keeps two pixels each side of its text.
    const int inner =
        fontMetrics().horizontalAdvance(display_.century ? "12/31/2026" : "12/31/26") + 2 * 2 +
        text.left() + text.right();
    const int needed =
        style()
            ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, size.height()), this)
            .width();
    size.setWidth(std::max(size.width(), needed));
    return size;
}

void ctextbox::setCentury(bool on) {
    ownCentury_ = on;
    display_.century = on;
    updateGeometry();
    showForDisplay();
}

void ctextbox::setDateFormat(DateFormat format) {
    display_.dateFormat = format;
    showForDisplay();
}

void ctextbox::setDisplaySettings(const DisplaySettings& settings) {
    display_ = settings;
    display_.century = settings.century || ownCentury_;
    // Only dates and numbers look different; a text box keeps what it shows.
    if (type_ != Type::Date && type_ != Type::Numeric && type_ != Type::Integer) return;
    showCurrent();
}

void ctextbox::setRefuseOverlong(bool on) {
    refuseOverlong_ = on;
    applyPicture();
}

int ctextbox::characterLimit() const {
    if (type_ != Type::Character) return 0;
    if (picture_.inputLength() > 0) return picture_.inputLength();
    return std::max(width_, 0);
}

int ctextbox::integerDigitLimit() const {
    if (type_ != Type::Numeric && type_ != Type::Integer) return -1;
    if (picture_.integerDigits() >= 0) return picture_.integerDigits();
    if (type_ == Type::Numeric && width_ > 0) return width_ - decimals_ - (decimals_ > 0 ? 1 : 0);
    return -1;
}

QString ctextbox::widestText() const {
    if (!picture_.mask().isEmpty()) return picture_.mask();
    const int digits = integerDigitLimit();
    if (type_ != Type::Numeric || digits <= 0) return {};
    QString text(digits, QLatin1Char('9'));
    if (decimals_ > 0) text += QLatin1Char('.') + QString(decimals_, QLatin1Char('9'));
    return text;
}

namespace {

// The width a line edit needs to show `text` whole, in its style's frame.
int widthShowing(ctextbox* box, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QMargins margins = box->textMargins();
    // The line edit keeps two pixels each side of its text.
    const int inner =
        box->fontMetrics().horizontalAdvance(text) + 2 * 2 + margins.left() + margins.right();
    return box->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box->sizeHint().height()),
                           box)
        .width();
}

}  // namespace

void fitToMask(ctextbox* box) {
    const QString widest = box->widestText();
    if (widest.isEmpty()) return;
    box->setMinimumWidth(widthShowing(box, widest));
}

void fitToField(ctextbox* box) {
    if (box->valueType() != Type::Character || box->characterLimit() <= 0) return;
    // Never narrower than the style lets a line edit be.
    box->setMaximumWidth(
        std::max(widthShowing(box, QString(box->characterLimit(), QLatin1Char('W'))),
                 box->minimumSizeHint().width()));
}

void ctextbox::refuse(const QString& reason) {
    emit refused(reason);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) {
            form->messages().fieldNotice(this, reason, kRefusalNoticeMilliseconds);
            // Said on the status bar too, where it stays to be read after
            // the notice beside the box has gone. A refusal of the value
            // itself stays only until the value is mended; one that tells
            // what became of the typing (a text cut at the width) stays.
            if (form->context().host) {
                form->context().host->setStatusText(reason);
                // A number box refuses a number cut at its digits or with a
                // letter dropped as it is typed, while what the box holds
                // still reads as a number: that is a refusal of the value too.
                const bool number = type_ == Type::Numeric || type_ == Type::Integer;
                if (number || reason == entryRefusal()) rememberSaidRefusal(this, reason);
            }
            return;
        }
}

void ctextbox::applyPicture() {
    picture_ = Picture(format_, mask_);
    const bool positions = type_ == Type::Character && picture_.hasPositions();
    setValidator(positions ? nullptr : validator_);
    // The limit counts characters, as the field does; a box that refuses
    // over-long text lets its validator see the whole paste instead.
    const int limit = characterLimit();
    if (limit > 0 && (positions || !refuseOverlong_))
        setMaxLength(limit);
    else
        setMaxLength(32767);
    setAlignment(type_ == Type::Numeric || type_ == Type::Integer ? Qt::AlignRight : Qt::AlignLeft);
    showForDisplay();
}

void ctextbox::unbind() {
    cursor_ = nullptr;
    unbound_ = true;
}

void ctextbox::setControlSource(db::Cursor* cursor, const QString& source) {
    controlSource_ = source;
    unbound_ = false;
    const int dot = source.indexOf('.');
    field_ = dot < 0 ? source : source.mid(dot + 1);
    cursor_ = cursor;
    lowest_.reset();
    highest_.reset();
    if (!cursor_) return;
    const auto& structure = cursor_->structure();
    const int index = structure.fieldIndex(field_.toStdString());
    if (index < 0) return;
    const db::FieldDecl& field = structure.fields[size_t(index)];
    lowest_ = field.lowest;
    highest_ = field.highest;
    type_ = field.type;
    width_ = field.width;
    decimals_ = field.decimals;
    if (type_ == Type::Character && mask_.isEmpty()) mask_ = QString(field.width, 'X');
    applyPicture();
    refresh();
}

void ctextbox::refresh() {
    if (cursor_ && !field_.isEmpty()) setValue(cursor_->value(field_.toStdString()));
}

bool ctextbox::writeValue() {
    const auto v = value();
    if (!v) return false;
    if (cursor_ && !field_.isEmpty()) {
        const std::string field = field_.toStdString();
        if (!(cursor_->value(field) == *v)) {
            try {
                cursor_->replace(field, *v);
            } catch (const db::DbError&) {
                return false;
            }
            noteControlWrote(this);
        }
    }
    current_ = *v;
    return true;
}

bool ctextbox::writebuffer() {
    if (!cursor_ || field_.isEmpty()) return true;
    // A save taken while a cut number is still in the box writes none of it.
    if ((type_ == Type::Numeric || type_ == Type::Integer) && refuseCutEntry()) return false;
    return writeValue() && cursor_->value(field_.toStdString()) == current_;
}

std::optional<Value> ctextbox::value() const {
    std::optional<Value> typed = typedValue();
    if (!typed || !shownValue_.stored || unbound_) return typed;
    return shownValue_.stored(*typed, given_);
}

std::optional<Value> ctextbox::typedValue() const {
    const QString shown = text();
    switch (type_) {
        case Type::Numeric: {
            Picture p = picture_;
            const auto number = readNumber(shown, p, display_);
            if (!number) return std::nullopt;
            const Decimal rounded = number->rounded(p.decimals() >= 0 ? p.decimals() : decimals_);
            if (width_ > 0 && !rounded.fitsIn(width_, decimals_)) return std::nullopt;
            return Value::numeric(rounded);
        }
        case Type::Integer: {
            const auto number = readNumber(shown, picture_, display_);
            if (!number || !(number->truncated() == *number)) return std::nullopt;
            try {
                return Value::integer(number->scaled(0));
            } catch (const ValueError&) {
                return std::nullopt;
            }
        }
        case Type::Date: {
            const auto date = readDate(shown, display_).date;
            if (!date) return std::nullopt;
            return Value::date(*date);
        }
        case Type::Memo:
            return Value::memo(shown.toStdString());
        default: {
            // Control characters (a pasted tab, bell or line break) are no
            // part of any stored text.
            QString typed = picture_.store(shown);
            typed.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
            // What the user types or pastes past the width is refused as it
            // comes; a text the code set longer is held to the width here.
            if (const int limit = characterLimit(); limit > 0 && typed.size() > limit)
                typed.truncate(limit);
            return Value::character(typed.toStdString());
        }
    }
}

void ctextbox::setValue(const Value& value) {
    current_ = value;
    given_ = value;
    showCurrent();
}

void ctextbox::setShownValue(ShownValue mapping) {
    shownValue_ = std::move(mapping);
    showCurrent();
}

void ctextbox::showCurrent() {
    if (editing_)
        setText(editText());
    else
        showForDisplay();
}

Value ctextbox::shownCurrent() const {
    return shownValue_.shown && !unbound_ ? shownValue_.shown(current_) : current_;
}

ctextbox::ShownValue blankForStandIn(std::function<bool(const Value& stored)> standsIn) {
    ctextbox::ShownValue mapping;
    mapping.shown = [standsIn](const Value& stored) {
        return standsIn(stored) ? Value::empty(stored.type()) : stored;
    };
    mapping.stored = [standsIn](const Value& shown, const Value& given) {
        return shown.isEmpty() && shown.type() == given.type() && standsIn(given) ? given : shown;
    };
    return mapping;
}

QString ctextbox::editText() const {
    const Value current = shownCurrent();
    switch (type_) {
        case Type::Numeric:
        case Type::Integer: {
            const Decimal d = current.isNumber() ? current.asDecimal() : Decimal();
            if (picture_.has('Z') && d.isZero()) return QString();
            const int decimals = picture_.decimals() >= 0 ? picture_.decimals() : decimals_;
            return editNumber(d, type_ == Type::Integer ? 0 : decimals, display_);
        }
        default: {
            QString shown;
            QString result;
            if (type_ == Type::Date)
                return formatDate(current.type() == Type::Date ? current.asDate() : Date(),
                                  display_);
            const QString stored =
                current.isText() ? QString::fromStdString(current.asString()) : QString();
            if (picture_.hasPositions()) return picture_.display(stored);
            result = stored;
            while (result.endsWith(' ')) result.chop(1);
            return result;
        }
    }
}

void ctextbox::showForDisplay() {
    if (type_ == Type::Numeric || type_ == Type::Integer) {
        const Value current = shownCurrent();
        const Decimal d = current.isNumber() ? current.asDecimal() : Decimal();
        setText(formatNumber(d, picture_, type_ == Type::Integer ? 0 : decimals_, display_));
        return;
    }
    setText(editText());
}

QString ctextbox::refusalReason() const {
    if (value()) return QString();
    const QString shown = text().trimmed();
    switch (type_) {
        case Type::Date:
            return readDate(text(), display_).reason;
        case Type::Numeric:
        case Type::Integer: {
            const int digits = integerDigitLimit();
            const auto number = readNumber(text(), picture_, display_);
            if (digits >= 0 && number) {
                // The field's width holds the minus sign too.
                if (number->sign() < 0 && width_ > 0)
                    return QStringLiteral(
                               "\"%1\" does not fit: at most %2 digits before the decimal "
                               "point with a minus sign.")
                        .arg(shown)
                        .arg(width_ - decimals_ - (decimals_ > 0 ? 1 : 0) - 1);
                return QStringLiteral(
                           "\"%1\" does not fit: at most %2 digits before the decimal "
                           "point.")
                    .arg(shown)
                    .arg(digits);
            }
            return QStringLiteral("\"%1\" is not a number.").arg(shown);
        }
        default:
            return QString();
    }
}

QString ctextbox::entryRefusal() const {
    const auto v = value();
    if (!v) return refusalReason();
    if ((lowest_ || highest_) && (v->type() == Type::Numeric || v->type() == Type::Integer))
        return rangeRefusal(v->asDecimal(), {lowest_, highest_}, text());
    return QString();
}

bool ctextbox::validate() {
    if (const QString reason = entryRefusal(); !reason.isEmpty()) {
        refuse(reason);
        return false;
    }
    const auto v = value();
    if (!v) return false;
    current_ = *v;
    if (valid && !valid(*this)) return false;
    if (!property(kEntryRestored).toBool()) forgetSaidRefusal(this);
    return true;
}

bool ctextbox::typeAt(QChar ch) {
    const int length = picture_.inputLength();
    QString shown = text().leftJustified(length, ' ', true);
    int start = cursorPosition();
    if (hasSelectedText() && selectedText().size() == shown.size()) {
        // The whole text selected on entry: typing starts the value afresh.
        shown = picture_.display(QString());
        start = 0;
    }
    const int pos = picture_.nextInput(start);
    if (pos >= length) return false;
    const auto accepted = picture_.accept(pos, ch);
    if (!accepted) return true;
    shown[pos] = *accepted;
    setText(shown);
    setCursorPosition(picture_.nextInput(pos + 1));
    return true;
}

void ctextbox::keyPressEvent(QKeyEvent* event) {
    // Held back by Tab after a cut, the box is full: a key typed on for the
    // next box is not lost in this one. The focus goes on, and the key with
    // it; any other key keeps the user here.
    // A modifier pressed on its own (Shift for a capital) is part of the
    // next key, not a key of its own.
    const bool modifierAlone = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
                               event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta ||
                               event->key() == Qt::Key_AltGr || event->key() == Qt::Key_CapsLock;
    if (heldBack_ && !modifierAlone) {
        heldBack_ = false;
        const QString typed = event->text();
        const int limit = characterLimit();
        if (!typed.isEmpty() && typed[0].isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !hasSelectedText() &&
            limit > 0 && text().size() >= limit) {
            focusNextChild();
            if (QWidget* next = QApplication::focusWidget(); next && next != this) {
                QKeyEvent again(event->type(), event->key(), event->modifiers(), typed,
                                event->isAutoRepeat(), ushort(event->count()));
                QApplication::sendEvent(next, &again);
                return;
            }
        }
    }
    // A paste refused whole was seen as it was refused: leaving the box
    // does not say it again, as it does for keys typed past the width.
    struct PasteSeen {
        ctextbox* box;
        bool pasting;
        ~PasteSeen() {
            if (pasting) box->setProperty(kOverlongTyped, false);
        }
    } pasteSeen{this, event->matches(QKeySequence::Paste)};
    // The first key typed as the box gets the focus, ahead of the event
    // loop, types over the whole text.
    if (selectPending_ && !event->text().isEmpty() && event->text()[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        selectAll();
    selectPending_ = false;
    untouchedEntry_ = false;
    const bool positions = type_ == Type::Character && picture_.hasPositions();
    if (positions && !isReadOnly()) {
        // A paste longer than the box holds would be cut to the width.
        if (refuseOverlong_ && event->matches(QKeySequence::Paste)) {
            const int limit = characterLimit();
            const qsizetype kept = text().trimmed().size() - selectedText().trimmed().size();
            if (limit > 0 && kept + QGuiApplication::clipboard()->text().size() > limit) {
                refuse(overlongReason(limit));
                return;
            }
        }
        const QString typed = event->text();
        // Backspace or Delete over a selection blanks every place it covers,
        // the literals kept: select all and Delete empties the box, as it
        // does a plain one.
        if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
            hasSelectedText()) {
            const int from = selectionStart();
            QString shown = text();
            const int to = std::min(int(shown.size()), from + int(selectedText().size()));
            for (int pos = from; pos < to; ++pos)
                if (!picture_.isLiteral(pos)) shown[pos] = ' ';
            setText(shown);
            setCursorPosition(from);
            emit textEdited(text());
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            const int pos = picture_.previousInput(cursorPosition());
            if (pos >= 0) {
                QString shown = text();
                shown[pos] = ' ';
                setText(shown);
                setCursorPosition(pos);
                emit textEdited(text());
            }
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            const int pos = picture_.nextInput(cursorPosition());
            if (pos < text().size()) {
                QString shown = text();
                shown[pos] = ' ';
                setText(shown);
                setCursorPosition(pos);
                emit textEdited(text());
            }
            return;
        }
        if (!typed.isEmpty() && typed[0].isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QString before = text();
            bool full = false;
            for (QChar ch : typed) full = !typeAt(ch) || full;
            // Typed as a user types: the box tells it as a plain box does.
            if (text() != before) emit textEdited(text());
            // A key past the box's last place is not lost unseen.
            if (full && refuseOverlong_) {
                setProperty(kOverlongTyped, true);
                refuse(overlongReason(characterLimit()));
            }
            return;
        }
    }
    const QString before = text();
    const bool over = hasSelectedText();
    setProperty(kTyping, true);
    QLineEdit::keyPressEvent(event);
    setProperty(kTyping, false);
    if (type_ == Type::Numeric || type_ == Type::Integer) {
        // A key dropped from an amount leaves what is not the amount typed;
        // deleting or typing over is the user correcting it.
        const QString typed = event->text();
        const bool oneKey = typed.size() == 1 && typed[0].isPrint() &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (property(kLetterRefused).toBool() && oneKey)
            setProperty(kDroppedTyped, true);
        else if ((over && (oneKey || text() != before)) ||
                 (text() != before && text().size() < before.size()))
            setProperty(kDroppedTyped, false);
        setProperty(kLetterRefused, false);
    }
}

void ctextbox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!editing_) {
        setProperty(kOverlongTyped, false);
        setProperty(kDroppedTyped, false);
        editing_ = true;
        if (type_ == Type::Numeric || type_ == Type::Integer) {
            // The figure is shown for editing; a text selected whole (a
            // grid's cell opened for typing over) stays selected.
            const bool whole = hasSelectedText() && selectedText() == text();
            setText(editText());
            if (whole) selectAll();
        }
    }
    // The text is selected for typing over at once, so that keys typed as
    // the box opens replace it. The click that brought the focus places the
    // cursor after this: the selection is made again on the event loop's
    // next turn, or by the first key before it. After a key (a grid's cell
    // opened by a typed key) typing goes on after what was typed.
    if (keepCaret_) {
        // Back after typing cut at the width: the text stays whole, the
        // caret at its end, so keys meant for the next box cannot replace it.
        keepCaret_ = false;
        selectPending_ = false;
        end(false);
        return;
    }
    selectPending_ = picture_.selectOnEntry();
    if (!selectPending_) return;
    untouchedEntry_ = event->reason() != Qt::MouseFocusReason;
    selectAll();
    QTimer::singleShot(0, this, [this] {
        if (selectPending_) selectAll();
        selectPending_ = false;
    });
}

void ctextbox::mousePressEvent(QMouseEvent* event) {
    // A box that holds a text it was given (a date filled as the focus was
    // put there) still types over that text after the user's first click
    // into it; a further click places the cursor.
    const bool keep = untouchedEntry_ && event->button() == Qt::LeftButton && !text().isEmpty() &&
                      selectedText() == text();
    untouchedEntry_ = false;
    QLineEdit::mousePressEvent(event);
    if (keep) {
        selectAll();
        selectPending_ = true;
    }
}

bool ctextbox::refuseCutEntry() {
    const bool number = type_ == Type::Numeric || type_ == Type::Integer;
    const bool dropped = number && property(kDroppedTyped).toBool();
    if (!property(kOverlongTyped).toBool() && !dropped) return false;
    setProperty(kOverlongTyped, false);
    setProperty(kDroppedTyped, false);
    if (dropped)
        refuse(QStringLiteral("\"%1\" is not the number typed: letters typed were dropped. Only "
                              "digits, a minus sign and the decimal point may be typed here; "
                              "nothing was kept of this entry.")
                   .arg(text().trimmed()));
    else
        refuse(type_ == Type::Character ? overlongReason(characterLimit())
                                        : property(kCutReason).toString());
    // The value held before the entry comes back, selected for typing over.
    showCurrent();
    setProperty(kEntryRestored, number);
    selectAll();
    return true;
}

bool ctextbox::focusNextPrevChild(bool next) {
    bool inList = false;
    for (const QWidget* up = parentWidget(); up && !inList; up = up->parentWidget())
        inList = qobject_cast<const QAbstractItemView*>(up) != nullptr;
    const bool number = type_ == Type::Numeric || type_ == Type::Integer;
    if (number && editing_ && !refusing_ && !inList && refuseCutEntry()) return true;
    if (editing_ && !refusing_ && !inList && property(kOverlongTyped).toBool()) {
        setProperty(kOverlongTyped, false);
        refuse(overlongReason(characterLimit()));
        heldBack_ = next;
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void ctextbox::focusOutEvent(QFocusEvent* event) {
    untouchedEntry_ = false;
    // A box the focus left before its entry selection was made again (a
    // refused box left by a click into this one takes the focus back at
    // once) shows no selection of its own.
    selectPending_ = false;
    QLineEdit::focusOutEvent(event);
    if (refusing_ || !editing_) return;
    // Typing cut at the width is said once more as the box is left for
    // another control by the keyboard, and the focus stays: what the box
    // holds is not what was typed. Leaving it again keeps the shorter text.
    // A click into another box was aimed there after the notice was seen:
    // the focus goes where the user clicked, and what is typed next goes
    // there. A button clicked is still held off, so nothing is done with
    // the shorter text unseen.
    const Qt::FocusReason reason = event->reason();
    const bool leftByUser = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    const bool clickedIntoAnother = reason == Qt::MouseFocusReason && QApplication::focusWidget() &&
                                    !qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // Left for the screen's way out, nothing is refused and the click goes
    // through. What the box holds is written when it stands by itself (typing
    // cut at the width keeps its shorter text), so that the way out sees the
    // edit and asks before dropping it; a value the box cannot take, a cut
    // number, or one a check of the screen's own would have to judge stays
    // as typed, unwritten, and is checked when the box is next left.
    if (reason == Qt::MouseFocusReason &&
        isCancelButton(qobject_cast<QAbstractButton*>(QApplication::focusWidget()))) {
        const bool number = type_ == Type::Numeric || type_ == Type::Integer;
        if (number && (property(kOverlongTyped).toBool() || property(kDroppedTyped).toBool()))
            return;
        const auto held = value();
        if (!held || !entryRefusal().isEmpty() || valid) return;
        setProperty(kOverlongTyped, false);
        if (cursor_ && !writeValue()) return;
        current_ = *held;
        editing_ = false;
        showForDisplay();
        return;
    }
    bool ok = true;
    // A grid's cell says it its own way as the grid moves on.
    bool inList = false;
    for (const QWidget* up = parentWidget(); up && !inList; up = up->parentWidget())
        inList = qobject_cast<const QAbstractItemView*>(up) != nullptr;
    // A cut number is no value of the user's, wherever the focus goes: the
    // value held before comes back. Left by a click into another box, the
    // focus still goes where the user clicked, so that what is typed next
    // lands there and not in this box; the reason stays on the status bar.
    const bool number = type_ == Type::Numeric || type_ == Type::Integer;
    if (clickedIntoAnother && !number) setProperty(kOverlongTyped, false);
    if (leftByUser && !inList && number && refuseCutEntry()) {
        ok = clickedIntoAnother;
    } else if (leftByUser && !inList && property(kOverlongTyped).toBool()) {
        setProperty(kOverlongTyped, false);
        refuse(overlongReason(characterLimit()));
        keepCaret_ = true;
        heldBack_ = reason == Qt::TabFocusReason;
        ok = false;
    }
    // A date or number the box cannot take (an impossible date, a value out
    // of its range) is refused however the box is left, by the keyboard or by
    // a click into another box: the focus stays on what was typed, beside its
    // notice, until it is mended; nothing of it is written. Only the screen's
    // way out (above) lets the user go with it.
    ok = ok && validate() && (!cursor_ || writeValue());
    if (!ok) {
        // The value is refused: the focus comes back to the box, and a button
        // pressed to leave it is not clicked.
        refusing_ = true;
        RefusedClick* heldOff = nullptr;
        if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            button && reason == Qt::MouseFocusReason)
            heldOff = new RefusedClick(button, this);
        QTimer::singleShot(0, this, [this, heldOff = QPointer<RefusedClick>(heldOff)] {
            // A release already on its way is still held off; none is left
            // waiting once the mouse button is up.
            if (heldOff && !(QApplication::mouseButtons() & Qt::LeftButton)) heldOff->finish();
            setFocus(Qt::OtherFocusReason);
            refusing_ = false;
        });
        return;
    }
    editing_ = false;
    showForDisplay();
}

// --- ceditbox, cspinner, ccheckbox -------------------------------------------

ceditbox::ceditbox(QWidget* parent) : QPlainTextEdit(parent) {
    takeDisabledColour(this);
}

void ceditbox::setVisibleRows(int rows) {
    const int line = fontMetrics().lineSpacing();
    setFixedHeight(rows * line + 2 * frameWidth() + int(document()->documentMargin() * 2));
}

cspinner::cspinner(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(0);
    takeDisabledColour(this);
}

void cspinner::focusInEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusInEvent(event);
    QTimer::singleShot(0, this, &QDoubleSpinBox::selectAll);
}

ccheckbox::ccheckbox(const QString& caption, QWidget* parent)
    : QCheckBox(accessKeyCaption(caption), parent) {
    takeDisabledColour(this);
}

// --- coptiongroup --------------------------------------------------------------

coptiongroup::coptiongroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    setLayout(new QVBoxLayout);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { emit valueChanged(id); });
    // Its buttons hold the focus, not the group: a choice is written at once.
    connect(this, &coptiongroup::valueChanged, this, [this] { writebuffer(); });
}

QRadioButton* coptiongroup::addButton(const QString& caption) {
    auto* button = new QRadioButton(accessKeyCaption(caption), this);
    group_->addButton(button, buttonCount() + 1);
    layout()->addWidget(button);
    return button;
}

int coptiongroup::buttonCount() const {
    return int(group_->buttons().size());
}

QRadioButton* coptiongroup::button(int number) const {
    return qobject_cast<QRadioButton*>(group_->button(number));
}

int coptiongroup::value() const {
    const int id = group_->checkedId();
    return id < 0 ? 0 : id;
}

void coptiongroup::setValue(int number) {
    if (QAbstractButton* b = group_->button(number)) {
        b->setChecked(true);
        return;
    }
    // No button chosen: the group must stop being exclusive for a moment.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

void coptiongroup::setfocus() {
    if (QRadioButton* first = button(1)) first->setFocus();
}

void coptiongroup::syncFonts() {
    QRadioButton* first = button(1);
    if (!first) return;
    QFont font = first->font();
    if (!cfontname.isEmpty()) font.setFamily(cfontname);
    if (!lsyncfonts) return;
    for (QAbstractButton* b : group_->buttons()) b->setFont(font);
}

// --- combo and list boxes ------------------------------------------------------

QString ColumnRows::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return QString();
    const QStringList& r = rows_[row];
    return column >= 1 && column <= r.size() ? r[column - 1] : QString();
}

ccombobox::ccombobox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    takeDisabledColour(this);
}

void ccombobox::setRows(const QList<QStringList>& rows) {
    reader_.reset();
    showRows(rows);
}

void ccombobox::setRowReader(RowReader reader) {
    reader_ = std::move(reader);
    showRows({});
}

void ccombobox::readAllRows() {
    if (!reader_) return;
    const RowReader reader = *std::move(reader_);
    reader_.reset();
    const QSignalBlocker quiet(this);
    const bool chosen = currentIndex() >= 0;
    const QString shown = value();
    showRows(reader.all());
    if (chosen) setValue(shown);
}

void ccombobox::showPopup() {
    readAllRows();
    QComboBox::showPopup();
}

void ccombobox::focusInEvent(QFocusEvent* event) {
    if (reader_) QTimer::singleShot(0, this, [this] { readAllRows(); });
    QComboBox::focusInEvent(event);
}

void ccombobox::keyPressEvent(QKeyEvent* event) {
    readAllRows();
    QComboBox::keyPressEvent(event);
}

void ccombobox::wheelEvent(QWheelEvent* event) {
    readAllRows();
    QComboBox::wheelEvent(event);
}

void ccombobox::showRows(const QList<QStringList>& rows) {
    ColumnRows::setRows(rows);
    clear();
    for (const QStringList& r : rows) addItem(r.value(0));
    if (auto* list = qobject_cast<QTreeView*>(view())) {
        auto* items = static_cast<QStandardItemModel*>(model());
        items->setColumnCount(columns_);
        const QFontMetrics metrics(list->font());
        // Room for a cell's margins on both sides.
        const int margins = 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + 6;
        int total = 0;
        for (int c = 0; c < columns_; ++c) {
            int widest = 0;
            for (int i = 0; i < rows.size(); ++i) {
                if (c > 0) items->setItem(i, c, new QStandardItem(rows[i].value(c)));
                widest = std::max(widest, metrics.horizontalAdvance(rows[i].value(c)));
            }
            list->setColumnWidth(c, widest + margins);
            total += widest + margins;
        }
        list->setMinimumWidth(total + list->verticalScrollBar()->sizeHint().width() +
                              2 * list->frameWidth());
    }
    setCurrentIndex(-1);
}

void ccombobox::setColumnCount(int columns) {
    columns_ = std::max(columns, 1);
    if (columns_ > 1 && !qobject_cast<QTreeView*>(view())) {
        auto* list = new QTreeView(this);
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        list->setItemsExpandable(false);
        list->setAllColumnsShowFocus(true);
        setView(list);
    }
    setRows(rows_);
}

QString ccombobox::value() const {
    return cell(currentIndex(), boundColumn);
}

bool ccombobox::setValue(const QString& value) {
    for (int i = 0; i < rows_.size(); ++i) {
        if (cell(i, boundColumn) == value) {
            setCurrentIndex(i);
            return true;
        }
    }
    if (!reader_) return false;
    const std::optional<QStringList> row = reader_->one(value);
    if (!row) return false;
    {
        // The choice changes once, from the row shown before to this one.
        const QSignalBlocker quiet(this);
        showRows({*row});
    }
    setCurrentIndex(0);
    return true;
}

QString ccombobox::getcolumnvalue(int column) const {
    auto* self = const_cast<ccombobox*>(this);
    const int saved = self->boundColumn;
    self->boundColumn = column;
    const QString result = value();
    self->boundColumn = saved;
    return result;
}

clistbox::clistbox(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    takeDisabledColour(this);
}

void clistbox::setRows(const QList<QStringList>& rows) {
    ColumnRows::setRows(rows);
    clear();
    int columns = 1;
    for (const QStringList& r : rows) columns = std::max(columns, int(r.size()));
    setColumnCount(columns);
    for (const QStringList& r : rows) addTopLevelItem(new QTreeWidgetItem(r));
}

int clistbox::chosenRow() const {
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

QString clistbox::value() const {
    return cell(chosenRow(), boundColumn);
}

bool clistbox::setValue(const QString& value) {
    for (int i = 0; i < rows_.size(); ++i) {
        if (cell(i, boundColumn) == value) {
            setCurrentItem(topLevelItem(i));
            return true;
        }
    }
    return false;
}

QString clistbox::getcolumnvalue(int column) const {
    auto* self = const_cast<clistbox*>(this);
    const int saved = self->boundColumn;
    self->boundColumn = column;
    const QString result = value();
    self->boundColumn = saved;
    return result;
}

void clistbox::setVisibleRows(int rows) {
    const int row = std::max(sizeHintForRow(0), fontMetrics().height());
    setFixedHeight(rows * row + 2 * frameWidth());
}

// --- page frame ------------------------------------------------------------

cpageframe::cpageframe(QWidget* parent) : QTabWidget(parent) {
    // Tabs that do not fit scroll, whole and readable, on every style.
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    // A control that takes the focus on a page behind the others, by Tab,
    // by its label's key or after a refusal, brings its page to the front.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now) return;
        for (int i = 0; i < count(); ++i) {
            if (widget(i)->isAncestorOf(now)) {
                if (i != currentIndex()) setCurrentIndex(i);
                return;
            }
        }
    });
}

QWidget* cpageframe::addPage(const QString& caption) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    addTab(page, accessKeyCaption(caption));
    captions_ << caption;
    return page;
}

QString cpageframe::pageCaption(int number) const {
    return captions_.value(number - 1);
}

void cpageframe::setPageCaption(int number, const QString& caption) {
    if (number < 1 || number > count() || number > captions_.size()) return;
    captions_[number - 1] = caption;
    setTabText(number - 1, accessKeyCaption(caption));
}

void cpageframe::removePage(int number) {
    if (number < 1 || number > count()) return;
    QWidget* page = widget(number - 1);
    removeTab(number - 1);
    if (number <= captions_.size()) captions_.removeAt(number - 1);
    page->deleteLater();
}

int cpageframe::getpagenumber(const QString& caption) const {
    if (caption.isEmpty()) return 0;
    const QString sought = stripAccessKey(caption).toUpper();
    for (int i = 0; i < captions_.size(); ++i) {
        if (stripAccessKey(captions_[i]).toUpper() == sought) return i + 1;
    }
    return 0;
}

void cpageframe::syncPages() {
    if (count() == 0) return;
    QWidget* first = widget(0);
    QFont font = first->font();
    if (!cfontname.isEmpty()) font.setFamily(cfontname);
    const QColor colour = first->palette().color(QPalette::Window);
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        if (lsyncfonts) page->setFont(font);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, colour);
        page->setPalette(palette);
    }
}

// --- labels, buttons, pictures, containers -------------------------------------

clabel::clabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setCaption(caption);
}

void clabel::setCaption(const QString& caption) {
    caption_ = caption;
    // Without a buddy the toolkit shows every "&" as written, so the caption
    // is not escaped for access keys.
    setText(buddy() ? accessKeyCaption(caption_) : stripAccessKey(caption_));
}

void clabel::setBuddy(QWidget* buddy) {
    QLabel::setBuddy(buddy);
    setCaption(caption_);
}

namespace {

// The busy pointer over a button's form from the click until the screen
// takes its events again: the work a click starts shows it while it runs,
// and a click that does little is over before the pointer is seen.
class BusyAfterClick : public QObject {
  public:
    static BusyAfterClick& instance() {
        static BusyAfterClick filter;
        return filter;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonRelease && t != QEvent::KeyRelease) return false;
        // Checked, not assumed: a button being destroyed still passes its
        // last events through here, no longer a button.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const bool clicks =
            button && button->isEnabled() && button->isDown() &&
            ((t == QEvent::MouseButtonRelease &&
              static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
              button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) ||
             (t == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
              !static_cast<QKeyEvent*>(event)->isAutoRepeat()));
        if (!clicks) return false;
        QWidget* w = button;
        while (w && !qobject_cast<cbaseform*>(w)) w = w->parentWidget();
        if (auto* form = qobject_cast<cbaseform*>(w)) {
            form->waitmode(true);
            QTimer::singleShot(0, form, [busy = QPointer<cbaseform>(form)] {
                if (busy) busy->waitmode(false);
            });
        }
        return false;
    }
};

}  // namespace

ccommandbutton::ccommandbutton(const QString& caption, QWidget* parent) : QPushButton(parent) {
    setCaption(caption);
    installEventFilter(&BusyAfterClick::instance());
}

void ccommandbutton::setCaption(const QString& caption) {
    setText(accessKeyCaption(caption));
}

cimage::cimage(QWidget* parent) : QLabel(parent) {}

bool cimage::setPicture(const QString& fileName) {
    QPixmap picture;
    if (!picture.load(fileName)) return false;
    setPixmap(picture);
    return true;
}

ccontainer::ccontainer(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

cline::cline(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
}

cshape::cshape(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
}

// --- bound data controls ----------------------------------------------------

void FieldBinding::bind(db::Cursor* cursor, const QString& source) {
    source_ = source;
    const int dot = source.indexOf('.');
    field_ = (dot < 0 ? source : source.mid(dot + 1)).trimmed().toStdString();
    cursor_ = cursor;
}

bool FieldBinding::bound() const {
    return cursor_ && !field_.empty() && cursor_->fieldIndex(field_) >= 0;
}

Type FieldBinding::type() const {
    if (!bound()) return Type::Character;
    return cursor_->structure().fields[size_t(cursor_->fieldIndex(field_))].type;
}

int FieldBinding::decimals() const {
    if (!bound()) return 0;
    return cursor_->structure().fields[size_t(cursor_->fieldIndex(field_))].decimals;
}

Value FieldBinding::read() const {
    return bound() ? cursor_->value(field_) : Value::character("");
}

bool FieldBinding::write(const Value& value, QWidget* control) const {
    if (!bound()) return false;
    if (cursor_->value(field_) == value) return true;
    try {
        cursor_->replace(field_, value);
    } catch (const db::DbError&) {
        return false;
    }
    if (control) noteControlWrote(control);
    return true;
}

void noteControlWrote(QWidget* control) {
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) {
            form->controlWrote(control);
            return;
        }
}

namespace {

QString shownText(const Value& v) {
    if (!v.isText()) return QString();
    QString text = QString::fromStdString(v.asString());
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

Value textValue(const FieldBinding& b, const QString& text) {
    return b.type() == Type::Memo ? Value::memo(text.toStdString())
                                  : Value::character(text.toStdString());
}

Value numberValue(const FieldBinding& b, const Decimal& d) {
    return b.type() == Type::Integer ? Value::integer(d.scaled(0)) : Value::numeric(d);
}

}  // namespace

void ceditbox::setControlSource(db::Cursor* cursor, const QString& source) {
    binding_.bind(cursor, source);
    refresh();
}
void ceditbox::refresh() {
    if (binding_.bound()) setPlainText(shownText(binding_.read()));
}
bool ceditbox::writebuffer() {
    return binding_.bound() && binding_.write(textValue(binding_, toPlainText()), this);
}
void ceditbox::focusOutEvent(QFocusEvent* event) {
    writebuffer();
    QPlainTextEdit::focusOutEvent(event);
}

void cspinner::setControlSource(db::Cursor* cursor, const QString& source) {
    binding_.bind(cursor, source);
    if (binding_.bound()) setDecimals(binding_.decimals());
    refresh();
}
void cspinner::refresh() {
    if (!binding_.bound()) return;
    const Value v = binding_.read();
    if (v.isNumber()) setValue(QString::fromStdString(v.asDecimal().toString()).toDouble());
}
bool cspinner::writebuffer() {
    if (!binding_.bound()) return false;
    return binding_.write(
        numberValue(binding_,
                    Decimal::parse(QString::number(value(), 'f', decimals()).toStdString())),
        this);
}
void cspinner::focusOutEvent(QFocusEvent* event) {
    writebuffer();
    QDoubleSpinBox::focusOutEvent(event);
}

void ccheckbox::setControlSource(db::Cursor* cursor, const QString& source) {
    binding_.bind(cursor, source);
    refresh();
}
void ccheckbox::refresh() {
    if (!binding_.bound()) return;
    const Value v = binding_.read();
    setChecked(v.isNumber() ? !v.asDecimal().isZero()
                            : (v.type() == Type::Logical && v == Value::logical(true)));
}
bool ccheckbox::writebuffer() {
    if (!binding_.bound()) return false;
    if (binding_.type() == Type::Logical) return binding_.write(Value::logical(isChecked()), this);
    return binding_.write(numberValue(binding_, Decimal::fromInt(isChecked() ? 1 : 0)), this);
}
void ccheckbox::focusOutEvent(QFocusEvent* event) {
    writebuffer();
    QCheckBox::focusOutEvent(event);
}

void coptiongroup::setControlSource(db::Cursor* cursor, const QString& source) {
    binding_.bind(cursor, source);
    refresh();
}
void coptiongroup::refresh() {
    if (!binding_.bound()) return;
    const Value v = binding_.read();
    if (v.isNumber()) setValue(int(v.asDecimal().scaled(0)));
}
bool coptiongroup::writebuffer() {
    return binding_.bound() &&
           binding_.write(numberValue(binding_, Decimal::fromInt(value())), this);
}
void coptiongroup::focusOutEvent(QFocusEvent* event) {
    writebuffer();
    QGroupBox::focusOutEvent(event);
}

void ccombobox::setControlSource(db::Cursor* cursor, const QString& source) {
    binding_.bind(cursor, source);
    refresh();
}
void ccombobox::refresh() {
    if (binding_.bound()) showBoundValue(shownText(binding_.read()));
}
bool ccombobox::writebuffer() {
    return binding_.bound() && binding_.write(textValue(binding_, boundValue()), this);
}
void ccombobox::focusOutEvent(QFocusEvent* event) {
    writebuffer();
    QComboBox::focusOutEvent(event);
}

void clistbox::setControlSource(db::Cursor* cursor, const QString& source) {
    binding_.bind(cursor, source);
    refresh();
}
void clistbox::refresh() {
    if (binding_.bound()) setValue(shownText(binding_.read()));
}
bool clistbox::writebuffer() {
    return binding_.bound() && binding_.write(textValue(binding_, value()), this);
}
void clistbox::focusOutEvent(QFocusEvent* event) {
    writebuffer();
    QTreeWidget::focusOutEvent(event);
}

}  // namespace torq::framework::ui
