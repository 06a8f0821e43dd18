// The ".XML" button of the federal T4 form: asks for the file and whether to
// write it, gathers the chosen slips with their boxes, and writes the return.
#include "payroll/ui/t4_xml_export.h"

#include <QWidget>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "payroll/t4_xml.h"
#include "payroll/tax_year_table.h"
#include "shell/bank_deposit_file.h"
#include "shell/ui/bank_file_step.h"

namespace torq::payroll::ui {

namespace mb = framework::mb;

namespace {

const QString kQuestion = "ARE YOU SURE YOU WISH TO CREATE THE .XML FILE?";

// The path chosen in the XML file dialog, asked again while it holds a
// blank; empty when cancelled.
QString chooseXmlFile(framework::ui::cbaseform& form) {
    for (;;) {
        const QString path =
            framework::ui::chooserDialogs().save(&form, QString(), "*.XML *.xml").trimmed();
        if (path.isEmpty() || !path.contains(' ')) return path;
    }
}

// The chosen slips with their boxes, or the refusal of a year without
// maxima.
std::vector<T4XmlSlip> chosenSlips(db::Session& session, const std::string& company,
                                   const T4XmlRequest& request, const T4XmlEmployer& employer,
                                   bool quebecCompany) {
    std::vector<T4XmlSlip> slips;
    if (!request.t4) return slips;
    T4SlipChoice choice;
    choice.year = request.year;
    choice.employee = request.employee;
    choice.kind = T4SlipKind::T4;
    choice.active = request.active;
    const std::vector<T4Slip> chosen = chooseT4Slips(session, company, choice);
    if (chosen.empty()) return slips;
    const T4SlipYearMaxima maxima =
        t4SlipYearMaxima(TaxYearTable::forSession(session),
                         request.year);
    const T4SlipCompany slipCompany{employer.py208, quebecCompany};
    slips.reserve(chosen.size());
    for (const T4Slip& s : chosen)
        slips.push_back({s.employee, t4SlipBoxes(s.t4, s.employee, slipCompany, maxima)});
    return slips;
}

}  // namespace

T4XmlExportResult exportT4Xml(framework::ui::cbaseform& form, const T4XmlRequest& request) {
    T4XmlExportResult result;
    if (!request.t4 && !request.t4a) return result;
    result.outcome = T4XmlOutcome::Cancelled;
    framework::MessageService& messages = form.messages();
    const QString path = chooseXmlFile(form);
    if (path.isEmpty()) return result;
    result.path = path;
    const std::filesystem::path file = path.toStdString();
    if (!shell::ui::mayReplaceBankFile(messages, file)) return result;
    if (messages.messageBox(kQuestion + "\n  ( FILE: " + path + " )",
                            mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                            "Warning") != mb::kAnswerYes)
        return result;

    db::Session* session = form.session();
    if (!session) return result;
    const framework::AppGlobals* globals = form.app() ? &form.app()->globals() : nullptr;
    const std::string company = globals ? globals->gcdealercode.toStdString() : std::string();
    const bool quebecCompany = globals && globals->gcprovince.trimmed().toUpper() == "QC";

    result.outcome = T4XmlOutcome::Refused;
    T4XmlEmployer employer = readT4XmlEmployer(*session, company);
    employer.legalName = request.companyName;
    std::vector<T4XmlSlip> slips;
    try {
        slips = chosenSlips(*session, company, request, employer, quebecCompany);
    } catch (const NoPayrollTaxTable& missing) {
        messages.messageBox(t4XmlRefusalMessage({missing.what()}).c_str(), mb::kOk + mb::kStop,
                            "Warning");
        return result;
    }
    const T4XmlFile xml = t4XmlFile(employer, request.year, slips);
    if (xml.refused()) {
        messages.messageBox(QString::fromStdString(t4XmlRefusalMessage(xml.refusals)),
                            mb::kOk + mb::kStop, "Warning");
        return result;
    }
    std::string error;
    if (!shell::writeFileSafely(file, xml.text, &error)) {
        messages.messageBox(
            QString::fromStdString(t4XmlRefusalMessage({"THE FILE COULD NOT BE WRITTEN: " + error})),
            mb::kOk + mb::kStop, "Warning");
        return result;
    }
    result.outcome = T4XmlOutcome::Written;
    result.slips = xml.slips;
    result.note = QString("T4 return written: %1 %2 in %3.")
                      .arg(xml.slips)
                      .arg(xml.slips == 1 ? "slip" : "slips")
                      .arg(path);
    framework::ui::cbaseform::noteForActiveForm(form.context().host, result.note);
    return result;
}

}  // namespace torq::payroll::ui
