// The month-end screen and the check list's preview.
#include "ledger/ui/gl_mth.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "ledger/gl_mth.h"
#include "ledger/integration_record.h"
#include "ledger/status_words.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
namespace mb = framework::mb;

namespace {

void showLedgerMessage(framework::ui::cbaseform& form, const LedgerMessage& message) {
    form.messages().messageBox(toQt(message.text), mb::kOk + message.icon, toQt(message.title));
}

}  // namespace

PeriodEndContext periodEndContext(const framework::ui::cbaseform& form) {
    PeriodEndContext c;
    if (form.app()) {
        const framework::AppGlobals& g = form.app()->globals();
        c.company = g.gcdealercode.toStdString();
        c.userId = g.gcid.trimmed().toStdString();
        c.accessOptions = g.gcaccessoptions.toStdString();
    }
    c.today = Date::today();
    framework::MessageService* messages = &form.messages();
    c.progress = [messages](const std::string& text) { messages->notice(toQt(text), 0); };
    return c;
}

void printCheckList(framework::ui::cbaseform& form) {
    db::Session* db = form.session();
    if (!db) return;
    std::string name, address;
    if (form.app()) {
        name = form.app()->globals().gcdealername.trimmed().toStdString();
        address = form.app()->globals().gcaddress.trimmed().toStdString();
    }
    doc01(*db, periodEndContext(form).company, name, address, Date::today());
    previewListing(form.context(), *db, "gl_mth", "tmp_listing");
}

struct frm_MthEnd::State {
    ccheckbox* checkList = nullptr;
    std::vector<clabel*> note;
};

frm_MthEnd::frm_MthEnd(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context), d_(std::make_unique<State>()) {
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle("Month-End Procedure");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

frm_MthEnd::~frm_MthEnd() = default;

bool frm_MthEnd::Init() {
    if (!cbaseform::Init()) return false;
    State& d = *d_;
    db::Session* db = session();
    if (!db) return false;
    const auto record = readIntegrationRecord(*db, periodEndContext(*this).company);
    if (!record) showLedgerMessage(*this, integrationFileMissingMessage());

    auto* layout = new QVBoxLayout(this);
    const auto label = [&](const char* name, const char* caption) {
        auto* l = new clabel(caption, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
        return l;
    };
    label("Label1", "Monthly Reports should be printed prior to");
    label("Label2", "running the Month-End Procedure");
    label("Label3", " ***WARNING*** ");
    const char* const note[][2] = {{"lblMessage01", "NOTE:"},
                                   {"lblMessage02", "This Month-End Procedure will automatically"},
                                   {"lblMessage03", "perform a Year-End Procedure"},
                                   {"lblMessage04", "Do NOT perform another Year-End Procedure"}};
    for (const auto& n : note) {
        clabel* l = label(n[0], n[1]);
        l->setVisible(record && record->currentPeriod == 12);
        d.note.push_back(l);
    }
    auto* buttons = new QGridLayout;
    auto* ok = new ccommandbutton("OK", this);
    ok->setObjectName("cmdOK");
    auto* cancel = new ccommandbutton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(ok, 0, 0);
    buttons->addWidget(cancel, 0, 1);
    layout->addLayout(buttons);
    d.checkList = new ccheckbox("Month-End Procedure Check List", this);
    d.checkList->setObjectName("Check1");
    framework::ui::keepOutOfTabOrder(d.checkList);
    layout->addWidget(d.checkList);
    connect(ok, &QPushButton::clicked, this, [this] { clickOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { release(); });
    connect(d.checkList, &QCheckBox::clicked, this, [this] { clickCheckList(); });
    setFixedWidth(380);
    return true;
}

void frm_MthEnd::clickOk() {
    db::Session* db = session();
    if (!db) return;
    const MonthEndResult result = gl_mth(*db, periodEndContext(*this));
    for (const LedgerMessage& message : result.messages) showLedgerMessage(*this, message);
    if (result.done) note(toQt(monthEndText(result)));
    release();
}

void frm_MthEnd::clickCheckList() {
    printCheckList(*this);
    release();
}

void registerGlMthForm(framework::ui::FormRegistry& registry) {
    registry.add<frm_MthEnd>("misc/gl_mth");
}

void registerGlMthScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Month-End Procedure", kPeriodEndRight, "misc/gl_mth"});
}

}  // namespace torq::ledger::ui
