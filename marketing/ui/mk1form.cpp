// The search definition form: layout, the saved-search buttons, the
// presets and the filter run.
#include "marketing/ui/mk1form.h"

#include <QGridLayout>
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "framework/builder_condition.h"
#include "framework/dictionary/search_fields.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/string_table.h"
#include "marketing/ui/followup_forms.h"
#include "framework/ui/form_registry.h"
#include "marketing/saved_queries.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/customer_search.h"
#include "marketing/marketing_searches.h"
#include "marketing/ui/frmsaquery.h"
#include "marketing/ui/mkt_query.h"
#include "marketing/ui/marketing_master.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::marketing::ui {

using namespace framework::ui;

namespace {

// Lets the user define, pick or preset a customer search and turns it into a filter on the
// customer table. The buttons only set cfilterform and cprequery and then call filter, which opens
// the matching condition form and reads the text it returns. A condition on customer fields alone
// goes straight to applyFilter; one that touches the history table first goes through
// filterByHistory, which collects the matching customers. Both fields keep their values between
// clicks, so a later filter request reopens whichever form was chosen last.
const QString kFreeForm = QStringLiteral("frmMktQuery");
const QString kWizard = QStringLiteral("frmMktWzdQuery");
// Put in front of a description to open the saved search for inquiry: "Spring" is passed as
// "*MKT-INQ*Spring", whereas Modify passes plain "Spring".
const QString kInquire = QStringLiteral("*MKT-INQ*");
constexpr const char* kCustomerTable = "cu001";

}  // namespace

// The first letter of a code decides the group its button lands in, and the order here is the
// order within the group. Captions repeat between groups, so the code is what identifies a preset:
// "Customers by SEX" is S03, V08 and P03.
const QList<mk1form::Preset>& mk1form::presets() {
    static const QList<Preset> list = {
        {"Customers by BIRTH DATE", "S01", true},
        {"Customers by ASOF DATE", "S02", true},
        {"Customers by SEX", "S03", true},
        {"Customers by LANGUAGE", "S04", true},
        {"Customers by POSTAL CODE", "S05", true},
        {"Customers by VEHICLE YEAR", "V01", true},
        {"Customers by VEHICLE MAKE", "V02", true},
        {"Customers by VEHICLE MODEL", "V03", true},
        {"Customers by VEHICLE MAKE & MODEL TYPE", "V04", true},
        {"Customers by VEHICLE MILEAGE", "V05", false},
        {"Customers by BIRTH DATE", "V06", true},
        {"Customers by R.O. DATE", "V07", false},
        {"Customers by SEX", "V08", true},
        {"Customers by LANGUAGE", "V09", true},
        {"Customers by POSTAL CODE", "V10", true},
        {"Customers by PART NUMBER", "P01", false},
        {"Customers by INVOICE DATE", "P02", false},
        {"Customers by SEX", "P03", true},
        {"Customers by LANGUAGE", "P04", true},
    };
    return list;
}

mk1form::mk1form(const FormContext& context, QVariant*) : cbizobjform(context) {
    cSecurity = QStringLiteral("Marketing Search Form");
    cToolbar.clear();
    setWindowTitle(QStringLiteral("Search Definition"));
    auto* outer = new QGridLayout(this);

    auto* saved = new QVBoxLayout;
    saved->addWidget(
        new clabel(QStringLiteral("SAVED SEARCH DEFINITIONS (Defined by User)"), this));
    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    saved->addWidget(lstResults);
    auto* buttons = new QHBoxLayout;
    // Captures the row layout by value because it is a pointer; the buttons appear in the order of
    // the calls below.
    const auto button = [this, buttons](const char* caption, const char* tip, const char* name) {
        auto* b = new ccommandbutton(QString::fromLatin1(caption), this);
        b->setToolTip(QString::fromLatin1(tip));
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    cmdSearch = button("Add", "Add a query", "cmdSearch");
    cmdModify = button("Modify", "Modify selected query", "cmdModify");
    cmdInquire = button("Inquire", "Inquire selected query", "cmdInquire");
    cmdDelete = button("Delete", "Delete selected query", "cmdDelete");
    // These three act on a selected description, so they stay disabled until the list is clicked.
    for (ccommandbutton* b : {cmdModify, cmdInquire, cmdDelete}) b->setEnabled(false);
    saved->addLayout(buttons);
    outer->addLayout(saved, 0, 0);

    auto* picture = new cimage(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    picture->setScaledContents(true);
    const std::filesystem::path graphics = framework::programFolder("graphics");
    if (!graphics.empty()) picture->setPixmap(QPixmap(toQt((graphics / "picturc.bmp").string())));
    outer->addWidget(picture, 0, 1);

    auto* predefined = new QVBoxLayout;
    predefined->addWidget(new clabel(QStringLiteral("PRE-DEFINED SEARCH DEFINITIONS"), this));
    auto* groups = new QHBoxLayout;
    const struct {
        QChar letter;
        const char* heading;
    } headings[] = {{'S', "SALES CUSTOMERS"}, {'V', "SERVICE CUSTOMERS"}, {'P', "PARTS CUSTOMERS"}};
    for (const auto& h : headings) {
        auto* box = new QGroupBox(QString::fromLatin1(h.heading), this);
        auto* column = new QVBoxLayout(box);
        for (const Preset& p : presets()) {
            // A code whose letter matches none of the three headings would get no button at all.
            if (QLatin1Char(p.code[0]) != h.letter) continue;
            auto* b = new ccommandbutton(QString::fromLatin1(p.caption), box);
            b->setObjectName(QStringLiteral("cmd") + QString::fromLatin1(p.code));
            column->addWidget(b);
            presetButtons << b;
            const QString code = QString::fromLatin1(p.code);
            const bool runs = p.runs;
            // Code and flag are captured by value, since the loop variables are gone by the time
            // of a click.
            connect(b, &QPushButton::clicked, this, [this, code, runs] {
                cfilterform = kWizard;
                cprequery = code;
                // For V05, V07, P01 and P02 the click stops here. It leaves the wizard and its
                // code behind, so clicking V05 and then requesting a filter opens the wizard with
                // "V05".
                if (!runs) return;
                filter(false, false);
                refreshlist();
            });
        }
        groups->addWidget(box);
    }
    predefined->addLayout(groups);
    outer->addLayout(predefined, 1, 0, 1, 2);

    oMaster = new marketing_master(this);

    connect(lstResults, &QListWidget::itemClicked, this, [this] {
        for (ccommandbutton* b : {cmdModify, cmdInquire, cmdDelete}) b->setEnabled(true);
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        pickFreeForm();
        filter(false, false);
        refreshlist();
    });
    connect(cmdModify, &QPushButton::clicked, this, [this] {
        pickFreeForm();
        // refreshlist empties the selection but leaves the buttons enabled, so a second click can
        // arrive with nothing selected. The free form has already been picked by then and stays
        // picked for the next filter request.
        if (selectedDescription().isEmpty()) return;
        filter(true, false);
        refreshlist();
    });
    connect(cmdInquire, &QPushButton::clicked, this, [this] {
        pickFreeForm();
        if (selectedDescription().isEmpty()) return;
        filter(false, true);
        refreshlist();
    });
    connect(cmdDelete, &QPushButton::clicked, this, &mk1form::deleteSelected);
}

bool mk1form::Init() {
    // The customer business object comes first: if it cannot be created, the form fails before the
    // base set-up and before the list is read.
    if (!oMaster->start()) return false;
    if (!cbizobjform::Init()) return false;
    refreshlist();
    return true;
}

bool mk1form::provides(FormOp op) const {
    return op == FormOp::Filter || cbizobjform::provides(op);
}

// Uses whatever form and code the last button left, or the free form when no button has been used
// yet. The result is 0 whether or not a filter was set.
int mk1form::perform(FormOp op) {
    if (op == FormOp::Filter) {
        filter(false, false);
        return 0;
    }
    return cbizobjform::perform(op);
}

// Clearing the code as well keeps an earlier preset from lingering beside the free form.
void mk1form::pickFreeForm() {
    cfilterform = kFreeForm;
    cprequery.clear();
}

QString mk1form::selectedDescription() const {
    const QListWidgetItem* item = lstResults->currentItem();
    // A list can have a current item that is not selected, so both are checked before its text
    // counts as the user's choice.
    return item && item->isSelected() ? item->text() : QString();
}

QString mk1form::mainCaption() const {
    // The host need not be a widget; the cast then gives null and the application name is used
    // instead.
    const QWidget* main = dynamic_cast<QWidget*>(context().host);
    return main ? main->windowTitle() : framework::applicationName();
}

void mk1form::refreshlist() {
    // Cleared before the session check, so without a session the list ends up empty instead of
    // showing old entries.
    lstResults->clear();
    db::Session* s = session();
    if (!s) return;
    lstResults->addItems(savedDescriptions(*s, QString::fromLatin1(kSearchFormKey)));
}

void mk1form::deleteSelected() {
    const QString description = selectedDescription();
    db::Session* s = session();
    if (!description.isEmpty() && s) {
        // A database error is shown and then passed over, so the list is read again and the
        // buttons are disabled whether the delete worked or not.
        try {
            deleteSavedQueries(*s, QString::fromLatin1(kSearchFormKey), description);
        } catch (const db::DbError& error) {
            messages().messageBox(QString::fromStdString(error.message()),
                                  framework::mb::kExclamation, framework::applicationName());
        }
    }
    refreshlist();
    for (ccommandbutton* b : {cmdModify, cmdInquire, cmdDelete}) b->setEnabled(false);
}

void mk1form::filter(bool modify, bool inquire) {
    // A refusal here ends the request before the existing filter is touched.
    if (!QueryUnload()) return;
    db::Cursor* c = bizCursor();
    db::Session* s = session();
    if (!c || !s) return;
    // The old filter goes before the condition form opens, so the new search counts over all
    // customers and not within the previous result. It is not put back: leaving the condition form
    // without an answer leaves the table unfiltered.
    if (!c->filter().empty()) {
        c->clearFilter();
        c->goTop();
        refreshform();
    }
    s->setExact(true);
    if (cfilterform.trimmed().isEmpty()) {
        messages().messageBox(QStringLiteral("Filter is not available for this form."),
                              framework::mb::kExclamation, framework::applicationName());
        return;
    }
    s->select(c->alias());
    QVariant answer;
    if (modify || inquire) {
        // Modify and Inquire open the free form whatever cfilterform holds, because the saved
        // description is passed as its argument. If both flags were set, the inquiry prefix would
        // win.
        QVariant argument = (inquire ? kInquire : QString()) + selectedDescription();
        answer = DoForm(context(), kFreeForm, argument);
    } else if (cfilterform == kWizard) {
        QVariant argument = cprequery;
        stepAside([&] { answer = DoForm(context(), kWizard, argument); });
    } else {
        QVariant argument = QString();
        answer = DoForm(context(), cfilterform, argument);
    }
    // The forms answer with condition text; a missing answer, another type or blank text means
    // there is nothing to apply.
    if (answer.typeId() != QMetaType::QString || answer.toString().trimmed().isEmpty()) {
        refreshform();
        return;
    }
    // The condition runs only as the builder's own dialect over the
    // customer and history fields the dictionary offers.
    const QList<framework::SearchField> offered = withFixedFields(dictionary::allSearchFields(
        *s, {QString::fromLatin1(kCustomerTable), QString::fromLatin1(kHistoryTable)}));
    QString refused;
    // This first reading serves to validate the text and to learn which tables its terms use. A
    // refused condition is reported and never reaches the cursor.
    const auto terms =
        framework::readBuilderTerms(answer.toString(), offered, s->valueSettings(), &refused);
    if (!terms) {
        messages().messageBox(refused, framework::mb::kExclamation, framework::applicationName());
        return;
    }
    // One history term is enough to send the entire condition down the history path, since the
    // filter built below is read over the customer table alone.
    const bool history = std::any_of(terms->begin(), terms->end(), [](const auto& term) {
        return term.table == QLatin1String(kHistoryTable);
    });
    if (history) {
        filterByHistory(answer.toString(), offered);
        return;
    }
    const framework::CheckedCondition read = framework::readBuilderCondition(
        answer.toString(), offered, QString::fromLatin1(kCustomerTable), s->valueSettings());
    if (!read) {
        messages().messageBox(read.error, framework::mb::kExclamation,
                              framework::applicationName());
        return;
    }
    expr::Expression condition = *read.parsed;
    // The form's fixed condition is joined with AND, so the user's search can narrow it but not
    // escape it. If it cannot be parsed, no filter is set.
    if (!cForceFilter.trimmed().isEmpty()) {
        try {
            condition = expr::Expression::conjoin(
                expr::Expression::parse(toStd(cForceFilter.trimmed()), s->valueSettings()),
                condition);
        } catch (const expr::ExprError& error) {
            messages().messageBox(QString::fromStdString(error.what()), framework::mb::kExclamation,
                                  framework::applicationName());
            return;
        }
    }
    // With -1 applyFilter counts the matches itself.
    applyFilter(db::Condition(condition), -1);
}

// Passes the condition text and the fixed filter to runCustomerSearch, which does the combining
// here, and turns the customers it returns into a row filter. The caller has already checked the
// session.
void mk1form::filterByHistory(const QString& condition,
                              const QList<framework::SearchField>& offered) {
    db::Session* s = session();
    SearchRun run;
    const framework::RunResult result =
        runWithProgress(*this, "Marketing Search", [&](framework::RunProgress& progress) {
            run = runCustomerSearch(*s, condition, offered, cForceFilter.trimmed(), &progress);
            return run.result();
        });
    // An incomplete selection is not applied; the earlier filter was already cleared, so the form
    // shows all customers.
    if (!run.read || run.cancelled) {
        refreshform();
        return;
    }
    // The filter stays on the cursor after this function returns, so the condition shares
    // ownership of the set instead of referring to the local run.
    auto chosen = std::make_shared<const std::unordered_set<long long>>(std::move(run.customers));
    // A row passes when its record number is in the set. The size is passed as the known count,
    // which spares a second pass: 12 chosen customers are reported as 12 matches.
    applyFilter(db::Condition([chosen](const db::Cursor& row) { return chosen->contains(row.recno()); }),
                static_cast<long long>(chosen->size()));
}

void mk1form::applyFilter(const db::Condition& condition, long long known) {
    db::Cursor* c = bizCursor();
    // Zero stands for no position to return to, as the cursor is past the last row.
    const long long at = c->eof() ? 0 : c->recno();
    // A known count of 0 is used as it is and leads to the no-match message; only a negative value
    // triggers counting.
    const long long met = known >= 0 ? known : c->count(condition);
    if (met > 0) {
        c->setFilter(condition);
        c->goTop();
        messages().messageBox(
            QString::number(met) + QStringLiteral(" record(s) match the specified conditions!"),
            framework::mb::kInformation, mainCaption());
    } else {
        messages().messageBox(
            QStringLiteral("No records match the specified conditions! Filter not set."),
            framework::mb::kExclamation, mainCaption());
        // Counting can move the cursor, so the user is put back on the customer shown before.
        if (at > 0) c->go(at);
    }
    // Done on both outcomes, because either may have moved the cursor.
    checkeofandbof();
    refreshform();
}

void registerMarketingForms(FormRegistry& forms) {
    // The name must equal the one registerMarketingScreens gives for the menu entry, as that entry
    // refers to the form by it.
    forms.add<mk1form>(QStringLiteral("mk1form"));
    registerConditionBuilder(forms);
    registerMarketingSearchForms(forms);
    registerFollowUpForms(forms);
}

void registerMarketingScreens(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Search Definition", 0, "mk1form"});
    registerFollowUpScreens(screens);
}

}  // namespace torq::marketing::ui
