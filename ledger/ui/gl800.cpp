// The sub-account screen: four schemes, one shown by the company's maker.
#include "ledger/ui/gl800.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "shell/de_tables.h"

namespace torq::ledger::ui {

using namespace framework::ui;

namespace {

using Scheme = std::array<const char*, 6>;  // departments A to F

ccontainer* schemeBox(QWidget* parent, const char* name, const Scheme& departments) {
    auto* box = new ccontainer(parent);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new clabel("G/L Code", box), 0, 0, 1, 2);
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new clabel("####", box), i + 1, 0);
        grid->addWidget(new clabel(QString(QChar('A' + i)), box), i + 1, 1);
        grid->addWidget(new clabel(departments[size_t(i)], box), i + 1, 2);
    }
    return box;
}

}  // namespace

gl800_frm::gl800_frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("G/L Sub-Account Maintenance");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lAutoCenter = true;
    cntKIA = schemeBox(this, "cntKIA",
                       {"NEW VEHICLE DEPARTMENT", "USED VEHICLE DEPARTMENT", "SERVICE DEPARTMENT",
                        "PARTS AND ACCESSORIES", "BODY SHOP", "LEASE AND RENTAL"});
    cntMazda = schemeBox(this, "cntMazda",
                         {"NEW VEHICLE DEPARTMENT", "USED VEHICLE DEPARTMENT", "SERVICE DEPARTMENT",
                          "PARTS DEPARTMENT", "BODY SHOP DEPARTMENT", "ADMINISTRATION DEPARTMENT"});
    cntDaewoo = schemeBox(this, "cntDaewoo",
                          {"NEW VEHICLE DEPARTMENT", "USED VEHICLE DEPARTMENT", "LEASE AND RENTAL",
                           "PARTS DEPARTMENT", "SERVICE DEPARTMENT", "BODY SHOP"});
    cntOther = schemeBox(this, "cntOther",
                         {"NEW VEHICLE DEPARTMENT", "USED VEHICLE DEPARTMENT", "SERVICE DEPARTMENT",
                          "PARTS DEPARTMENT", "BODY SHOP DEPARTMENT", "ADMINISTRATION DEPARTMENT"});
    cmdFile = new ccommandbutton("File", this);
    cmdFile->setObjectName("cmdFile");
    cmdFile->setAutoDefault(false);

    // The four schemes share the top left corner; one is shown.
    auto* schemes = new QGridLayout;
    for (ccontainer* box : {cntKIA, cntMazda, cntDaewoo, cntOther})
        schemes->addWidget(box, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* file = new QHBoxLayout;
    file->addWidget(cmdFile);
    auto* words = new QVBoxLayout;
    words->addWidget(new clabel("Division and/or", this));
    words->addWidget(new clabel("Department Master", this));
    file->addLayout(words);
    file->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(schemes);
    layout->addStretch();
    layout->addLayout(file);
    connect(cmdFile, &QPushButton::clicked, this, &gl800_frm::cmdFile_click);
}

bool gl800_frm::Init() {
    if (!cbaseform::Init()) return false;
    if (db::Session* data = session())
        smanufacturer = QString::fromStdString(shell::companyMaker(*data));
    ccontainer* shown = smanufacturer == "KIA"      ? cntKIA
                        : smanufacturer == "MAZDA"  ? cntMazda
                        : smanufacturer == "DAEWOO" ? cntDaewoo
                                                    : cntOther;
    for (ccontainer* box : {cntKIA, cntMazda, cntDaewoo, cntOther}) box->setVisible(box == shown);
    return true;
}

void gl800_frm::cmdFile_click() {
    // The department master opens over this screen, which stays behind it:
    // hiding a modal screen would end it.
    DoForm(context(), "misc/dp_frm");
}

}  // namespace torq::ledger::ui
