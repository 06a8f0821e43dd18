// What the history screens share, and their registration.
#include "service/ui/ro_history_forms.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "service/ui/oe300.h"
#include "service/ui/oe400.h"
#include "service/ui/oe500.h"
#include "service/ui/oe700.h"
#include "service/ui/oe_srch2.h"
#include "shell/screen_registry.h"

namespace torq::service::ui {

namespace {
std::string s(const QString& text) {
    return text.trimmed().toStdString();
}
}  // namespace

std::function<void(const std::string&, const std::string&, bool)> reportOutput(
    framework::ui::cbaseform* form) {
    return [form](const std::string& layoutName, const std::string& alias, bool preview) {
        db::Session& data = *form->session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        data.select(alias);
        report::SessionData rows(data, alias);
        report::OutputRequest request;
        request.destination = preview ? report::Destination::Preview : report::Destination::Printer;
        report::runReport(layout, rows, request);
    };
}

LayoutPreview reportPreview(framework::ui::cbaseform* form) {
    return [output = reportOutput(form)](const std::string& layout, const std::string& alias) {
        output(layout, alias, true);
    };
}

ReprintSettings companyReprintSettings(framework::ui::cbaseform& form) {
    const auto& g = form.app()->globals();
    const std::string options = g.gccompaccessoptions.toStdString();
    return reprintSettings(*form.session(), s(g.gcdealercode), s(g.gcdealertype), options,
                           {s(g.gccountry), s(g.gcprovince), options});
}

void registerRoHistoryForms(framework::ui::FormRegistry& forms) {
    forms.add<frm_oesrch2>("misc/oe_srch2");
    // As the history search opens itself on the counter sales.
    forms.opening("misc/oe_srch2", "misc/oe_srch2: COUNTER_SALES_TABLE",
                  QVariant("COUNTER_SALES_TABLE"));
    forms.add<frm_oe700>("misc/oe700");
    // As the appointment's history buttons open it: on the customer's number
    // and VIN, or on a stock vehicle's VIN.
    forms.opening("misc/oe700", {"app_frm: CUSTOMER", [](const framework::ui::FormContext& c) {
                      const auto row = framework::ui::firstRow(c, "cu001", "CU001E",
                                                               {"cu1d9", "cu101"});
                      if (!row) return std::optional<QVariant>();
                      return std::optional<QVariant>(
                          QStringList{row->texts[0], row->texts[1], "CUSTOMER"});
                  }});
    forms.opening("misc/oe700", {"app_frm: VIN", [](const framework::ui::FormContext& c) {
                      const auto vin = framework::ui::firstRowText(c, "ve001", "VE001A", "ve107");
                      if (!vin) return std::optional<QVariant>();
                      return std::optional<QVariant>(
                          QStringList{"[INTERNAL]", vin->toString(), "VIN"});
                  }});
    forms.add<frmInvoiceList>("misc/oe500");
    forms.add<frm_oe300>("misc/oe300");
    forms.add<frmInvoiceVoidList>("misc/oe400");
    forms.add<frm_historysearch>("misc/oe_srch2_copy");
}

void addRoHistoryScreens(shell::ScreenRegistry& screens) {
    screens.add({.group = "Service", .caption = "Invoice Reprint", .formClass = "misc/oe500"});
    screens.add(
        {.group = "Service", .caption = "R.O. History Search", .formClass = "misc/oe_srch2_copy"});
    screens.add({.group = "Service", .caption = "Invoice Copies", .formClass = "misc/oe300"});
    screens.add({.group = "Service", .caption = "Invoice Void", .formClass = "misc/oe400"});
}

}  // namespace torq::service::ui
