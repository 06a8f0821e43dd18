// The master form of one table row: pages of labelled data controls, the
// row opened by record number, the inquiry mode, required fields, the save
// and delete through the business object, and the Save and Cancel ways out.
#include "framework/ui/master_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/mdx_controls.h"
#include "framework/ui/vfrmctrl.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {
// The rows one column of a page holds before the page takes two: what fits
// the form area of a 1024 x 768 screen with the tabs and buttons.
constexpr int kRowsPerColumn = 13;
const QString kInUseQuestion = QStringLiteral(
    "A record you are attempting to access is in use by another user or process. Try again?");

// The browse arrows of a master: enabled at every row, as the local
// toolbar's are; a move at either end stays on the row shown.
class BrowseButtons : public cnavbuttonstext {
  public:
    using cnavbuttonstext::cnavbuttonstext;
    void refresh(const QString&) override {}
};

bool isMove(FormOp op) {
    return op == FormOp::First || op == FormOp::Prior || op == FormOp::Next || op == FormOp::Last;
}

// A box that cannot be typed into takes the window's shade for its
// background; one that can takes the program's own again.
void shadeReadOnly(QWidget& box, bool locked) {
    QPalette shade = box.palette();
    const QPalette program = QApplication::palette(&box);
    shade.setColor(QPalette::Base,
                   locked ? program.color(QPalette::Window) : program.color(QPalette::Base));
    box.setPalette(shade);
}
}  // namespace

MasterForm::MasterForm(const FormContext& context, const QString& caption) : cbizobjform(context) {
    setModalForm(true);
    cToolbar = QStringLiteral("tbrlocal");
    lAddWhenEmptyTable = false;
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    container_ = new vbizobj(this);
    container_->setObjectName(QStringLiteral("cntBizObj"));
    outer->addWidget(container_);
    auto* inner = new QVBoxLayout(container_);
    pages_ = new QTabWidget(container_);
    pages_->setObjectName(QStringLiteral("pgfMaster"));
    inner->addWidget(pages_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdNew = new QPushButton(QStringLiteral("New"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdNew, cmdSave, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    buttonRow_ = buttons;
    connect(cmdNew, &QPushButton::clicked, this, [this] { newClicked(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
    // The dialog stands before the main window, whose File > New is Ctrl+N
    // and File > Save Ctrl+W or Ctrl+S.
    auto* newKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(newKey, &QShortcut::activated, this, [this] { newClicked(); });
    auto* saveKey = new QShortcut(this);
    saveKey->setKeys(saveKeys());
    connect(saveKey, &QShortcut::activated, this, [this] { saveClicked(); });
}

cnavbuttons* MasterForm::addBrowseButtons() {
    if (browse_) return browse_;
    browse_ = new BrowseButtons(this);
    browse_->setObjectName(QStringLiteral("cntBrowse"));
    // Buttons of the dialog's row, not a toolbar's flat pictures: Tab
    // reaches them, a click leaves the focus in the box it was in.
    for (ctoolbarbutton* b :
         {browse_->cmdFirst, browse_->cmdPrior, browse_->cmdNext, browse_->cmdLast}) {
        b->setFlat(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    buttonRow_->insertWidget(0, browse_);
    return browse_;
}

void MasterForm::setRecordName(const QString& noun, const QString& keyField) {
    noun_ = noun;
    keyField_ = keyField.toLower();
}

QWidget* MasterForm::addPage(const QString& title) {
    auto* page = new QWidget(pages_);
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(new QFormLayout);
    pages_->addTab(page, title);
    // Every page's tab shows whole: the master is at least as wide as its
    // tab bar, not a strip of tabs behind scroll arrows.
    const int tabs = pages_->tabBar()->sizeHint().width() +
                     2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pages_);
    pages_->setMinimumWidth(std::max(pages_->minimumWidth(), tabs));
    return page;
}

QFormLayout* MasterForm::layoutOf(QWidget* page) const {
    auto* columns = qobject_cast<QHBoxLayout*>(page->layout());
    return columns && columns->count() ? qobject_cast<QFormLayout*>(columns->itemAt(0)->layout())
                                       : qobject_cast<QFormLayout*>(page->layout());
}

void MasterForm::balanceColumns() {
    for (int i = 0; i < pages_->count(); ++i) {
        auto* columns = qobject_cast<QHBoxLayout*>(pages_->widget(i)->layout());
        QFormLayout* first = layoutOf(pages_->widget(i));
        if (!columns || !first || columns->count() != 1 || first->rowCount() <= kRowsPerColumn)
            continue;
        auto* second = new QFormLayout;
        const int keep = (first->rowCount() + 1) / 2;
        while (first->rowCount() > keep) {
            const QFormLayout::TakeRowResult row = first->takeRow(keep);
            QWidget* field = row.fieldItem ? row.fieldItem->widget() : nullptr;
            QWidget* label = row.labelItem ? row.labelItem->widget() : nullptr;
            if (label && field)
                second->addRow(label, field);
            else if (field || label)
                second->addRow(field ? field : label);
            delete row.labelItem;
            delete row.fieldItem;
        }
        columns->addSpacing(3 *
                            std::max(6, style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing)));
        columns->addLayout(second);
    }
}

void MasterForm::addRow(QWidget* page, const QString& field, const QString& caption,
                        QWidget* control) {
    const QString key = field.toLower();
    control->setObjectName(QStringLiteral("txt") + key);
    control->setToolTip(caption);
    auto* text = new QLabel(caption, page);
    layoutOf(page)->addRow(text, control);
    fields_.push_back({key, control});
    controls_.insert(key, control);
    labels_.insert(key, text);
}

txtmdx* MasterForm::addText(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new txtmdx(page);
    box->setRefuseOverlong(true);
    addRow(page, field, caption, box);
    return box;
}

txtmdx* MasterForm::addDate(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new txtmdxdate(page);
    addRow(page, field, caption, box);
    return box;
}

chkmdx* MasterForm::addCheck(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new chkmdx(QString(), page);
    addRow(page, field, caption, box);
    return box;
}

edbmdx* MasterForm::addMemo(QWidget* page, const QString& field, const QString& caption) {
    auto* box = new edbmdx(page);
    addRow(page, field, caption, box);
    return box;
}

ccombobox* MasterForm::addCombo(QWidget* page, const QString& field, const QString& caption,
                                const QList<QStringList>& rows) {
    auto* box = new ccombobox(page);
    box->setRows(rows);
    addRow(page, field, caption, box);
    return box;
}

QPushButton* MasterForm::addButton(QWidget* page, const QString& caption) {
    auto* button = new QPushButton(caption, page);
    layoutOf(page)->addRow(button);
    buttons_ << button;
    return button;
}

void MasterForm::setAlwaysReadOnly(const QString& field, const QString& why) {
    alwaysReadOnly_ << field.toLower();
    if (QWidget* w = control(field); w && !why.isEmpty()) w->setToolTip(why);
    applyReadOnly();
}

void MasterForm::setKeyFixedOnceSaved(bool on) {
    keyFixedOnceSaved_ = on;
    applyReadOnly();
}

void MasterForm::bindControls(db::Cursor* cursor, const QString& alias) {
    cursor_ = cursor;
    for (const auto& [field, control] : fields_) {
        const QString source = alias + QLatin1Char('.') + field;
        if (auto* t = qobject_cast<ctextbox*>(control))
            t->setControlSource(cursor, source);
        else if (auto* e = qobject_cast<ceditbox*>(control))
            e->setControlSource(cursor, source);
        else if (auto* k = qobject_cast<ccheckbox*>(control))
            k->setControlSource(cursor, source);
        else if (auto* c = qobject_cast<ccombobox*>(control))
            c->setControlSource(cursor, source);
        if (control->metaObject()->indexOfMethod("start()") >= 0)
            QMetaObject::invokeMethod(control, "start");
        // A short field's box is no wider than what it holds: the user sees
        // the limit before typing past it.
        if (auto* t = qobject_cast<ctextbox*>(control)) fitToField(t);
        // A check box stands beside the caption of its row: the field's own
        // caption on the box too would say it twice.
        if (auto* k = qobject_cast<ccheckbox*>(control)) {
            k->setText(QString());
            if (QLabel* label = labels_.value(field)) k->setAccessibleName(label->text());
        }
    }
    bound_ = true;
    applyReadOnly();
}

bool MasterForm::bindTable(const QString& environment, const QString& alias,
                           const QVariantHash& properties, const QString& className) {
    QVariantHash all = properties;
    all.insert(QStringLiteral("cdataenvironment"), environment);
    if (!container_->start(className, all) || !session() || !session()->isOpen(alias.toStdString()))
        return false;
    bindControls(&session()->cursor(alias.toStdString()), alias);
    return true;
}

void MasterForm::bindForeign(db::Cursor* cursor) {
    bindControls(cursor, QString::fromStdString(cursor->alias()));
    setReadOnlyMode(true);
}

bool MasterForm::Init() {
    balanceColumns();
    return bound_ && cbizobjform::Init();
}

bool MasterForm::openRecord(long long recno) {
    if (!cursor_ || recno < 1 || recno > cursor_->recordCount()) return false;
    cursor_->go(recno);
    if (cursor_->isDeleted()) return false;
    showRow();
    return true;
}

bool MasterForm::openNew() {
    if (readOnly_ || New() != result::kDone) return false;
    showRow();
    return true;
}

void MasterForm::showRow() {
    applyReadOnly();
    for (const auto& [field, control] : fields_) {
        if (auto* t = qobject_cast<ctextbox*>(control))
            t->refresh();
        else if (auto* e = qobject_cast<ceditbox*>(control))
            e->refresh();
        else if (auto* k = qobject_cast<ccheckbox*>(control))
            k->refresh();
        else if (auto* c = qobject_cast<ccombobox*>(control))
            c->refresh();
    }
}

void MasterForm::setReadOnlyMode(bool on) {
    readOnly_ = on;
    setAllowSave(!on);
    applyReadOnly();
}

void MasterForm::applyReadOnly() {
    for (QPushButton* b : {cmdNew, cmdSave, cmdCancel}) b->setEnabled(!readOnly_);
    const bool savedRow = cursor_ && !cursor_->eof() && !cursor_->isAdding();
    for (const auto& [field, control] : fields_) {
        const bool locked = readOnly_ || alwaysReadOnly_.contains(field) ||
                            (keyFixedOnceSaved_ && savedRow && field == keyField_);
        if (auto* t = qobject_cast<QLineEdit*>(control)) {
            t->setReadOnly(locked);
            shadeReadOnly(*t, locked);
        } else if (auto* e = qobject_cast<ceditbox*>(control)) {
            e->setReadOnly(locked);
            shadeReadOnly(*e, locked);
        } else {
            control->setEnabled(!locked);
        }
    }
}

void MasterForm::setRequired(const QString& field, const QString& caption) {
    required_.push_back({field.toLower(), caption});
}

bool MasterForm::checkRequired() {
    if (!cursor_ || cursor_->eof()) return true;
    for (const auto& [field, caption] : required_) {
        if (!cursor_->value(field.toStdString()).isEmpty()) continue;
        ErrorMsg(messages(), caption + QStringLiteral(" is required."));
        if (QWidget* w = control(field)) {
            for (int i = 0; i < pages_->count(); ++i)
                if (pages_->widget(i)->isAncestorOf(w)) pages_->setCurrentIndex(i);
            w->setFocus();
        }
        return false;
    }
    return true;
}

int MasterForm::saveRecord() {
    if (readOnly_) return result::kDone;
    if (!writebuffer()) return result::kNothingDone;
    if (!checkRequired() || !checkRecord()) return result::kNothingDone;
    committing_ = true;
    int r;
    try {
        r = commitRecord();
    } catch (...) {
        committing_ = false;
        throw;
    }
    committing_ = false;
    showRow();
    return r;
}

int MasterForm::save(bool tlAllRows, bool tlForce) {
    if (committing_ || readOnly_) return cbizobjform::save(tlAllRows, tlForce);
    return saveRecord();
}

int MasterForm::commitRecord() {
    cbizobj* object = currentBizObj();
    if (!object) return result::kNothingDone;
    if (!object->ischanged()) return result::kDone;
    for (;;) {
        const int r = object->save();
        if (r == result::kDone) {
            new_record = false;
            refreshform();
            return r;
        }
        if (r != db::err::kRecordInUse) return r == result::kEngineError ? r : save();
        if (!askTryAgain()) return result::kNothingDone;
    }
}

bool MasterForm::askTryAgain() {
    return messages().messageBox(kInUseQuestion, mb::kYesNo + mb::kQuestion, windowTitle()) ==
           mb::kAnswerYes;
}

int MasterForm::deleteRecord() {
    if (readOnly_ || !cursor_ || cursor_->eof()) return result::kDone;
    cbizobj* object = currentBizObj();
    if (cursor_->isAdding()) return dropNewRow();
    if (!object) return Delete();
    if (!mayDelete()) return result::kNothingDone;
    // Asked before the row is locked: the lock reads the row again, which
    // must not happen to an edit the user then keeps.
    if (object->lConfirmOnDelete) {
        YesNoOptions options;
        options.title = applicationName();
        if (!YesNo(messages(), getstring(QStringLiteral("DELETEREC_LOC")), options))
            return result::kNothingDone;
    }
    while (!cursor_->lock())
        if (!askTryAgain()) return result::kNothingDone;
    const bool confirm = object->lConfirmOnDelete;
    object->lConfirmOnDelete = false;
    const int r = Delete();
    object->lConfirmOnDelete = confirm;
    if (session() && session()->isOpen(cursor_->alias())) cursor_->unlock();
    return r;
}

int MasterForm::dropNewRow() {
    if (edited() && !askDiscard()) return result::kNothingDone;
    const int r = cancel();
    if (r != result::kDone) return r;
    showRow();
    note(QStringLiteral("New ") + noun_ + QStringLiteral(" dropped"));
    return r;
}

bool MasterForm::askDiscard() {
    return messages().messageBox(QStringLiteral("DISCARD THE CHANGES MADE TO THIS ") +
                                     noun_.toUpper() + QLatin1Char('?'),
                                 mb::kYesNo + mb::kQuestion + mb::kDefaultSecond,
                                 windowTitle()) == mb::kAnswerYes;
}

int MasterForm::perform(FormOp op) {
    if (op == FormOp::Save) return saveRecord();
    if (isMove(op)) {
        const int r = cbizobjform::perform(op);
        showRow();
        // The arrows take no focus: a box left read-only by the move (the
        // key of a saved row) hands it on to one that takes input.
        auto* box = qobject_cast<QLineEdit*>(focusWidget());
        if (!focusWidget() || (box && box->isReadOnly())) focusFirstField();
        if (cursor_ && !cursor_->eof() && !cursor_->isAdding()) note(shownNote());
        return r;
    }
    if (op == FormOp::Delete) return deleteRecord();
    if (op == FormOp::New) {
        // The toolbar's New: the new row is shown, as the form's own New does.
        if (readOnly_ || New() != result::kDone) return result::kNothingDone;
        showRow();
        focusFirstField();
        return result::kDone;
    }
    return cbizobjform::perform(op);
}

bool MasterForm::edited() {
    if (readOnly_ || !cursor_) return false;
    if (!writebuffer()) return true;
    return !isnewandempty() && ischanged();
}

QString MasterForm::rowWord(const QString& what) const {
    QString text = noun_.left(1).toUpper() + noun_.mid(1);
    if (!keyField_.isEmpty() && cursor_ && !cursor_->eof()) {
        const QString key =
            QString::fromStdString(cursor_->text(keyField_.toStdString())).trimmed();
        if (!key.isEmpty()) text += QLatin1Char(' ') + key;
    }
    return text + QLatin1Char(' ') + what;
}

QString MasterForm::savedNote() const {
    return rowWord(QStringLiteral("saved"));
}

QString MasterForm::shownNote() const {
    return rowWord(QStringLiteral("shown"));
}

void MasterForm::controlWrote(QWidget* control) {
    cbizobjform::controlWrote(control);
    // Only as the key's box is left: a save from within the box checks the
    // key it was given instead.
    if (keyField_.isEmpty() || control != controls_.value(keyField_)) return;
    if (control->hasFocus() || (control->window() && control->window()->focusWidget() == control))
        return;
    if (readOnly_ || !cursor_ || cursor_->eof() || !cursor_->isAdding()) return;
    const QString key = QString::fromStdString(cursor_->text(keyField_.toStdString())).trimmed();
    if (key.isEmpty()) return;
    // After the box has finished leaving: the row changes under no
    // control that is still writing into it.
    QMetaObject::invokeMethod(
        this, [this, key] { openKey(key); }, Qt::QueuedConnection);
}

bool MasterForm::openKey(const QString& key) {
    if (isReleased() || readOnly_ || !cursor_ || cursor_->eof() || !cursor_->isAdding())
        return false;
    // The key was typed over again meanwhile.
    if (QString::fromStdString(cursor_->text(keyField_.toStdString())).trimmed() != key)
        return false;
    const long long recno = recordOfKey(key);
    if (recno <= 0) return false;
    cbizobj* object = currentBizObj();
    if (object && !object->isnewandemptybut(keyField_) && !askDiscard()) return false;
    cancel();
    if (!openRecord(recno)) {
        if (cursor_->eof() || !cursor_->isAdding()) openNew();
        return false;
    }
    focusFirstField();
    note(shownNote());
    return true;
}

bool MasterForm::newClicked() {
    // A user without the right to add rows is refused as the toolbar's New is.
    if (readOnly_ || !allowsNew()) return false;
    if (perform(FormOp::New) != result::kDone) return false;
    // A new row starts at its first box, on the first page, whichever page
    // was in front.
    pages_->setCurrentIndex(0);
    focusFirstField();
    return true;
}

bool MasterForm::saveClicked() {
    if (readOnly_) return false;
    if (perform(FormOp::Save) != result::kDone) return false;
    note(savedNote());
    return true;
}

bool MasterForm::typingLeftForCancel() const {
    if (readOnly_ || !cursor_ || cursor_->eof()) return false;
    const auto unwritten = [this](const QString& field, ctextbox* box) {
        if (!box || box->boundCursor() != cursor_) return false;
        const std::optional<Value> held = box->value();
        return !held || !(cursor_->value(field.toStdString()) == *held);
    };
    auto* left = qobject_cast<ctextbox*>(leftForCancel_.data());
    if (left && !left->isTheFocus() && unwritten(controls_.key(left), left)) return true;
    // A box still holding what was typed into it (one a check refused, the
    // focus kept in it or gone to the way out) counts wherever the focus is
    // now and whichever table the screen's checks read last.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        auto* box = qobject_cast<ctextbox*>(it.value());
        if (box && box->isModified() && !box->isReadOnly() && unwritten(it.key(), box))
            return true;
    }
    return false;
}

bool MasterForm::cancelClicked() {
    if ((edited() || typingLeftForCancel()) && !askDiscard()) return false;
    if (!readOnly_ && cursor_) cancel();
    keepNote(QString());
    release();
    return true;
}

bool MasterForm::QueryUnload() {
    if (isReleased()) return true;
    const bool changed = edited();
    if (!cbizobjform::QueryUnload()) return false;
    keepNote(changed ? savedNote() : QString());
    return true;
}

void MasterForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        cancelClicked();
        return;
    }
    cbizobjform::keyPressEvent(event);
}

bool MasterForm::eventFilter(QObject* watched, QEvent* event) {
    // A box left by a click on Cancel may keep its typing unwritten: the
    // question on the way out must still see it.
    if (event->type() == QEvent::FocusOut && watched != this) {
        auto* box = qobject_cast<ctextbox*>(watched);
        leftForCancel_ = box && box->window() == this && QApplication::focusWidget() == cmdCancel
                             ? box
                             : nullptr;
    }
    // The form sees Esc before its controls, which would each undo their
    // own typing and let the form close without the question.
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget &&
            widget->window() == this) {
            cancelClicked();
            return true;
        }
    }
    return cbizobjform::eventFilter(watched, event);
}

void MasterForm::showEvent(QShowEvent* event) {
    cbizobjform::showEvent(event);
    if (shown_) return;
    shown_ = true;
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    focusFirstField();
}

void MasterForm::focusFirstField() {
    QWidget* page = pages_->currentWidget();
    for (const auto& [field, control] : fields_) {
        if (page && !page->isAncestorOf(control)) continue;
        if (!control->isEnabled() || !control->isVisibleTo(this)) continue;
        if (auto* t = qobject_cast<QLineEdit*>(control); t && t->isReadOnly()) continue;
        if (auto* e = qobject_cast<ceditbox*>(control); e && e->isReadOnly()) continue;
        control->setFocus();
        return;
    }
}

}  // namespace torq::framework::ui
