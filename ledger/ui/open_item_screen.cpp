// The open-item screens' shared pieces: the grid's common fields and
// columns, the ageing row and the date spinner.
#include "ledger/ui/open_item_screen.h"

#include <QGridLayout>
#include <QWidget>

#include "framework/ui/control_makers.h"

namespace torq::ledger::ui {

using namespace framework::ui;
using F = db::FieldDecl;

// Builds the parts that the entry screens have in common: the field and column lists of one grid,
// a row of read-only amount boxes, and a spinner that goes with a date box. The columns refer to
// the fields by name, so a field renamed in one list must be renamed in the other. Nothing is kept
// between calls: the widgets belong to their Qt parents, and the callbacks live in the signal
// connections.
std::vector<F> openItemGridFields() {
    return {F::logical("c1"),       F::character("c2", 7),    F::character("c3", 3),
            F::date("c4"),          F::character("c5", 15),   F::numeric("c6", 10, 2),
            F::character("c7", 5),  F::numeric("c8", 10, 2),  F::numeric("c9", 10, 2),
            F::character("c10", 2), F::numeric("c11", 10, 2), F::character("c12", 10)};
}

// c2, c9 and c12 get no column, so the cursor carries them unseen. Only c1, c8 and c11 can be
// edited.
QList<cgridcolumn> openItemGridColumns() {
    QList<cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, bool readOnly,
                         const char* tip = "") {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.headerTip = tip;
        c.readOnly = readOnly;
        columns << c;
    };
    add("c1", "", false, "Ticked: the document is chosen");
    add("c5", "Invoice No.", true);
    add("c3", "Type", true);
    add("c4", "Date", true);
    add("c6", "Balance ", true);
    add("c10", "", true, "CR: a credit");
    add("c7", "Currency", true);
    add("c8", "Amount ", false);
    add("c11", "Discount ", false);
    return columns;
}

void addAgeingBoxes(QWidget* summary, const std::array<const char*, 5>& names,
                    const std::array<const char*, 5>& captions, std::array<ctextbox*, 5>& boxes) {
    auto* l = new QGridLayout(summary);
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = amountBox(summary, names[i]);
        boxes[i]->setReadOnly(true);
        fitToMask(boxes[i]);
        l->addWidget(new clabel(captions[i], summary), 0, int(i));
        l->addWidget(boxes[i], 1, int(i));
    }
    // Each caption sits right over its box however tall the group grows.
    l->setRowStretch(2, 1);
}

QSpinBox* dateSpinner(QWidget* parent, ctextbox* date, std::function<void()> pick,
                      std::function<void(int)> spin) {
    date->setContextMenuPolicy(Qt::CustomContextMenu);
    // `date` is also the connection's context, so `pick` is dropped with the box; what it captures
    // must live that long.
    QObject::connect(date, &QWidget::customContextMenuRequested, date,
                     [pick = std::move(pick)] { pick(); });
    auto* spinner = named(new QSpinBox(parent), "spnDate");
    // By default a spin box stops at 0 and 99, which would block a first step back. `spin` gets
    // the running value, not the step: up, up, down gives 1, 2, 1.
    spinner->setRange(-100000, 100000);
    spinner->setAccessibleName(QStringLiteral("Date, a day earlier or later"));
    QObject::connect(spinner, &QSpinBox::valueChanged, spinner,
                     [spin = std::move(spin)](int v) { spin(v); });
    return spinner;
}

}  // namespace torq::ledger::ui
