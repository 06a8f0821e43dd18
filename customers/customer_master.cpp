// The customer master forms' modes, numbers, business object and ship-to
// table.
#include "customers/customer_master.h"

#include <optional>
#include <stdexcept>

#include "customers/commission_records.h"
#include "customers/followup_codes.h"

#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/object_registry.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"
#include "shell/followup_rows.h"

namespace torq::customers {

namespace {
constexpr const char* kCustomerCounter = "001";
constexpr int kCompanyWidth = 5;
constexpr int kCustomerWidth = 17;

// The counter has no wrap: a number past seven digits stops the caller.
void checkFits(const std::string& company, long long n) {
    if (n > kLastCustomerNumber)
        throw std::out_of_range("The customer numbers of company " + utf8::trimmed(company) +
                                " are used up: " + std::to_string(n) +
                                " does not fit seven digits.");
}
}  // namespace

void declareShipToTable(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl table{
        "sh001",
        {F::character("sh100", kCompanyWidth, "Company"),
         F::character("sh101", kCustomerWidth, "Customer number"),
         F::character("sh102", 3, "Ship-to number"), F::character("sh103", 45, "Name"),
         F::character("sh104", 45, "Address line 1"), F::character("sh105", 45, "Address line 2"),
         F::character("sh106", 20, "City"), F::character("sh107", 3, "Province"),
         F::character("sh108", 3, "Country"), F::character("sh109", 11, "Postal code"),
         F::character("sh110", 17, "Telephone")},
        {{"SH001A", "sh100+sh101+sh102", "", true}},
        kShipToStep};
    table.caption = "Ship-to addresses";
    table.companyField = "sh100";
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

MasterMode masterMode(const QString& mode) {
    MasterMode m;
    if (mode == "SHOWROOMQUOTE" || mode == "SHOWROOMEDIT" || mode == "SALESEDIT" ||
        mode == "SERVICE_EDIT" || mode == "PARTS_EDIT") {
        m.known = true;
    } else if (mode == "SALESINQUIRY" || mode == "SALESINQUIRYx") {
        m.known = m.readOnly = true;
    } else if (mode == "QUOTEADD" || mode == "SALESADD") {
        m.known = m.adding = true;
        m.quotation = mode == "QUOTEADD";
    } else if (mode == "MAIN_MENUxIC") {
        m.known = m.readOnly = m.otherCompany = true;
    } else {
        m.readOnly = true;
    }
    return m;
}

std::string newCustomerNumber(db::Session& session, const std::string& company, bool quotation) {
    const long long n = shell::draw_counter(session, company, kCustomerCounter);
    checkFits(company, n);
    return std::string(quotation ? "Q-" : "S-") + utf8::padLeft(std::to_string(n), 7, "0");
}

std::string get_customer_number(db::Session& session, const std::string& company) {
    return newCustomerNumber(session, company, false);
}

CustomerNumberDraws::CustomerNumberDraws(db::Session& session, std::string company)
    : session_(session), company_(std::move(company)) {}

bool CustomerNumberDraws::available() {
    const long long next =
        last_ != 0 ? last_ + 1 : shell::nextCounterNumber(session_, company_, kCustomerCounter);
    return next <= kLastCustomerNumber;
}

std::string CustomerNumberDraws::next() {
    // A counter that wraps is drawn each time; "001" only grows.
    if (last_ == 0 || shell::counterRule(kCustomerCounter).maximum != 0) {
        const std::string number = newCustomerNumber(session_, company_, false);
        last_ = std::stoll(number.substr(2));
        counted_ = false;
        return number;
    }
    checkFits(company_, last_ + 1);
    ++last_;
    counted_ = true;
    return "S-" + utf8::padLeft(std::to_string(last_), 7, "0");
}

void CustomerNumberDraws::finish() {
    if (counted_) {
        const long long last = last_;
        db::changeCounter(session_, shell::counterRow(company_, kCustomerCounter),
                          [last](std::optional<long long>) { return std::optional<long long>(last); });
    }
    last_ = 0;
    counted_ = false;
}

std::string nextShipToNumber(db::Session& session, const std::string& company,
                             const std::string& customer) {
    // The customer's rows are found by a prefix of the key, whatever EXACT
    // the calling screen has left set.
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    const std::string alias = "sh001_next";
    db::Cursor& c = session.use("sh001", alias);
    c.setOrder("SH001A");
    const std::string key =
        utf8::padRight(company, kCompanyWidth) + utf8::padRight(customer, kCustomerWidth);
    long long highest = 0;
    for (bool found = c.seek(key);
         found && !c.eof() && c.padded("sh100") + c.padded("sh101") == key; c.skip()) {
        if (c.isDeleted()) continue;
        try {
            highest = std::max(highest, std::stoll(c.text("sh102")));
        } catch (const std::exception&) {
            // a ship-to number that is not a number is passed over
        }
    }
    session.close(alias);
    return utf8::padLeft(std::to_string(highest + 1), 3, "0");
}

void customerbizobj::onnew() {
    framework::vbizobj::onnew();
    db::Cursor* c = mainCursor();
    if (!c) return;
    if (framework::capplication* app = application())
        c->replace("cu100", Value::character(app->globals().gcdealercode.toStdString()));
    c->replace("cu175", Value::date(Date::today()));
}

int customerbizobj::commitRows(bool allRows, bool force, Failure& failure) {
    db::Cursor* c = mainCursor();
    db::Session* s = dataSession();
    bool drew = false;
    if (c && s && !c->eof()) {
        if (c->isAdding() && c->text("cu1d9").empty()) {
            const std::string number = newCustomerNumber(*s, c->padded("cu100"), lQuotation);
            c->replace("cu1d9", Value::character(number));
            if (c->text("cu101").empty()) c->replace("cu101", Value::character(number));
            drew = true;
        }
        c->replace("cu1i7", Value::date(Date::today()));
    }
    // A hold or delete code set by this save is recorded as it lands.
    const bool codeSet = c && !c->eof() && !c->isDeleted() &&
                         utf8::trimmed(c->oldValue("cu1b9").asString()) != c->text("cu1b9") &&
                         isHoldOrDeleteCode(c->text("cu1b9"));
    const int r = framework::vbizobj::commitRows(allRows, force, failure);
    if (r == 0 && codeSet && s) {
        const framework::capplication* app = application();
        const Date today = Date::today();
        shell::appendHistoryRow(*s, {c->text("cu100"),
                                     c->text("cu101"),
                                     c->text("cu1d9"),
                                     shell::history_event::kCodeSet,
                                     today,
                                     today,
                                     app ? app->globals().gcid.toStdString() : std::string(),
                                     {}});
    }
    if (r == 0 && c && s && !c->eof() && !c->isDeleted()) {
        const framework::capplication* app = application();
        write_deal_commission_rows(
            *s,
            {c->text("cu100"), c->text("cu1d9"), c->text("cu171"), c->text("cu172"),
             c->text("cu169"), c->date("cu160"), c->text("cu1a7"), c->decimal("cu190")},
            deal_commission_share(
                *s, *c, app ? app->globals().gccompaccessoptions.toStdString() : std::string()));
    }
    if (r != 0 && drew) {
        // The unit rolls back and gives the number back: the row must not
        // keep it for a later save.
        if (c->text("cu101") == c->text("cu1d9")) c->replace("cu101", Value::character(""));
        c->replace("cu1d9", Value::character(""));
    }
    return r;
}

void shiptobizobj::onnew() {
    framework::vbizobj::onnew();
    db::Cursor* c = mainCursor();
    db::Session* s = dataSession();
    framework::capplication* app = application();
    if (!c || !s || !app) return;
    const std::string company = app->globals().gcdealercode.toStdString();
    const std::string customer = cCustomer.toStdString();
    c->replace("sh100", Value::character(company));
    c->replace("sh101", Value::character(customer));
    c->replace("sh102", Value::character(nextShipToNumber(*s, company, customer)));
}

void addCustomerObjectClasses() {
    framework::ObjectRegistry& r = framework::objectRegistry();
    if (r.contains(QStringLiteral("customerbizobj"))) return;
    r.add(QStringLiteral("customerbizobj"),
          [](QObject* parent) { return new customerbizobj(parent); });
    r.add(QStringLiteral("shiptobizobj"), [](QObject* parent) { return new shiptobizobj(parent); });
}

}  // namespace torq::customers
