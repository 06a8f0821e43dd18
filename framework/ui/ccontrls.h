// The base controls every screen is built from: text and edit boxes,
// spinner, check box, option group, combo and list boxes with several
// columns and a bound column, page frame (pages found by caption), labels,
// buttons, images, containers. They share a few rules: a disabled control
// takes its container's colour, a text box is limited to its field's width
// and follows its input mask and format, and "\<" in a caption marks the
// access key.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "framework/ui/display_format.h"
#include "framework/ui/input_mask.h"
#include "platform/value/value.h"

class QButtonGroup;
class QValidator;
class QRadioButton;

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {

// How long the notice of a refused entry stays on the screen.
inline constexpr int kRefusalNoticeMilliseconds = 4000;

// The class version text every base control carries.
inline constexpr const char* kControlVersion = "01.00.0001";

// Copies the parent's background colour into the control's colours for the
// disabled state, so that a disabled control blends into its container.
// Nothing happens without a parent.
void takeDisabledColour(QWidget* control);

// Makes `box`'s open list, left by a click outside it and the box, choose
// the row highlighted in it (as a click on that row would, `activated`
// signalled) rather than drop it, and hands the focus to the box clicked,
// so that what is typed next goes there. Esc still closes the list without
// a choice.
void takeHighlightedRowOnClickAway(QComboBox* box);

// The text a control shows for a value when it is not being edited:
// numbers by the picture (or with `decimals` without a mask), dates as
// MM/DD/YY (MM/DD/YYYY with `century`), texts without trailing blanks,
// logicals as "T" or "F".
QString valueText(const Value& value, const Picture& picture, int decimals, bool century = false);
// Parses a date typed as MM/DD/YY or MM/DD/YYYY (blank: the empty date);
// nullopt when it is no date. Other orders: readDateEntry (date_entry.h).
std::optional<Date> parseDateText(const QString& text);

// A data control bound to a cursor field. Its form unbinds it before the
// cursors of its data session close, so that a late event (the focus
// leaving as the window goes) finds no cursor rather than a closed one.
class BoundControl {
  public:
    virtual ~BoundControl() = default;
    virtual const db::Cursor* boundCursor() const = 0;
    // The control keeps its control source but reads and writes nothing.
    virtual void unbind() = 0;
};

// Tells the form a control is on that the control wrote a changed value
// into its field (the business-object form marks a new row as typed into).
void noteControlWrote(QWidget* control);

// The field of a cursor a data control is bound to by its control source
// ("alias.field": the part after the first "." names the field). Reads
// give the empty value of the field's type at end of file; a write the
// cursor refuses answers false and changes nothing.
class FieldBinding {
  public:
    void bind(db::Cursor* cursor, const QString& source);
    const QString& source() const { return source_; }
    bool bound() const;
    Type type() const;
    int decimals() const;
    Value read() const;
    // A value equal to the field's leaves the row untouched; a changed one
    // is written and reported to the form of `control` (when given).
    bool write(const Value& value, QWidget* control = nullptr) const;
    const db::Cursor* cursor() const { return cursor_; }
    void unbind() { cursor_ = nullptr; }

  private:
    db::Cursor* cursor_ = nullptr;
    QString source_;
    std::string field_;
};

// A text box. Shows and edits one value of a type (C, N, D or I); its
// picture (Format and InputMask) limits what may be typed. Bound to a
// cursor field it reads the field on refresh() and writes it on leaving.
class ctextbox : public QLineEdit, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource)

  public:
    explicit ctextbox(QWidget* parent = nullptr);

    // Format codes ("K" by default) and input mask; see input_mask.h.
    void setFormat(const QString& format);
    void setInputMaskText(const QString& mask);
    const Picture& picture() const { return picture_; }
    bool hasOwnMask() const { return !mask_.isEmpty(); }

    // The value's type and, for C and N, its width and decimals.
    void setValueType(Type type, int width = 0, int decimals = 0);
    Type valueType() const { return type_; }
    // A date is shown with its four-digit year (MM/DD/YYYY) instead of two
    // digits; either form may be typed. A box told to show the century keeps
    // it whatever the settings its form's session gives it later.
    void setCentury(bool on);
    bool century() const { return display_.century; }
    // The order and separator of dates shown and typed (American by default).
    void setDateFormat(DateFormat format);
    DateFormat dateFormat() const { return display_.dateFormat; }
    // Every preference dates and numbers are shown and typed with: the
    // form sets its session's when it starts.
    void setDisplaySettings(const DisplaySettings& settings);
    const DisplaySettings& displaySettings() const { return display_; }

    // A character box holds at most its width in characters ("é" is one).
    // By default typing past the width and a longer paste are refused, the
    // paste whole, with the reason (see refused); typing cut at the width
    // and not mended is said again as the user leaves the box, which keeps
    // the focus that once. A box told not to refuse stops typing at the
    // width and cuts a longer paste to it.
    void setRefuseOverlong(bool on);
    bool refusesOverlong() const { return refuseOverlong_; }
    // The characters a character box holds (0: no limit): its mask's input
    // positions, else its width.
    int characterLimit() const;
    // The most digits before the point a number of the box may have (-1: no
    // limit): from the mask, else from the width and decimals.
    int integerDigitLimit() const;
    // The widest text the box is made to show: its mask, else for a number
    // as many digits as its width holds with its decimals, else empty.
    QString widestText() const;

    // Binds the box to `alias.field` of the cursor (the part after the first
    // "." names the field). A character field without a mask of the box's
    // own gets the mask of as many "X" as the field is wide; a numeric field
    // declared with bounds (db::FieldDecl::within) makes the box refuse, as
    // it is left, a number outside them.
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return controlSource_; }
    // Reads the bound field into the box.
    void refresh();
    // Writes the box's value to the bound field; false when the value is
    // refused (not a value of the type, or the field refused it).
    bool writeValue();
    // The pending value reaches the field when it differs from the field's;
    // true when the field holds the box's value afterwards.
    Q_INVOKABLE bool writebuffer();
    const db::Cursor* boundCursor() const override { return cursor_; }
    // Unbound, the box no longer asks its shown-value mapping either: the
    // mapping may read the cursors that are closing.
    void unbind() override;

    // The value the box holds: the text shown, parsed by type, read through
    // the box's shown-value mapping (below) when it has one; nullopt when the
    // text is not a value of the box's type (a number beyond the mask, an
    // impossible date).
    std::optional<Value> value() const;
    // Gives the box a stored value to show (its binding's read does too).
    void setValue(const Value& value);

    // A box may show a stored value as another: `shown` gives the value
    // shown for a stored one, `stored` the stored value a value shown (typed
    // or left as it was) stands for, `given` being the stored value the box
    // was last given (setValue, or its binding's read). What the box holds,
    // and so what its binding writes and compares, is always the stored
    // value: a shown value left as it was is no edit. A box with a mapping is
    // filled by setValue or its binding, never by setText. A mapping that
    // reads anything but its own copies (a cursor, the form's members) must
    // be for a box bound to the form's cursors, which unbinds it as it goes.
    struct ShownValue {
        std::function<Value(const Value& stored)> shown;
        std::function<Value(const Value& shown, const Value& given)> stored;
    };
    // Sets the mapping (an empty one: the value is shown as it stands) and
    // shows the value held through it.
    void setShownValue(ShownValue mapping);

    // Called when the user leaves the box; false refuses the value and the
    // focus stays in the box.
    std::function<bool(ctextbox&)> valid;
    // Checks the value as leaving the box does: parse, then `valid`. A text
    // that is no value of the box's type is refused with its reason.
    bool validate();
    // Why the text shown is no value of the box's type ("" when it is one).
    QString refusalReason() const;
    // Why the box cannot take the text shown: no value of its type, or one
    // out of its range ("" when it can).
    QString entryRefusal() const;

    QString cviewparameter;
    void release() { deleteLater(); }

    // Whether the box is where the user types: its window's focus, active
    // or not (a text set by the code elsewhere is not said as refused).
    bool isTheFocus() const { return hasFocus() || (window() && window()->focusWidget() == this); }

    // An entry cut as it was typed (a number's digits past its limit, a
    // letter dropped from a number, or a text past its width) is no value of
    // the user's: on leaving, a number
    // box, and a grid's cell of any type, call this. When the entry was cut
    // it says why again, puts back the value the box held before (the stored
    // one, for a bound box) and returns true: the caller keeps the focus
    // there and writes nothing. False, and nothing done, otherwise.
    bool refuseCutEntry();

    // Tells the user why a text was refused: emits refused and shows the
    // reason as a notice of the message service of the form the box is on.
    void refuse(const QString& reason);

    // A date box is never laid out narrower than its longest date.
    QSize minimumSizeHint() const override;

  signals:
    void refused(const QString& reason);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab out of a box whose typing was cut is held back at once, before the
    // keys typed after it are read: they would land in the next box before
    // the focus came back to this one.
    bool focusNextPrevChild(bool next) override;

  private:
    void applyPicture();
    bool typeAt(QChar ch);  // false: no place left for it
    void showForDisplay();
    // Shows the value held: for editing while the box has the focus.
    void showCurrent();
    QString editText() const;
    // The text shown parsed by type, before the shown-value mapping.
    std::optional<Value> typedValue() const;
    // The value shown for the value held.
    Value shownCurrent() const;

    QValidator* validator_;
    Picture picture_;
    QString format_ = "K";
    QString mask_;
    Type type_ = Type::Character;
    int width_ = 0;
    std::optional<Decimal> lowest_;  // the bound field's declared bounds
    std::optional<Decimal> highest_;
    int decimals_ = 0;
    Value current_ = Value::character("");  // the stored value the box holds
    Value given_ = Value::character("");    // the one it was last given
    ShownValue shownValue_;
    bool unbound_ = false;  // unbind(): the mapping is not asked
    db::Cursor* cursor_ = nullptr;
    QString controlSource_;
    QString field_;
    bool editing_ = false;
    bool refusing_ = false;
    // The text waits to be selected on entry: until the first key after the
    // focus came, or the event loop's next turn, whichever is first.
    bool selectPending_ = false;
    // The focus came by Tab or by the program, the text selected whole, and
    // nothing typed or clicked in the box since.
    bool untouchedEntry_ = false;
    bool keepCaret_ = false;
    // Left by Tab with its typing cut, and kept: the next key it cannot take
    // was typed for the box after it, and goes there.
    bool heldBack_ = false;
    bool refuseOverlong_ = true;
    bool ownCentury_ = false;  // setCentury(true): four-digit years whatever the session says
    DisplaySettings display_;
};

// The mapping of a box that shows blank a stored value standing in for none
// (`standsIn`: a record that has no value of its own keeps another in the
// field's place): a blank shown while the box was given such a value stands
// for that value, so a blank left as it was is no edit; what is typed there
// is stored as it stands.
ctextbox::ShownValue blankForStandIn(std::function<bool(const Value& stored)> standsIn);

// Makes the box at least as wide as the widest text its mask or its field
// takes (ctextbox::widestText), so that a whole amount shows once the box
// is left. A box with neither is left as it is.
void fitToMask(ctextbox* box);
// Makes a character box no wider than the widest text of as many characters
// as its field holds, so that a short field's box shows how much it takes.
// Any other box is left as it is.
void fitToField(ctextbox* box);


class ceditbox : public QPlainTextEdit, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource)

  public:
    explicit ceditbox(QWidget* parent = nullptr);
    // Bound to a field by its control source: read on refresh, written on
    // leaving the control and by writebuffer (false when refused).
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return binding_.source(); }
    const db::Cursor* boundCursor() const override { return binding_.cursor(); }
    void unbind() override { binding_.unbind(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool writebuffer();
    // Sets the height to a whole number of text rows.
    void setVisibleRows(int rows);
    QString cviewparameter;
    void release() { deleteLater(); }

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FieldBinding binding_;
};

class cspinner : public QDoubleSpinBox, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource)

  public:
    explicit cspinner(QWidget* parent = nullptr);
    // Bound to a field by its control source: read on refresh, written on
    // leaving the control and by writebuffer (false when refused).
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return binding_.source(); }
    const db::Cursor* boundCursor() const override { return binding_.cursor(); }
    void unbind() override { binding_.unbind(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool writebuffer();
    QString cviewparameter;
    void release() { deleteLater(); }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FieldBinding binding_;
};

class ccheckbox : public QCheckBox, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource)

  public:
    explicit ccheckbox(const QString& caption = QString(), QWidget* parent = nullptr);
    // Bound to a field by its control source: read on refresh, written on
    // leaving the control and by writebuffer (false when refused).
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return binding_.source(); }
    const db::Cursor* boundCursor() const override { return binding_.cursor(); }
    void unbind() override { binding_.unbind(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool writebuffer();
    QString cviewparameter;
    void release() { deleteLater(); }

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FieldBinding binding_;
};

// Option buttons in a frame; value 0 means no button is chosen, n the n-th.
class coptiongroup : public QGroupBox, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource)

  public:
    explicit coptiongroup(QWidget* parent = nullptr);
    // Bound to a field by its control source: read on refresh, written on
    // leaving the control and by writebuffer (false when refused).
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return binding_.source(); }
    const db::Cursor* boundCursor() const override { return binding_.cursor(); }
    void unbind() override { binding_.unbind(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool writebuffer();
    QRadioButton* addButton(const QString& caption);
    int buttonCount() const;
    QRadioButton* button(int number) const;  // 1-based
    int value() const;
    void setValue(int number);
    // The focus goes to the first button.
    void setfocus();
    // Gives every button the group's font (cfontname, else the first
    // button's) and the first button's size, bold and italic.
    void syncFonts();
    QString cfontname = "Arial";
    bool lsyncfonts = true;
    QString cviewparameter;
    void release() { deleteLater(); }

  signals:
    void valueChanged(int number);

  private:
    QButtonGroup* group_;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FieldBinding binding_;
};

// Rows of several columns, as combo and list boxes hold them; the bound
// column (1-based) is the column the control's value comes from.
class ColumnRows {
  public:
    void setRows(const QList<QStringList>& rows) { rows_ = rows; }
    const QList<QStringList>& rows() const { return rows_; }
    int boundColumn = 1;

  protected:
    QString cell(int row, int column) const;
    QList<QStringList> rows_;
};

// A drop-down list: only listed values can be chosen. The box shows the
// first column; its open list shows as many columns side by side as
// setColumnCount asks for (one by default).
class ccombobox : public QComboBox, public ColumnRows, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource)

  public:
    explicit ccombobox(QWidget* parent = nullptr);
    // Bound to a field by its control source: read on refresh, written on
    // leaving the control and by writebuffer (false when refused).
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return binding_.source(); }
    const db::Cursor* boundCursor() const override { return binding_.cursor(); }
    void unbind() override { binding_.unbind(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool writebuffer();
    // The rows of the list; drops a row reader set before.
    void setRows(const QList<QStringList>& rows);
    // A list over a large table, read when it is first wanted: `all` gives
    // the whole list as setRows takes it, `one` the row whose bound column
    // holds a value (nullopt when none does). Until the list opens, a key
    // is pressed in the box or the wheel turns it, the box holds the chosen
    // row alone (rows() gives that row), found through `one` by setValue;
    // then it holds every row, the choice kept and no change signalled. A
    // box that takes the focus reads them once the current event is done,
    // so that a form opening with the focus in it shows before the read.
    struct RowReader {
        std::function<QList<QStringList>()> all;
        std::function<std::optional<QStringList>(const QString& bound)> one;
    };
    void setRowReader(RowReader reader);
    // Lets go of a reader not yet used: the box keeps the rows it holds. A
    // form lets go of its boxes' readers as its session closes, since they
    // may read through it.
    void dropRowReader() { reader_.reset(); }
    void showPopup() override;
    // The columns the open list shows, each as wide as its widest text.
    void setColumnCount(int columns);
    int columnCount() const { return columns_; }
    // The bound column of the chosen row ("" when none is chosen).
    QString value() const;
    // Chooses the first row whose bound column equals `value`.
    bool setValue(const QString& value);
    // Column `column` of the chosen row; the control's value is unchanged.
    QString getcolumnvalue(int column) const;
    QString cviewparameter;
    void release() { deleteLater(); }

  private:
    void showRows(const QList<QStringList>& rows);
    // Reads every row through the reader, once.
    void readAllRows();
    int columns_ = 1;
    std::optional<RowReader> reader_;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // What a bound field receives, and how a field's value is shown: the
    // chosen row's bound column here; the incremental combo answers with
    // the key of the row it found by typing.
    virtual QString boundValue() const { return value(); }
    virtual void showBoundValue(const QString& stored) { setValue(stored); }

  private:
    FieldBinding binding_;
};

class clistbox : public QTreeWidget, public ColumnRows, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource)

  public:
    explicit clistbox(QWidget* parent = nullptr);
    // Bound to a field by its control source: read on refresh, written on
    // leaving the control and by writebuffer (false when refused).
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return binding_.source(); }
    const db::Cursor* boundCursor() const override { return binding_.cursor(); }
    void unbind() override { binding_.unbind(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool writebuffer();
    void setRows(const QList<QStringList>& rows);
    QString value() const;
    bool setValue(const QString& value);
    QString getcolumnvalue(int column) const;
    // Sets the height to a whole number of rows.
    void setVisibleRows(int rows);
    QString cviewparameter;
    void release() { deleteLater(); }

  private:
    int chosenRow() const;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FieldBinding binding_;
};

// Pages are found by caption, never by position. A strip of tabs wider than
// the frame scrolls.
class cpageframe : public QTabWidget {
    Q_OBJECT

  public:
    explicit cpageframe(QWidget* parent = nullptr);
    // Adds a page captioned `caption` ("\<" marks the access key).
    QWidget* addPage(const QString& caption);
    // The caption as written, with its "\<" markers.
    QString pageCaption(int number) const;  // 1-based
    // Gives page `number` (1-based) a new caption; no page of that number
    // changes nothing.
    void setPageCaption(int number, const QString& caption);
    // Removes page `number` (1-based), which is deleted once control returns
    // to the event loop; the pages after it move up one.
    void removePage(int number);
    // The position (1-based) of the first page whose caption equals
    // `caption`, ignoring case and "\<" markers on both sides; 0 for an
    // empty caption or no such page.
    int getpagenumber(const QString& caption) const;
    // Applies the font rule (cfontname, else the first page's) and one back
    // colour to every page.
    void syncPages();
    bool lfirstactivate = true;
    QString cfontname = "Arial";
    bool lsyncfonts = true;
    void release() { deleteLater(); }

  private:
    QStringList captions_;
};

// A label shows its caption as written. Only a label with a buddy has an
// access key ("\<" marks it): its key moves the focus to the buddy.
class clabel : public QLabel {
    Q_OBJECT

  public:
    explicit clabel(const QString& caption = QString(), QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    void setBuddy(QWidget* buddy);
    void release() { deleteLater(); }

  private:
    QString caption_;
};

class ccommandbutton : public QPushButton {
    Q_OBJECT

  public:
    explicit ccommandbutton(const QString& caption = QString(), QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    void release() { deleteLater(); }
};

class cimage : public QLabel {
    Q_OBJECT

  public:
    explicit cimage(QWidget* parent = nullptr);
    // False when the file is not a picture that can be read.
    bool setPicture(const QString& fileName);
    void release() { deleteLater(); }
};

// A container without a visible frame.
class ccontainer : public QFrame {
    Q_OBJECT

  public:
    explicit ccontainer(QWidget* parent = nullptr);
    void release() { deleteLater(); }
};

class cline : public QFrame {
    Q_OBJECT

  public:
    explicit cline(QWidget* parent = nullptr);
    void release() { deleteLater(); }
};

class cshape : public QFrame {
    Q_OBJECT

  public:
    explicit cshape(QWidget* parent = nullptr);
    void release() { deleteLater(); }
};

class ctimer : public QTimer {
    Q_OBJECT

  public:
    explicit ctimer(QObject* parent = nullptr) : QTimer(parent) {}
    void release() { deleteLater(); }
};

}  // namespace torq::framework::ui
