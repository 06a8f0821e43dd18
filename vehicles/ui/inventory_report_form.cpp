// The base of the inventory report screens ve101 and ve102.
#include "vehicles/ui/inventory_report_form.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "platform/report/report_output.h"
#include "platform/value/qt_text.h"
#include "shell/ui/report_boxes.h"
#include "vehicles/ui/inventory_screen.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

InventoryReportForm::InventoryReportForm(const FormContext& context, const char* name,
                                         const char* title)
    : cbaseform(context) {
    setModalForm(true);
    setObjectName(name);
    layout_ = new QVBoxLayout(this);
    addPanelHeading(layout_, title, this);
    grid = new QGridLayout;
    layout_->addLayout(grid);
}

bool InventoryReportForm::Init() {
    if (!startInventoryScreen(*this, company_)) return false;
    fillDistinct(cmbLotNo, *session(), company_.stockPrefix, "ve121", 4);
    return true;
}

void InventoryReportForm::addTypeBoxes(std::initializer_list<const char*> captions, int row,
                                       int column) {
    for (const char* caption : captions) {
        ccheckbox* b = panelBox(caption, this, true);
        typeBoxes.push_back(b);
        grid->addWidget(b, row++, column);
        connect(b, &QCheckBox::clicked, this, [this, b] { keepOneTicked(typeBoxes, b); });
    }
}

ccombobox* InventoryReportForm::lotList() {
    cmbLotNo = new ccombobox(this);
    cmbLotNo->setObjectName("cmbLotNo");
    return cmbLotNo;
}

ccheckbox* InventoryReportForm::fileBox(const char* caption, ReportFile kind) {
    ccheckbox* b = panelBox(caption, this);
    fileBoxes_.emplace_back(b, kind);
    connect(b, &QCheckBox::clicked, this, [this, b] { fileBoxClicked(b); });
    return b;
}

void InventoryReportForm::addButtons() {
    addPanelButtons(*this, layout_);
}

TypeBoxes InventoryReportForm::tickedTypes() const {
    return {typeBoxes[0]->isChecked(), typeBoxes[1]->isChecked(), typeBoxes[2]->isChecked()};
}

std::string InventoryReportForm::chosenDays() const {
    return toStd(cmbDays->value());
}

std::string InventoryReportForm::chosenLot() const {
    return toStd(cmbLotNo->value());
}

ReportFile InventoryReportForm::tickedFile() const {
    for (const auto& [box, kind] : fileBoxes_)
        if (box->isChecked()) return kind;
    return ReportFile::None;
}

void InventoryReportForm::printClicked() {
    run("PRINT");
}

void InventoryReportForm::previewClicked() {
    run("PREVIEW");
}

void InventoryReportForm::analysisClicked() {
    runAnalysis(*this);
}

void InventoryReportForm::fileBoxClicked(ccheckbox* clicked) {
    ReportFile kind = ReportFile::None;
    for (const auto& [box, boxKind] : fileBoxes_) {
        if (box == clicked)
            kind = boxKind;
        else
            box->setChecked(false);
    }
    shell::ui::runFileBox(clicked, {}, fileBoxExtension(kind), [this](const std::string& name) {
        lcprintername = toQt(name);
        previewClicked();
    });
}

}  // namespace torq::vehicles::ui
