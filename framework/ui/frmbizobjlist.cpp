// The list form: its two pages and the question on entering the list.
#include "framework/ui/frmbizobjlist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/cbizobjmaintform.h"
#include "framework/utility.h"
#include "framework/vbizness.h"
#include "platform/db/cursor.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

// Keeps one business object on two tabbed pages and reacts to each change of page. The tab
// widget's signal drives everything: pageChanged notes the page left and the page entered, then
// hands over to the activation method of the data-entry or the list page. Entering the list
// settles pending changes and holds the record number, which the data-entry page later compares
// with the cursor to see whether the user moved. Pages are found by caption, with numbers counted
// from 1, while the tab widget counts from 0.
frmbizobjlist::frmbizobjlist(const FormContext& context, QWidget* parent)
    : cbizobjform(context, parent), keys_(this, [this](QWidget* control, QKeyEvent* event) {
          return !isReleased() && keyPreview(control, event);
      }) {
    auto* layout = new QVBoxLayout(this);
    pgfBizObjList = new pgfqvx(this);
    pgfBizObjList->setObjectName(QStringLiteral("pgfBizObjList"));
    pgfBizObjList->lhideemptypages = false;
    layout->addWidget(pgfBizObjList);
    pagDataEntry = pgfBizObjList->addPage(QStringLiteral("Data Entry"));
    pagDataEntry->setObjectName(QStringLiteral("pagDataEntry"));
    pagList = pgfBizObjList->addPage(QStringLiteral("List"));
    pagList->setObjectName(QStringLiteral("pagList"));
    auto* listLayout = new QVBoxLayout(pagList);
    grdList = new ListPageGrid(pagList);
    grdList->ldeletemark = false;
    listLayout->addWidget(grdList);
    current_ = pgfBizObjList->currentIndex();
    // Connected after both pages exist and current_ is set, since adding the first page already
    // emits currentChanged and would run the activation code on a half-built form.
    connect(pgfBizObjList, &QTabWidget::currentChanged, this, &frmbizobjlist::pageChanged);
}

frmbizobjlist::~frmbizobjlist() = default;

int frmbizobjlist::dataEntryPage() const {
    return pgfBizObjList->getpagenumber(getstring(QStringLiteral("PAGE_DATAENTRY"), kAppInclTable));
}
int frmbizobjlist::listPage() const {
    return pgfBizObjList->getpagenumber(getstring(QStringLiteral("PAGE_LIST"), kAppInclTable));
}
int frmbizobjlist::activePage() const {
    return pgfBizObjList->currentIndex() + 1;
}
// A number out of range is ignored, so the 0 that stands for a page not found leaves the current
// page in front.
void frmbizobjlist::activatePage(int number) {
    if (number >= 1 && number <= pgfBizObjList->count()) pgfBizObjList->setCurrentIndex(number - 1);
}

void frmbizobjlist::setlocalpagecaptions() {
    const char* keys[] = {"PAGE_DATAENTRY", "PAGE_LIST"};
    for (int i = 0; i < 2 && i < pgfBizObjList->count(); ++i)
        pgfBizObjList->setPageCaption(i + 1,
                                      getstring(QString::fromLatin1(keys[i]), kAppInclTable));
}

void frmbizobjlist::list() {
    if (!QueryUnload()) return;
    const int page = listPage();
    if (page > 0) {
        activatePage(page);
        return;
    }
    cbizobjform::list();
}

int frmbizobjlist::New() {
    const int entry = dataEntryPage();
    // Changing the page runs pageChanged before this call returns, so the data-entry refresh is
    // over before the new record is begun.
    if (entry > 0 && activePage() != entry) activatePage(entry);
    return cbizobjform::New();
}

void frmbizobjlist::pageChanged(int index) {
    const int previous = current_;
    // Updated before any other work, so that a page change made from within this one finds the
    // right previous page.
    current_ = index;
    // Leaving the list puts back the order the cursor had before it.
    if (previous >= 0 && previous + 1 == listPage() && grdList) grdList->restoreOrder();
    // A nested page change has already run the activation for the page now in front; going on
    // would activate the page that was left.
    if (current_ != index) return;
    const int page = index + 1;
    if (page == dataEntryPage())
        dataEntryPageActivated();
    else if (page == listPage())
        listPageActivated();
}

void frmbizobjlist::dataEntryPageActivated() {
    // The children are requeried only when the cursor has left the held record: with 7 held of 20
    // rows, standing on 9 requeries them and standing on 7 does not. A held 0, from an empty or
    // ended cursor, skips this.
    db::Cursor* c = bizCursor();
    if (c && nHoldRecord > 0 && nHoldRecord <= c->recordCount() &&
        (c->eof() || c->recno() != nHoldRecord)) {
        if (auto* object = qobject_cast<framework::vbizobj*>(currentBizObj())) {
            for (const QPointer<cbizobj>& child : object->bizObjs())
                if (child) child->requery();
        }
    }
    refreshform();
}

void frmbizobjlist::listPageActivated() {
    const int index = pgfBizObjList->currentIndex();
    if (ischanged()) {
        YesNoOptions options;
        options.dialogType = mb::kQuestion;
        options.title = applicationName();
        if (YesNo(messages(), getstring(QStringLiteral("SAVECHANGES_LOC")), options))
            save();
        else
            cancel();
    }
    db::Cursor* c = bizCursor();
    // Taken after the save or cancel, as either may move the cursor.
    nHoldRecord = c && !c->eof() ? c->recno() : 0;
    if (ischanged()) {
        // The save failed; the business object has told why.
        const int entry = dataEntryPage();
        activatePage(entry > 0 ? entry : 1);
    }
    // Besides the return to data entry after a failed save, the message and the save can run other
    // code that changes the page or releases the form; the list must not be filled then.
    if (pgfBizObjList->currentIndex() != index || isReleased()) return;
    refreshform();
    c = bizCursor();
    if (grdList && c) {
        showListGrid(grdList, c);
        if (c->kind() == cursor_kind::kTable) {
            // Only a table cursor has its order shown. A tag CODE in descending order reads "CODE
            // DESCENDING", and no tag gives the text of NONE_LOC.
            const QString tag = toQt(c->order());
            grdList->coldorder = tag.isEmpty()       ? getstring(QStringLiteral("NONE_LOC"))
                                 : c->isDescending() ? tag + QStringLiteral(" DESCENDING")
                                                     : tag;
        }
    }
}

bool frmbizobjlist::keyPreview(QWidget* control, QKeyEvent* event) {
    const int key = event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !grdList) return false;
    // The focus may be in a child of the grid, such as a cell editor, so descendants count as the
    // grid.
    if (control != grdList && !grdList->isAncestorOf(control)) return false;
    activatePage(dataEntryPage());
    return true;
}

}  // namespace torq::framework::ui
