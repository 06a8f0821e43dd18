// The bin label screen.
#include "parts/ui/bin_label_screen.h"

#include <QGridLayout>

#include "framework/ui/ccontrls.h"
#include "parts/parts_tables.h"
#include "parts/ui/screen_controls.h"
#include "platform/value/qt_text.h"

namespace torq::parts::ui {

using namespace framework::ui;

BinLabelScreen::BinLabelScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part63") {
    QGridLayout* grid = ownGrid();
    const struct {
        ctextbox*& box;
        const char *caption, *name;
    } ranges[] = {{txtStart, "Starting Part Number", "txtStart"},
                  {txtEnd, "Ending Part Number", "txtEnd"}};
    int row = 0;
    for (const auto& r : ranges) {
        r.box = box(this, r.name, kPartNumberWidth);
        r.box->setAccessibleName(r.caption);
        grid->addWidget(new clabel(r.caption, this), row, 0, 1, 2);
        grid->addWidget(r.box, row++, 2, 1, 2);
    }
    auto* stock = new clabel("Avery #5260/5160", this);
    stock->setObjectName("Label5");
    grid->addWidget(stock, row, 0, 1, 4);
    finishLayout();
}

bool BinLabelScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    txtStart->setText("");
    txtEnd->setText("");
    return true;
}

ReportRun BinLabelScreen::runProcedure(framework::RunProgress& progress) {
    BinLabelRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    r.range = {toStd(txtStart->text()), toStd(txtEnd->text())};
    return part63(*session(), r, &progress);
}

}  // namespace torq::parts::ui
