#include "payables/ui/gl710.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"

namespace torq::payables::ui {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;

gl710::gl710(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle(context.app ? context.app->globals().gcdealername : QStringLiteral("Print Status"));
    setRetVal(0);

    auto* heading = new clabel("Control Panel", this);
    heading->setObjectName("lblControlPanel");
    auto* title = new clabel("Check Printing", this);
    title->setObjectName("lblCheckPrinting");
    auto* note = new framework::ui::ctextbox(this);
    note->setObjectName("txtNote");
    note->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note->setCursorPosition(0);  // read from its start, not scrolled to its end
    note->setReadOnly(true);
    framework::ui::keepOutOfTabOrder(note);

    const char* captions[3][2] = {
        {"Continuous DOT MATRIX Forms", "For 8 1/2\" x 7\" Pre-Printed Checks"},
        {"Single Sheet LASER Forms", "For 8 1/2\" x 11\" Pre-Printed Checks"},
        {"Standard LASER Envelopes", "For 110mm x 220mm Envelopes"}};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* box = new ccheckbox(QString(), this);
        box->setObjectName(QString("chkStock%1").arg(i + 1));
        box->setAccessibleName(captions[i][0]);
        framework::ui::keepOutOfTabOrder(box, Qt::ClickFocus);
        auto* first = new clabel(captions[i][0], this);
        auto* second = new clabel(captions[i][1], this);
        first->setBuddy(box);
        grid->addWidget(box, i, 0);
        grid->addWidget(first, i, 1);
        grid->addWidget(second, i, 2);
        boxes_[i] = box;
        // A click on the ticked box leaves it ticked: one box always is.
        connect(box, &QCheckBox::clicked, this, [this, i] { tick(i + 1); });
    }
    tick(2);

    ok_ = new ccommandbutton("OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    cancel_ = new ccommandbutton("Cancel", this);
    cancel_->setObjectName("cmdCancel");
    connect(ok_, &QPushButton::clicked, this, [this] {
        lntype = ticked();
        setRetVal(lntype);
        release();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { release(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(title);
    layout->addWidget(note);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    // The keyboard's way to the boxes the Tab key passes over.
    for (QWidget* w : std::initializer_list<QWidget*>{this, ok_, cancel_}) w->installEventFilter(this);
    ok_->setFocus();
}

int gl710::ticked() const {
    for (int i = 0; i < 3; ++i)
        if (boxes_[i]->isChecked()) return i + 1;
    return 0;
}

void gl710::tick(int box) {
    for (int i = 0; i < 3; ++i) boxes_[i]->setChecked(i + 1 == box);
}

bool gl710::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            tick((ticked() - 1 + (key == Qt::Key_Up ? -1 : 1) + 3) % 3 + 1);
            return true;
        }
    }
    return cbaseform::eventFilter(watched, event);
}

void registerChequeStockChooser(framework::ui::FormRegistry& forms) {
    forms.add<gl710>("misc/gl710");
}

}  // namespace torq::payables::ui
