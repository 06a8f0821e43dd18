// "Inventory Reports I": the five report kinds, their filters and outputs.
#include "vehicles/ui/ve101.h"

#include <QDate>
#include <QGridLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/ui/report_file_output.h"
#include "vehicles/ui/inventory_screen.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

VE101::VE101(const FormContext& context, QVariant*)
    : InventoryReportForm(context, "ve101", "Inventory Reports I") {
    grid->addWidget(new clabel("Report Type:", this), 0, 0);
    const char* kinds[] = {"Vehicle Price List", "(incl. Vehicle Cost)", "BROCHURE",
                           "Aged 15/30/45 Days", "Aged 30/60/90 Days"};
    int row = 1;
    for (const char* caption : kinds) {
        if (kindBoxes.size() == 3)
            grid->addWidget(new clabel("Aged Vehicle Inventory:", this), row++, 0);
        ccheckbox* b = panelBox(caption, this, kindBoxes.empty());
        if (kindBoxes.size() == 1) b->setText("Vehicle Price List (incl. Vehicle Cost)");
        kindBoxes.push_back(b);
        grid->addWidget(b, row++, 0);
        connect(b, &QCheckBox::clicked, this, [this, b] { kindClicked(b); });
    }
    txtAsOfDate = new ctextbox(this);
    txtAsOfDate->setObjectName("txtAsOfDate");
    txtAsOfDate->setValueType(Type::Date);
    txtAsOfDate->setCentury(true);
    txtAsOfDate->setEnabled(false);
    grid->addWidget(new clabel("AsOf:", this), 0, 1);
    grid->addWidget(txtAsOfDate, 1, 1);
    cmbDays = daysCombo(this);
    cmbDays->setEnabled(false);
    grid->addWidget(cmbDays, 2, 1);
    grid->addWidget(new clabel("Report Options:", this), 3, 1);
    chkInactive = panelBox("Include {InActive} Vehicles", this);
    grid->addWidget(chkInactive, 4, 1);
    addTypeBoxes({"NEW", "USED", "DEMO"}, 5, 1);
    lotList();
    grid->addWidget(new clabel("Lot No.", this), 8, 1);
    grid->addWidget(cmbLotNo, 9, 1);
    grid->addWidget(new clabel("User-Defined Option:", this), 10, 0);
    chkUserDefined = panelBox("Toggle On/Off Vehicles {PRINT}", this);
    grid->addWidget(chkUserDefined, 11, 0);
    grid->addWidget(new clabel("(User-Defined)", this), 11, 1);
    chkXLS = fileBox(".XLS File", ReportFile::Xls);
    chkPDF = fileBox(".PDF File", ReportFile::Pdf);
    chkBank = fileBox(".CSV File {Format: BANK}", ReportFile::Bank);
    chkAutoTrader = fileBox(".CSV File {Format: AUTO TRADER}", ReportFile::AutoTrader);
    row = 12;
    for (ccheckbox* b : {chkXLS, chkPDF, chkBank, chkAutoTrader}) grid->addWidget(b, row++, 0);
    addButtons();
}

bool VE101::Init() {
    if (!InventoryReportForm::Init()) return false;
    txtAsOfDate->setValue(Value::date(company_.today));
    return true;
}

char VE101::kind() const {
    for (size_t i = 0; i < kindBoxes.size(); ++i)
        if (kindBoxes[i]->isChecked()) return char('A' + i);
    return 'A';
}

void VE101::kindClicked(ccheckbox* clicked) {
    clicked->setChecked(true);
    for (ccheckbox* b : kindBoxes)
        if (b != clicked) b->setChecked(false);
    const char k = kind();
    const bool aged = k == 'D' || k == 'E';
    if (!aged) txtAsOfDate->setValue(Value::date(company_.today));
    txtAsOfDate->setEnabled(aged);
    cmbDays->setEnabled(aged);
}

Ve101Options VE101::options() const {
    Ve101Options o;
    o.kind = lpricelist.isEmpty() ? 'A' : lpricelist.at(0).toLatin1();
    o.asOf = lasofdate;
    o.includeInactive = linactive == 1;
    readListChoices(o);
    return o;
}

void VE101::run(const QString& output) {
    const std::optional<Value> asOf = txtAsOfDate->value();
    const QString letter = QString(QChar(kind()));
    const Date date = asOf ? asOf->asDate() : company_.today;
    const int inactive = chkInactive->isChecked() ? 1 : 0;
    if (chkUserDefined->isChecked()) {
        QVariant arguments =
            QVariantList{letter, QDate(date.year(), date.month(), date.day()), inactive};
        DoForm(context(), "misc/ve101a", arguments);
    } else {
        lpricelist = letter;
        lasofdate = date;
        linactive = inactive;
        print_report(output);
    }
    release();
}

void VE101::print_report(const QString& ploutputtype) {
    db::Session& data = *session();
    const InventoryRun cursors(data);
    const Ve101Options o = options();
    buildVe101Report(data, company_, o);
    const std::string layout = ve101Layout(o.kind, company_.dealerType);
    const ReportFile file = tickedFile();
    if (file != ReportFile::None)
        writeReportFile(data, layout, file, toStd(lcprintername));
    else
        shell::ui::previewOrPrint(data, layout, ploutputtype == "PREVIEW", "Inventory_Report");
}

}  // namespace torq::vehicles::ui
