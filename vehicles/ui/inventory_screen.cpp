// The shared parts of the vehicle inventory report screens.
#include "vehicles/ui/inventory_screen.h"

#include <QHBoxLayout>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/report_mail.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

// A screen this system does not have: the form-not-available message, then
// it closes with false, so that a caller that loops on true ends.
class UnavailableForm : public cbaseform {
  public:
    UnavailableForm(const FormContext& context, QVariant*) : cbaseform(context) {
        setModalForm(true);
    }
    bool Init() override {
        if (!cbaseform::Init()) return false;
        setRetVal(false);
        reportFormNotAvailable(formClass(), messages());
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }
};

}  // namespace

ccheckbox* panelBox(const char* caption, QWidget* parent, bool ticked) {
    auto* b = new ccheckbox(caption, parent);
    b->setChecked(ticked);
    return b;
}

ccommandbutton* panelButton(const char* caption, const char* name, QWidget* parent) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void addPanelHeading(QVBoxLayout* layout, const char* title, QWidget* parent) {
    layout->addWidget(new clabel(title, parent));
    layout->addWidget(new clabel("Control Panel", parent));
    auto* note = new ctextbox(parent);
    note->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note->setCursorPosition(0);
    note->setEnabled(false);
    layout->addWidget(note);
}

ccombobox* daysCombo(QWidget* parent) {
    auto* combo = new ccombobox(parent);
    combo->setObjectName("cmbDays");
    QList<QStringList> days;
    for (const DaysCode& d : daysCodes()) days << QStringList{d.code, d.text};
    combo->setRows(days);
    combo->setColumnCount(2);
    combo->setCurrentIndex(-1);
    return combo;
}

PanelButtons addPanelButtons(cbaseform& form, QVBoxLayout* layout,
                             const std::function<void()>& print,
                             const std::function<void()>& preview,
                             const std::function<void()>& analysis) {
    auto* row = new QHBoxLayout;
    PanelButtons b;
    b.print = panelButton("Print", "cmdPrint", &form);
    b.preview = panelButton("Preview", "cmdPreview", &form);
    b.cancel = panelButton("Cancel", "cmdCancel", &form);
    b.analysis = panelButton("Analysis", "cmdAnalysis", &form);
    for (ccommandbutton* button : {b.print, b.preview, b.cancel, b.analysis})
        row->addWidget(button);
    layout->addLayout(row);
    QObject::connect(b.print, &QPushButton::clicked, &form, print);
    QObject::connect(b.preview, &QPushButton::clicked, &form, preview);
    QObject::connect(b.cancel, &QPushButton::clicked, &form, [&form] { form.release(); });
    QObject::connect(b.analysis, &QPushButton::clicked, &form, analysis);
    return b;
}

bool startInventoryScreen(cbaseform& form, InventoryCompany& company) {
    framework::capplication* application = form.app();
    db::Session* data = form.session();
    if (!application || !data) return false;
    if (!form.cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    form.setWindowTitle(g.gcdealername);
    data->setDeleted(true);
    company = inventoryCompany(g, *data);
    return true;
}

InventoryCompany inventoryCompany(const framework::AppGlobals& g, db::Session& session) {
    InventoryCompany c;
    c.company = toStd(g.gcdealercode);
    c.dealerName = toStd(g.gcdealername);
    c.address = toStd(g.gcaddress);
    c.dealerType = toStd(g.gcdealertype);
    c.stockPrefix = toStd(g.gcvehicleinventory);
    c.option97 = g.companyHas(97);
    c.dates = session.valueSettings();
    return c;
}

void keepOneTicked(const std::vector<ccheckbox*>& boxes, ccheckbox* clicked) {
    for (ccheckbox* b : boxes)
        if (b->isChecked()) return;
    clicked->setChecked(true);
}

namespace {

QList<QStringList> distinctRows(db::Session& session, const std::string& stockPrefix,
                                const char* field, int width) {
    QList<QStringList> rows;
    QSet<QString> seen;
    db::Cursor& v = openStockTable(session, stockPrefix, "VE001", "inv_lists");
    v.clearOrder();
    for (v.goTop(); !v.eof(); v.skip()) {
        if (v.isDeleted()) continue;
        const QString value = toQt(v.text(field));
        if (value.trimmed().isEmpty() || seen.contains(value)) continue;
        seen.insert(value);
        rows << QStringList{value};
    }
    session.close("inv_lists");
    rows << QStringList{QString(width, ' ')};
    return rows;
}

}  // namespace

void fillDistinct(ccombobox* combo, db::Session& session, const std::string& stockPrefix,
                  const char* field, int width) {
    // The stock is large: its values are read when the list is first wanted.
    db::Session* data = &session;
    const std::string prefix = stockPrefix;
    const std::string name = field;
    ccombobox::RowReader reader;
    reader.all = [data, prefix, name, width] {
        return distinctRows(*data, prefix, name.c_str(), width);
    };
    reader.one = [data, prefix, name, width](const QString& value) -> std::optional<QStringList> {
        for (const QStringList& row : distinctRows(*data, prefix, name.c_str(), width))
            if (row[0] == value) return row;
        return std::nullopt;
    };
    combo->setRowReader(std::move(reader));
    combo->setCurrentIndex(-1);
}

void runAnalysis(cbaseform& form) {
    framework::capplication* app = form.app();
    if (!app) return;
    const framework::AppGlobals& g = app->globals();
    if (!framework::isSupervisor(g.gcid) && !g.userMay(40)) return;
    form.stepAside([&] {
        while (DoForm(form.context(), "misc/gl206in").toBool()) {
        }
    });
}

void registerUnavailableForms(FormRegistry& forms) {
    forms.add<UnavailableForm>("misc/ve101a");
    // As Inventory Reports I opens it on its user-defined choice: the price
    // list's letter, the as-of date and whether inactive units count.
    forms.opening("misc/ve101a", {"misc/ve101: user defined", [](const FormContext&) {
                      const QDate today = QDate::currentDate();
                      return std::optional<QVariant>(QVariantList{QString("A"), today, 0});
                  }});
    forms.add<UnavailableForm>("misc/gl206in");
}

}  // namespace torq::vehicles::ui
