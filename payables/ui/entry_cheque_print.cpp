// The print of an entry screen's cheque, its question, chooser and save.
#include "payables/ui/entry_cheque_print.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

namespace mb = framework::mb;

bool printSaves(const framework::ui::cbaseform& form) {
    const framework::AppGlobals* g = form.app() ? &form.app()->globals() : nullptr;
    return g && g->companyHas(kPrintSavesOption) && !framework::isSupervisor(g->gcid);
}

std::string chequeLayoutLetter(framework::ui::cbaseform& form) {
    db::Session* session = form.session();
    if (!session) return {};
    db::Cursor& settings = session->use("de001", "chq_de001");
    settings.goTop();
    const std::string letter =
        settings.eof() ? std::string() : std::string(utf8::trimRight(settings.text("de1k2")));
    session->close("chq_de001");
    return letter;
}

EntryChequePrinted printEntryCheque(framework::ui::cbaseform& form, const EntryCheque& cheque,
                                    const cheques::ui::ChequeDestinations& destinations,
                                    const report::OutputRequest& sheetsToPrinter,
                                    const std::function<bool()>& save) {
    const bool saves = printSaves(form);
    if (saves && form.messages().messageBox(QString::fromUtf8(kPrintSavesQuestion),
                                            mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                            "Warning") != mb::kAnswerYes)
        return {};
    QVariant chosen;
    form.stepAside([&] { chosen = framework::ui::DoForm(form.context(), "misc/gl710"); });
    const auto stock = static_cast<cheques::ChequeStock>(chosen.toInt());
    if (stock != cheques::ChequeStock::Continuous && stock != cheques::ChequeStock::SingleSheet &&
        stock != cheques::ChequeStock::Envelope)
        return {};
    cheques::ui::ChequeDestinations to = destinations;
    if (cheque.multipleCopies) to.sheets = sheetsToPrinter;
    const std::string letter = chequeLayoutLetter(form);
    const auto print = [&] {
        cheques::ui::printCheques(form.context(),
                                  {cheques::chequeRow(cheque.source, cheque.settings)}, stock,
                                  letter, cheques::LongStubLines::Cut, cheque.settings, to);
    };
    if (cheque.hideWhilePrinting && stock != cheques::ChequeStock::Continuous)
        form.stepAside(print);
    else
        print();
    const EntryChequePrinted printed{stock, cheques::chequeLayout(stock, letter)};
    if (stock == cheques::ChequeStock::Continuous || !saves) return printed;
    if (!save())
        form.messages().messageBox(QString::fromStdString(cheque.notRecorded), mb::kOk + mb::kStop,
                                   "Warning");
    return printed;
}

}  // namespace torq::payables::ui
