// The data-dictionary controls: text, date, edit, check, option, spinner,
// label, list, image and picture controls that take their settings from the
// metadata of their field at start, get their permission level from the
// security layer, and check every value the user leaves them with against
// the field's rules (framework/dictionary/field_rules.h). A refused value
// keeps the focus and writes nothing.
//
// The data dictionary reaches a control only through its named properties
// (framework/dictionary/control_properties.h): each class declares those it
// has, in the dictionary's spelling (iMDXId, Caption, InputMask, ...).
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "framework/dictionary/field_rules.h"
#include "framework/ui/ccontrls.h"

namespace torq::dictionary {
class MetaMgr;
}

namespace torq::db {
class Session;
}

namespace torq::framework::ui {

class cbaseform;

// What every dictionary control shares: its dictionary id, its mode for the
// metadata manager, its security name and level, its right-click form and
// how a refusal is shown.
class MdxControl {
  public:
    virtual ~MdxControl() = default;

    long long iMDXId = 0;
    bool lActive = false;
    bool lSensitive = true;
    QString cSecurity;
    int nSecurity = 0;
    QString cRightClickForm = QStringLiteral("frmQVXFieldRightClick");
    bool lRightClickFormVisible = false;
    bool lAllowEmpty = true;
    // 1: a notice that goes by itself; any other value: a warning box
    // titled with the main window's caption.
    int nMessageType = 1;
    QString cErrorMessage;

    // The control's value as the rules see it; nullopt when what it shows
    // is no value of its type.
    virtual std::optional<Value> mdxValue() const = 0;
    // Takes a value chosen in a picker or right-click form; false when the
    // control cannot hold it.
    virtual bool takeValue(const Value& value) = 0;
    // Checks the value (the rules of the class); false refuses it and has
    // shown why. A control without rules accepts.
    virtual bool Valid() { return true; }
    // Shows the bound field's value again, dropping what was typed.
    virtual void revert();
    // The text of the last refusal.
    QString ErrorMessage() const;

    // The form the control is on, its meta manager and its data session.
    cbaseform* form() const;
    dictionary::MetaMgr* metaMgr() const;
    db::Session* session() const;
    dictionary::FieldRules rules() const;

  protected:
    explicit MdxControl(QWidget* self) : self_(self) {}
    // Init: the metadata manager configures the control, the security
    // layer gives it its level and, on a form with lRequireEdit, the
    // control starts disabled.
    void startControl(bool configure = true, bool requireEdit = true);
    // Changes the enabled state only while the control is visible and only
    // when it differs; a read-only control that is disabled stays so.
    void enableWhileVisible(bool enabled, bool keepReadOnlyDisabled);
    // Runs the rules of `check` and shows a refusal; the result of Valid.
    bool runChain(dictionary::FieldCheck check, const std::function<bool()>& lookup = {});
    // Shows ErrorMessage() as nMessageType says.
    void showRefusal();
    // Opens cRightClickForm with the control, on business-object forms only.
    void openRightClickForm();
    // Whether the control sits in a grid column.
    bool inGridColumn() const;

    QWidget* self_;
};

// Runs a control's Valid when the focus leaves it. A refusal keeps the
// focus and lets nothing reach the field: the focus-out never gets to the
// control. Leaving for a widget whose "lCancel" property is true (Cancel,
// Close), pressing Esc, or the window losing the focus checks nothing and
// puts the field's value back.
class ValidOnLeave : public QObject {
    Q_OBJECT
  public:
    // Installs itself on `control` (which must be an MdxControl).
    explicit ValidOnLeave(QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* control_;
    bool refusing_ = false;
};

// The hooks a look-up may run after it (cLookupPost): compiled-in routines
// by name. A name nobody registered runs nothing.
class LookupHooks {
  public:
    using Hook = std::function<void(QWidget* control)>;
    static LookupHooks& global();
    void add(const QString& name, Hook hook);
    void remove(const QString& name);
    // False (with a debug message) for a name without a hook.
    bool run(const QString& name, QWidget* control) const;

  private:
    QHash<QString, Hook> hooks_;
};

// The date a date box's key gives: "+"/"=" next day, "-"/"_" previous day,
// "T" today, "M" first and "H" last of the month, "Y" 1 January and "R"
// 31 December of the year (either case), counted on the calendar; an empty
// date counts from today. nullopt for any other key.
std::optional<Date> dateKeyValue(QChar key, Date current, Date today);

// A value handed back by a form: a Value, else the nearest Value of the
// variant's kind; nullopt for null or an unknown kind.
std::optional<Value> pickedValue(const QVariant& v);

#define TORQ_MDX_CONTROL_PROPERTIES                                       \
    Q_PROPERTY(long long iMDXId MEMBER iMDXId)                            \
    Q_PROPERTY(bool lActive MEMBER lActive)                               \
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)                        \
    Q_PROPERTY(int nSecurity MEMBER nSecurity)                            \
    Q_PROPERTY(QString ToolTipText READ toolTip WRITE setToolTip)         \
    Q_PROPERTY(QString StatusBarText READ statusTip WRITE setStatusTip)   \
    Q_PROPERTY(QString cRightClickForm MEMBER cRightClickForm)            \
    Q_PROPERTY(bool lRightClickFormVisible MEMBER lRightClickFormVisible) \
    Q_PROPERTY(bool lAllowEmpty MEMBER lAllowEmpty)                       \
    Q_PROPERTY(int nMessageType MEMBER nMessageType)                      \
    Q_PROPERTY(QString cErrorMessage MEMBER cErrorMessage)

#define TORQ_MDX_SENSITIVE Q_PROPERTY(bool lSensitive MEMBER lSensitive)

#define TORQ_MDX_CAPTION Q_PROPERTY(QString Caption READ text WRITE setText)

// The look-up settings of a text box (filled by the metadata manager).
#define TORQ_MDX_LOOKUP_PROPERTIES                           \
    Q_PROPERTY(int nLookupType MEMBER nLookupType)           \
    Q_PROPERTY(QString cLookupDBC MEMBER cLookupDBC)         \
    Q_PROPERTY(QString cLookupCursor MEMBER cLookupCursor)   \
    Q_PROPERTY(QString cLookupTagExpr MEMBER cLookupTagExpr) \
    Q_PROPERTY(QString cLookupFields MEMBER cLookupFields)   \
    Q_PROPERTY(QString cLookupUpdate MEMBER cLookupUpdate)   \
    Q_PROPERTY(QString cLookupPost MEMBER cLookupPost)       \
    Q_PROPERTY(QString cLookupFilter MEMBER cLookupFilter)   \
    Q_PROPERTY(bool lLUUseSelect MEMBER lLUUseSelect)        \
    Q_PROPERTY(bool lPostLURefresh MEMBER lPostLURefresh)    \
    Q_PROPERTY(QString cPickerForm MEMBER cPickerForm)       \
    Q_PROPERTY(QString cErrorMsg MEMBER cErrorMsg)           \
    Q_PROPERTY(QString cSearchTag MEMBER cSearchTag)         \
    Q_PROPERTY(bool lDynamicSize MEMBER lDynamicSize)        \
    Q_PROPERTY(bool lQuickFind MEMBER lQuickFind)

class txtmdx : public ctextbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
    TORQ_MDX_LOOKUP_PROPERTIES
    Q_PROPERTY(QString Format READ format WRITE setFormatCodes)
    Q_PROPERTY(QString InputMask READ inputMaskCodes WRITE setInputMaskCodes)

  public:
    explicit txtmdx(QWidget* parent = nullptr);
    Q_INVOKABLE void start();
    Q_INVOKABLE void setenabled(bool tlEnabled);

    QString format() const { return format_; }
    void setFormatCodes(const QString& format);
    QString inputMaskCodes() const { return mask_; }
    void setInputMaskCodes(const QString& mask);

    std::optional<Value> mdxValue() const override { return value(); }
    bool takeValue(const Value& value) override;
    void revert() override { refresh(); }
    // The whole chain: required, range, list, look-up, verify.
    bool Valid() override;
    // The look-up search, else the picker; then cLookupPost and, with
    // lPostLURefresh, the form's refresh. With nLookupType 0: true.
    bool Lookup(bool tlForce = false);
    // Opens the picker form (cPickerForm, else "frmLUPicker") with the box;
    // true when a value of the box's kind was picked and taken.
    bool LUPicker();
    // Fits the width to the mask, else to the field (by the font's metrics).
    Q_INVOKABLE void Size();
    // The sample text Size measures ("" when Size does nothing).
    QString sizeSample() const;
    void RightClick() { openRightClickForm(); }
    // In a grid cell a memo field opens for reading in a dialog of its own
    // (object name "memoViewer"); any other field passes the double click
    // to the grid. Outside a grid nothing happens.
    Q_INVOKABLE void DblClick();

    int nLookupType = 0;
    QString cLookupDBC;
    QString cLookupCursor;
    QString cLookupTagExpr;
    QString cLookupFields;
    QString cLookupUpdate;
    QString cLookupPost;
    QString cLookupFilter;
    bool lLUUseSelect = false;
    bool lPostLURefresh = true;
    QString cPickerForm = QStringLiteral("frmLUPicker");
    QString cErrorMsg;
    QString cSearchTag;
    QColor cSearchColor = QColor(0, 255, 128);
    std::optional<QColor> cOldColor;
    bool lLocateSearch = false;
    bool lSearchMode = false;
    bool lDynamicSize = false;
    bool lQuickFind = false;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QString format_ = QStringLiteral("K");
    QString mask_;
};

// A text box for dates with the date keys, also on a read-only box.
class txtmdxdate : public txtmdx {
    Q_OBJECT
  public:
    explicit txtmdxdate(QWidget* parent = nullptr);
    // The date today (tests set it).
    std::function<Date()> today;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class edbmdx : public ceditbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE

  public:
    explicit edbmdx(QWidget* parent = nullptr);
    Q_INVOKABLE void start() { startControl(); }
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(tlEnabled, true); }
    std::optional<Value> mdxValue() const override;
    bool takeValue(const Value& value) override;
};

// The edit box with the rules: required and verify.
class edtmdx : public edbmdx {
    Q_OBJECT
  public:
    explicit edtmdx(QWidget* parent = nullptr);
    bool Valid() override;
    void RightClick() { openRightClickForm(); }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class chkmdx : public ccheckbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
    TORQ_MDX_CAPTION

  public:
    explicit chkmdx(const QString& caption = QString(), QWidget* parent = nullptr);
    // In a grid column the caption goes, and a read-only column disables it.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(tlEnabled, false); }
    std::optional<Value> mdxValue() const override { return Value::logical(isChecked()); }
    bool takeValue(const Value& value) override;
    void RightClick() { openRightClickForm(); }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class optmdx : public coptiongroup, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
  public:
    explicit optmdx(QWidget* parent = nullptr);
    Q_INVOKABLE void start() { startControl(); }
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(tlEnabled, false); }
    std::optional<Value> mdxValue() const override {
        return Value::numeric(Decimal::fromInt(value()));
    }
    bool takeValue(const Value& value) override;
    void RightClick() { openRightClickForm(); }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The spinner: zero counts as empty; required, range and verify.
class spnmdx : public cspinner, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
  public:
    explicit spnmdx(QWidget* parent = nullptr);
    Q_INVOKABLE void start() { startControl(); }
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(tlEnabled, true); }
    std::optional<Value> mdxValue() const override;
    bool takeValue(const Value& value) override;
    bool Valid() override;
};

// The label: the metadata manager leaves it alone unless lActive is set;
// its right click runs QuickFind.
class lblmdx : public clabel, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_CAPTION
    Q_PROPERTY(QString cControlSource MEMBER cControlSource)
    Q_PROPERTY(bool lQuickFind MEMBER lQuickFind)
  public:
    explicit lblmdx(const QString& caption = QStringLiteral("01234567890123456789"),
                    QWidget* parent = nullptr);
    Q_INVOKABLE void start();
    std::optional<Value> mdxValue() const override { return std::nullopt; }
    bool takeValue(const Value&) override { return false; }
    // Opens the quick-find form on the label's field for the form's
    // business object: "No records to find." on an empty table, nothing
    // when the form keeps its current record.
    void QuickFind();

    QString cControlSource;
    bool lQuickFind = true;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The list box of a list business object. Over `cArrayProperty`, a
// property of its business object holding rows (a list of lists of
// texts), it shows those rows and reads them again on every refresh.
class lstmdx : public clistbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
  public:
    explicit lstmdx(QWidget* parent = nullptr) : clistbox(parent), MdxControl(this) {}
    Q_INVOKABLE void start();
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(tlEnabled, false); }
    Q_INVOKABLE void refresh();
    std::optional<Value> mdxValue() const override {
        return Value::character(value().toStdString());
    }
    bool takeValue(const Value& v) override;
    QString cArrayProperty;
};

class imgmdx : public cimage, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
    Q_PROPERTY(bool Stretch READ hasScaledContents WRITE setScaledContents)
  public:
    explicit imgmdx(QWidget* parent = nullptr);
    Q_INVOKABLE void start() { startControl(true, false); }
    std::optional<Value> mdxValue() const override { return std::nullopt; }
    bool takeValue(const Value&) override { return false; }
};

// A picture bound to a field that holds the picture's file name: shows the
// picture scaled to the control, or a status text saying why there is none.
class olemdx : public QLabel, public MdxControl, public BoundControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
    Q_PROPERTY(QString ControlSource READ controlSource)
  public:
    explicit olemdx(QWidget* parent = nullptr);
    // The status bar shows "Initializing OLE Object" while it starts.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(tlEnabled, false); }
    void setControlSource(db::Cursor* cursor, const QString& source);
    const QString& controlSource() const { return binding_.source(); }
    const db::Cursor* boundCursor() const override { return binding_.cursor(); }
    void unbind() override { binding_.unbind(); }
    Q_INVOKABLE void refresh();
    std::optional<Value> mdxValue() const override { return binding_.read(); }
    bool takeValue(const Value&) override { return false; }
    // "" while a picture shows; else why none does.
    const QString& statusText() const { return status_; }

  private:
    FieldBinding binding_;
    QString status_;
};

}  // namespace torq::framework::ui
