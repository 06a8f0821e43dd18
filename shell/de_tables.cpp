// Declarations of de001, de002 and de000, the rows every company starts
// with, and the company globals read from them.
#include "shell/de_tables.h"

#include <algorithm>
#include <array>

#include "framework/app_globals.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"

namespace torq::shell {

namespace {

using db::FieldDecl;

enum Section {
    kCompany,
    kTelephones,
    kCustomers,
    kStaff,
    kService,
    kBays,
    kTaxes,
    kLedger,
    kGross,
    kPrinting,
    kLookups,
    kOther,
    kSectionCount
};

const std::array<const char*, kSectionCount> kSectionTitles = {
    "Company",      "Telephones",   "New Customers", "Staff Names",
    "Service",      "Service Bays", "Taxes",         "Fiscal Year and G/L",
    "Gross Profit", "Printing",     "Look-ups",      "Vehicles, Parts and Payroll",
};

// One field of a settings record: name, type letter, width, decimals,
// caption and the section of the settings screen that shows it.
struct Field {
    std::string name;
    char type;
    int width;
    int decimals;
    std::string caption;
    Section section;
};

FieldDecl toDecl(const Field& f) {
    switch (f.type) {
        case 'L':
            return FieldDecl::logical(f.name, f.caption);
        case 'N':
            return FieldDecl::numeric(f.name, f.width, f.decimals, f.caption);
        case 'M':
            return FieldDecl::memo(f.name, f.caption);
        default:
            return FieldDecl::character(f.name, f.width, f.caption);
    }
}

// Field n of de001 (0 to 159): "de1" and two characters, where 00 to 99 are
// followed by a0 to a9, b0 and so on.
std::string de1Field(int n) {
    std::string name = "de1";
    if (n < 100) {
        name += char('0' + n / 10);
    } else {
        name += char('a' + (n - 100) / 10);
    }
    name += char('0' + n % 10);
    return name;
}

// The sixteen appointment bays: five consecutive fields each, bays 1 to 12
// from de151, bays 13 to 16 from de1c6 (the fields between hold other
// settings).
void addBays(std::vector<Field>& fields) {
    for (int bay = 1; bay <= 16; ++bay) {
        const int first = bay <= 12 ? 51 + 5 * (bay - 1) : 126 + 5 * (bay - 13);
        const std::string b = "Bay " + std::to_string(bay);
        fields.push_back({de1Field(first), 'L', 1, 0, b + " in use", kBays});
        fields.push_back({de1Field(first + 1), 'C', 25, 0, b + " description", kBays});
        fields.push_back({de1Field(first + 2), 'C', 5, 0, b + " from (hh:mm)", kBays});
        fields.push_back({de1Field(first + 3), 'C', 5, 0, b + " to (hh:mm)", kBays});
        fields.push_back({de1Field(first + 4), 'N', 4, 0, b + " minutes per appointment", kBays});
    }
}

// Captions are words only. The gross switches name the deal amounts of the
// customer-and-deal record by their place in the switches' list: deal
// amount 1 to 8 are cu1c5, cu1c4, cu1g0, cu1c8, cu1c9, cu1d4, cu1d5 and
// cu1d7; the new customers' follow-up settings 1 to 3 are copied into
// cu135, cu138 and cu142.
std::vector<Field> de001Fields() {
    std::vector<Field> f = {
        {"de100", 'C', 5, 0, "Company code", kCompany},
        {"de101", 'C', 45, 0, "Company name", kCompany},
        {"de102", 'C', 45, 0, "Address line 1", kCompany},
        {"de103", 'C', 45, 0, "Address line 2", kCompany},
        {"de104", 'C', 20, 0, "City", kCompany},
        {"de105", 'C', 3, 0, "Province or state", kCompany},
        {"de106", 'C', 3, 0, "Country", kCompany},
        {"de107", 'C', 11, 0, "Postal code or ZIP", kCompany},
        {"de108", 'C', 17, 0, "Sales telephone (999-999-9999)", kTelephones},
        {"de109", 'C', 17, 0, "Service telephone", kTelephones},
        {"de110", 'C', 17, 0, "Parts telephone", kTelephones},
        {"de111", 'C', 17, 0, "Sales fax", kTelephones},
        {"de112", 'C', 17, 0, "Service fax", kTelephones},
        {"de113", 'C', 17, 0, "Parts fax", kTelephones},
        {"de114", 'C', 40, 0, "E-mail address", kTelephones},
        {"de115", 'C', 2, 0, "Company language (EN, FR, SP ...)", kCustomers},
        {"de116", 'C', 3, 0, "Driving-habit code", kCustomers},
        {"de117", 'L', 1, 0, "Service booklet", kCustomers},
        {"de118", 'N', 3, 0, "New customers: follow-up setting 1", kCustomers},
        {"de119", 'L', 1, 0, "Thank-you letters", kCustomers},
        {"de120", 'L', 1, 0, "Appointment letters", kCustomers},
        {"de121", 'N', 2, 0, "New customers: follow-up setting 2; supplier look-up order",
         kCustomers},
        {"de122", 'L', 1, 0, "Reminder letters", kCustomers},
        {"de123", 'N', 2, 0, "Maximum number of reminders", kCustomers},
        {"de124", 'L', 1, 0, "Potential-lost letters", kCustomers},
        {"de125", 'N', 3, 0, "New customers: follow-up setting 3", kCustomers},
        {"de128", 'C', 30, 0, "Dealer principal", kStaff},
        {"de129", 'C', 30, 0, "General manager", kStaff},
        {"de130", 'C', 30, 0, "Secretary treasurer", kStaff},
        {"de131", 'C', 30, 0, "General reception", kStaff},
        {"de132", 'C', 30, 0, "Sales manager", kStaff},
        {"de133", 'C', 30, 0, "F&I business manager", kStaff},
        {"de134", 'C', 30, 0, "Pre-owned car manager", kStaff},
        {"de135", 'C', 30, 0, "Body shop manager", kStaff},
        {"de136", 'C', 30, 0, "Service manager", kStaff},
        {"de137", 'C', 30, 0, "Appointment co-ordinator", kStaff},
        {"de138", 'C', 30, 0, "Warranty clerk", kStaff},
        {"de139", 'C', 30, 0, "Cashier", kStaff},
        {"de140", 'C', 30, 0, "Shop foreman", kStaff},
        {"de141", 'C', 30, 0, "Parts manager", kStaff},
        {"de142", 'C', 30, 0, "Parts assistant (T4 contact)", kStaff},
        {"de143", 'L', 1, 0, "Open on Monday", kService},
        {"de144", 'L', 1, 0, "Open on Tuesday", kService},
        {"de145", 'L', 1, 0, "Open on Wednesday", kService},
        {"de146", 'L', 1, 0, "Open on Thursday", kService},
        {"de147", 'L', 1, 0, "Open on Friday", kService},
        {"de148", 'L', 1, 0, "Open on Saturday", kService},
        {"de149", 'L', 1, 0, "Open on Sunday", kService},
        {"de150", 'L', 1, 0, "E-mail letters to customers with an address", kService},
        {"de1b1", 'N', 7, 3, "GST rate %", kTaxes},
        {"de1b2", 'N', 7, 3, "PST rate %", kTaxes},
        {"de1b3", 'N', 7, 3, "U.S. sales-tax rate %", kTaxes},
        {"de1b5", 'L', 1, 0, "Payroll piece work", kOther},
        {"de1b6", 'C', 15, 0, "Dealer number", kTaxes},
        {"de1b7", 'L', 1, 0, "Automatic appointment colours", kService},
        {"de1b8", 'N', 10, 0, "Appointment colour 1", kService},
        {"de1b9", 'N', 10, 0, "Appointment colour 2", kService},
        {"de1c0", 'N', 10, 0, "Appointment colour 3", kService},
        {"de1c1", 'N', 3, 0, "Days to the first payment", kOther},
        {"de1c3", 'N', 9, 2, "Default labour rate", kService},
        {"de1e6", 'C', 20, 0, "GST registration number", kTaxes},
        {"de1e7", 'C', 20, 0, "PST registration number", kTaxes},
        {"de1e8", 'C', 20, 0, "U.S. tax number", kTaxes},
        {"de1f9", 'L', 1, 0, "Vehicle gross adds deal amount 1", kGross},
        {"de1g0", 'L', 1, 0, "Total profit adds deal amount 1", kGross},
        {"de1g2", 'C', 10, 0, "Follow-up file name prefix", kOther},
        {"de1g3", 'C', 2, 0, "Dealer type", kCompany},
        {"de1g4", 'C', 10, 0, "Car maker (KIA, MAZDA, DAEWOO, SUZUKI, OTHER)", kCompany},
        {"de1g5", 'L', 1, 0, "Deal forms on pre-printed paper", kPrinting},
        {"de1g6", 'N', 2, 0, "Fiscal year-end month (1-12)", kLedger},
        {"de1g7", 'N', 4, 0, "Current fiscal year", kLedger},
        {"de1g8", 'L', 1, 0, "Paper carries the company address", kPrinting},
        {"de1g9", 'L', 1, 0, "General-ledger integration", kLedger},
        {"de1h0", 'C', 10, 0, "Sales activity label code", kOther},
        {"de1j2", 'C', 15, 0, "Further company number", kTaxes},
        {"de1j3", 'C', 10, 0, "Code given to imported customers", kOther},
        {"de1j4", 'N', 9, 2, "Administration fee", kOther},
        {"de1j7", 'N', 9, 2, "Labour rate of booked lines", kService},
        {"de1j8", 'N', 2, 0, "Customer look-up order (1-9)", kLookups},
        {"de1k0", 'N', 2, 0, "Parts look-up order (1-6)", kLookups},
        {"de1k2", 'C', 1, 0, "Cheque layout letter (A-H)", kPrinting},
        {"de1k8", 'N', 7, 3, "Quick-quote tax on options %", kTaxes},
        {"de1k9", 'N', 7, 3, "Quick-quote trade-in reduction %", kTaxes},
        {"de1l2", 'N', 7, 3, "Quick-quote tax on the vehicle %", kTaxes},
        {"de1l4", 'L', 1, 0, "Plain repair-order and invoice layout", kPrinting},
        {"de1l5", 'L', 1, 0, "Vehicle gross adds deal amount 2", kGross},
        {"de1l6", 'L', 1, 0, "Vehicle gross adds deal amount 3", kGross},
        {"de1l7", 'L', 1, 0, "Vehicle gross adds deal amount 4", kGross},
        {"de1l8", 'L', 1, 0, "Vehicle gross adds deal amount 5", kGross},
        {"de1l9", 'L', 1, 0, "Vehicle gross adds deal amount 6", kGross},
        {"de1m0", 'L', 1, 0, "Vehicle gross adds deal amount 7", kGross},
        {"de1m1", 'L', 1, 0, "Vehicle gross adds deal amount 8", kGross},
        {"de1m2", 'L', 1, 0, "Total profit adds deal amount 2", kGross},
        {"de1m3", 'L', 1, 0, "Total profit adds deal amount 3", kGross},
        {"de1m4", 'L', 1, 0, "Total profit adds deal amount 4", kGross},
        {"de1m5", 'L', 1, 0, "Total profit adds deal amount 5", kGross},
        {"de1m6", 'L', 1, 0, "Total profit adds deal amount 6", kGross},
        {"de1m7", 'L', 1, 0, "Total profit adds deal amount 7", kGross},
        {"de1m8", 'L', 1, 0, "Total profit adds deal amount 8", kGross},
        {"de1n7", 'N', 2, 0, "Repair-order search order (1-7)", kLookups},
        {"de1n9", 'N', 9, 2, "Vehicle pack cost", kOther},
        {"de1o0", 'N', 9, 2, "Vehicle pack price", kOther},
        {"de1o1", 'N', 2, 0, "Vehicle list order (1-6)", kLookups},
        {"de1o2", 'N', 9, 2, "Follow-up call amount of booked repair orders", kService},
        {"de1o3", 'C', 1, 0, "Vehicle sheet layout (blank or A)", kPrinting},
        {"de1o4", 'L', 1, 0, "Internal repair orders take payments", kOther},
        {"de1p0", 'C', 1, 0, "Payroll cheque layout (* = cheque layout)", kPrinting},
        {"de1p2", 'C', 254, 0, "Company header picture", kCompany},
        {"de1p3", 'C', 1, 0, "Parts confirmation code", kOther},
    };
    addBays(f);
    std::sort(f.begin(), f.end(), [](const Field& a, const Field& b) { return a.name < b.name; });
    return f;
}

const std::vector<Field>& de001Layout() {
    static const std::vector<Field> fields = de001Fields();
    return fields;
}

std::vector<FieldDecl> de002Fields() {
    std::vector<FieldDecl> f;
    auto num = [&](const char* name, int w, int d, const char* caption) {
        f.push_back(FieldDecl::numeric(name, w, d, caption));
    };
    auto chr = [&](const std::string& name, int w, const std::string& caption) {
        f.push_back(FieldDecl::character(name, w, caption));
    };
    num("de219", 9, 2, "Warranty mark-up: first cost bound");
    num("de220", 6, 2, "Warranty mark-up % up to the first bound");
    num("de221", 9, 2, "Warranty mark-up: second cost bound");
    num("de222", 6, 2, "Warranty mark-up % from the second bound");
    chr("de253", 3, "Letter picture code");
    chr("de258", 3, "Warehouse ALT-1 province");
    chr("de259", 3, "Warehouse ALT-1 country");
    chr("de272", 3, "Warehouse ALT-2 province");
    chr("de273", 3, "Warehouse ALT-2 country");
    chr("de286", 3, "Warehouse ALT-3 province");
    chr("de287", 3, "Warehouse ALT-3 country");
    chr("de2b0", 5, "Vehicle status letter of the look-ups");
    num("de2c0", 7, 3, "Company medical plan rate %");
    num("de2c1", 7, 3, "Employer share of the health fund %");
    chr("de2c8", 1, "Repair-order copy layout letter");
    num("de2f0", 2, 0, "Default period of the sales look-up (1-6)");
    chr("de2g5", 30, "Other charge 1 description");
    chr("de2g6", 30, "Other charge 2 description");
    num("de2h0", 9, 2, "Other charge 1 amount");
    num("de2h1", 9, 2, "Other charge 2 amount");
    f.push_back(FieldDecl::memo("de2h9", "Pay statement e-mail text"));
    chr("de2i0", 1, "Financial statement summary length (A-E)");
    f.push_back(FieldDecl::memo("de2i4", "Payroll manager notes and instructions"));
    // Default technicians of bays 1 to 16: de2j0 to de2j9, then de2k0 to de2k5.
    for (int bay = 1; bay <= 16; ++bay) {
        const int n = bay - 1;
        chr(std::string("de2") + char('j' + n / 10) + char('0' + n % 10), 5,
            "Bay " + std::to_string(bay) + " default technician");
    }
    // Locations served by bays 1 to 16: de2k7 to de2m2.
    for (int bay = 1; bay <= 16; ++bay) {
        const int n = 7 + bay - 1;
        chr(std::string("de2") + char('k' + n / 10) + char('0' + n % 10), 4,
            "Bay " + std::to_string(bay) + " location");
    }
    num("de2o5", 11, 2, "Daily budget: internal repair orders");
    num("de2o6", 11, 2, "Daily budget: customer-pay repair orders");
    num("de2o7", 11, 2, "Daily budget: warranty repair orders");
    chr("de2p0", 15, "T4 transmitter representative id");
    // The company options and path prefixes that the start-up turns into
    // company globals.
    chr("de2q0", 254, "Company options (position n is 1 when option n is on)");
    chr("de2q1", 254, "Vehicle stock folder (blank: this company)");
    chr("de2q2", 254, "Repair-order history folder (blank: this company)");
    chr("de2q3", 254, "Second company folder (blank: none)");
    f.push_back(FieldDecl::logical("de2q4", "No menu bar except for SUPERVISOR"));
    return f;
}

const std::vector<KeyedSetting> kKeys = {
    {"001", "bank account of the bank reconciliation"},
    {"002", "bank statement balance of the bank reconciliation"},
    {"003", "payroll bank-file name"},
    {"004", "as-of date of the bank reconciliation"},
    {"005", "last direct cheque date"},
    {"008", "period of the bank reconciliation"},
    {"009", "top of form of the T4 laser slips"},
    {"010", "left margin of the T4 laser slips"},
    {"011", "bank account of the receipts journal"},
    {"012", "bank account of the direct cheques"},
    {"013", "payment bank account"},
    {"014", "bank account of the receipt entry"},
    {"032", "bank account of the non-customer receipts"},
    {"033", "G/L account of the non-customer receipts"},
    {"053", "payables bank-file name"},
    {"080", "second payroll bank-file name"},
    {"089", "receivable account of the receipt entry"},
};

std::string padTo(const QString& text, int width) {
    return text.left(width).leftJustified(width, ' ').toStdString();
}

// The calendar year in which period 12 of the fiscal year holding today falls.
int currentFiscalYear(int yearEndMonth) {
    const Date today = Date::today();
    return today.month() <= yearEndMonth ? today.year() : today.year() + 1;
}

QString trimmed(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field)).trimmed();
}

}  // namespace

void declareSettingsTables(db::Catalogue& catalogue) {
    db::TableDecl de001;
    de001.name = "de001";
    de001.caption = "Company settings";
    for (const Field& f : de001Layout()) de001.fields.push_back(toDecl(f));
    de001.tags = {{"DE001A", "de100"}};
    catalogue.declare(db::DatabaseKind::Company, de001);

    db::TableDecl de002;
    de002.name = "de002";
    de002.caption = "Second company settings";
    de002.fields = de002Fields();
    catalogue.declare(db::DatabaseKind::Company, de002);

    db::TableDecl de000;
    de000.name = "de000";
    de000.caption = "Keyed company settings";
    de000.fields = {
        FieldDecl::character("dedealer", kCompanyCodeWidth, "Company code"),
        FieldDecl::character("dekey", kSettingKeyWidth, "Key"),
        FieldDecl::character("dedata", 254, "Value"),
    };
    de000.tags = {{"DEINDEX", "dedealer+dekey", "", true}};
    catalogue.declare(db::DatabaseKind::Company, de000);
}

const std::vector<SettingsSection>& de001Sections() {
    static const std::vector<SettingsSection> sections = [] {
        std::vector<SettingsSection> out;
        for (const char* title : kSectionTitles) out.push_back({title, {}});
        for (const Field& f : de001Layout()) out[f.section].fields.push_back(f.name);
        return out;
    }();
    return sections;
}

bool isTaxRate(const std::string& field) {
    static const std::vector<std::string> rates = [] {
        std::vector<std::string> out;
        for (const Field& f : de001Layout())
            if (f.section == kTaxes && f.type == 'N') out.push_back(f.name);
        return out;
    }();
    return std::find(rates.begin(), rates.end(), field) != rates.end();
}

const std::vector<KeyedSetting>& de000Keys() {
    return kKeys;
}

namespace {

constexpr const char* kKeyedAlias = "keyed_setting";

// The de000 row of `company` + `key` made current under its own alias,
// deleted rows hidden and keys compared whole; closed when it goes.
class KeyedRow {
  public:
    KeyedRow(db::Session& session, std::string_view company, std::string_view key)
        : session_(session), keep_(session) {
        session.setExact(true);
        session.setDeleted(true);
        cursor_ = &session.use("de000", kKeyedAlias);
        cursor_->setOrder("DEINDEX");
        std::string code(company.substr(0, std::min<size_t>(company.size(), kCompanyCodeWidth)));
        while (!code.empty() && code.back() == ' ') code.pop_back();
        code.resize(kCompanyCodeWidth, ' ');
        found_ = cursor_->seek(code + std::string(key));
    }
    ~KeyedRow() {
        if (session_.isOpen(kKeyedAlias)) session_.close(kKeyedAlias);
    }
    KeyedRow(const KeyedRow&) = delete;
    KeyedRow& operator=(const KeyedRow&) = delete;
    bool found() const { return found_; }
    db::Cursor& row() const { return *cursor_; }

  private:
    db::Session& session_;
    db::Session::SettingsGuard keep_;
    db::Cursor* cursor_ = nullptr;
    bool found_ = false;
};

}  // namespace

std::optional<std::string> keyedSetting(db::Session& session, std::string_view company,
                                        std::string_view key) {
    const KeyedRow keyed(session, company, key);
    if (!keyed.found()) return std::nullopt;
    return keyed.row().padded("dedata");
}

bool replaceKeyedSetting(db::Session& session, std::string_view company, std::string_view key,
                         const std::string& text) {
    db::Session::Transaction unit(session);
    const KeyedRow keyed(session, company, key);
    if (!keyed.found()) return false;
    keyed.row().replace("dedata", Value::character(text));
    unit.commit();
    return true;
}

namespace {

// True when every row ensureCompanySettings makes is there and live: the
// start of a company in use, which then takes no write lock.
bool settingsComplete(db::Session& session) {
    const auto close = [&] {
        for (const char* alias : {"complete_de000", "complete_de001", "complete_de002"})
            if (session.isOpen(alias)) session.close(alias);
    };
    db::Cursor& de001 = session.use("de001", "complete_de001");
    de001.goTop();
    db::Cursor& de002 = session.use("de002", "complete_de002");
    de002.goTop();
    if (de001.eof() || de002.eof()) {
        close();
        return false;
    }
    const std::string code = de001.padded("de100");
    db::Cursor& de000 = session.use("de000", "complete_de000");
    de000.setOrder("DEINDEX");
    db::Session::SettingsGuard keep(session);
    session.setDeleted(false);
    bool complete = true;
    for (const KeyedSetting& k : kKeys)
        if (!de000.seek(code + k.key) || de000.isDeleted()) complete = false;
    close();
    return complete;
}

}  // namespace

bool ensureCompanySettings(db::Session& session, const NewCompany& company) {
    if (settingsComplete(session)) return false;
    bool added = false;
    db::Session::Transaction unit(session);
    // Two copies starting at once on a new company: the second waits here
    // for the first's rows and then finds them, so none is added twice.
    db::holdWriteLock(session, "de001");
    db::Cursor& de001 = session.use("de001", "ensure_de001");
    de001.goTop();
    if (de001.eof()) {
        const int month = company.yearEndMonth;
        de001.append({
            {"de100", Value::character(padTo(company.code, kCompanyCodeWidth))},
            {"de101", Value::character(company.name.left(45).toStdString())},
            {"de105", Value::character(company.province.left(3).toStdString())},
            {"de106", Value::character(company.country.left(3).toStdString())},
            {"de115", Value::character("EN")},
            {"de1g3", Value::character(company.dealerType.left(2).toStdString())},
            {"de1g4", Value::character("OTHER")},
            {"de1g6", Value::numeric(Decimal::fromInt(month))},
            {"de1g7", Value::numeric(Decimal::fromInt(
                          company.fiscalYear > 0 ? company.fiscalYear : currentFiscalYear(month)))},
            {"de1g9", Value::logical(true)},
            {"de143", Value::logical(true)},
            {"de144", Value::logical(true)},
            {"de145", Value::logical(true)},
            {"de146", Value::logical(true)},
            {"de147", Value::logical(true)},
        });
        added = true;
    }
    const std::string code = de001.padded("de100");

    db::Cursor& de002 = session.use("de002", "ensure_de002");
    de002.goTop();
    if (de002.eof()) {
        de002.appendBlank();
        added = true;
    }

    db::Cursor& de000 = session.use("de000", "ensure_de000");
    de000.setOrder("DEINDEX");
    // A deleted row still holds its key in the unique tag: it is recalled
    // rather than added again.
    db::Session::SettingsGuard keep(session);
    session.setDeleted(false);
    for (const KeyedSetting& k : kKeys) {
        if (de000.seek(code + k.key)) {
            if (de000.isDeleted()) de000.recall();
            continue;
        }
        de000.append({{"dedealer", Value::character(code)}, {"dekey", Value::character(k.key)}});
        added = true;
    }
    session.close("ensure_de000");
    session.close("ensure_de002");
    session.close("ensure_de001");
    unit.commit();
    return added;
}

bool ledgerIntegrationOn(db::Session& session) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& de001 = session.use("de001", "integration_de001");
    de001.goTop();
    const bool on = !de001.eof() && de001.logical("de1g9");
    session.close("integration_de001");
    return on;
}

std::string companyMaker(db::Session& session) {
    db::Cursor& de001 = session.use("de001", "maker_de001");
    de001.goTop();
    std::string maker = de001.eof() ? std::string() : utf8::trimmed(de001.text("de1g4"));
    session.close("maker_de001");
    return maker;
}

namespace {

CompanyNameAddress nameAddressOf(const db::Cursor& de001) {
    QStringList address;
    for (const char* line : {"de102", "de103"}) {
        const QString text = trimmed(de001, line);
        if (!text.isEmpty()) address << text;
    }
    QString place = trimmed(de001, "de104");
    const QString tail = (trimmed(de001, "de105") + " " + trimmed(de001, "de107")).trimmed();
    if (!tail.isEmpty()) place = place.isEmpty() ? tail : place + ", " + tail;
    if (!place.isEmpty()) address << place;
    return {trimmed(de001, "de101"), address.join(", ")};
}

}  // namespace

CompanyNameAddress readCompanyNameAddress(db::Session& session) {
    db::Cursor& de001 = session.use("de001", "name_address_de001");
    de001.goTop();
    CompanyNameAddress out = nameAddressOf(de001);
    session.close("name_address_de001");
    return out;
}

void readCompanyGlobals(db::Session& session, framework::AppGlobals& globals) {
    db::Cursor& de001 = session.use("de001", "globals_de001");
    de001.goTop();
    globals.gcdealercode = QString::fromStdString(de001.padded("de100"));
    const CompanyNameAddress company = nameAddressOf(de001);
    globals.gcdealername = company.name;
    globals.gcaddress = company.address;
    globals.gcdealertype = trimmed(de001, "de1g3").toUpper();
    globals.gccountry = trimmed(de001, "de106").toUpper();
    globals.gcprovince = trimmed(de001, "de105").toUpper();
    session.close("globals_de001");

    db::Cursor& de002 = session.use("de002", "globals_de002");
    de002.goTop();
    globals.gccompaccessoptions = trimmed(de002, "de2q0");
    globals.gcvehicleinventory = trimmed(de002, "de2q1");
    globals.gcserviceros = trimmed(de002, "de2q2");
    globals.gcintercompanyap = trimmed(de002, "de2q3");
    globals.glhidemenu = de002.logical("de2q4");
    session.close("globals_de002");
    readMailGlobals(session, globals);
}

}  // namespace torq::shell
