// The search definition form's customer list.
#include "marketing/ui/marketing_master.h"

#include "framework/ui/mdx_controls.h"

namespace torq::marketing::ui {

// A hidden three-column list that gives the search definition form its customer business object;
// the constructor only prepares the widget, and start must succeed before the customer data can be
// used.
marketing_master::marketing_master(QWidget* parent) : framework::ui::qvxlistbizobj(parent) {
    setObjectName(QStringLiteral("marketing_master"));
    lstBizObj()->setColumnCount(3);
    lstBizObj()->setHeaderLabels(
        {QStringLiteral("cu101"), QStringLiteral("cu102"), QStringLiteral("cu104")});
    // The list serves as a data holder, so it is never laid out for the user.
    setVisible(false);
}

bool marketing_master::start() {
    return framework::ui::qvxlistbizobj::start(
        QStringLiteral("qvxlistbizobj"),
        {{QStringLiteral("cdataenvironment"), QStringLiteral("Marketing")}});
}

}  // namespace torq::marketing::ui
