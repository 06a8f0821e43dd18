// The program's widget style over the toolkit's own.
#include "framework/ui/program_style.h"

#include <QApplication>
#include <QComboBox>
#include <QStyleFactory>
#include <algorithm>

namespace torq::framework::ui {

namespace {
constexpr int kToolkitListRows = 10;
constexpr int kListRows = 15;
}  // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base) {}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ProgramStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // A list its screen sized keeps that size.
    if (auto* box = qobject_cast<QComboBox*>(widget);
        box && box->maxVisibleItems() == kToolkitListRows)
        box->setMaxVisibleItems(kListRows);
}

void useProgramStyle() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QStyle* current = QApplication::style();
    if (qobject_cast<ProgramStyle*>(current)) return;
    QStyle* base = QStyleFactory::create(current->name());
    QApplication::setStyle(new ProgramStyle(base ? base : QStyleFactory::create("Fusion")));
}

}  // namespace torq::framework::ui
