// The salesperson links screen: the list, the entry box and its buttons.
#include "customers/ui/sa100.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <tuple>

#include "customers/salesperson_links.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;
namespace mb = framework::mb;

sa_frm100::sa_frm100(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("sa_frm100");
    QString id = QStringLiteral("SUPERVISOR");
    if (argument && argument->typeId() == QMetaType::QString) id = argument->toString();
    user_ = utf8::padRight(utf8::trimRight(id.toStdString()), 30);
    setWindowTitle("Salesperson(s) assigned to User ID: " + id.trimmed());

    auto* listBox = new QGroupBox(" Assigned Salesperson ", this);
    lstLinks = new cgrid(listBox);
    lstLinks->setObjectName("lstLinks");
    lstLinks->setAccessibleName("Assigned salespeople");
    lstLinks->setMinimumSize(460, 200);
    (new QVBoxLayout(listBox))->addWidget(lstLinks);

    auto* entryBox = new QGroupBox(" Data Entry Box ", this);
    cboCode = new ccombobox(entryBox);
    cboCode->setObjectName("cboCode");
    cboCode->setAccessibleName("Salesperson Code");
    cboCode->setColumnCount(2);
    chkDefault = new ccheckbox("Default", entryBox);
    chkDefault->setObjectName("chkDefault");
    auto* entry = new QHBoxLayout(entryBox);
    auto* label = new clabel("Salesperson Code", entryBox);
    label->setBuddy(cboCode);
    entry->addWidget(label);
    entry->addWidget(cboCode, 1);
    entry->addWidget(chkDefault);

    cmdNew = new ccommandbutton("New", this);
    cmdModify = new ccommandbutton("Modify", this);
    cmdDelete = new ccommandbutton("Delete", this);
    cmdAccept = new ccommandbutton("Accept", this);
    cmdCancel = new ccommandbutton("Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [b, name] :
         {std::tuple{cmdNew, "cmdNew"}, std::tuple{cmdModify, "cmdModify"},
          std::tuple{cmdDelete, "cmdDelete"}, std::tuple{cmdAccept, "cmdAccept"},
          std::tuple{cmdCancel, "cmdCancel"}}) {
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(listBox, 1);
    l->addWidget(entryBox);
    l->addLayout(buttons);
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNewClick(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModifyClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAcceptClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
}

bool sa_frm100::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = application->globals().gcdealercode.toStdString();
    QList<QStringList> rows;
    {
        db::Session::SettingsGuard guard(*session());
        session()->setDeleted(true);
        session()->setExact(false);
        db::Cursor& sp002 = session()->use("sp002", "sa100_people");
        sp002.setOrder("SP002A");
        const std::string company = utf8::padRight(utf8::trimRight(company_), 5);
        for (sp002.seek(company); !sp002.eof() && sp002.padded("sp200") == company; sp002.skip())
            rows << QStringList{toQt(sp002.text("sp201")), toQt(sp002.text("sp202"))};
        session()->close("sa100_people");
    }
    rows << QStringList{QString(), QString()};
    cboCode->setRows(rows);
    refreshList();
    endEntry();
    return true;
}

bool sa_frm100::QueryUnload() {
    return isReleased() || mayDropEdits();
}

int sa_frm100::listed() const {
    return lstLinks->model() ? lstLinks->model()->rowCount() : 0;
}

void sa_frm100::refreshList() {
    std::vector<ListRow> rows;
    for (const SalespersonLink& link : salesperson_links(*session(), user_)) {
        ListRow r;
        r.id = link.number;
        r.values = {Value::character(link.code), Value::character(link.mark),
                    Value::character(link.name), Value::character(link.remark),
                    Value::numeric(Decimal::fromInt(link.number))};
        rows.push_back(std::move(r));
    }
    QList<cgridcolumn> columns;
    for (const auto& [field, header, width] :
         {std::tuple{"code", "Code", 6}, std::tuple{"mark", "Default", 7},
          std::tuple{"name", "Name", 30}, std::tuple{"remark", "", 14},
          std::tuple{"number", "", 9}}) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.width = width;
        c.readOnly = true;
        columns << c;
    }
    const bool any = !rows.empty();
    lstLinks->setreadonly(true);
    lstLinks->setRowSource(
        std::make_shared<VectorRowSource>(
            std::vector<db::FieldDecl>{
                db::FieldDecl::character("code", 5), db::FieldDecl::character("mark", 1),
                db::FieldDecl::character("name", 45), db::FieldDecl::character("remark", 20),
                db::FieldDecl::numeric("number", 10, 0)},
            std::move(rows)),
        columns);
    if (any) lstLinks->setCurrentIndex(lstLinks->model()->index(0, 0));
}

void sa_frm100::endEntry() {
    entering_ = false;
    changing_ = 0;
    stopWatchingEdits();
    cboCode->setValue(QString());
    chkDefault->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboCode, chkDefault, cmdAccept, cmdCancel})
        w->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdModify->setEnabled(listed() > 0);
    cmdDelete->setEnabled(listed() > 0);
}

void sa_frm100::warn(const char* text) {
    messages().messageBox(QString::fromLatin1(text), mb::kOk + mb::kStop, "Warning");
}

void sa_frm100::cmdNewClick() {
    entering_ = true;
    changing_ = 0;
    cboCode->setValue(QString());
    chkDefault->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboCode, chkDefault, cmdAccept, cmdCancel})
        w->setEnabled(true);
    cmdNew->setEnabled(false);
    watchEdits();
    cboCode->setFocus();
}

void sa_frm100::cmdModifyClick() {
    const ListRow* row = lstLinks->currentListRow();
    if (!row) {
        warn("Please select an item before modifying");
        return;
    }
    entering_ = true;
    changing_ = row->id;
    cboCode->setValue(toQt(utf8::trimRight(row->values[0].asString())));
    chkDefault->setChecked(utf8::trimRight(row->values[1].asString()) == "X");
    for (QWidget* w : std::initializer_list<QWidget*>{cboCode, chkDefault, cmdAccept, cmdCancel})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdDelete, cmdNew})
        w->setEnabled(false);
    watchEdits();
    cboCode->setFocus();
}

void sa_frm100::cmdDeleteClick() {
    const ListRow* row = lstLinks->currentListRow();
    if (!row) {
        warn("Please select an item before deleting");
        return;
    }
    const std::string code(utf8::trimRight(row->values[0].asString()));
    const bool removed = delete_link(*session(), company_, user_, row->id);
    refreshList();
    cmdModify->setEnabled(listed() > 0);
    cmdDelete->setEnabled(listed() > 0);
    if (removed) note(toQt("Salesperson " + code + " removed"));
}

void sa_frm100::cmdAcceptClick() {
    if (!entering_) return;
    const std::string code = cboCode->value().trimmed().toStdString();
    const bool isDefault = chkDefault->isChecked();
    const LinkRefusal refusal =
        changing_ != 0 ? accept_changed_link(*session(), user_, changing_, code, isDefault)
                       : accept_new_link(*session(), company_, user_, code, isDefault);
    if (refusal == LinkRefusal::NoCode) {
        warn(kNoLinkCodeMessage);
        return;
    }
    if (refusal == LinkRefusal::Duplicate) {
        warn(kDuplicateLinkMessage);
        return;
    }
    const bool changed = changing_ != 0;
    refreshList();
    endEntry();
    note(toQt("Salesperson " + code + (changed ? " changed" : " assigned")));
}

void sa_frm100::cmdCancelClick() {
    endEntry();
}

void registerSa100Form(FormRegistry& registry) {
    registry.add<sa_frm100>("misc/sa100");
    // As the user list opens it on the user double-clicked.
    registry.opening("misc/sa100", {"usr100: a user", [](const FormContext& c) {
                         return firstRowText(c, "APPUSERS", "CUSERID", "cuserid");
                     }});
}

}  // namespace torq::customers::ui
