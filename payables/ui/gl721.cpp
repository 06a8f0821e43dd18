#include "payables/ui/gl721.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

#include "cheques/cheque_history.h"
#include "cheques/cheque_print.h"
#include "cheques/ui/cheque_output.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_data.h"
#include "shell/fmt_date.h"

namespace torq::payables::ui {

using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;

gl721::gl721(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle(context.app ? context.app->globals().gcdealername : QStringLiteral("Print Status"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("Control Panel", this));
    layout->addWidget(new clabel("Print Register of History Checks", this));
    auto* note = new ctextbox(this);
    note->setObjectName("txtNote");
    note->setText("Select the item you wish to report on.");
    note->setReadOnly(true);
    framework::ui::keepOutOfTabOrder(note);
    layout->addWidget(note);

    auto box = [this](const char* name) {
        auto* b = new ctextbox(this);
        b->setObjectName(name);
        return b;
    };
    txtDate1 = box("txtDate1");
    txtDate2 = box("txtDate2");
    txtChq1 = box("txtChq1");
    txtChq2 = box("txtChq2");
    for (ctextbox* d : {txtDate1, txtDate2}) {
        d->setValueType(Type::Date);
        d->setCentury(true);
        d->valid = [this](ctextbox& b) { return checkfield(b); };
    }
    for (ctextbox* c : {txtChq1, txtChq2}) {
        c->setValueType(Type::Character, 6);
        c->setInputMaskText("999999");
        c->valid = [this](ctextbox& b) { return checkfield1(b); };
    }
    auto* ranges = new QGridLayout;
    ranges->addWidget(new clabel("Date Range:", this), 0, 0);
    const std::pair<const char*, ctextbox*> cells[2][2] = {{{"From", txtDate1}, {"To", txtDate2}},
                                                           {{"From", txtChq1}, {"To", txtChq2}}};
    ranges->addWidget(new clabel("Range of Check No.", this), 1, 0);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            auto* label = new clabel(cells[row][col].first, this);
            label->setBuddy(cells[row][col].second);
            cells[row][col].second->setAccessibleName(
                QString(row == 0 ? "Date " : "Check No. ") + cells[row][col].first);
            ranges->addWidget(label, row, 1 + col * 2);
            ranges->addWidget(cells[row][col].second, row, 2 + col * 2);
        }
    ranges->addWidget(new clabel("Sorting Option:", this), 2, 0);
    layout->addLayout(ranges);

    cmdPreview = new ccommandbutton("Preview", this);
    cmdPreview->setObjectName("cmdPreview");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    connect(cmdPreview, &QPushButton::clicked, this, [this] {
        // A box being left is checked first, as the user's click leaves it.
        if (auto* focused = qobject_cast<ctextbox*>(focusWidget()); focused && !focused->validate())
            return;
        print_report();
        release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPreview);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
}

bool gl721::Init() {
    if (!cbaseform::Init()) return false;
    txtDate1->setValue(Value::date(shell::fmt_date(0)));
    txtDate2->setValue(Value::date(shell::fmt_date(1)));
    txtDate1->setFocus();
    return true;
}

bool gl721::checkfield(ctextbox& box) {
    const Date from = framework::ui::boxDate(txtDate1), to = framework::ui::boxDate(txtDate2);
    if (&box == txtDate1 && !to.isEmpty() && !from.isEmpty() && from > to) {
        txtDate1->setValue(Value::date(shell::fmt_date(0)));
        return false;
    }
    if (&box == txtDate2 && !from.isEmpty() && !to.isEmpty() && to < from) {
        txtDate2->setValue(Value::date(shell::fmt_date(1)));
        return false;
    }
    return true;
}

bool gl721::checkfield1(ctextbox& box) {
    const std::string from = txtChq1->text().trimmed().toStdString();
    const std::string to = txtChq2->text().trimmed().toStdString();
    if (from.empty() || to.empty()) return true;
    if (&box == txtChq1 && cheques::compareChequeNumbers(from, to) > 0) {
        txtChq1->clear();
        return false;
    }
    if (&box == txtChq2 && cheques::compareChequeNumbers(to, from) < 0) {
        txtChq2->clear();
        return false;
    }
    return true;
}

void gl721::print_report() {
    if (!session() || !app()) return;
    const auto& g = app()->globals();
    cheques::RegisterRange range;
    range.from = framework::ui::boxDate(txtDate1);
    range.to = framework::ui::boxDate(txtDate2);
    range.numberFrom = txtChq1->text().trimmed().toStdString();
    range.numberTo = txtChq2->text().trimmed().toStdString();
    range.payroll = g.companyHas(100) || g.userMay(121);
    const std::vector<cheques::RegisterLine> lines =
        cheques::historyRegisterLines(*session(), g.gcdealercode.toStdString(), range);
    if (lines.empty()) return;

    const ValueSettings dates{false, true, session()->settings().dateFormat};
    const report::MemoryTable list = cheques::ui::historyRegisterTable(lines);
    const report::MemoryTable header = cheques::chequeReportHeader(
        "HISTORY CHECK REGISTER", g.gcdealername.toStdString(), g.gcaddress.toStdString(),
        cheques::registerRangeText(range.from, range.to, dates));
    report::MemoryData data({list, header}, "ChkList", dates);
    const report::Layout layout = report::LayoutStore(framework::layoutFolders(context().location))
                                      .load(cheques::kHistoryRegisterLayout);
    report::runReport(layout, data, output);
}

void registerHistoryChequeRegister(framework::ui::FormRegistry& forms) {
    forms.add<gl721>("misc/gl721");
}

}  // namespace torq::payables::ui
