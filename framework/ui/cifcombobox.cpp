// The incremental combo box: typed prefix search through an index tag, and
// the offer to add typed text through a form.
#include "framework/ui/cifcombobox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

// Searches a table's cursor by the characters typed into an editable combo box and remembers the
// key of the row found. init must succeed first: it reads the row source, finds or opens the
// cursor and checks the tag, and without a cursor typing and bound values fall back to the plain
// combo box. Printable keys and Backspace change csearchstring and run search, a choice from the
// list goes through chosen, and leaving the box runs validate, which may open the add form. These
// paths meet in key_, the value a bound field stores, which is held apart from the text on show.
cbaseform* formOf(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) return form;
    return nullptr;
}

// A box that stands on no cbaseform still gets a service, the default one.
MessageService& messagesOf(QWidget* control) {
    cbaseform* form = formOf(control);
    return form ? form->messages() : defaultMessageService();
}

// "alias.field" or "field": the field's name.
QString fieldPart(const QString& name) {
    // "items.name" gives "name"; without a dot the whole text is taken.
    const int dot = name.indexOf('.');
    return (dot < 0 ? name : name.mid(dot + 1)).trimmed();
}

// A negative result means the table has no such field; init relies on that.
int fieldOf(const db::Cursor& cursor, const QString& name) {
    return cursor.structure().fieldIndex(fieldPart(name).toLower().toStdString());
}

}  // namespace

cifcombobox::cifcombobox(QWidget* parent) : ccombobox(parent) {
    setEditable(true);
    // Keeps QComboBox from adding typed text to the list on Enter; new rows come in through the
    // add form and requery.
    setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo box its own completer, which would compete with the completion
    // search does.
    setCompleter(nullptr);
    setColumnCount(1);
    boundColumn = 2;
    lineEdit()->clear();
    connect(this, &QComboBox::activated, this, &cifcombobox::chosen);
    // The form is looked up at each call, not here, because the box may not be placed on its form
    // yet when it is constructed.
    openForm = [this](const QString& formName, const QString& typed) {
        cbaseform* form = formOf(this);
        FormContext context = form ? form->context() : FormContext{};
        QVariant argument(typed);
        return DoForm(context, formName, argument);
    };
}

bool cifcombobox::init(db::Session* session) {
    // State is reset before any test, so each early return leaves the box uninitialised, also when
    // an earlier init had succeeded.
    session_ = session;
    cursor_ = nullptr;
    linitialized = false;
    if (rowSource.trimmed().isEmpty() || !session) return false;
    // "SELECT name, id FROM items ORDER BY code" captures name, id, items and code, and cfield
    // becomes "items.name". A WHERE clause or a third column does not match.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*SELECT\\s+([A-Za-z_][\\w.]*)\\s*,\\s*([A-Za-z_][\\w.]*)\\s+FROM\\s+"
                       "([A-Za-z_]\\w*)(?:\\s+ORDER\\s+BY\\s+([A-Za-z_][\\w.]*))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = shape.match(rowSource);
    if (!match.hasMatch()) return false;
    calias = match.captured(3);
    const QString shown = match.captured(1);
    cfield = shown.contains('.') ? shown : calias + "." + shown;
    try {
        const std::string alias = calias.toLower().toStdString();
        // An alias already open is reused, so search moves the same cursor that its other users
        // see.
        cursor_ = session->isOpen(alias) ? &session->cursor(alias) : &session->use(alias);
    } catch (const db::DbError&) {
        cursor_ = nullptr;
        return false;
    }
    const int shownIndex = fieldOf(*cursor_, shown);
    const int keyIndex = fieldOf(*cursor_, match.captured(2));
    // Without ORDER BY the list is sorted by the shown field.
    const int orderIndex =
        match.captured(4).isEmpty() ? shownIndex : fieldOf(*cursor_, match.captured(4));
    if (shownIndex < 0 || keyIndex < 0 || orderIndex < 0) {
        cursor_ = nullptr;
        return false;
    }
    const auto& fields = cursor_->structure().fields;
    shownField_ = fields[size_t(shownIndex)].name;
    keyField_ = fields[size_t(keyIndex)].name;
    orderField_ = fields[size_t(orderIndex)].name;

    const bool given = !ctag.trimmed().isEmpty();
    // The name compared is cut to ten characters: a shown field "description" looks for the tag
    // "descriptio".
    const QString tag = fieldPart(given ? ctag.trimmed() : cfield).left(10);
    if (!given) ctag = tag;
    bool exists = false;
    for (const db::TagDecl& t : cursor_->structure().tags)
        if (QString::fromStdString(t.name).compare(tag, Qt::CaseInsensitive) == 0) exists = true;
    if (!exists) {
        messagesOf(this).notice(getstring("TAGNOTFOUND_LOC") + "\n" + tag,
                                kRefusalNoticeMilliseconds);
        cursor_ = nullptr;
        return false;
    }
    ctag = given ? ctag.trimmed() : tag;
    linitialized = true;
    return true;
}

void cifcombobox::requery() {
    if (!linitialized || !session_) return;
    const std::string alias = "ifcombo_rows";
    db::Cursor& rows = db::Query(*session_)
                           .from(calias.toLower().toStdString())
                           .select(shownField_, "shown")
                           .select(keyField_, "key")
                           .orderBy(orderField_)
                           .into(alias);
    // The rows are copied into strings before the result cursor is closed, so the list does not
    // depend on it.
    QList<QStringList> list;
    for (rows.goTop(); !rows.eof(); rows.skip())
        list.append(
            {QString::fromStdString(rows.text("shown")), QString::fromStdString(rows.text("key"))});
    session_->close(alias);
    // Refilling the list and setting index -1 change the edit text, so what the user sees is saved
    // and put back. Signals are blocked meanwhile so that listeners do not take this for a choice;
    // key_ is not touched.
    const QString shownText = currentText();
    blockSignals(true);
    setRows(list);
    setCurrentIndex(-1);
    lineEdit()->setText(shownText);
    blockSignals(false);
}

void cifcombobox::setKeyValue(const QString& key) {
    // Stored even if no list row carries it; the text then stays as it was, and showBoundValue
    // looks it up in the table.
    key_ = key;
    for (int i = 0; i < rows().size(); ++i)
        if (cell(i, 2).trimmed() == key.trimmed()) {
            blockSignals(true);
            setCurrentIndex(i);
            lineEdit()->setText(cell(i, 1));
            blockSignals(false);
            return;
        }
}

QString cifcombobox::boundValue() const {
    // The key is returned even when it came from search and no list row is selected.
    return linitialized && cursor_ ? key_ : ccombobox::boundValue();
}

void cifcombobox::showBoundValue(const QString& stored) {
    if (!linitialized || !cursor_) {
        ccombobox::showBoundValue(stored);
        return;
    }
    // A newly shown value ends the running search, so the next key typed starts a fresh one.
    csearchstring.clear();
    if (stored.trimmed().isEmpty()) {
        key_.clear();
        blockSignals(true);
        setCurrentIndex(-1);
        lineEdit()->clear();
        blockSignals(false);
        return;
    }
    setKeyValue(stored);
    // The list fills on requery only, so a key not among its rows is looked
    // up in the table for the text to show.
    if (currentIndex() < 0 || cell(currentIndex(), 2).trimmed() != stored.trimmed())
        lineEdit()->setText(shownTextOfKey(stored));
    lineEdit()->setCursorPosition(0);
}

QString cifcombobox::shownTextOfKey(const QString& key) const {
    if (!session_) return QString();
    const std::string alias = "ifcombo_key";
    QString shown;
    try {
        db::Cursor& rows = db::Query(*session_)
                               .from(calias.toLower().toStdString())
                               .select(shownField_, "shown")
                               .select(keyField_, "key")
                               .where(keyField_, db::CompareOp::Equal,
                                      Value::character(key.trimmed().toStdString()))
                               .into(alias);
        // Keys are compared again in full after trimming, and the first equal row supplies the
        // text. No match gives an empty string.
        for (rows.goTop(); !rows.eof(); rows.skip())
            if (QString::fromStdString(rows.text("key")).trimmed() == key.trimmed()) {
                shown = QString::fromStdString(rows.text("shown"));
                break;
            }
        session_->close(alias);
    } catch (const db::DbError&) {
        // The result cursor may or may not exist when the error comes, hence the test; the caller
        // gets an empty text.
        if (session_->isOpen(alias)) session_->close(alias);
    }
    while (shown.endsWith(' ')) shown.chop(1);
    return shown;
}

QString cifcombobox::keyOfCurrentRow() const {
    return QString::fromStdString(cursor_->text(keyField_));
}

void cifcombobox::search() {
    // Remembers the row for a failed search; 0 marks that the cursor stood at the end and there is
    // no row to return to.
    const long long noted = cursor_->eof() ? 0 : cursor_->recno();
    bool found = false;
    if (!csearchstring.isEmpty()) {
        try {
            // The order is set only when another one is active.
            if (QString::fromStdString(cursor_->order()).compare(ctag, Qt::CaseInsensitive) != 0)
                cursor_->setOrder(ctag.toStdString());
            found = cursor_->seek(csearchstring.toStdString());
        } catch (const db::DbError&) {
            found = false;
        }
    }
    QLineEdit* edit = lineEdit();
    if (!found) {
        if (noted > 0) {
            cursor_->go(noted);
        }
        // Free text is allowed here: the typed characters stay on show without a key, which is
        // what later makes validate offer the add form.
        if (!llimittolist) {
            key_.clear();
            edit->setText(csearchstring);
            edit->setCursorPosition(int(csearchstring.size()));
        } else if (!csearchstring.isEmpty()) {
            // Drops the character that matched nothing. With "SM" showing SMITH, typing X makes
            // "SMX", which fails and goes back to "SM"; text and key stay.
            csearchstring.chop(1);
        }
        return;
    }
    const QString text = QString::fromStdString(cursor_->text(shownField_));
    key_ = keyOfCurrentRow();
    edit->setText(text);
    // For "SM" and the text "SMITH", typed is 2: the cursor goes to 5 and selects 3 back, leaving
    // "ITH" marked and the cursor after "SM". The minimum keeps the selection length from going
    // negative when the text is shorter than the search string.
    const int typed = int(std::min(csearchstring.size(), text.size()));
    edit->setCursorPosition(int(text.size()));
    edit->cursorBackward(true, int(text.size()) - typed);
}

void cifcombobox::keyPressEvent(QKeyEvent* event) {
    if (!linitialized || !cursor_) {
        ccombobox::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool backspace = event->key() == Qt::Key_Backspace;
    // One character from space to tilde without Ctrl or Alt; arrows, Tab, Enter and shortcuts go
    // to the base class.
    const bool printable = typed.size() == 1 && typed[0].unicode() >= 32 &&
                           typed[0].unicode() <= 126 &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!backspace && !printable) {
        ccombobox::keyPressEvent(event);
        return;
    }
    if (printable)
        csearchstring += lcasesensitive ? typed : typed.toUpper();
    else if (!csearchstring.isEmpty())
        csearchstring.chop(1);
    // The event is not passed on, so the line edit inserts nothing itself; search alone writes the
    // text.
    search();
}

void cifcombobox::chosen(int index) {
    if (!linitialized || !cursor_ || index < 0) return;
    csearchstring.clear();
    // The key comes from the list row, not from the seek below, so rows with equal texts keep
    // their own keys. The seek just moves the cursor along, and an error in it leaves the choice
    // standing.
    key_ = cell(index, 2);
    lineEdit()->setCursorPosition(0);
    const QString shown = lcasesensitive ? currentText() : currentText().toUpper();
    try {
        cursor_->setOrder(ctag.toStdString());
        cursor_->seek(shown.toStdString());
    } catch (const db::DbError&) {
    }
}

void cifcombobox::focusInEvent(QFocusEvent* event) {
    ccombobox::focusInEvent(event);
    if (linitialized) lineEdit()->setCursorPosition(0);
}

bool cifcombobox::validate() {
    if (!isEnabled()) return true;
    const QString shown = currentText();
    // Nothing to ask when a key is known, the text is blank or no add form is named.
    if (!key_.isEmpty() || shown.trimmed().isEmpty() || cformname.isEmpty()) return true;
    YesNoOptions options;
    options.title = getstring("APPNAME_LOC").trimmed();
    options.beep = false;
    if (!YesNo(messagesOf(this), caddmessage, options)) {
        lineEdit()->clear();
        return false;
    }
    const QVariant answer = openForm(cformname, shown);
    // Only a text or a number the form hands back is a key; a form that
    // could not be created answers true, which is no key.
    QString key;
    if (answer.typeId() == QMetaType::QString)
        key = answer.toString().trimmed();
    else if (answer.typeId() == QMetaType::Int || answer.typeId() == QMetaType::LongLong ||
             answer.typeId() == QMetaType::Double)
        key = answer.toString();
    if (key.isEmpty()) {
        lineEdit()->clear();
        key_.clear();
        return false;
    }
    // The list must be refilled first: setKeyValue searches only its rows, and the row just added
    // is not among them before.
    requery();
    setKeyValue(key);
    return true;
}

void cifcombobox::focusOutEvent(QFocusEvent* event) {
    // While the focus is on its way back, a further loss of focus must not ask the question again.
    if (refusing_) {
        QComboBox::focusOutEvent(event);
        return;
    }
    csearchstring.clear();
    if (linitialized && !validate()) {
        refusing_ = true;
        // Waits until the current focus change is over, since taking the focus back inside the
        // handler would interfere with it. The timer is bound to the box and does not fire if the
        // box is destroyed first.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            refusing_ = false;
        });
        // Calls QComboBox directly, so the ccombobox handling of a left box is skipped for a
        // refused text.
        QComboBox::focusOutEvent(event);
        return;
    }
    lineEdit()->setCursorPosition(0);
    ccombobox::focusOutEvent(event);
}

}  // namespace torq::framework::ui
