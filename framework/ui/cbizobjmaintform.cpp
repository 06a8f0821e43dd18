// The maintenance form: the query with criteria and the events of its three
// pages, and the parameter-view entry form without the list page.
#include "framework/ui/cbizobjmaintform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <optional>

#include "framework/cursor_procedures.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/hold_drawing.h"
#include "framework/utility.h"
#include "framework/vbizness.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// The parameter a control feeds; empty for a control that feeds none.
QString viewParameterOf(const QWidget* w) {
    // A widget class missing from this chain answers an empty name, so gather treats the widget as
    // a mere container and looks among its children.
    if (auto* c = qobject_cast<const ctextbox*>(w)) return c->cviewparameter;
    if (auto* c = qobject_cast<const ceditbox*>(w)) return c->cviewparameter;
    if (auto* c = qobject_cast<const ccheckbox*>(w)) return c->cviewparameter;
    if (auto* c = qobject_cast<const coptiongroup*>(w)) return c->cviewparameter;
    if (auto* c = qobject_cast<const ccombobox*>(w)) return c->cviewparameter;
    if (auto* c = qobject_cast<const clistbox*>(w)) return c->cviewparameter;
    if (auto* c = qobject_cast<const cspinner*>(w)) return c->cviewparameter;
    return QString();
}

// Takes off trailing blanks only; leading ones stay part of the value. "  ab  " becomes "  ab",
// and a text of nothing but blanks becomes the empty text.
Value textValue(const QString& text) {
    QString t = text;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return Value::character(toStd(t));
}

// Turns a control's state into the value to bind. The class tests match those of viewParameterOf,
// so a control class added there needs its branch here too, or it would bind false.
Value controlValue(const QWidget* w) {
    if (auto* c = qobject_cast<const ctextbox*>(w)) {
        // A text box without a typed value falls back to the text it shows. A typed value that is
        // text loses its trailing blanks; a value of another type passes unchanged.
        const std::optional<Value> v = c->value();
        if (!v) return textValue(c->text());
        return v->isText() ? textValue(toQt(v->asString())) : *v;
    }
    if (auto* c = qobject_cast<const ceditbox*>(w)) return textValue(c->toPlainText());
    if (auto* c = qobject_cast<const ccheckbox*>(w)) return Value::logical(c->isChecked());
    if (auto* c = qobject_cast<const coptiongroup*>(w))
        return Value::numeric(Decimal::fromInt(c->value()));
    if (auto* c = qobject_cast<const ccombobox*>(w)) return textValue(c->value());
    if (auto* c = qobject_cast<const clistbox*>(w)) return textValue(c->value());
    // The number goes through text with the spinner's own count of decimals, so the decimal holds
    // the digits on display and not the binary remainder of a double: 0.1 with two decimals is
    // parsed from "0.10".
    if (auto* c = qobject_cast<const cspinner*>(w))
        return Value::numeric(
            Decimal::parse(toStd(QString::number(c->value(), 'f', c->decimals()))));
    return Value::logical(false);
}

// A control that names a parameter gives its row and is not searched further; any other widget is
// searched for controls inside it. Two controls with the same name give two rows.
void gather(const QWidget* container, ViewParameterValues& out) {
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        const QString name = viewParameterOf(w).trimmed();
        if (!name.isEmpty()) {
            out.append({name, controlValue(w)});
            continue;
        }
        gather(w, out);
    }
}

// A value that counts as a criterion: not empty, and not a text that
// begins with "%".
bool isCriterion(const Value& value) {
    // The answer only decides whether the user has entered something; requery binds the value
    // either way. "Smith%" counts as a criterion, "%Smith" and "%" do not.
    if (value.isEmpty()) return false;
    return !(value.isText() && !value.asString().empty() && value.asString()[0] == '%');
}

// Keeps a button at the bottom right of its page, clear of the criteria a
// subclass places from the top left.
class BottomRight : public QObject {
  public:
    // The button must already have its parent, which is where the filter is installed. As a child
    // of the button this object is deleted with it, so the code that creates it keeps no pointer.
    explicit BottomRight(QWidget* button) : QObject(button), button_(button) {
        button->parentWidget()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The watched object is the page, not the button. On a page of 400 by 300 a button with a
        // size hint of 100 by 25 lands at 292, 267, leaving 8 pixels on both sides. The event then
        // goes on to the page as usual.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const QWidget* page = button_->parentWidget();
            const QSize size = button_->sizeHint();
            button_->setGeometry(page->width() - size.width() - 8,
                                 page->height() - size.height() - 8, size.width(), size.height());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* button_;
};

}  // namespace

// A null container is allowed and gives no rows. The old contents of out are dropped first in
// either case.
int getviewparameters(const QWidget* container, ViewParameterValues& out) {
    out.clear();
    if (container) gather(container, out);
    return int(out.size());
}

// The filter sits on the application object, so it sees the events of every widget and eventFilter
// has to narrow them down to this form. The form is not owned and must outlive this object.
FormKeyPreview::FormKeyPreview(QWidget* form, std::function<bool(QWidget*, QKeyEvent*)> handler)
    : form_(form), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

FormKeyPreview::~FormKeyPreview() {
    qApp->removeEventFilter(this);
}

bool FormKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    // A key goes first to the focused control; it reaches the form once.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    // The ancestor test stops at window borders, so keys typed in a dialog opened over the form do
    // not count as the form's own.
    if (!control || !form_->isAncestorOf(control)) return false;
    return handler_(control, static_cast<QKeyEvent*>(event));
}

ListPageGrid::ListPageGrid(QWidget* parent) : csetordergrid(parent) {
    setObjectName(QStringLiteral("grdList"));
    setreadonly(true);
    lautosize = true;
    ldeletemark = false;
}

void ListPageGrid::showEvent(QShowEvent* event) {
    // Calls QTableView directly to pass over the showing code of csetordergrid, the part that
    // reads rows. showListGrid clears the flag once the list page has settled any pending edit.
    if (held) {
        QTableView::showEvent(event);
        return;
    }
    csetordergrid::showEvent(event);
}

// The list grid, once the list page has settled the row: bound to the
// cursor, on its current row, with the focus.
void showListGrid(csetordergrid* grid, db::Cursor* cursor) {
    // The hold goes first, so that a later showing of the grid takes the normal way. The record
    // source is set once and kept; on later visits syncToCursor alone brings the grid to the
    // cursor's row.
    if (auto* list = qobject_cast<ListPageGrid*>(grid)) list->held = false;
    if (!grid->recordSource()) grid->setRecordSource(cursor);
    grid->syncToCursor();
    if (grid->lautosize) grid->autosize();
    grid->setFocus();
}

// --- the maintenance form ----------------------------------------------------------------

cbizobjmaintform::cbizobjmaintform(const FormContext& context, QWidget* parent)
    : cbizobjform(context, parent), keys_(this, [this](QWidget* control, QKeyEvent* event) {
          // The filter can still receive keys after the form was released, and this test keeps
          // them from the form's handlers.
          return !isReleased() && keyPreview(control, event);
      }) {
    lReleaseOnEsc = true;
    auto* layout = new QVBoxLayout(this);
    pgfBizObj = new pgfqvx(this);
    pgfBizObj->setObjectName(QStringLiteral("pgfBizObj"));
    pgfBizObj->lhideemptypages = false;
    layout->addWidget(pgfBizObj);
    // These captions only last until Init, where setlocalpagecaptions puts the string table's
    // texts in their place. Page look-ups compare with those texts, so they can be relied on only
    // from then on.
    QWidget* selection = pgfBizObj->addPage(QStringLiteral("\\<Selection Criteria"));
    pgfBizObj->addPage(QStringLiteral("Data Entry"));
    QWidget* list = pgfBizObj->addPage(QStringLiteral("List"));
    cmdExecuteQuery = new ccommandbutton(QStringLiteral("Execute \\<Query"), selection);
    cmdExecuteQuery->setObjectName(QStringLiteral("cmdExecuteQuery"));
    new BottomRight(cmdExecuteQuery);
    connect(cmdExecuteQuery, &QPushButton::clicked, this, [this] { requery(); });
    auto* listLayout = new QVBoxLayout(list);
    grdList = new ListPageGrid(list);
    listLayout->addWidget(grdList);
    // The current page is noted and the signal connected after the pages were added. QTabWidget
    // reports a change when its first page arrives, and the page handlers must not run on a
    // half-built form.
    current_ = pgfBizObj->currentIndex();
    connect(pgfBizObj, &QTabWidget::currentChanged, this, &cbizobjmaintform::pageChanged);
}

cbizobjmaintform::~cbizobjmaintform() = default;

// The caption is taken from the string table at each call, so the number stays right after pages
// were moved or removed.
int cbizobjmaintform::pageOf(const char* key) const {
    return pgfBizObj ? pgfBizObj->getpagenumber(getstring(QString::fromLatin1(key), kAppInclTable))
                     : 0;
}

int cbizobjmaintform::selectionPage() const {
    return pageOf("PAGE_SELECTIONCRITERIA");
}
int cbizobjmaintform::dataEntryPage() const {
    return pageOf("PAGE_DATAENTRY");
}
int cbizobjmaintform::listPage() const {
    return pageOf("PAGE_LIST");
}

int cbizobjmaintform::activePage() const {
    // Qt counts pages from 0 and answers -1 when there are none, which becomes 0 here.
    return pgfBizObj ? pgfBizObj->currentIndex() + 1 : 0;
}

// A number out of range is ignored, so callers can pass the 0 of a missing page without a test.
// Asking for the page already in front runs no page events, because the tab widget signals changes
// only.
void cbizobjmaintform::activatePage(int number) {
    if (!pgfBizObj || number < 1 || number > pgfBizObj->count()) return;
    pgfBizObj->setCurrentIndex(number - 1);
}

// Goes by position, so a subclass that drops or reorders pages must do so after Init has run this;
// otherwise the captions land on the wrong pages.
void cbizobjmaintform::setlocalpagecaptions() {
    const char* keys[] = {"PAGE_SELECTIONCRITERIA", "PAGE_DATAENTRY", "PAGE_LIST"};
    for (int i = 0; i < 3 && i < pgfBizObj->count(); ++i)
        pgfBizObj->setPageCaption(i + 1, getstring(QString::fromLatin1(keys[i]), kAppInclTable));
}

bool cbizobjmaintform::Init() {
    if (!cbizobjform::Init()) return false;
    setSizeGripEnabled(false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    setlocalpagecaptions();
    // Has to follow setlocalpagecaptions, since selectionPage looks for the caption set there.
    if (selectionPage() > 0) {
        setBOF(true);
        setEOF(true);
    }
    return true;
}

void cbizobjmaintform::Activate() {
    cbizobjform::Activate();
    // The base activation may have released the form, hence the test after it. With no pages the
    // flag stays unset and a later activation tries again.
    if (pageShown_ || isReleased() || pgfBizObj->count() == 0) return;
    pageShown_ = true;
    // With -1 pageChanged sees no previous page, so listPageDeactivated does not run for a list
    // page that was never left.
    current_ = -1;
    pageChanged(pgfBizObj->currentIndex());
}

// --- commands -----------------------------------------------------------------------------

int cbizobjmaintform::requery() {
    // Runs in a fixed order: gather the controls' values, judge whether they hold a criterion,
    // refuse or bind them, let the base form query, then choose the page by the rows found.
    const int selection = selectionPage();
    if (!pgfBizObj || selection == 0) return cbizobjform::requery();
    cbizobj* object = currentBizObj();
    db::Session* s = session();
    if (!object || !s) return cbizobjform::requery();
    ViewParameterValues gathered;
    getviewparameters(pgfBizObj->widget(selection - 1), gathered);
    ViewParameterValues bound;
    bool criteria = false;
    for (const auto& [name, value] : gathered) {
        // A name no parameter can have binds nothing and counts as given.
        if (!isParameterName(name)) {
            criteria = true;
            continue;
        }
        // Empty values are bound too. With "Smith" in one control and a blank in another, both
        // parameters are bound and the first alone makes the query one with criteria.
        bound.append({name, value});
        criteria = criteria || isCriterion(value);
    }
    // Stored before the refusal and before any page changes, because the data-entry and list pages
    // choose their messages by it.
    lHaveCriteria = criteria;
    if (!criteria && !object->lAllowSelectAll) {
        messages().messageBox(getstring(QStringLiteral("MUSTENTERCRITERIA_LOC")), mb::kExclamation,
                              applicationName());
        return result::kNothingDone;
    }
    int r;
    {
        // The inner block ends the binding before a page is brought to the front, as the page's
        // events may run requeries of the child objects.
        const ViewParameterScope scope(*s, bound);
        r = cbizobjform::requery();
    }
    db::Cursor* c = bizCursor();
    // The cursor is fetched after the requery, and the page is chosen by its rows, not by the code
    // in r. A cursor at both ends at once counts as empty whatever its record count says.
    const bool rows = c && c->recordCount() > 0 && !(c->eof() && c->bof());
    if (rows) {
        const int list = listPage();
        if (!(list > 0 && activePage() == list)) activatePage(dataEntryPage());
    } else {
        activatePage(selection);
    }
    return r;
}

int cbizobjmaintform::New() {
    const int r = cbizobjform::New();
    const int entry = dataEntryPage();
    // When the data-entry page itself called New, it is already in front and its event is not run
    // a second time.
    if (r == result::kDone && entry > 0 && activePage() != entry) activatePage(entry);
    return r;
}

// The page's own event does the remaining checks, so this only asks QueryUnload and switches. A
// refusal there leaves the form on its page.
void cbizobjmaintform::list() {
    if (!QueryUnload()) return;
    const int page = listPage();
    if (page > 0) {
        activatePage(page);
        return;
    }
    cbizobjform::list();
}

// A caption that no page bears changes nothing, and the form stays as it is.
void cbizobjmaintform::oncancelfirstrecord(const QString& tcPageToSelect) {
    const int page = pgfBizObj ? pgfBizObj->getpagenumber(tcPageToSelect) : 0;
    if (page > 0 && page != activePage()) activatePage(page);
}

void cbizobjmaintform::oncancelfirstrecord() {
    oncancelfirstrecord(getstring(QStringLiteral("PAGE_SELECTIONCRITERIA"), kAppInclTable));
}

// --- the pages' events ----------------------------------------------------------------------

void cbizobjmaintform::pageChanged(int index) {
    // current_ is moved on before a handler runs, so a handler that switches pages starts a nested
    // call with the right previous page. Going from page 3, the list, to page 2 has previous 2 and
    // index 1: the list's leaving runs first, then the data-entry event.
    const int previous = current_;
    current_ = index;
    const int list = listPage();
    if (previous >= 0 && list > 0 && previous + 1 == list) listPageDeactivated();
    // A handler may bring another page to the front; that page's events
    // have run by then.
    if (current_ != index) return;
    const int page = index + 1;
    if (page == selectionPage())
        selectionPageActivated();
    else if (page == dataEntryPage())
        dataEntryPageActivated();
    else if (page == list)
        listPageActivated();
}

void cbizobjmaintform::selectionPageActivated() {
    // A new row without input is dropped without a question. Otherwise the question comes only
    // when something changed, and a cancel sends the user back to the row.
    if (isnewandempty()) {
        cancel();
    } else if (ischanged() && asktosave() == mb::kAnswerCancel) {
        activatePage(dataEntryPage());
        return;
    }
    // Once this page has been shown, the first visit to the data-entry page must do its full work,
    // so its first-time exemption ends here.
    pgfBizObj->lfirstactivate = false;
    // The execute button comes last in the page's tab order, after the
    // criteria.
    QWidget* page = pgfBizObj->widget(selectionPage() - 1);
    // Only direct children that can take the focus count. With four of them the button gets tab
    // number 5.
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != cmdExecuteQuery && w->focusPolicy() != Qt::NoFocus) controls << w;
    pgfqvx::setTabNumber(cmdExecuteQuery, int(controls.size()) + 1);
    if (!controls.isEmpty()) QWidget::setTabOrder(controls.last(), cmdExecuteQuery);
}

void cbizobjmaintform::dataEntryPageActivated() {
    const HoldDrawing hold(this);
    // A form that opens on this page passes through here before anything was queried. The flag is
    // used up without a message about missing rows or a refresh.
    if (pgfBizObj->lfirstactivate) {
        pgfBizObj->lfirstactivate = false;
        return;
    }
    db::Cursor* c = bizCursor();
    const int selection = selectionPage();
    // An empty table is exempt and goes on to the refresh, as does a form without a cursor. For
    // other cursor kinds without rows the page offers a new row or returns to the criteria.
    if (c && c->kind() != cursor_kind::kTable && c->recordCount() == 0) {
        if (selection == 0) return;
        const bool adding = allowsNew();
        // Two questions choose one of four texts. After a query with criteria on a form that
        // allows adding, the key is NORECS_ASKTOADD_LOC; without criteria and without adding it is
        // NOCRITERIA_LOC.
        const char* key = lHaveCriteria ? (adding ? "NORECS_ASKTOADD_LOC" : "NORECORDS_LOC")
                                        : (adding ? "NOCRITERIA_ASKTOADD_LOC" : "NOCRITERIA_LOC");
        const QString text = getstring(QString::fromLatin1(key));
        if (adding) {
            // Only a clear yes adds a row; any other answer leads back to the criteria.
            const int answer =
                messages().messageBox(text, mb::kYesNo + mb::kQuestion, applicationName());
            if (answer == mb::kAnswerYes)
                New();
            else
                activatePage(selection);
        } else {
            messages().messageBox(text, mb::kInformation, applicationName());
            activatePage(selection);
        }
        return;
    }
    // nHoldRecord is the row on which the list page was entered. Entered on 5 and left on 8, the
    // child objects are read again for row 8; left on 5 they are not. The upper bound passes over
    // a number that a smaller result no longer has.
    if (c && nHoldRecord > 0 && nHoldRecord <= c->recordCount() &&
        (c->eof() || c->recno() != nHoldRecord)) {
        if (auto* object = qobject_cast<framework::vbizobj*>(currentBizObj())) {
            for (const QPointer<cbizobj>& child : object->bizObjs())
                if (child) child->requery();
        }
    }
    refreshform();
}

void cbizobjmaintform::listPageActivated() {
    const HoldDrawing hold(this);
    db::Cursor* c = bizCursor();
    // Captures c by reference, so after the cancel below it judges the cursor fetched anew.
    const auto empty = [&] { return !c || c->recordCount() == 0 || (c->eof() && c->bof()); };
    // A table may pass while empty here, and so may a form without a cursor. After a new empty row
    // was cancelled, the stricter test applies to both.
    bool allowed = !(c && c->kind() != cursor_kind::kTable && empty());
    if (allowed && isnewandempty()) {
        cancel();
        c = bizCursor();
        allowed = !empty();
    }
    if (!allowed) {
        const int selection = selectionPage();
        const char* key = selection == 0  ? "NORECORDSTOLIST_LOC"
                          : lHaveCriteria ? "NORECORDS_LOC"
                                          : "NOCRITERIA_LOC";
        messages().messageBox(getstring(QString::fromLatin1(key)), mb::kInformation,
                              applicationName());
        // Without a selection page the first page takes its place.
        activatePage(selection > 0 ? selection : 1);
        return;
    }
    // The grid is still held at this point, so the pending edit is intact when the question
    // appears and a cancel can return to it.
    if (ischanged() && asktosave() == mb::kAnswerCancel) {
        activatePage(dataEntryPage());
        return;
    }
    // The question may have saved or reverted the row, so the cursor is asked for again. At its
    // end 0 is stored, which tells the data-entry page that there is no row to compare with.
    c = bizCursor();
    nHoldRecord = c && !c->eof() ? c->recno() : 0;
    if (grdList && c) {
        showListGrid(grdList, c);
        // The order is kept as the tag, followed by DESCENDING if it runs backwards, for example
        // "CNAME DESCENDING". listPageDeactivated takes this text apart again.
        const QString tag = c ? toQt(c->order()) : QString();
        grdList->coldorder = tag.isEmpty()       ? QString()
                             : c->isDescending() ? tag + QStringLiteral(" DESCENDING")
                                                 : tag;
    }
}

// Brings the form in line with the row picked in the list: first the flags for the two ends, then
// the order chosen in the grid, which is handed to the business object.
void cbizobjmaintform::listPageDeactivated() {
    db::Cursor* c = bizCursor();
    if (!c) return;
    db::Session* s = session();
    std::optional<cselect> keep;
    if (s) keep.emplace(*s, toQt(c->alias()));
    try {
        if (c->recordCount() <= 1) {
            setEOF(true);
            setBOF(true);
        } else if (c->eof() || c->bof()) {
            setEOF(c->eof());
            setBOF(c->bof());
        } else {
            // Whether a row is the last or first shows only by stepping past it. On row 3 of 3,
            // skip(1) reaches the end and sets EOF; back on 3, skip(-1) finds row 2, so BOF is
            // false. Each step is followed by a return to the row.
            const long long at = c->recno();
            c->skip(1);
            setEOF(c->eof());
            c->go(at);
            c->skip(-1);
            setBOF(c->bof());
            c->go(at);
        }
        if (grdList && !grdList->coldorder.trimmed().isEmpty()) {
            // "CNAME DESCENDING" gives the tag "CNAME" and a true flag; a bare "CNAME" gives
            // false.
            const QString order = grdList->coldorder.trimmed();
            const bool descending =
                order.contains(QStringLiteral("DESCENDING"), Qt::CaseInsensitive);
            if (auto* object = qobject_cast<framework::vbizobj*>(currentBizObj()))
                object->order(order.section(QLatin1Char(' '), 0, 0), descending);
        }
    } catch (const std::exception&) {
        // Errors are ignored here: leaving the list never fails.
    }
}

bool cbizobjmaintform::keyPreview(QWidget* control, QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The focus may be on the grid or on a widget inside it, so both are tested. The key is kept,
    // since the page has changed under the control it was meant for.
    if (grdList && (control == grdList || grdList->isAncestorOf(control))) {
        activatePage(dataEntryPage());
        return true;
    }
    const int selection = selectionPage();
    // Goes through the button, whose clicked signal calls requery, so a disabled button also stops
    // Enter.
    if (selection > 0 && activePage() == selection) cmdExecuteQuery->click();
    return false;
}

// --- the parameter-view entry form ------------------------------------------------------------

bool frmqvxparamviewentry::Init() {
    // The base start must come first, as it sets the captions by position. Afterwards listPage
    // answers 0, so list() opens the base form's dialog instead of a page.
    if (!cbizobjmaintform::Init()) return false;
    while (pgfBizObj->count() > 2) pgfBizObj->removePage(pgfBizObj->count());
    return true;
}

}  // namespace torq::framework::ui
