// The data-dictionary controls: start-up through the metadata manager and
// the security layer, the enabling rule, the rule chains and how a refusal
// shows, look-ups and pickers, sizing, the date keys and the label's quick
// find.
#include "framework/ui/mdx_controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/application.h"
#include "framework/dictionary/lookup_search.h"
#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/qxmgr.h"
#include "framework/message_service.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/form_registry.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::framework::ui {

namespace {

// Starts at the parent, so a form passed in is not its own answer. The nearest enclosing cbaseform
// wins; a null widget or one without such an ancestor gives nullptr.
cbaseform* formOf(const QWidget* w) {
    for (QObject* o = w ? w->parent() : nullptr; o; o = o->parent())
        if (auto* form = qobject_cast<cbaseform*>(o)) return form;
    return nullptr;
}

// Columns are told by their "BaseClass" property, not by C++ type. Blanks and case are ignored, so
// " Column" counts; an object without the property yields an empty text and does not.
bool isGridColumn(const QObject* o) {
    return o && o->property("BaseClass")
                        .toString()
                        .trimmed()
                        .compare(QLatin1String("column"), Qt::CaseInsensitive) == 0;
}

// The main window's caption, the title of a warning box.
QString mainCaption() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w)) return main->windowTitle();
    return QApplication::applicationDisplayName();
}

bool numericKind(Type t) {
    return t == Type::Numeric || t == Type::Integer;
}

}  // namespace

std::optional<Value> pickedValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    // Tested before the switch because Value is a custom metatype that has no case there. The
    // exact type comparison keeps out variants that could merely be converted to a Value.
    if (v.canConvert<Value>() && v.metaType() == QMetaType::fromType<Value>())
        return v.value<Value>();
    switch (v.metaType().id()) {
        case QMetaType::QString:
            return Value::character(v.toString().toStdString());
        case QMetaType::Bool:
            return Value::logical(v.toBool());
        case QMetaType::Int:
        case QMetaType::LongLong:
            return Value::numeric(Decimal::fromInt(v.toLongLong()));
        case QMetaType::Double:
            // Goes through the printed digits instead of the binary double, so 0.1 is parsed from
            // "0.1" and carries no binary tail into the decimal.
            return Value::numeric(val(v.toString().toStdString()));
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            return Value::date(Date::tryYmd(d.year(), d.month(), d.day()));
        }
        default:
            return std::nullopt;
    }
}

// --- MdxControl --------------------------------------------------------------------

cbaseform* MdxControl::form() const {
    // Looked up afresh on each call, so a control moved to another form finds the new one. Callers
    // must expect nullptr for a control that sits on no form.
    return formOf(self_);
}

dictionary::MetaMgr* MdxControl::metaMgr() const {
    const cbaseform* f = form();
    return f ? dictionary::metaManagerOf(f->app()) : nullptr;
}

db::Session* MdxControl::session() const {
    cbaseform* f = form();
    return f ? f->session() : nullptr;
}

dictionary::FieldRules MdxControl::rules() const {
    return dictionary::FieldRules(metaMgr(), session());
}

void MdxControl::revert() {
    // Called by name because MdxControl is no QObject and knows only a QWidget. A control class
    // must have an invokable refresh for this to work; otherwise Qt only logs a warning and the
    // typed text stays.
    QMetaObject::invokeMethod(self_, "refresh");
}

QString MdxControl::ErrorMessage() const {
    return rules().errorMessage(cErrorMessage, iMDXId);
}

// Three steps in a fixed order: metadata, security, then the form's lRequireEdit. Each runs only
// if its object is found, so a control without a form keeps its own settings.
void MdxControl::startControl(bool configure, bool requireEdit) {
    cbaseform* f = form();
    if (configure) {
        if (dictionary::MetaMgr* meta = metaMgr())
            if (auto* qx = dynamic_cast<dictionary::qxmgr*>(meta->member("oQXMgr")))
                qx->SetObjectProperties(self_);
    }
    // Runs after the metadata step, so whatever setsecurity reads from the control already
    // includes the settings the dictionary made.
    if (f && f->app()) f->app()->setsecurity(self_);
    // A form without the property leaves the enabled state alone; only a form that has it decides.
    // True disables the control, false enables it.
    if (requireEdit && f && f->property("lRequireEdit").isValid()) {
        const bool enabled = !f->property("lRequireEdit").toBool();
        const QVariant readOnly = self_->property("readOnly");
        // A control that is both read-only and already disabled is left out, otherwise a form with
        // lRequireEdit false would switch it on here.
        if (!(readOnly.toBool() && !self_->isEnabled())) self_->setEnabled(enabled);
    }
}

void MdxControl::enableWhileVisible(bool enabled, bool keepReadOnlyDisabled) {
    // isVisible() is also false while an ancestor is hidden, so a control inside a hidden
    // container keeps the state it had.
    if (!self_->isVisible()) return;
    if (keepReadOnlyDisabled && self_->property("readOnly").toBool() && !self_->isEnabled()) return;
    if (self_->isEnabled() != enabled) self_->setEnabled(enabled);
}

bool MdxControl::inGridColumn() const {
    // Only the direct parent counts. txtmdx::Size and chkmdx::start rely on this when they write
    // to or read from parent() as the column.
    return isGridColumn(self_->parent());
}

// Completes a copy of the caller's check with the settings all controls share, so a Valid() sets
// only the value and the switches of its class. Values it sets for the id, allowEmpty, readOnly or
// controlSource are overwritten here.
bool MdxControl::runChain(dictionary::FieldCheck check, const std::function<bool()>& lookup) {
    check.id = iMDXId;
    check.allowEmpty = lAllowEmpty;
    check.rightClickFormVisible = lRightClickFormVisible;
    check.readOnly = self_->property("readOnly").toBool();
    // Read as a property because the base class has no such member; a control that lacks it passes
    // an empty source.
    const QVariant source = self_->property("ControlSource");
    check.controlSource = source.toString();
    const bool ok = rules().check(check, cErrorMessage, lookup);
    // The refusal is shown here, once. A Valid() that returns this result must not show another
    // message.
    if (!ok) showRefusal();
    return ok;
}

void MdxControl::showRefusal() {
    cbaseform* f = form();
    MessageService& messages = f ? f->messages() : FormContext{}.messageService();
    const QString text = ErrorMessage();
    if (nMessageType == 1)
        messages.fieldNotice(self_, text, kRefusalNoticeMilliseconds);
    else
        messages.messageBox(text, mb::kExclamation | mb::kOk, mainCaption());
}

void MdxControl::openRightClickForm() {
    auto* f = qobject_cast<cbizobjform*>(form());
    // Leaves before the focus is touched when there is no form name, no business-object form or no
    // current business object. A name that is merely unregistered still reaches the setFocus at
    // the end.
    if (cRightClickForm.trimmed().isEmpty() || !f || !f->currentBizObj()) return;
    const FormContext& context = f->context();
    if (context.registry().contains(cRightClickForm.trimmed())) {
        QVariant argument = QVariant::fromValue<QObject*>(self_);
        if (cbaseform* picker = startForm(context, cRightClickForm.trimmed(), &argument)) {
            // runChain hands this flag to the rules. With a modal form it stays true for the whole
            // run, so a check made meanwhile knows the form is open.
            lRightClickFormVisible = true;
            if (picker->isModalForm())
                runModal(picker);
            else
                picker->show();
            lRightClickFormVisible = false;
        }
    }
    self_->setFocus(Qt::OtherFocusReason);
}

// --- ValidOnLeave ------------------------------------------------------------------

ValidOnLeave::ValidOnLeave(QWidget* control) : QObject(control), control_(control) {
    // The control is also this object's QObject parent, so the filter is destroyed with it and the
    // constructors need not keep the pointer.
    control->installEventFilter(this);
}

// Returning true swallows the event, false lets the control handle it. Only a focus-out whose
// value was refused is swallowed.
bool ValidOnLeave::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) return false;
    auto* mdx = dynamic_cast<MdxControl*>(control_);
    if (!mdx) return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        mdx->revert();
        // The key press goes on after the revert, so Esc still reaches the control and whatever
        // handles it further up.
        return false;
    }
    // Between a refusal and the posted refocus, another focus-out passes unchecked, so the same
    // value is not refused a second time in that stretch.
    if (event->type() != QEvent::FocusOut || refusing_) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching windows, opening a popup or entering the menu bar does not count as leaving the
    // field: the event passes with neither a check nor a revert.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return false;
    // Qt has already set focusWidget() to the new widget when it sends the focus-out, so this sees
    // where the user is going. A widget without "lCancel" reads as false and the check goes on.
    if (QWidget* next = QApplication::focusWidget(); next && next->property("lCancel").toBool()) {
        mdx->revert();
        return false;
    }
    if (!mdx->mdxValue()) return false;  // the base control refuses what is no value
    if (mdx->Valid()) return false;
    refusing_ = true;
    // Posted because the focus change is still under way; setting the focus from inside its own
    // event would be mixed up with it. With control_ as context, the call is dropped if the
    // control is destroyed first.
    QTimer::singleShot(0, control_, [this] {
        control_->setFocus(Qt::OtherFocusReason);
        refusing_ = false;
    });
    return true;
}

// --- LookupHooks -------------------------------------------------------------------

LookupHooks& LookupHooks::global() {
    // Built on first use, so a hook registered from another unit's static initializer already
    // finds the table.
    static LookupHooks hooks;
    return hooks;
}

void LookupHooks::add(const QString& name, Hook hook) {
    // Names are trimmed and upper-cased here, in remove and in run, so " recalc" and "RECALC" are
    // one entry. Adding a name again replaces its hook.
    hooks_.insert(name.trimmed().toUpper(), std::move(hook));
}

void LookupHooks::remove(const QString& name) {
    hooks_.remove(name.trimmed().toUpper());
}

bool LookupHooks::run(const QString& name, QWidget* control) const {
    const auto it = hooks_.constFind(name.trimmed().toUpper());
    if (it == hooks_.constEnd()) {
        qDebug() << "No look-up hook is named" << name;
        return false;
    }
    (*it)(control);
    return true;
}

std::optional<Date> dateKeyValue(QChar key, Date current, Date today) {
    const QChar k = key.toUpper();
    // Comes first because today does not depend on the date held. The other keys need a start
    // date, which the next line supplies for an empty box.
    if (k == 'T') return today;
    if (current.isEmpty()) current = today;
    if (k == '+' || k == '=') return current.addDays(1);
    if (k == '-' || k == '_') return current.addDays(-1);
    if (k == 'M') return Date::fromYmd(current.year(), current.month(), 1);
    // Needs no table of month lengths: 10 February 2024 goes to 1 February, a month on to 1 March,
    // and a day back to 29 February.
    if (k == 'H') return Date::fromYmd(current.year(), current.month(), 1).addMonths(1).addDays(-1);
    if (k == 'Y') return Date::fromYmd(current.year(), 1, 1);
    if (k == 'R') return Date::fromYmd(current.year(), 12, 31);
    // The caller takes nullopt as "not a date key" and types the character instead.
    return std::nullopt;
}

// --- txtmdx ------------------------------------------------------------------------

txtmdx::txtmdx(QWidget* parent) : ctextbox(parent), MdxControl(this) {
    // Classes derived from txtmdx get their filter here. Installing a second one would run Valid
    // twice for each leave.
    new ValidOnLeave(this);
}

void txtmdx::setFormatCodes(const QString& format) {
    // The codes are kept besides being applied, because sizeSample looks for "!" in them later.
    format_ = format;
    setFormat(format);
}

void txtmdx::setInputMaskCodes(const QString& mask) {
    mask_ = mask;
    setInputMaskText(mask);
}

void txtmdx::start() {
    startControl();
    // Must follow startControl, where the security layer gives the level. At level 3 the text
    // takes the colour of the box's background, so the characters do not show against it.
    if (nSecurity == 3) {
        QPalette p = palette();
        p.setColor(QPalette::Text, p.color(QPalette::Base));
        setPalette(p);
    }
    bool dateField = valueType() == Type::Date;
    // With a dictionary id the dictionary's type replaces the box's own, also when it says the
    // field is no date.
    if (dictionary::MetaMgr* meta = metaMgr(); meta && iMDXId > 0)
        dateField = meta->MDXGetProp(dictionary::Var("KWCTYPE"), dictionary::Var(iMDXId))
                        .qtext()
                        .trimmed()
                        .toUpper() == QLatin1String("D");
    if (lDynamicSize || (dateField && inGridColumn())) Size();
}

void txtmdx::setenabled(bool tlEnabled) {
    enableWhileVisible(tlEnabled, true);
}

bool txtmdx::takeValue(const Value& v) {
    // Accepts the value with no type test. LUPicker makes its own test before it sets one.
    setValue(v);
    return true;
}

bool txtmdx::Valid() {
    const std::optional<Value> v = value();
    // Refuses without a message, as no rule has run. ValidOnLeave stops earlier in this case and
    // leaves it to the base control.
    if (!v) return false;
    dictionary::FieldCheck check;
    check.value = *v;
    check.lookupMessage = cErrorMsg;
    // The rules call this back for their look-up step, so a picker may open in the middle of Valid
    // and change the box's value.
    return runChain(check, [this] { return Lookup(); });
}

// Searches first and opens the picker only for a value not found. With tlForce the picker opens
// even for a found value, and its outcome is the result.
bool txtmdx::Lookup(bool tlForce) {
    if (nLookupType == 0) return true;
    bool result = false;
    db::Session* s = session();
    const std::optional<Value> v = value();
    // Without a session or a readable value the search is skipped and counts as not found, which
    // leads to the picker.
    const bool found = s && v &&
                       dictionary::qvxlookupitem(*s, *v, nLookupType, cLookupDBC, cLookupCursor,
                                                 cLookupTagExpr, cLookupFilter, lLUUseSelect);
    result = found && !tlForce ? true : LUPicker();
    // Runs whether the look-up succeeded or not, and after the picker, so the hook sees the value
    // just taken. An unknown hook name does not change the result.
    if (!cLookupPost.trimmed().isEmpty()) LookupHooks::global().run(cLookupPost, this);
    if (lPostLURefresh)
        if (cbaseform* f = form()) f->refreshform();
    return result;
}

bool txtmdx::LUPicker() {
    const QString picker =
        cPickerForm.trimmed().isEmpty() ? QStringLiteral("frmLUPicker") : cPickerForm.trimmed();
    cbaseform* f = form();
    if (!f || !f->context().registry().contains(picker)) {
        qDebug() << "The picker form" << picker << "is not registered";
        return false;
    }
    QVariant argument = QVariant::fromValue<QObject*>(this);
    const std::optional<Value> picked = pickedValue(DoForm(f->context(), picker, argument));
    if (!picked) return false;
    // The type of the value now in the box decides; the declared type stands in when the text is
    // no value.
    const Type own = value() ? value()->type() : valueType();
    // The types must be equal, except that Numeric and Integer may stand for each other. An
    // Integer 7 fits a Numeric box, the text "7" does not.
    if (picked->type() != own && !(numericKind(picked->type()) && numericKind(own))) return false;
    setValue(*picked);
    return true;
}

// Tries in turn the input mask, a real date or time in the session's format, and a run of one
// character as long as the field. An empty result tells Size to leave the width alone.
QString txtmdx::sizeSample() const {
    if (controlSource().isEmpty() || iMDXId <= 0) return QString();
    if (!mask_.isEmpty()) return mask_;
    QString type;
    int width = 0;
    if (dictionary::MetaMgr* meta = metaMgr()) {
        type = meta->MDXGetProp(dictionary::Var("KWCTYPE"), dictionary::Var(iMDXId))
                   .qtext()
                   .trimmed()
                   .toUpper();
        width = static_cast<int>(
            meta->MDXGetProp(dictionary::Var("KWNSIZE"), dictionary::Var(iMDXId)).integer());
    }
    ValueSettings settings;
    if (db::Session* s = session()) settings = s->valueSettings();
    // A date is sized for its four-digit year, however the session shows it
    // now: the box may show the century later, and the year is never cut.
    if (type == QLatin1String("D")) {
        settings.century = true;
        return QString::fromStdString(dtoc(Date::today(), settings));
    }
    if (type == QLatin1String("T")) {
        // The clock is read once, so day and time belong together even around midnight.
        const QDateTime now = QDateTime::currentDateTime();
        const Date day = Date::tryYmd(now.date().year(), now.date().month(), now.date().day());
        // Milliseconds since midnight become whole seconds: 01:00:05.250 is 3605250, which gives
        // 3605.
        return QString::fromStdString(
            ttoc(DateTime(day, now.time().msecsSinceStartOfDay() / 1000), settings));
    }
    // "W" is a wide letter, used when the format contains "!"; otherwise digits are measured. A
    // width of 5 gives "WWWWW" or "00000"; zero or less gives an empty sample and no sizing.
    return QString(qMax(width, 0), format_.contains('!') ? QLatin1Char('W') : QLatin1Char('0'));
}

void txtmdx::Size() {
    const QString sample = sizeSample();
    if (sample.isEmpty()) return;
    // The sample with the line edit's two pixels each side, in the style's
    // frame.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    // A sample 70 pixels wide with no text margins gives 74; the style then adds its frame to
    // that.
    const int inner =
        fontMetrics().horizontalAdvance(sample) + 2 * 2 + margins.left() + margins.right();
    const int width =
        style()
            ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, height()), this)
            .width();
    // In a grid the width belongs to the column, so it is set there and the box itself is not
    // fixed.
    if (inGridColumn())
        parent()->setProperty("Width", width);
    else
        setFixedWidth(width);
}

void txtmdx::contextMenuEvent(QContextMenuEvent* event) {
    // The base handler is not called, so the line edit's standard menu does not appear in addition
    // to the right-click form.
    event->accept();
    RightClick();
}

void txtmdx::DblClick() {
    if (!inGridColumn()) return;
    const db::Cursor* cursor = boundCursor();
    // Takes what follows the last dot: "customer.Notes" becomes "notes", and a source without a
    // dot is used whole.
    const QString field = controlSource().section('.', -1).trimmed().toLower();
    const int f = cursor && !field.isEmpty() ? cursor->fieldIndex(field.toStdString()) : -1;
    // The test for a negative index must come first, since f then indexes the field list. It is -1
    // for an unbound box or an empty source.
    if (f < 0 || cursor->structure().fields[f].type != Type::Memo) {
        // The parent is the column, so its parent is the grid. The call by name needs no grid type
        // here.
        if (QObject* grid = parent()->parent()) QMetaObject::invokeMethod(grid, "DblClick");
        return;
    }
    QDialog viewer(this);
    viewer.setObjectName(QStringLiteral("memoViewer"));
    viewer.setWindowTitle(controlSource());
    auto* text = new QPlainTextEdit(&viewer);
    text->setReadOnly(true);
    // The text comes from the cursor, not from the box, so the viewer shows the field and not
    // unsaved typing.
    text->setPlainText(QString::fromStdString(cursor->value(f).asString()));
    (new QVBoxLayout(&viewer))->addWidget(text);
    viewer.exec();
}

void txtmdx::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class goes first, so its usual double-click selection is done before a dialog may
    // open.
    ctextbox::mouseDoubleClickEvent(event);
    DblClick();
}

// --- txtmdxdate --------------------------------------------------------------------

txtmdxdate::txtmdxdate(QWidget* parent) : txtmdx(parent), today(&Date::today) {
    // Makes start() fit the width outside a grid too, where a plain text box keeps its size.
    lDynamicSize = true;
    setValueType(Type::Date);
}

void txtmdxdate::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // A date key acts on the date the box holds (or on an empty box); while
    // the box holds a text that is not yet a date, the key is typed, so that
    // "-" or "." goes in as the separator of a date being typed ("2026-12-15"
    // is then refused as the box is left, never turned into another day).
    const std::optional<Value> current = typed.size() == 1 ? value() : std::nullopt;
    if (current) {
        const Date day = current->type() == Type::Date ? current->asDate() : Date();
        // With 15 March 2026 in the box, "m" gives 1 March 2026 and the letter is not typed. A
        // digit gives nullopt and is typed as usual.
        if (const std::optional<Date> next = dateKeyValue(typed[0], day, today())) {
            setValue(Value::date(*next));
            event->accept();
            return;
        }
    }
    txtmdx::keyPressEvent(event);
}

// --- edit boxes --------------------------------------------------------------------

edbmdx::edbmdx(QWidget* parent) : ceditbox(parent), MdxControl(this) {}

std::optional<Value> edbmdx::mdxValue() const {
    // Any text is a memo value, so the result is never nullopt; edtmdx::Valid dereferences it on
    // that ground.
    return Value::memo(toPlainText().toStdString());
}

bool edbmdx::takeValue(const Value& v) {
    if (!v.isText()) return false;
    setPlainText(QString::fromStdString(v.asString()));
    return true;
}

edtmdx::edtmdx(QWidget* parent) : edbmdx(parent) {
    // Only this class installs the filter. A plain edbmdx is not checked when the focus leaves it.
    new ValidOnLeave(this);
}

bool edtmdx::Valid() {
    dictionary::FieldCheck check;
    check.value = *mdxValue();
    check.fallbackOnEmptyPrompt = false;
    // Range, list and look-up are switched off, which is why runChain gets no look-up callback.
    check.range = check.list = check.lookup = false;
    return runChain(check);
}

void edtmdx::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    RightClick();
}

// --- check box, combo, option group, list --------------------------------------------

chkmdx::chkmdx(const QString& caption, QWidget* parent)
    : ccheckbox(caption, parent), MdxControl(this) {}

void chkmdx::start() {
    startControl();
    // Follows startControl because the dictionary may set a caption, which would bring back the
    // text cleared here. It also lets a read-only column disable the box after the form's
    // lRequireEdit has had its say.
    if (inGridColumn()) {
        setText(QString());
        if (parent()->property("ReadOnly").toBool()) setEnabled(false);
    }
}

bool chkmdx::takeValue(const Value& v) {
    if (v.type() != Type::Logical) return false;
    setChecked(v.asBool());
    return true;
}

void chkmdx::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    RightClick();
}

optmdx::optmdx(QWidget* parent) : coptiongroup(parent), MdxControl(this) {}

bool optmdx::takeValue(const Value& v) {
    if (!v.isNumber()) return false;
    // The group holds an integer, so a decimal is rounded to a whole number first: 2.6 selects 3.
    setValue(static_cast<int>(v.asDecimal().rounded(0).scaled(0)));
    return true;
}

void optmdx::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    RightClick();
}

bool lstmdx::takeValue(const Value& v) {
    // The value must be text and setValue must accept it. Surrounding blanks are cut first, so a
    // padded "NY   " is offered as "NY".
    return v.isText() && setValue(QString::fromStdString(v.asString()).trimmed());
}

void lstmdx::start() {
    startControl();
    // Fills the list at once, so cArrayProperty has to be set before start() for its rows to
    // appear here.
    refresh();
}

void lstmdx::refresh() {
    if (cArrayProperty.isEmpty()) {
        clistbox::refresh();
        return;
    }
    const vbizobj* owner = nullptr;
    // The nearest vbizobj above the list supplies the rows. If there is none, or it has no
    // business object yet, the list keeps what it shows.
    for (QObject* o = parent(); o && !owner; o = o->parent()) owner = qobject_cast<vbizobj*>(o);
    if (!owner || !owner->bizobj()) return;
    QList<QStringList> rows;
    // A property that does not exist reads as an empty list, so a wrong name clears the rows
    // instead of keeping the old ones.
    for (const QVariant& row : owner->bizobj()->property(cArrayProperty.toUtf8()).toList())
        rows << row.toStringList();
    setRows(rows);
}

// --- spinner -----------------------------------------------------------------------

spnmdx::spnmdx(QWidget* parent) : cspinner(parent), MdxControl(this) {
    new ValidOnLeave(this);
}

std::optional<Value> spnmdx::mdxValue() const {
    // Reads the digits shown, without prefix or suffix, instead of the spinner's double, so the
    // rules check the decimal the user sees.
    return Value::numeric(val(cleanText().toStdString()));
}

bool spnmdx::takeValue(const Value& v) {
    if (!v.isNumber()) return false;
    setValue(v.asDecimal().toDouble());
    return true;
}

bool spnmdx::Valid() {
    dictionary::FieldCheck check;
    check.value = *mdxValue();
    check.fallbackOnEmptyPrompt = false;
    // Range stays on, unlike in the edit box; the two steps that need a list or a look-up are off.
    check.list = check.lookup = false;
    return runChain(check);
}

// --- label -------------------------------------------------------------------------

lblmdx::lblmdx(const QString& caption, QWidget* parent)
    : clabel(caption, parent), MdxControl(this) {}

void lblmdx::start() {
    // The lRequireEdit step is left out: Qt sends no mouse presses to a disabled widget, so a
    // disabled label could not open the quick find.
    startControl(true, false);
}

void lblmdx::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        QuickFind();
        return;
    }
    clabel::mousePressEvent(event);
}

void lblmdx::QuickFind() {
    if (!lQuickFind || iMDXId <= 0) return;
    auto* f = qobject_cast<cbizobjform*>(form());
    if (!f || !f->currentBizObj() || !f->session()) return;
    db::Session& s = *f->session();
    const std::string alias = f->currentBizObj()->getalias().toStdString();
    if (!s.isOpen(alias)) return;
    // Selecting the form's table changes the session's current work area, so the former one is
    // remembered and every exit below must call restore().
    const std::string before = s.hasSelected() ? s.selected().alias() : std::string();
    s.select(alias);
    auto restore = [&] {
        // The former table may have been closed while the finder ran, hence the test. If nothing
        // was selected before, the form's table stays selected.
        if (!before.empty() && s.isOpen(before)) s.select(before);
    };
    if (s.cursor(alias).recordCount() == 0) {
        f->messages().notice(QStringLiteral("No records to find."), kRefusalNoticeMilliseconds);
        restore();
        return;
    }
    // Asks the form whether its current record may be left, before any finder is created. A
    // refusal ends the search.
    if (!f->QueryUnload()) {
        restore();
        return;
    }
    const FormContext& context = f->context();
    if (context.registry().contains(QStringLiteral("frmQVXQuickFind"))) {
        QVariant argument = QVariantList{text(), iMDXId, QVariant::fromValue<QObject*>(f)};
        if (cbaseform* finder = startForm(context, QStringLiteral("frmQVXQuickFind"), &argument)) {
            if (finder->isModalForm())
                runModal(finder);
            else
                finder->show();
            // After a modal finder this shows the record it left the table on. With any other
            // finder it runs as soon as the window is up.
            f->refreshform();
        }
    }
    restore();
}

// --- image and picture -------------------------------------------------------------

imgmdx::imgmdx(QWidget* parent) : cimage(parent), MdxControl(this) {}

olemdx::olemdx(QWidget* parent) : QLabel(parent), MdxControl(this) {
    setAlignment(Qt::AlignCenter);
    setScaledContents(true);
}

void olemdx::start() {
    cbaseform* f = form();
    StatusText* status = f && f->app() ? f->app()->statusText() : nullptr;
    std::optional<cmessage> message;
    // The optional keeps the message alive until start() returns, covering both the set-up and the
    // first load, and stays empty when there is no status text to write to.
    if (status) message.emplace(*status, QStringLiteral("Initializing OLE Object"));
    startControl();
    refresh();
}

void olemdx::setControlSource(db::Cursor* cursor, const QString& source) {
    binding_.bind(cursor, source);
    refresh();
}

void olemdx::refresh() {
    const Value v = binding_.read();
    // A value that is not text counts as an empty name and ends in "No picture", not in a load
    // error.
    const QString file = v.isText() ? QString::fromStdString(v.asString()).trimmed() : QString();
    QPixmap picture;
    if (file.isEmpty())
        status_ = QStringLiteral("No picture");
    else if (!QFileInfo::exists(file) || !picture.load(file))
        status_ = QStringLiteral("The picture cannot be shown: ") + QFileInfo(file).fileName();
    else
        status_.clear();
    // An empty status_ is the sign that the picture loaded. QLabel holds either a picture or a
    // text, so setting one drops the other and no old picture stays beside a message.
    if (status_.isEmpty())
        setPixmap(picture);
    else
        setText(status_);
}

}  // namespace torq::framework::ui
