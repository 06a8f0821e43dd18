// The entry screens' side of the journal panel.
#include "ledger/ui/entry_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/journal_run.h"
#include "ledger/status_words.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::ledger::ui {

// Connects an entry screen to its journal panel. The panel calls FormPanelUi to show messages, ask
// questions and post, and that class passes each call on to the form. In the other direction,
// connectPeriodBoxes sends the user's changes to the panel and showPeriod copies the panel's state
// back to the boxes, so the panel holds the true period and year.
ledger::PanelCompany panelCompany(const framework::ui::FormContext& context) {
    return context.app ? ledger::panelCompanyOf(context.app->globals()) : ledger::PanelCompany();
}

void FormPanelUi::show(const ledger::LedgerMessage& m) {
    if (m.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(form_.context(), QString::fromStdString(m.text), m.icon,
                                          QString::fromStdString(m.title));
        return;
    }
    form_.messages().messageBox(QString::fromStdString(m.text), framework::mb::kOk + m.icon,
                                QString::fromStdString(m.title));
}

ledger::JournalPostingResult FormPanelUi::runPosting(
    const std::function<ledger::JournalPostingResult(framework::RunProgress&)>& post) {
    return postUnderProgress(form_, post);
}

void FormPanelUi::openIntegration(const std::string& field) {
    openIntegrationFile(form_.context(), field);
}

void openIntegrationFile(const framework::ui::FormContext& context, const std::string& field) {
    // The field name travels as the form's argument.
    QVariant argument = QString::fromStdString(field);
    framework::ui::DoForm(context, "misc/gl_int", argument);
}

ledger::JournalPostingResult postUnderProgress(
    framework::ui::cbaseform& form,
    const std::function<ledger::JournalPostingResult(framework::RunProgress&)>& post) {
    // Filled by reference inside the callback, because the progress window takes back a text and a
    // cancelled flag, while the caller needs the whole posting result.
    ledger::JournalPostingResult result;
    framework::ui::runWithProgress(form, "Posting", [&](framework::RunProgress& progress) {
        result = post(progress);
        return framework::RunResult{QString::fromStdString(ledger::postedJournalText(result)),
                                    result.cancelled,
                                    {}};
    });
    return result;
}

bool FormPanelUi::ask(const ledger::LedgerMessage& question) {
    namespace mb = framework::mb;
    // The second button, No, is the default, so pressing Enter by habit declines.
    return form_.messages().messageBox(QString::fromStdString(question.text),
                                       mb::kYesNo + question.icon + mb::kDefaultSecond,
                                       QString::fromStdString(question.title)) == mb::kAnswerYes;
}

void connectPeriodBoxes(QObject* owner, const PeriodBoxes& boxes,
                        std::function<ledger::GlUpdatePanel*()> panel) {
    // Both captures are copies, as the caller's struct may be gone when a signal arrives. The
    // panel is asked for at every change since it may not exist yet when the boxes are connected;
    // until then the change is dropped.
    QObject::connect(boxes.spinner, &QSpinBox::valueChanged, owner, [boxes, panel](int period) {
        if (ledger::GlUpdatePanel* p = panel()) p->setPeriod(period);
        showPeriod(boxes, panel());
    });
    QObject::connect(boxes.previous, &QCheckBox::clicked, owner, [boxes, panel](bool on) {
        if (ledger::GlUpdatePanel* p = panel()) p->setPreviousYear(on);
        // The panel may have cleared the other year: with Future ticked, ticking Previous makes
        // this call untick Future.
        showPeriod(boxes, panel());
    });
    if (boxes.future)
        QObject::connect(boxes.future, &QCheckBox::clicked, owner, [boxes, panel](bool on) {
            if (ledger::GlUpdatePanel* p = panel()) p->setFutureYear(on);
            showPeriod(boxes, panel());
        });
}

void showPeriod(const PeriodBoxes& boxes, const ledger::GlUpdatePanel* panel) {
    if (!panel) return;
    {
        // Copying state into the boxes must not look like a change to whoever listens for their
        // toggled signal.
        const QSignalBlocker quietPrevious(boxes.previous);
        boxes.previous->setChecked(panel->previousYear());
        if (boxes.future) {
            const QSignalBlocker quietFuture(boxes.future);
            boxes.future->setChecked(panel->futureYear());
        }
    }
    boxes.label->setText(QString::fromStdString(panel->periodLabel()));
}

}  // namespace torq::ledger::ui
