// The lease breakdown of the quick quotes.
#include "customers/ui/sa310.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "customers/ui/sa300.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// The row captions in screen order; a heading has no boxes of its own and
// stands over the rows below it.
struct LeaseRow {
    const char* caption;
    bool heading;
};
constexpr LeaseRow kRows[] = {
    {"Capital Cost", true},
    {"Total Selling Price", false},
    {"Gross Capitalized Cost", false},
    {"Capitalized Cost Before Lien Payout", true},
    {"Total Net Capitalized Cost", false},
    {"Residual Calculation", true},
    {"Final Residual Value", false},
    {"Payment Calculation", true},
    {"Payment Before Lien Payout", false},
    {"Total Monthly Lease Payment", false},
    {"Payment Calculation on Lien Payout", true},
    {"Payment on Lien Payout", false},
    {"Total Monthly Lease Payment", false},
    {"Dealer Advance", true},
    {"Total Advance", false},
};

}  // namespace

SA310::SA310(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("SA310");
    setWindowTitle("Quick Quote");
    lAutoCenter = true;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setRetVal(0);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    for (int year = 1; year <= 5; ++year) {
        auto* heading = new clabel(QString("%1yr Lease").arg(year), this);
        heading->setObjectName(QString("lblYear%1").arg(year));
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, year);
        lblHeadings << heading;
    }
    int line = 1;
    for (const LeaseRow& row : kRows) {
        auto* caption = new clabel(row.caption, this);
        caption->setObjectName(QString("lblRow%1").arg(line));
        if (row.heading) {
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
        }
        grid->addWidget(caption, line, 0);
        lblRows << caption;
        if (!row.heading) {
            for (int year = 1; year <= 5; ++year) {
                auto* box = new ctextbox(this);
                box->setObjectName(QString("txtLease%1_%2").arg(line).arg(year));
                box->setValueType(Type::Numeric, 9, 2);
                box->setInputMaskText("999999.99");
                fitToMask(box);
                box->setValue(Value::numeric(Decimal()));
                box->setReadOnly(true);
                box->setEnabled(false);
                box->setAccessibleName(QString("%1, %2yr Lease").arg(row.caption).arg(year));
                keepOutOfTabOrder(box);
                grid->addWidget(box, line, year);
                txtAmounts << box;
            }
        }
        ++line;
    }
    cmdType = new ccommandbutton(QString(), this);
    cmdType->setObjectName("cmdType");
    cmdType->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdType->setToolTip("Quick Quote");
    cmdType->setAccessibleName("Back to the Quick Quote");
    cmdType->setAutoDefault(false);
    keepOutOfTabOrder(cmdType, Qt::ClickFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdType);
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(cmdType, &QPushButton::clicked, this, &SA310::switchBack);
}

void SA310::switchBack() {
    nmode = 1;
    setRetVal(nmode);
    release();
}

}  // namespace torq::customers::ui
