// The deal-form print run.
#include "customers/ui/psreport.h"

#include <QVariant>

#include "customers/deal_form_fill.h"
#include "customers/form_selection.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"

namespace torq::customers::ui {

namespace {

// The run-wide pre-printed paper flags, kept until the next run resets them.
PreprintedPaper paper;

}  // namespace

void runDealFormPrint(framework::ui::cbaseform& caller, const QString& formType, int nameOption,
                      const QString& dealerNameOverride) {
    db::Session* session = caller.session();
    if (!session || !session->isOpen("cu001")) return;
    db::Cursor& deal = session->cursor("cu001");
    if (deal.eof()) return;
    paper = {};
    const framework::AppGlobals& g = caller.app()->globals();
    const std::string number = deal.text("cu1d9");
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    QVariant argument =
        QVariantList{formType,
                     nameOption,
                     dealerNameOverride,
                     q(number),
                     q(personFullName(deal.text("cu102"), deal.text("cu103"), deal.text("cu104"))),
                     q(deal.text("cu105")),
                     q(deal.text("cu117")),
                     QString(),
                     QString(),
                     q(dealFormSubject(g.gcdealername.toStdString(), number)),
                     QString()};
    const QVariant result = framework::ui::DoForm(caller.context(), "misc/ps110", argument);
    const std::string selection =
        result.typeId() == QMetaType::QString ? result.toString().toStdString() : std::string();
    DealFormRun fill;
    fill.dealerCode = g.gcdealercode.toStdString();
    fill.nameOption = nameOption;
    fill.dealerNameOverride = dealerNameOverride.toStdString();
    const report::LayoutStore layouts(framework::layoutFolders(&session->location()));
    DealFormPrint printed;
    try {
        printed = printDealForm(*session, layouts, selection, fill, paper, [&caller] {
            return caller.messages().messageBox(kOffsetsQuestion,
                                                framework::mb::kYesNo |
                                                    framework::mb::kExclamation |
                                                    framework::mb::kDefaultSecond,
                                                "Warning") == framework::mb::kAnswerYes;
        });
    } catch (const std::exception& e) {
        printed.refusal = e.what();
    }
    if (session->isOpen("cu001")) session->select("cu001");
    if (!printed.refusal.empty())
        caller.messages().messageBox(QString::fromStdString(printed.refusal),
                                     framework::mb::kExclamation, caller.windowTitle());
    else if (!printed.said.empty())
        // What the print did: the pages printed, the file written, or the
        // preview shown for want of a printer.
        framework::ui::cbaseform::noteForActiveForm(caller.context().host,
                                                    QString::fromStdString(printed.said));
}

}  // namespace torq::customers::ui
