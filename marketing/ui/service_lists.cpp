// The service operation lists' programs.
#include "marketing/ui/service_lists.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "marketing/bkc100.h"
#include "marketing/service_operations.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace {

const QString kNoOperations = QStringLiteral(
    "No service operations to list: add them under Maintenance > Service Operations.");

template <class Build>
void previewList(const framework::ui::FormContext& context, const char* layout,
                 const QString& nothing, Build build) {
    if (!context.location || !context.app) return;
    const framework::AppGlobals& g = context.app->globals();
    db::Session session(*context.location);
    if (build(session, g) == 0) {
        framework::ui::cbaseform::noteForActiveForm(context.host, nothing);
        return;
    }
    struct Closing {
        db::Session& session;
        ~Closing() { closeOperationList(session); }
    } closing{session};
    shell::ui::previewOrPrint(session, layout, true, kOperationList);
}

}  // namespace

void runSr100(const framework::ui::FormContext& context) {
    previewList(context, "SR100", kNoOperations,
                [](db::Session& s, const framework::AppGlobals& g) {
                    return buildSr100(s, g.gcdealercode.trimmed().toStdString(),
                                      g.gcdealername.toStdString());
                });
}

void runSr200(const framework::ui::FormContext& context) {
    previewList(context, "SR200", kNoOperations,
                [](db::Session& s, const framework::AppGlobals& g) {
                    return buildSr200(s, g.gcdealercode.trimmed().toStdString(),
                                      g.gcdealername.toStdString(), g.gccountry.trimmed() == "USA");
                });
}

void runBkc100(const framework::ui::FormContext& context) {
    if (!context.location || !context.app) return;
    db::Session session(*context.location);
    if (buildBkc100(session, context.app->globals().gcdealercode.trimmed().toStdString()) == 0) {
        framework::ui::cbaseform::noteForActiveForm(
            context.host, QStringLiteral("Booklet Customer Pages: no customer vehicle is due for "
                                         "a service booklet; nothing to print."));
        return;
    }
    struct Closing {
        db::Session& session;
        ~Closing() { closeBkc100(session); }
    } closing{session};
    shell::ui::previewOrPrint(session, "BKC100", true, kCustomerPages);
}

void registerServiceListPrograms(framework::ui::FormRegistry& forms) {
    forms.addProgram("progs/sr100", runSr100);
    forms.addProgram("progs/sr200", runSr200);
    forms.addProgram("progs/bkc100", runBkc100);
}

void addServiceListScreens(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Service Operations", 0, "progs/sr100"});
    screens.add({"Marketing", "Service Operations by Type", 0, "progs/sr200"});
    screens.add({"Marketing", "Booklet Customer Pages", 0, "progs/bkc100"});
}

}  // namespace torq::marketing::ui
