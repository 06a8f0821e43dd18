// The amount calculator screen.
#include "shell/ui/calc_frm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"

namespace torq::shell::ui {

namespace {

Decimal cancelled() {
    return Decimal::fromScaled(0, 2);
}

}  // namespace

calc_frm::calc_frm(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), display_(new QLineEdit(this)) {
    setModalForm(true);
    setWindowTitle(argument ? argument->toString() : QString());
    display_->setObjectName("txtDisplay");
    display_->setAccessibleName("Display");
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight);
    display_->setFocusPolicy(Qt::NoFocus);

    // Four rows of keys, as on a desk calculator.
    const char* const rows[4][4] = {
        {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ".", "=", "+"}};
    auto* keys = new QGridLayout;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QChar key = QLatin1Char(rows[r][c][0]);
            auto* button = new framework::ui::ccommandbutton(rows[r][c], this);
            // The keys are pressed by the mouse or typed; Tab passes them.
            framework::ui::keepOutOfTabOrder(button);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            keys->addWidget(button, r, c);
        }
    }
    auto* clear = new framework::ui::ccommandbutton("C", this);
    framework::ui::keepOutOfTabOrder(clear);
    connect(clear, &QPushButton::clicked, this, [this] { press('C'); });
    auto* ok = new framework::ui::ccommandbutton("OK", this);
    ok->setObjectName("cmdOK");
    auto* cancelButton = new framework::ui::ccommandbutton("Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    keys->addWidget(clear, 4, 0);
    keys->addWidget(ok, 4, 2);
    keys->addWidget(cancelButton, 4, 3);
    connect(ok, &QPushButton::clicked, this, &calc_frm::choose);
    connect(cancelButton, &QPushButton::clicked, this, &calc_frm::cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(display_);
    layout->addLayout(keys);
    display_->setText(calculator_.display());
}

bool calc_frm::Init() {
    if (!cbaseform::Init()) return false;
    setRetVal(QVariant::fromValue(cancelled()));
    return true;
}

void calc_frm::press(QChar key) {
    calculator_.press(key);
    display_->setText(calculator_.display());
}

QString calc_frm::display() const {
    return display_->text();
}

void calc_frm::choose() {
    setRetVal(QVariant::fromValue(calculator_.amount()));
    release();
}

void calc_frm::cancel() {
    setRetVal(QVariant::fromValue(cancelled()));
    release();
}

void calc_frm::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press('=');
            event->accept();
            return;
        case Qt::Key_Backspace:
            press('\b');
            event->accept();
            return;
        case Qt::Key_Delete:
            press('C');
            event->accept();
            return;
        default:
            break;
    }
    if (text.size() == 1 && QStringLiteral("0123456789.+-*/=Cc").contains(text.front())) {
        press(text.front());
        event->accept();
        return;
    }
    cbaseform::keyPressEvent(event);
}

Decimal calc_frm::pick(const framework::ui::FormContext& context, const QString& title) {
    QVariant argument = title;
    const QVariant result = framework::ui::DoForm(context, "calc_frm", argument);
    return result.canConvert<Decimal>() ? result.value<Decimal>() : cancelled();
}

}  // namespace torq::shell::ui
