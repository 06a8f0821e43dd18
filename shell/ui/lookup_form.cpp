// The lookup-table maintenance form and its business object.
#include "shell/ui/lookup_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/lookup_lists.h"

namespace torq::shell::ui {

using namespace framework::ui;

// The base class runs first, and the defaults are then written over what it left in the cursor's
// row. Without a cursor nothing is written.
void lookupbizobj::onnew() {
    framework::vbizobj::onnew();
    db::Cursor* c = cursor();
    framework::capplication* app = application();
    if (!c) return;
    for (auto it = oNewValues.cbegin(); it != oNewValues.cend(); ++it)
        c->replace(it.key().toStdString(), Value::character(it.value().toString().toStdString()));
    // The company code is written after oNewValues, so it wins when both name the same field.
    if (app && !cCompanyField.isEmpty())
        c->replace(cCompanyField.toStdString(),
                   Value::character(app->globals().gcdealercode.toStdString()));
}

// The key is overwritten before the base class deletes, while the cursor still stands on the row.
// At end of file, or without a cursor, the overwrite is skipped and the base class alone decides
// the result.
int lookupbizobj::Delete() {
    db::Cursor* c = cursor();
    if (c && !c->eof() && !cDeleteKeyField.isEmpty()) {
        const QString unique = framework::uniqueName();
        // With nDeleteKeyChars 4, a unique text ending in "WXYZ" gives the key "WXYZ". A count
        // longer than the text yields the whole text, as QString::right does.
        const QString key = nDeleteKeyChars > 0 ? unique.right(nDeleteKeyChars) : unique;
        c->replace(cDeleteKeyField.toStdString(), Value::character(key.toStdString()));
    }
    return framework::vbizobj::Delete();
}

LookupForm::LookupForm(const FormContext& context, const QString& caption) : cbizobjform(context) {
    // bindTable asks for its business object by class name, so the class has to be registered
    // before that.
    addLookupObjectClasses();
    cToolbar = QStringLiteral("tbrlocal");
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* outer = new QVBoxLayout(this);
    container_ = new framework::ui::vbizobj(this);
    container_->setObjectName(QStringLiteral("cntBizObj"));
    outer->addWidget(container_);
    layout_ = new QFormLayout(container_);
}

// Names are lower-cased here because control() and label() look them up in lower case. An empty
// `field` gives a visible row that is neither bound nor found by name.
lblmdx* LookupForm::addRow(const QString& field, const QString& caption, QWidget* control) {
    const QString key = field.toLower();
    control->setObjectName(QStringLiteral("ctl") + key);
    control->setToolTip(caption);
    auto* text = new lblmdx(caption, container_);
    layout_->addRow(text, control);
    if (!field.isEmpty()) {
        bindControl(key, control);
        labels_.insert(key, text);
    }
    return text;
}

// bound_ keeps the order of adding and drives bindTable, while controls_ answers look-ups by name.
// A field bound twice stays twice in bound_, but controls_ holds only the later control. Callers
// pass the name already in lower case.
void LookupForm::bindControl(const QString& field, QWidget* control) {
    bound_.push_back({field, control});
    controls_.insert(field, control);
}

namespace {

// The dictionary's entry replaces the form's mask, format and tool tip.
template <class Control>
Control* active(Control* control) {
    control->lActive = true;
    return control;
}

}  // namespace

txtmdx* LookupForm::addText(const QString& field, const QString& caption) {
    auto* box = active(new txtmdx(container_));
    addRow(field, caption, box);
    return box;
}

txtmdx* LookupForm::addDate(const QString& field, const QString& caption) {
    auto* box = active(new txtmdxdate(container_));
    addRow(field, caption, box);
    return box;
}

edtmdx* LookupForm::addEdit(const QString& field, const QString& caption) {
    auto* box = active(new edtmdx(container_));
    addRow(field, caption, box);
    return box;
}

cbomdx* LookupForm::addCombo(const QString& field, const QString& caption,
                             const QList<QStringList>& rows, int columns) {
    auto* box = new cbomdx(container_);
    box->setRows(rows);
    box->setColumnCount(columns);
    addRow(field, caption, box);
    // Only these combos are listed for refreshform, which clears a choice the row does not hold;
    // those of addValueList and addLookup are left alone there.
    combos_.push_back({field.toLower(), box});
    return box;
}

cbomdx* LookupForm::addValueList(const QString& field, const QString& caption) {
    auto* box = new cbomdx(container_);
    addRow(field, caption, box);
    return box;
}

cbotbllookup* LookupForm::addLookup(const QString& field, const QString& caption,
                                    const QString& table, const QString& shown,
                                    const QString& bound, const QString& key,
                                    const QString& filter) {
    auto* box = new cbotbllookup(container_);
    box->nLookupType = 2;
    box->cLookupCursor = table;
    box->cLookupFields = shown;
    box->cLookupUpdate = bound;
    box->cLookupTagExpr = key;
    box->cLookupFilter = filter;
    box->lPostLURefresh = false;
    addRow(field, caption, box);
    return box;
}

QString LookupForm::plainCompanyCode() const {
    const QString company = app() ? app()->globals().gcdealercode : QString();
    // A company code is letters and digits; anything else filters to nothing.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9 ]*$"));
    // The result is placed between double quotes in a filter expression, so a code containing a
    // quote must not get through. "AB1 " gives "AB1", and A"B gives an empty text.
    return plain.match(company).hasMatch() ? company.trimmed() : QString();
}

QString LookupForm::companyFilter(const QString& field) const {
    return field + QStringLiteral(" == \"") + plainCompanyCode() + QStringLiteral("\"");
}

// With company field co, width 5, field kind, value X and company AB1, the filter reads: co ==
// "AB1" AND kind == "X" AND co+kind == "AB1  X". The code is padded to the full field width
// because the joined key contains the field's trailing blanks; with a wrong width the last
// comparison would miss the rows.
QString LookupForm::companyFilter(const QString& companyField, int width, const QString& field,
                                  const QString& value) const {
    const QString code = plainCompanyCode();
    return companyFilter(companyField) + QStringLiteral(" AND ") + field +
           QStringLiteral(" == \"") + value + QStringLiteral("\" AND ") + companyField +
           QLatin1Char('+') + field + QStringLiteral(" == \"") + code.leftJustified(width) + value +
           QLatin1Char('"');
}

spnmdx* LookupForm::addSpinner(const QString& field, const QString& caption) {
    auto* box = active(new spnmdx(container_));
    addRow(field, caption, box);
    return box;
}

QPair<txtmdx*, txtmdx*> LookupForm::addPair(const QString& first, const QString& second,
                                           const QString& caption, const QString& firstWord,
                                           const QString& secondWord) {
    auto* row = new QWidget(container_);
    auto* boxes = new QHBoxLayout(row);
    boxes->setContentsMargins(0, 0, 0, 0);
    auto* one = active(new txtmdx(row));
    auto* two = active(new txtmdx(row));
    boxes->addWidget(new QLabel(firstWord, row));
    boxes->addWidget(one);
    boxes->addWidget(new QLabel(secondWord, row));
    boxes->addWidget(two);
    boxes->addStretch();
    // addRow binds the row widget under `first`, and that binding is taken out again just below.
    // It must be the last entry of bound_, so `first` may not be empty: addRow would then add
    // nothing and another field would lose its binding. The label stays registered under `first`.
    addRow(first, caption, row);
    // The row itself is no control: its two boxes are.
    bound_.removeLast();
    controls_.remove(first.toLower());
    one->setObjectName(QStringLiteral("ctl") + first.toLower());
    two->setObjectName(QStringLiteral("ctl") + second.toLower());
    // addRow gave the row widget the name that the first box now carries; clearing it leaves one
    // object of that name.
    row->setObjectName(QString());
    one->setToolTip(caption + QStringLiteral(": ") + firstWord);
    two->setToolTip(caption + QStringLiteral(": ") + secondWord);
    bindControl(first.toLower(), one);
    bindControl(second.toLower(), two);
    return {one, two};
}

chkmdx* LookupForm::addCheck(const QString& field, const QString& caption) {
    auto* box = active(new chkmdx(QString(), container_));
    addRow(field, caption, box);
    return box;
}

// This bypasses addRow, so the box gets no data source, no start and no entry for control() or
// label().
QWidget* LookupForm::addDisplay(QWidget* box, const QString& caption) {
    box->setParent(container_);
    box->setEnabled(false);
    auto* text = new QLabel(caption, container_);
    layout_->addRow(text, box);
    return box;
}

void LookupForm::addWide(QWidget* widget) {
    layout_->addRow(widget);
}

// Binding works on the controls collected so far, so every field has to be added before this call.
// It goes in two passes: all controls get their data source, then each is started.
bool LookupForm::bindTable(const QString& environment, const QString& alias,
                           const QVariantHash& properties, const QString& className) {
    QVariantHash all = properties;
    // Inserted last, so `environment` replaces any cdataenvironment the caller put into
    // `properties`.
    all.insert(QStringLiteral("cdataenvironment"), environment);
    // The container is started first because the session and alias are looked at only afterwards.
    // On failure bound_ok_ stays false, and Init then refuses to open the form.
    if (!container_->start(className, all) || !session() || !session()->isOpen(alias.toStdString()))
        return false;
    db::Cursor* c = &session()->cursor(alias.toStdString());
    for (const auto& [field, control] : bound_) {
        const QString source = alias + QLatin1Char('.') + field;
        if (auto* t = qobject_cast<ctextbox*>(control))
            t->setControlSource(c, source);
        else if (auto* e = qobject_cast<ceditbox*>(control))
            e->setControlSource(c, source);
        else if (auto* b = qobject_cast<ccombobox*>(control))
            b->setControlSource(c, source);
        else if (auto* s = qobject_cast<cspinner*>(control))
            s->setControlSource(c, source);
        else if (auto* k = qobject_cast<ccheckbox*>(control))
            k->setControlSource(c, source);
    }
    // The controls take their dictionary settings; the caption stays the
    // tool tip of a field the dictionary gives none.
    for (const auto& [field, control] : bound_) {
        // Read before start, which may replace the tool tip with an empty one.
        const QString tip = control->toolTip();
        QMetaObject::invokeMethod(control, "start");
        if (control->toolTip().trimmed().isEmpty()) control->setToolTip(tip);
        // The label finds its field in the dictionary and keeps its caption.
        lblmdx* label = labels_.value(field);
        if (!label) continue;  // the second box of a pair
        const QString caption = label->text();
        label->cControlSource = alias + QLatin1Char('.') + field;
        label->lActive = true;
        label->start();
        // start may have put the dictionary's caption on the label, so the form's own is set
        // again.
        label->setText(caption);
    }
    session()->select(alias.toStdString());
    bound_ok_ = true;
    return true;
}

bool LookupForm::Init() {
    return bound_ok_ && cbizobjform::Init();
}

// writebuffer comes before ischanged and checkRow so that both see what was just typed. If it
// fails, checkRow is not asked and the base class handles the save. tlForce does not bypass the
// check.
int LookupForm::save(bool tlAllRows, bool tlForce) {
    framework::cbizobj* object = currentBizObj();
    if (object && writebuffer() && object->ischanged() && !checkRow())
        return framework::result::kNothingDone;
    return cbizobjform::save(tlAllRows, tlForce);
}

bool LookupForm::edited() {
    framework::cbizobj* object = currentBizObj();
    if (!object) return false;
    // Typing that could not be written to the row is still unsaved work, so it counts as an edit.
    if (!writebuffer()) return true;
    // A new row nobody has filled in is no edit, so leaving it raises no question.
    return !object->isnewandempty() && object->ischanged();
}

bool LookupForm::QueryUnload() {
    if (isReleased()) return true;
    if (edited()) {
        // Closing asks: Yes saves (a refused row keeps the form open with its
        // message), No drops the edits, Cancel stays.
        const int answer = messages().messageBox(
            QStringLiteral("SAVE THE CHANGES MADE TO THIS RECORD?"),
            framework::mb::kYesNoCancel + framework::mb::kQuestion, windowTitle());
        if (answer == framework::mb::kAnswerCancel) return false;
        if (answer == framework::mb::kAnswerNo) {
            // The edits are dropped before the base class is asked, so that it no longer meets
            // them as unsaved changes.
            if (currentBizObj()) cancel();
            keepNote(windowTitle() + QStringLiteral(": changes discarded"));
            return cbizobjform::QueryUnload();
        }
        // Yes saves nothing here itself: the base class does so while closing. The note is kept
        // only after it agrees, so a refused row never reports saved changes.
        if (!cbizobjform::QueryUnload()) return false;
        keepNote(windowTitle() + QStringLiteral(": changes saved"));
        return true;
    }
    if (!cbizobjform::QueryUnload()) return false;
    keepNote(QString());
    return true;
}

void LookupForm::refreshform() {
    cbizobjform::refreshform();
    const db::Cursor* c = row();
    for (const auto& [field, box] : combos_) {
        const QString stored =
            c ? QString::fromStdString(c->text(field.toStdString())).trimmed() : QString();
        // Runs after the base refresh. If a new row stores a blank and the box still shows "A",
        // the two differ and the box is emptied. Both sides are trimmed, so padding in the field
        // does not count as a difference.
        if (box->currentIndex() >= 0 && box->value().trimmed() != stored) box->setCurrentIndex(-1);
    }
}

bool LookupForm::cancelClicked() {
    if (edited() &&
        messages().messageBox(QStringLiteral("DISCARD THE CHANGES MADE TO THIS RECORD?"),
                              framework::mb::kYesNo + framework::mb::kQuestion +
                                  framework::mb::kDefaultSecond,
                              windowTitle()) != framework::mb::kAnswerYes)
        return false;
    // Read before cancel, which removes the edits the note is about. Without edits no question was
    // asked and the note is empty.
    const bool dropped = edited();
    if (currentBizObj()) cancel();
    keepNote(dropped ? windowTitle() + QStringLiteral(": changes discarded") : QString());
    release();
    return true;
}

void LookupForm::keyPressEvent(QKeyEvent* event) {
    // This covers Esc when the form itself has the key; eventFilter leaves out events watched on
    // the form and handles those of its controls.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        cancelClicked();
        return;
    }
    cbizobjform::keyPressEvent(event);
}

void LookupForm::showEvent(QShowEvent* event) {
    cbizobjform::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Installed once, at the first show, on all widgets nested in the form at that time. A control
    // added later would not pass its Esc through eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool LookupForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // An open drop-down list closes on Esc as usual. The form's own
        // controls are those it holds: in the main window's area their
        // window is the main window, not the form.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget &&
            isAncestorOf(widget)) {
            cancelClicked();
            // The key ends here even when the user chose to keep the edits, so the control does
            // not act on it as well.
            return true;
        }
    }
    return cbizobjform::eventFilter(watched, event);
}

// Always returns false so that checkRow can end with "return refuse(...)". A field without a
// control still gets the message, only no focus.
bool LookupForm::refuse(const QString& field, const QString& message) {
    messages().messageBox(message, framework::mb::kExclamation, windowTitle());
    if (QWidget* c = control(field)) c->setFocus();
    return false;
}

db::Cursor* LookupForm::row() {
    framework::cbizobj* object = currentBizObj();
    db::Session* s = session();
    if (!object || !s || !s->isOpen(object->getalias().toStdString())) return nullptr;
    db::Cursor& c = s->cursor(object->getalias().toStdString());
    // The pointer is to the live cursor, not a copy of the row: it follows the cursor when that
    // moves, so fetch it again after a move.
    return c.eof() ? nullptr : &c;
}

void LookupForm::touchOnFirstField(ctextbox* box) {
    // This replaces any valid handler the box already had. It never refuses a value; it only marks
    // a new row as changed.
    box->valid = [this](ctextbox&) {
        if (new_record) chg_record = true;
        return true;
    };
}

void LookupForm::touchOnFirstField(ccombobox* box) {
    // Qt emits activated only when the user picks an entry, so filling or clearing the combo from
    // code does not mark the row.
    connect(box, &QComboBox::activated, this, [this] {
        if (new_record) chg_record = true;
    });
}

void addLookupObjectClasses() {
    framework::ObjectRegistry& r = framework::objectRegistry();
    if (r.contains(QStringLiteral("lookupbizobj"))) return;
    r.add(QStringLiteral("lookupbizobj"), [](QObject* parent) { return new lookupbizobj(parent); });
}

}  // namespace torq::shell::ui
