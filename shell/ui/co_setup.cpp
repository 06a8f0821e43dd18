// The additional-companies form.
#include "shell/ui/co_setup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/company_setup.h"

namespace torq::shell::ui {

using namespace framework::ui;

co_setup::co_setup(const FormContext& context, QVariant* argument)
    : cbaseform(context),
      table_(argument ? argument->toString().trimmed().toUpper() : QString()),
      entries_(new clistbox(this)) {
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    int number = 0;
    for (int n = 0; n < int(kAdditionalLists.size()); ++n)
        if (table_ == kAdditionalLists[n]) number = n + 1;
    setWindowTitle(QString("Additional Companies #%1").arg(number));
    entries_->setObjectName("lstEntries");
    entries_->setColumnCount(3);
    entries_->setHeaderLabels({"Entry", "Company Name", "Directory Path of DataBase"});
    entries_->setVisibleRows(12);
    entries_->setMinimumWidth(640);
    auto* pick = new ccommandbutton("...", this);
    pick->setObjectName("cmdGetPath");
    auto* ok = new ccommandbutton("Select", this);
    ok->setObjectName("cmdSelect");
    ok->setDefault(true);
    auto* no = new ccommandbutton("Cancel", this);
    no->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pick);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entries_);
    layout->addLayout(buttons);
    connect(pick, &QPushButton::clicked, this, &co_setup::pickFolder);
    connect(ok, &QPushButton::clicked, this, &co_setup::choose);
    connect(no, &QPushButton::clicked, this, &co_setup::cancel);
    connect(entries_, &QTreeWidget::itemDoubleClicked, this, &co_setup::choose);
}

bool co_setup::Init() {
    if (!cbaseform::Init()) return false;
    bool known = false;
    for (const char* list : kAdditionalLists) known = known || table_ == list;
    if (!known || !session()) return false;
    fill();
    select(readAdditionalList(*session(), table_).company);
    return true;
}

void co_setup::fill() {
    const AdditionalList list = readAdditionalList(*session(), table_);
    const db::Installation& installation = session()->location().installation();
    QList<QStringList> rows;
    for (int e = 1; e <= kListEntryCount; ++e) {
        const QString& path = list.paths[e - 1];
        const auto company =
            path.isEmpty() ? std::nullopt : readLocationCompany(installation, path);
        rows.push_back({QString::number(e), company ? company->name : QString(), path});
    }
    const QString selected = entries_->value();
    entries_->setRows(rows);
    entries_->setValue(selected);
}

void co_setup::select(int entry) {
    entries_->setValue(QString::number(entry));
}

void co_setup::pickFolder() {
    const int entry = entries_->value().toInt();
    if (entry < 1) return;
    const QString start = entries_->getcolumnvalue(3);
    const QString chosen =
        storedLocation(session()->location().installation(),
                       chooserDialogs().directory(this, "Directory Path of DataBase", start));
    if (!holdsCompany(session()->location().installation(), chosen)) {
        messages().messageBox("The DIRECTORY selected does not contain the DATABASE",
                              framework::mb::kExclamation, "Warning");
        return;
    }
    setAdditionalPath(*session(), table_, entry, chosen);
    fill();
}

void co_setup::choose() {
    const int entry = entries_->value().toInt();
    if (entry < 1) return;
    setAdditionalChoice(*session(), table_, entry);
    chosen_ = true;
    release();
}

void co_setup::cancel() {
    release();
}

void co_setup::Destroy() {
    if (!chosen_ && session()) setAdditionalChoice(*session(), table_, 0);
    cbaseform::Destroy();
}

}  // namespace torq::shell::ui
