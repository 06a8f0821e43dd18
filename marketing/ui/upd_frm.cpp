// The record-the-run question.
#include "marketing/ui/upd_frm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_registry.h"

namespace torq::marketing::ui {

namespace {

// Turns the opening argument into a kind from 0 to 2. The value is read as text, so a number 2 and
// a text " 2 " both give 2; a null argument, a text that is no number and a number outside the
// range, such as 7, all give 0, the journal question.
int kindOf(const QVariant* argument) {
    if (!argument) return 0;
    bool ok = false;
    const int n = argument->toString().trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 2 ? n : 0;
}

}  // namespace

QString upd_frm::heading(int kind) {
    switch (kind) {
        case 1:
            return QStringLiteral("Update Mailing Labels");
        case 2:
            return QStringLiteral("Update Service Booklets");
        default:
            return QStringLiteral("Update Journals");
    }
}

// Uses the same kinds as heading(), so a new kind needs a case in both and a wider range in
// kindOf().
QString upd_frm::question(int kind) {
    switch (kind) {
        case 1:
            return QStringLiteral("Add the customers of the printed letters to your mailing labels?");
        case 2:
            return QStringLiteral("Record the printed service booklets?");
        default:
            return QStringLiteral("Add the printed letters to your follow-up journal?");
    }
}

upd_frm::upd_frm(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), kind(kindOf(argument)) {
    setModalForm(true);
    lAutoCenter = true;
    // No is the answer until a button says otherwise, so a form closed without one records nothing
    // as agreed.
    setRetVal(false);
    // The layout belongs to the form, and the labels and buttons put into it become the form's
    // children, so Qt deletes them with it.
    auto* root = new QVBoxLayout(this);
    lblHeading = new QLabel(heading(kind));
    lblHeading->setObjectName("lblHeading");
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblQuestion = new QLabel(question(kind));
    lblQuestion->setObjectName("lblQuestion");
    lblQuestion->setWordWrap(true);
    root->addWidget(lblHeading);
    root->addWidget(lblQuestion);
    auto* buttons = new QHBoxLayout;
    cmdYes = new QPushButton(QStringLiteral("&Yes"));
    cmdNo = new QPushButton(QStringLiteral("&No"));
    // Enter answers Yes.
    cmdYes->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    root->addLayout(buttons);
    connect(cmdYes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { answer(false); });
}

// The base class goes first and its failure stops the opening. The title is the dealer's name, set
// only when there is an application to take it from.
bool upd_frm::Init() {
    if (!cbaseform::Init()) return false;
    if (app()) setWindowTitle(app()->globals().gcdealername.trimmed());
    return true;
}

// The answer is stored before release(), which ends the form.
void upd_frm::answer(bool yes) {
    setRetVal(yes);
    release();
}

void registerUpdFrm(framework::ui::FormRegistry& forms) {
    forms.add<upd_frm>("misc/upd_frm");
    // As the letters' setup asks for its journal and its labels, and the
    // booklet customer pages for their update.
    forms.opening("misc/upd_frm", "misc/le_setup: 0", QVariant(0));
    // The same form serves each caller; the argument alone picks the wording, here kind 1 for the
    // mailing labels.
    forms.opening("misc/upd_frm", "misc/le_setup: 1", QVariant(1));
    forms.opening("misc/upd_frm", "misc/bki_frm: 2", QVariant(2));
}

}  // namespace torq::marketing::ui
