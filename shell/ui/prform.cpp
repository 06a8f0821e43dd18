// The form prform and the business object of its quotation headers.
#include "shell/ui/prform.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/string_table.h"
#include "framework/ui/cgrid.h"
#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/value.h"
#include "shell/lookup_lists.h"

namespace torq::shell::ui {

using namespace framework::ui;

namespace {

// A quotation header whose lines go with it when it is deleted: the lines
// stored under its key are marked deleted in the unit that deletes the
// header, so that a header added again under that key starts without lines.
class quotationbizobj : public lookupbizobj {
  public:
    explicit quotationbizobj(QObject* parent) : lookupbizobj(parent) {}
    int Delete() override {
        db::Session* s = dataSession();
        db::Cursor* c = cursor();
        if (!s || !c || c->eof() || c->isAdding() || s->inTransaction())
            return lookupbizobj::Delete();
        std::string key;
        for (const char* field : {"pr200", "pr202", "pr201", "pr203"})
            key += c->oldValue(field).asString();
        const std::string header = c->alias();
        db::Session::Transaction unit(*s);
        {
            const std::string alias = "pr" + framework::uniqueName().toStdString();
            db::Cursor& lines = s->use("pr001", alias);
            lines.setOrder("PR001B");
            while (lines.seek(key)) lines.markDeleted();
            s->close(alias);
        }
        s->select(header);
        const int r = lookupbizobj::Delete();
        if (r == framework::result::kDone || r == framework::result::kNoRow) unit.commit();
        return r;
    }
};

void addQuotationObjectClass() {
    framework::ObjectRegistry& r = framework::objectRegistry();
    if (r.contains(QStringLiteral("quotationbizobj"))) return;
    r.add(QStringLiteral("quotationbizobj"),
          [](QObject* parent) { return new quotationbizobj(parent); });
}

ctextbox* readOnlyBox() {
    auto* box = new ctextbox;
    box->setReadOnly(true);
    return box;
}

}  // namespace

prform::prform(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Price Quotation File")) {
    addQuotationObjectClass();
    cSecurity = QStringLiteral("Price Quotation Form");
    touchOnFirstField(addText("pr201", "Month"));
    addText("pr202", "Year");
    auto* code = addCombo("pr203", "Service Code", {});
    txtDescription = readOnlyBox();
    txtPrice = readOnlyBox();
    txtLabour = readOnlyBox();
    addDisplay(txtDescription, QString());
    addDisplay(txtPrice, QStringLiteral("Price"));
    addDisplay(txtLabour, QStringLiteral("Labour"));
    connect(code, &QComboBox::currentIndexChanged, this, [this] { showServiceDetails(); });
    if (!bindTable(
            "Price_Quotation", "pr002",
            {{"cDefaultTag", "PR002A"}, {"cCompanyField", "pr200"}, {"lNewChildOnNew", false}},
            "quotationbizobj"))
        return;
    // The lines: the same session's pr001, held in a table buffer until the
    // header is saved or cancelled, following the header by its key.
    cntLines = new framework::ui::vbizobj(container());
    cntLines->setObjectName(QStringLiteral("cntLines"));
    addWide(cntLines);
    auto* inner = new QVBoxLayout(cntLines);
    grdLines = new cgrid(cntLines);
    inner->addWidget(grdLines);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add"), cntLines);
    auto* remove = new QPushButton(QStringLiteral("Delete"), cntLines);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    inner->addLayout(buttons);
    session()->cursor("pr001").setBuffering(5);
    if (!cntLines->start(
            "vbizobj", {{"cdataenvironment", "Price_Quotation_Detail"}, {"cDefaultTag", "PR001B"}}))
        return;
    grdLines->setRecordSource(&session()->cursor("pr001"), {{"pr104", "Supplier Name"},
                                                            {"pr105", "Quotation Date"},
                                                            {"pr106", "Price Quoted"},
                                                            {"pr107", "Labour"},
                                                            {"pr108", "Comments"}});
    connect(add, &QPushButton::clicked, this, [this] { addLine(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteLine(); });
}

bool prform::Init() {
    if (!session()) return false;
    std::string company;
    if (app()) company = app()->globals().gcdealercode.toStdString();
    auto* code = qobject_cast<ccombobox*>(control("pr203"));
    code->setColumnCount(2);
    // The company's service operations are many: read when the list is
    // first wanted, the chosen one alone until then.
    db::Session* data = session();
    code->setRowReader(
        {[data, company] { return serviceCodeRows(*data, company); },
         [data, company](const QString& bound) { return serviceCodeRow(*data, company, bound); }});
    if (!LookupForm::Init()) return false;
    showServiceDetails();
    return true;
}

void prform::refreshform() {
    LookupForm::refreshform();
    if (cntLines) {
        cntLines->refresh();
        grdLines->requery();
    }
    showServiceDetails();
}

bool prform::addLine() {
    framework::vbizobj* lines = cntLines ? cntLines->bizobj() : nullptr;
    if (!lines || !writebuffer()) return false;
    if (lines->New() != framework::result::kDone) return false;
    grdLines->requery();
    return true;
}

bool prform::deleteLine() {
    db::Cursor* lines = grdLines ? grdLines->recordSource() : nullptr;
    if (!lines || lines->eof()) return false;
    if (!framework::YesNo(messages(), framework::getstring(QStringLiteral("ASKDELETE_LOC"))))
        return false;
    lines->markDeleted();
    grdLines->requery();
    return true;
}

QString prform::getservicedesc(const QString& code, const QString& field) {
    if (!session()) return QString();
    const std::string company = app() ? app()->globals().gcdealercode.toStdString() : "";
    const ServiceDetails d = serviceDetails(*session(), company, code.toStdString());
    if (!d.found) return QString();
    const QString name = field.toUpper();
    if (name == QLatin1String("SR001.SR103")) return d.description;
    if (name == QLatin1String("SR001.SR106")) return QString::fromStdString(d.price.toString(2));
    if (name == QLatin1String("SR001.SR107")) return QString::fromStdString(d.labour.toString(2));
    return QString();
}

void prform::showServiceDetails() {
    auto* code = qobject_cast<ccombobox*>(control("pr203"));
    if (!code || !txtDescription || !session()) return;
    // One read of the operation for the three boxes.
    const std::string company = app() ? app()->globals().gcdealercode.toStdString() : "";
    const ServiceDetails d = serviceDetails(*session(), company, code->value().toStdString());
    txtDescription->setText(d.found ? d.description : QString());
    txtPrice->setText(d.found ? QString::fromStdString(d.price.toString(2)) : QString());
    txtLabour->setText(d.found ? QString::fromStdString(d.labour.toString(2)) : QString());
}

}  // namespace torq::shell::ui
