// The multi-business-object form: the page in front titles the dialogs.
#include "framework/ui/qvxmultibizobjform.h"

#include <QVBoxLayout>

#include "framework/ui/input_mask.h"

namespace torq::framework::ui {

qvxmultibizobjform::qvxmultibizobjform(const FormContext& context, QWidget* parent)
    : cbizobjform(context, parent) {
    auto* layout = new QVBoxLayout(this);
    pgfBusinessObjects = new pgfbizobjpages(this);
    pgfBusinessObjects->setObjectName(QStringLiteral("pgfBusinessObjects"));
    pgfBusinessObjects->lhideemptypages = false;
    layout->addWidget(pgfBusinessObjects);
}

QString qvxmultibizobjform::getutilitycaption() const {
    const int page = pgfBusinessObjects->currentIndex();
    if (page >= 0) return stripAccessKey(pgfBusinessObjects->pageCaption(page + 1));
    return cbizobjform::getutilitycaption();
}

}  // namespace torq::framework::ui
