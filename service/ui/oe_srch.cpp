// The repair-order search screen `misc/oe_srch`: layout, opening, the
// controls that start a search, the list and its sorts, the double-click,
// Add, the appointment book and the two registers.
#include "service/ui/oe_srch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/oe_registers.h"
#include "shell/screen_registry.h"

namespace torq::service::ui {

using framework::ui::DoForm;

namespace {
// The first entry is five blanks and trims to nothing. Init trims both sides before it compares,
// so a user without a warehouse code matches this entry.
const char* const kWarehouses[] = {"     ", "Main", "ALT-1", "ALT-2", "ALT-3"};
}  // namespace

OE_SRCH::OE_SRCH(const framework::ui::FormContext& context, QVariant* argument)
    : RoSearchScreen(context) {
    // The mode is settled before Init runs, because Init takes the caption, the buttons, the
    // search keys and the column heading from it.
    mode_ = searchMode(modeArgument(argument));
    // The previewer is a public member, so a caller may put another one in its place. This default
    // looks up the session when it is called, not here, since Init has not yet checked that there
    // is one.
    previewRegister = [this](const std::string& layoutName) {
        db::Session& data = *session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        // The report reads the cursor "detail1", so this must run after a register has been
        // printed into it and before closeRegister.
        data.select("detail1");
        report::SessionData rows(data, "detail1");
        report::OutputRequest request;
        request.destination = report::Destination::Preview;
        report::runReport(layout, rows, request);
    };
}

// Returns false before a widget is built when the base form, the application or the session is not
// there. The first search comes last, because it reads the mode, the warehouse, the advisor and
// the range set up before it.
bool OE_SRCH::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    buildLayout();
    // The selectors: the user's warehouse, the years, the active advisors.
    const QString warehouse = app()->globals().gcwhcode.trimmed();
    // A code that matches no entry leaves the selection where it was. Setting the index from code
    // does not send Qt's activated signal, so no search starts from here.
    for (int i = 0; i < cmbWharehouse->count(); ++i)
        if (cmbWharehouse->itemText(i).trimmed() == warehouse) cmbWharehouse->setCurrentIndex(i);
    fillYearsAndAdvisors(s(app()->globals().gcdealercode));
    // The mode.
    setWindowTitle(q(mode_.caption));
    cmdAdd->setVisible(mode_.addShown);
    cmdAppointments->setEnabled(mode_.appointmentsEnabled);
    enableKeys(&keyEnabled, mode_);
    // buildLayout heads this column "VIN", so the heading can be changed only after it has run.
    lstResults->headerItem()->setText(2, mode_.partsModes ? "Customer Number" : "VIN");
    // The first search: "RO Number", no text, "All".
    firstSearch();
    return true;
}

// startLayout hands back the shared grid through its argument. This screen puts its own selectors
// in rows 4 and 5 of that grid.
void OE_SRCH::buildLayout() {
    QGridLayout* top = nullptr;
    QVBoxLayout* layout = startLayout(top);
    top->addWidget(new QLabel(" WHAREHOUSE "), 4, 0);
    cmbWharehouse = new QComboBox(this);
    cmbWharehouse->setObjectName("cmbWharehouse");
    for (const char* w : kWarehouses) cmbWharehouse->addItem(w);
    top->addWidget(cmbWharehouse, 4, 1);
    makeSelectors();
    top->addWidget(new QLabel("SERVICE ADVISOR"), 4, 2);
    top->addWidget(cmbServiceAdvisor, 4, 3);
    top->addWidget(cmbYear, 5, 0);
    top->addWidget(Command3, 5, 1);
    top->addWidget(new QLabel("Filter?"), 5, 2);

    // There are seven widths for eight columns: the last column, "recnum", is the row's key.
    // chooseResult reads it back from column 7, so the order here and in showRows must stay the
    // same.
    const int widths[] = {85, 110, 180, 350, 50, 175, 300};
    addResultList(layout,
                  {"RO Number", "Date", "VIN", "Customer Name", "RO Type", "RO Status?",
                   "Vehicle Description", "recnum"},
                  widths);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // Each button carries its caption itself, in two lines where it is long,
    // rather than beside it where it reads as its neighbour's.
    const auto button = [&](QPushButton*& b, const char* name, const char* caption,
                            const char* shown) {
        // The button is stored through a reference to the member pointer, so cmdAdd and the others
        // are set by the time they are connected below.
        b = new QPushButton(shown, this);
        b->setObjectName(name);
        // The accessible name takes the caption in one line, without the line break of the shown
        // text.
        b->setAccessibleName(caption);
        buttons->addWidget(b);
    };
    button(cmdAdd, "cmdAdd", "Add", "Add");
    cmdAdd->setToolTip("Add");
    button(cmdAppointments, "cmdAppointments", "SERVICE APPOINTMENTS SCHEDULE and RESERVATIONS",
           "SERVICE APPOINTMENTS\nSCHEDULE and RESERVATIONS");
    button(cmdSalesRegister, "cmdSalesRegister", "COUNTER SALES REGISTER",
           "COUNTER SALES\nREGISTER");
    button(cmdPartsReceived, "cmdPartsReceived", "LIST OF PARTS RECEIVED, NOT INVOICED",
           "LIST OF PARTS RECEIVED,\nNOT INVOICED");
    connect(cmdAdd, &QPushButton::clicked, this, &OE_SRCH::add);
    connect(cmdAppointments, &QPushButton::clicked, this, &OE_SRCH::appointments);
    connect(cmdSalesRegister, &QPushButton::clicked, this, &OE_SRCH::salesRegister);
    connect(cmdPartsReceived, &QPushButton::clicked, this, &OE_SRCH::partsReceived);
    connect(Command3, &QPushButton::clicked, this, &OE_SRCH::displayAll);
    // The activated signal comes from a user's choice alone. Filling the selectors in Init
    // therefore starts no search.
    connect(cmbWharehouse, &QComboBox::activated, this, [this] { searchrecords(); });
    connect(cmbServiceAdvisor, &QComboBox::activated, this, [this] { searchrecords(); });
    connect(cmbYear, &QComboBox::activated, this, &OE_SRCH::chooseYear);
    tickRange(DateRange::Today);
}

// Button i stands for entry i of searchKeys(), so the two lists must keep the same order. With no
// button checked the key is the RO number.
SearchKey OE_SRCH::chosenKey() const {
    for (size_t i = 0; i < optSearch.size(); ++i)
        if (optSearch[i]->isChecked()) return searchKeys()[i].key;
    return SearchKey::RoNumber;
}

// Built anew for each search, so a search works with the globals as they are at that moment.
SearchContext OE_SRCH::searchContext() const {
    SearchContext c;
    const auto& g = app()->globals();
    c.company = s(g.gcdealercode);
    c.dealerType = s(g.gcdealertype);
    c.location = s(g.gclotno);
    c.stockPrefix = s(g.gcvehicleinventory);
    c.today = today;
    return c;
}

RegisterContext OE_SRCH::registerContext() const {
    const auto& g = app()->globals();
    // The four texts are matched to the members of RegisterContext by position. A change of their
    // order there must be made here too.
    return {s(g.gcdealercode), s(g.gcdealername), s(g.gcaddress), s(g.gcdealertype)};
}

// Gathers the request from the controls, runs it and keeps the outcome in rows_, total_ and
// filter_ for the sorts, the registers and the choice of a row.
void OE_SRCH::search() {
    lstResults->clear();
    SearchRequest r;
    r.key = chosenKey();
    r.text = s(txtSearch->text());
    r.range = range_;
    r.closedBasis = chkRODateClosed->isChecked();
    r.warehouse = s(cmbWharehouse->currentText());
    r.advisor = s(cmbServiceAdvisor->value());
    const SearchOutcome o = runSearch(*session(), searchContext(), mode_, r);
    // The range passed on is the one the search reports, not the one that was ticked.
    showSearched(o.range, r.key);
    rows_ = o.rows;
    total_ = o.total;
    // The filter must come from the same search as the rows, because chooseResult hands it on
    // together with the record number of one of them.
    filter_ = o.filter;
    lrelease = true;
    showRows();
}

// Rebuilds the list from rows_ without a query, which is why a sort needs no new search.
void OE_SRCH::showRows() {
    lstResults->clear();
    for (const SearchRow& r : rows_) {
        addResultRow({q(r.ro), dateText(r.date), q(r.vin), q(r.first), q(r.type), q(r.status),
                      q(r.vehicle), QString::number(r.recnum)});
    }
    showCount(rows_.size());
}

// Does nothing unless the question is answered with yes. The text box is emptied and "All" ticked
// so that the controls agree with the request, which leaves text and range at their defaults and
// sets displayAll instead.
void OE_SRCH::displayAll() {
    if (!askDisplayAll()) return;
    lstResults->clear();
    txtSearch->clear();
    tickRange(DateRange::All);
    SearchRequest r;
    r.key = chosenKey();
    r.displayAll = true;
    r.closedBasis = chkRODateClosed->isChecked();
    r.warehouse = s(cmbWharehouse->currentText());
    r.advisor = s(cmbServiceAdvisor->value());
    const SearchOutcome o = runSearch(*session(), searchContext(), mode_, r);
    rows_ = o.rows;
    total_ = o.total;
    filter_ = o.filter;
    showRows();
    focusFirstResult();
}

void OE_SRCH::chooseYear(int) {
    tickRange(DateRange::All);
}

// The kept rows themselves are sorted, so the sales register, which is given rows_, receives them
// in the order shown.
void OE_SRCH::sortBy(int column) {
    sortRows(rows_, column);
    showRows();
}

// The return value is set before release, because the form is on its way out after that call.
void OE_SRCH::finish(const QString& result) {
    lcpart = result;
    setRetVal(result);
    release();
}

// An empty list ignores the double-click, and a list with no selected row closes with "EXIT". A
// selected row opens its entry screen, if the mode and dealer type name one, and its result string
// is returned in either case.
void OE_SRCH::chooseResult() {
    if (lstResults->topLevelItemCount() == 0) return;
    QTreeWidgetItem* chosen = nullptr;
    for (int i = 0; i < lstResults->topLevelItemCount() && !chosen; ++i)
        if (lstResults->topLevelItem(i)->isSelected()) chosen = lstResults->topLevelItem(i);
    if (!chosen) {
        finish(QStringLiteral("EXIT"));
        return;
    }
    const long long recnum = chosen->text(7).toLongLong();
    const std::string dealer = s(app()->globals().gcdealertype);
    if (const auto screen = choiceEntryScreen(mode_, dealer)) {
        // The argument is the mode's letter, the record number padded to eight characters and the
        // filter. Record 1234 thus gets four pad characters before its digits, and the filter
        // starts at the tenth character.
        QVariant argument(
            q(choiceLetter(mode_) + utf8::padLeft(std::to_string(recnum), 8) + filter_));
        stepAside([&] { openAndWait(q(*screen), argument); });
    }
    finish(q(resultString(mode_, recnum, filter_)));
}

// Returns when the screen is closed, or at once when none could be started. A modal form is run as
// such, while a modeless one is waited for in a local event loop.
void OE_SRCH::openAndWait(const QString& screen, QVariant& argument) {
    framework::ui::cbaseform* entry = framework::ui::startForm(context(), screen, &argument);
    if (!entry) return;
    if (entry->isModalForm()) {
        framework::ui::runModal(entry);
        return;
    }
    // The entry screens are modeless: wait here until this one is gone.
    QPointer<framework::ui::cbaseform> watched(entry);
    QEventLoop loop;
    connect(entry, &QObject::destroyed, &loop, &QEventLoop::quit);
    entry->show();
    // A quit sent before exec is lost. A form that was already destroyed or released while being
    // shown must therefore be caught here, or the loop could wait for a signal that has passed.
    if (watched && !watched->isReleased()) loop.exec();
}

void OE_SRCH::add() {
    if (app()->globals().userMay(89)) return;
    // When the target names no screen, nothing is opened and the search closes with "EXIT".
    const AddTarget target = addTarget(mode_, s(app()->globals().gcdealertype));
    // The search waits hidden while the new document is open, as for a
    // chosen one, and closes after it: closing at once, it would put back
    // on the status bar what was there before it opened, over the new
    // document's screen.
    if (!target.screen.empty()) {
        QVariant argument(q(target.text));
        stepAside([&] { openAndWait(q(target.screen), argument); });
    }
    finish(QStringLiteral("EXIT"));
}

// The search stays open afterwards with the rows it had, since nothing is searched again.
void OE_SRCH::appointments() {
    stepAside([&] { DoForm(context(), QStringLiteral("misc/app_frm")); });
}

void OE_SRCH::salesRegister() {
    // The register is made from the rows of the last search and the ticked range. The register of
    // parts received is given no rows and depends on the mode and the closed-date box.
    const int n =
        printCounterSalesRegister(*session(), registerContext(), rows_, range_, mode_.partsModes);
    if (n > 0) previewRegister(kSalesRegisterLayout);
    // Runs with or without rows, and after the preview, which still reads the register's cursor.
    closeRegister(*session());
}

void OE_SRCH::partsReceived() {
    const int n = printPartsReceivedRegister(*session(), registerContext(), mode_.partsModes,
                                             chkRODateClosed->isChecked());
    if (n > 0) previewRegister(kPartsReceivedLayout);
    closeRegister(*session());
}

void registerRoSearchForms(framework::ui::FormRegistry& forms) {
    forms.add<OE_SRCH>("misc/oe_srch");
    // As the closing of a document looks one up for an adjustment.
    forms.opening("misc/oe_srch", "oe600frm: ADJUSTMENT", QVariant("ADJUSTMENT"));
}

void addRoSearchScreens(shell::ScreenRegistry& screens) {
    // An "N" answer opens the entry form with it: the car and truck screen
    // on the one main menu, the boat and RV screen on the other.
    shell::ScreenEntry lookUp{"Service", "R.O. Look-Up", 0, "misc/oe_srch",
                              shell::MenuFamily::Kovi};
    // This text reaches the form's constructor as the mode text.
    lookUp.argument = "COUNTER_SALES_TABLE";
    lookUp.onChoice = "OEFORM";
    screens.add(lookUp);
    // The second entry differs from the first in its menu family and the form its choice opens.
    lookUp.family = shell::MenuFamily::Main;
    lookUp.onChoice = "OEFORMRV";
    screens.add(lookUp);
    shell::ScreenEntry parts{"Service", "Parts Invoice Look-Up", 0, "misc/oe_srch"};
    parts.argument = "PARTS_SALES_TABLE";
    parts.onChoice = "OE_PART";
    screens.add(parts);
    shell::ScreenEntry open{"Service", "Open Invoice Inquiry", 0, "misc/oe_srch"};
    open.argument = "OPEN";
    screens.add(open);
    shell::ScreenEntry credits{"Service", "Warranty Credits", 0, "misc/oe_srch",
                               shell::MenuFamily::Main};
    credits.argument = "WARRANTY_CREDIT_TABLE";
    credits.onChoice = "OEFORMRV";
    screens.add(credits);
}

}  // namespace torq::service::ui
