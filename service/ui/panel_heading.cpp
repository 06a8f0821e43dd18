// The heading and control-panel frame of the selection screens.
#include "service/ui/panel_heading.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torq::service::ui {

QLabel* screenHeading(const QString& text) {
    auto* heading = new QLabel(text);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);
    return heading;
}

QVBoxLayout* addControlPanel(QVBoxLayout* root, const QString& instruction) {
    auto* panel = new QGroupBox("Control Panel");
    auto* rows = new QVBoxLayout(panel);
    auto* line = new QLineEdit(instruction);
    line->setReadOnly(true);
    line->setAccessibleName("Instruction");
    line->setCursorPosition(0);
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(instruction) + 16);
    rows->addWidget(line);
    root->addWidget(panel);
    return rows;
}

}  // namespace torq::service::ui
