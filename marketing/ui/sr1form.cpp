// The form sr1form and the business object of its operations.
#include "marketing/ui/sr1form.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/ui/cgrid.h"
#include "framework/unique_name.h"
#include "marketing/service_operations.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/value.h"
#include "shell/ui/service_child.h"

namespace torq::marketing::ui {

using framework::ui::FormContext;

namespace {

// The repeat rule's pairs, months then distance, in screen order.
const struct {
    const char* months;
    const char* distance;
    const char* caption;
} kRepeatPairs[] = {
    {"sr116", "sr117", "Start (first step)"},   {"sr118", "sr119", "Include (every)"},
    {"sr120", "sr121", "End (0: no limit)"},    {"sr122", "sr123", "Special step"},
    {"sr124", "sr125", "Exclude (multiples)"},  {"sr126", "sr127", "Other step"},
};

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// An operation whose make and model types go with it when it is deleted:
// its sr002 rows are marked deleted in the unit that deletes it, so that an
// operation added again under its key starts without types.
class operationbizobj : public shell::ui::lookupbizobj {
  public:
    explicit operationbizobj(QObject* parent) : lookupbizobj(parent) {}
    int Delete() override {
        db::Session* s = dataSession();
        db::Cursor* c = cursor();
        if (!s || !c || c->eof() || c->isAdding() || s->inTransaction())
            return lookupbizobj::Delete();
        const std::string company = trimmed(c->oldValue("sr100").asString());
        const std::string group = trimmed(c->oldValue("sr101").asString());
        const std::string code = trimmed(c->oldValue("sr102").asString());
        const std::string header = c->alias();
        db::Session::Transaction unit(*s);
        {
            const std::string alias = "srt" + framework::uniqueName().toStdString();
            db::Cursor& types = s->use("sr002", alias);
            types.setOrder("SR002B");
            types.scan({[&](const db::Cursor& t) {
                           return trimmed(t.text("sr200")) == company &&
                                  trimmed(t.text("sr202")) == group &&
                                  trimmed(t.text("sr203")) == code;
                       }},
                       [](db::Cursor& t) { t.markDeleted(); });
            s->close(alias);
        }
        s->select(header);
        const int r = lookupbizobj::Delete();
        if (r == framework::result::kDone || r == framework::result::kNoRow) unit.commit();
        return r;
    }
};

void addOperationObjectClass() {
    framework::ObjectRegistry& r = framework::objectRegistry();
    if (r.contains(QStringLiteral("operationbizobj"))) return;
    r.add(QStringLiteral("operationbizobj"),
          [](QObject* parent) { return new operationbizobj(parent); });
}

}  // namespace

sr1form::sr1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Service Operation File")) {
    addOperationObjectClass();
    touchOnFirstField(addText("sr102", "Operation Code"));
    addText("sr101", "Group");
    for (const auto& [field, caption] :
         {std::pair{"sr103", "First Description"}, std::pair{"sr104", "Second Description"},
          std::pair{"sr105", "Third Description"}}) {
        framework::ui::edtmdx* box = addEdit(field, caption);
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 2 + 10);
    }
    addText("sr110", "Text");
    addText("sr111", "Price");
    addCombo("sr128", "Price Kind", {{"", "Fixed price"}, {"FROM", "Starting price (FROM)"}});
    addText("sr112", "Labour");
    addCheck("sr107", "Starred in the Inspection Master");
    for (const auto& pair : kRepeatPairs)
        addPair(pair.months, pair.distance, pair.caption, QStringLiteral("Months"),
                QStringLiteral("Distance"));
    if (!bindTable("Service", "sr001",
                   {{"cDefaultTag", "SR001B"},
                    {"cCompanyField", "sr100"},
                    {"cDeleteKeyField", "sr100"},
                    {"nDeleteKeyChars", 5}},
                   "operationbizobj"))
        return;
    // The types: the same session's sr002, held in a table buffer until the
    // operation is saved or cancelled, following it by its key.
    cntTypes = new shell::ui::service_child(container());
    addWide(cntTypes);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add Type"), cntTypes);
    auto* remove = new QPushButton(QStringLiteral("Delete Type"), cntTypes);
    add->setToolTip(QStringLiteral("Adds a make and model type to this operation"));
    remove->setToolTip(QStringLiteral("Deletes the chosen type row (or brings it back)"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    static_cast<QBoxLayout*>(cntTypes->layout())->addLayout(buttons);
    cntTypes->grdTypes->setMaximumHeight(cntTypes->fontMetrics().lineSpacing() * 6);
    if (!cntTypes->start()) {
        cntTypes = nullptr;
        return;
    }
    connect(add, &QPushButton::clicked, this, [this] { addType(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteType(); });
}

bool sr1form::Init() {
    return cntTypes && LookupForm::Init();
}

void sr1form::refreshform() {
    LookupForm::refreshform();
    if (cntTypes) {
        cntTypes->refresh();
        cntTypes->grdTypes->requery();
    }
}

bool sr1form::addType() {
    db::Cursor* op = row();
    if (!cntTypes || !op || !writebuffer()) return false;
    if (trimmed(op->text("sr102")).empty())
        return refuse("sr102", QStringLiteral("Give the operation's code before its types."));
    // Without a make and model type on file there is nothing the row could
    // hold: say so instead of adding a row that no code can fill. The types
    // are read as they stand now, those added since the form opened too.
    cntTypes->readTypes();
    if (cntTypes->types().isEmpty()) {
        messages().messageBox(shell::ui::service_child::noTypesReason(), framework::mb::kExclamation,
                              windowTitle());
        return false;
    }
    // The grid follows the operation's key as it stands in the form: a new
    // operation's code typed since the grid was last shown, or a changed
    // one, so that the row added under it is shown.
    cntTypes->refresh();
    op = row();
    if (!op) return false;
    // The row takes the operation's key as it stands in the form, saved or
    // not, so that saving the operation saves its types under it.
    db::Cursor& grid = session()->cursor("sr002");
    grid.append({{"sr200", op->value("sr100")},
                 {"sr202", op->value("sr101")},
                 {"sr203", op->value("sr102")}});
    const long long added = grid.recno();
    cntTypes->grdTypes->requery();
    grid.go(added);
    cntTypes->grdTypes->setFocus();
    return true;
}

bool sr1form::deleteType() {
    if (!cntTypes || !cntTypes->grdTypes->toggleDeleteMark()) return false;
    cntTypes->grdTypes->requery();
    return true;
}

QStringList sr1form::gridTypes() {
    QStringList codes;
    db::Cursor* op = row();
    db::Session* s = session();
    if (!op || !s || !s->isOpen("sr002")) return codes;
    const std::string company = trimmed(op->text("sr100"));
    const std::string group = trimmed(op->text("sr101"));
    const std::string code = trimmed(op->text("sr102"));
    db::Cursor& types = s->cursor("sr002");
    const long long at = types.eof() ? 0 : types.recno();
    // The grid's filter follows the operation's key as it was last shown;
    // the rows are picked by the key as it stands now.
    const db::Condition shown = types.filter();
    types.clearFilter();
    types.scan({[&](const db::Cursor& t) {
                   return !t.isDeleted() && trimmed(t.text("sr200")) == company &&
                          trimmed(t.text("sr202")) == group && trimmed(t.text("sr203")) == code;
               }},
               [&](db::Cursor& t) {
                   const std::string type = trimmed(t.text("sr201"));
                   if (!type.empty()) codes << QString::fromStdString(type);
               });
    types.setFilter(shown);
    if (at != 0) types.go(at);
    s->select("sr001");
    return codes;
}

bool sr1form::checkRow() {
    db::Cursor* c = row();
    if (!c) return true;
    if (trimmed(c->text("sr102")).empty())
        return refuse("sr102", QStringLiteral("The operation code is required."));
    for (const auto& pair : kRepeatPairs)
        for (const char* field : {pair.months, pair.distance})
            if (c->integer(field) < 0)
                return refuse(field, QStringLiteral("%1: the months and the distance cannot be "
                                                    "below 0.")
                                         .arg(QString::fromLatin1(pair.caption)));
    db::Session* s = session();
    if (s && s->isOpen("sr002") && s->cursor("sr002").hasPendingChanges()) {
        const QStringList codes = gridTypes();
        const std::vector<std::string>& typeSlots = operationTypeFields();
        if (codes.size() > int(typeSlots.size())) {
            messages().messageBox(
                QStringLiteral("An operation takes at most %1 make and model types; it has %2.")
                    .arg(typeSlots.size())
                    .arg(codes.size()),
                framework::mb::kExclamation, windowTitle());
            if (cntTypes) cntTypes->grdTypes->setFocus();
            return false;
        }
        c = row();
        for (size_t i = 0; i < typeSlots.size(); ++i) {
            const std::string value = i < size_t(codes.size()) ? codes[int(i)].toStdString() : "";
            if (trimmed(c->text(typeSlots[i])) != value) c->replace(typeSlots[i], Value::character(value));
        }
    }
    return true;
}

}  // namespace torq::marketing::ui
