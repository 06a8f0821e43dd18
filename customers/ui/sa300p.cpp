// The quick quote's option and warranty pickers.
#include "customers/ui/sa300p.h"

#include <QHBoxLayout>
#include <QWidget>

#include "customers/quote_picks.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::customers::ui {

using namespace framework::ui;

QuotePicker::QuotePicker(const FormContext& context, QVariant* argument, const QString& caption,
                         const char* kind)
    : LookupForm(context, caption) {
    picking_ = argument && argument->typeId() == QMetaType::QString;
    setModalForm(picking_);
    if (picking_) setRetVal(QString());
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
    buttons->addStretch();
    cmdSelect = new ccommandbutton("Select", row);
    cmdSelect->setObjectName("cmdSelect");
    cmdSelect->setVisible(picking_);
    buttons->addWidget(cmdSelect);
    addWide(row);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(grdPicks, &QAbstractItemView::doubleClicked, this, [this] {
        if (picking_) select();
    });
    bindTable("TB_Quote_Picks", "tb009",
              {{"cDefaultTag", "TB009A"},
               {"cCompanyField", "tb900"},
               {"oNewValues", QVariantHash{{"tb901", QString(kind)}}}});
    cForceFilter =
        companyFilter("tb900") + QStringLiteral(" AND tb901 == \"") + kind + QStringLiteral("\"");
}

bool QuotePicker::Init() {
    if (!LookupForm::Init()) return false;
    db::Cursor* c = bizCursor();
    if (!c) return false;
    grdPicks->setRecordSource(c, {{"tb902", "Description"}, {"tb903", "Amount"}});
    return true;
}

void QuotePicker::select() {
    db::Cursor* c = bizCursor();
    const long long recno = grdPicks->nCurrentRecord();
    if (!c || recno <= 0) return;
    c->go(recno);
    setRetVal(toQt(pickText()));
    release();
}

SA300P::SA300P(const FormContext& context, QVariant* argument)
    : QuotePicker(context, argument, QStringLiteral("Vehicle Options"), kOptionPick) {}

std::string SA300P::pickText() const {
    const db::Cursor* c = bizCursor();
    return optionPickText(c->text("tb902"), c->decimal("tb903"));
}

SA300W::SA300W(const FormContext& context, QVariant* argument)
    : QuotePicker(context, argument, QStringLiteral("Warranty"), kWarrantyPick) {}

std::string SA300W::pickText() const {
    const db::Cursor* c = bizCursor();
    return warrantyPickText(c->text("tb902"), c->decimal("tb903"));
}

}  // namespace torq::customers::ui
