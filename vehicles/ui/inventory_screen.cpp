// The shared parts of the vehicle inventory report screens.
#include "vehicles/ui/inventory_screen.h"

#include <QTimer>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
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

void fillDistinct(ccombobox* combo, db::Session& session, const std::string& stockPrefix,
                  const char* field, int width) {
    QStringList seen;
    db::Cursor& v = openStockTable(session, stockPrefix, "VE001", "inv_lists");
    v.clearOrder();
    for (v.goTop(); !v.eof(); v.skip()) {
        if (v.isDeleted()) continue;
        const QString value = toQt(v.text(field));
        if (!value.trimmed().isEmpty() && !seen.contains(value)) seen << value;
    }
    session.close("inv_lists");
    QList<QStringList> rows;
    for (const QString& s : seen) rows << QStringList{s};
    rows << QStringList{QString(width, ' ')};
    combo->setRows(rows);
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
    forms.add<UnavailableForm>("misc/gl206in");
}

}  // namespace torq::vehicles::ui
