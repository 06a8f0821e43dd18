// The quick quote's option and warranty pickers.
#include "customers/ui/sa300p.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QWidget>

#include "customers/quote_picks.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

ccommandbutton* button(const QString& caption, const char* name, QWidget* parent, bool shown) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    // Return in a box stays the box's: no button presses itself.
    b->setAutoDefault(false);
    b->setVisible(shown);
    return b;
}

}  // namespace

QuotePicker::QuotePicker(const FormContext& context, QVariant* argument, const QString& caption,
                         const char* kind, const QString& noun)
    : LookupForm(context, caption), noun_(noun) {
    picking_ = argument && argument->typeId() == QMetaType::QString;
    setModalForm(picking_);
    if (picking_) {
        setRetVal(QString());
        // The main window cannot be reached while the picker is up: its
        // toolbar stays as it was, and the record commands are buttons here.
        cToolbar.clear();
        lHideOtherToolbars = false;
    }
    touchOnFirstField(addText("tb902", "Description"));
    addText("tb903", "Amount");
    grdPicks = new cgrid(this);
    grdPicks->setObjectName("grdPicks");
    grdPicks->setreadonly(true);
    grdPicks->setAccessibleName(caption);
    addWide(grdPicks);
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    cmdAdd = button("\\<Add", "cmdAdd", row, picking_);
    cmdSave = button("\\<Save", "cmdSave", row, picking_);
    cmdSelect = button("Select", "cmdSelect", row, picking_);
    cmdCancel = button("\\<Cancel", "cmdCancel", row, picking_);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    addWide(row);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addRow(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveRow(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
    connect(grdPicks, &QAbstractItemView::doubleClicked, this, [this] {
        if (picking_) select();
    });
    bindTable("TB_Quote_Picks", "tb009",
              {{"cDefaultTag", "TB009A"},
               {"cCompanyField", "tb900"},
               {"oNewValues", QVariantHash{{"tb901", QString(kind)}}}});
    cForceFilter = companyFilter("tb900", 5, "tb901", QString(kind));
}

bool QuotePicker::Init() {
    if (!LookupForm::Init()) return false;
    db::Cursor* c = bizCursor();
    if (!c) return false;
    grdPicks->setRecordSource(c, {{"tb902", "Description"}, {"tb903", "Amount"}});
    if (picking_) {
        // Esc reaches the form before a box, which would undo its own typing
        // first.
        for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
        watchEdits();
    }
    return true;
}

bool QuotePicker::eventFilter(QObject* watched, QEvent* event) {
    if (picking_ && event->type() == QEvent::KeyPress && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget &&
            widget->window() == this) {
            cmdCancel->click();
            return true;
        }
    }
    return LookupForm::eventFilter(watched, event);
}

bool QuotePicker::QueryUnload() {
    if (!picking_ || isReleased()) return LookupForm::QueryUnload();
    // The box being edited writes its text first, so that what it holds
    // counts; the row is dropped with the form once the user agrees.
    const bool typed = !writebuffer() || (!isnewandempty() && ischanged());
    if (!typed) return true;
    noteEdit();
    return mayDropEdits();
}

void QuotePicker::refreshform() {
    LookupForm::refreshform();
    // While a new row waits, moving in the list would leave it behind
    // unsaved or store it blank: the list waits until it is saved.
    if (picking_) grdPicks->setEnabled(!new_record);
}

void QuotePicker::addRow() {
    // A new row typed into is kept first, as leaving it keeps it; the
    // framework starts no second new row while one waits.
    if (new_record && !isnewandempty()) {
        if (!writebuffer() || save() != framework::result::kDone) return;
        grdPicks->syncToCursor();
    }
    New();
    if (QWidget* first = control("tb902"); first && new_record) first->setFocus();
}

void QuotePicker::saveRow() {
    if (save() != framework::result::kDone) return;
    grdPicks->syncToCursor();
}

void QuotePicker::select() {
    db::Cursor* c = bizCursor();
    if (!c || !writebuffer()) return;
    if (c->eof() || isnewandempty()) {
        if (context().host)
            context().host->setStatusText(QStringLiteral("No ") + noun_ +
                                          QStringLiteral(" to choose yet: type its description "
                                                         "and amount, then Save or Select."));
        if (QWidget* first = control("tb902")) first->setFocus();
        return;
    }
    // The row is chosen as it is kept: a changed or new one is saved first.
    if (ischanged() && save() != framework::result::kDone) return;
    setRetVal(toQt(pickText()));
    release();
}

SA300P::SA300P(const FormContext& context, QVariant* argument)
    : QuotePicker(context, argument, QStringLiteral("Vehicle Options"), kOptionPick,
                  QStringLiteral("vehicle option")) {}

std::string SA300P::pickText() const {
    const db::Cursor* c = bizCursor();
    return optionPickText(c->text("tb902"), c->decimal("tb903"));
}

SA300W::SA300W(const FormContext& context, QVariant* argument)
    : QuotePicker(context, argument, QStringLiteral("Warranty"), kWarrantyPick,
                  QStringLiteral("warranty")) {}

std::string SA300W::pickText() const {
    const db::Cursor* c = bizCursor();
    return warrantyPickText(c->text("tb902"), c->decimal("tb903"));
}

}  // namespace torq::customers::ui
