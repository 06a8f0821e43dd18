// Declarations of the payroll tables: employees, payroll files and lines,
// history and ledgers, G/L accounts, piece-work entries, bank settings and
// the punch ranges imported.
#include "payroll/payroll_tables.h"

#include <string>
#include <vector>

#include "payroll/payroll_audit.h"
#include "payroll/t4_amounts.h"
#include "payroll/tax_settings.h"
#include "payroll/time_clock_import.h"
#include "platform/db/catalogue.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using F = db::FieldDecl;

// The step that declared the company and account fields of `py001`,
// `py005` and `py006`.
constexpr int kAccountsStep = 3;
// The step that the helpers below put on the fields they make. It matters for `py001`, `py005` and
// `py006`, which began at kAccountsStep: a field with this step joined them later, and one without
// any step was there from their start. Tables that begin at this step, such as `py003`, declare
// their fields without it.
constexpr int s = kPayrollTablesStep;

// For character fields that joined an older table. Using it in a table that starts at this same
// step would add nothing, which is why `py003` and `py004` call F::character directly.
F text(std::string name, int width, std::string caption) {
    return F::character(std::move(name), width, std::move(caption)).addedIn(s);
}
// Amounts share one width with two decimals, so values can pass between the employee, history and
// ledger tables without a change of size. The hours columns of the history use it too.
F money(std::string name, std::string caption) {
    return F::numeric(std::move(name), kMoneyWidth, 2, std::move(caption)).addedIn(s);
}
// Six positions with two decimals, enough for 100.00. The commission tax percents of the employee
// need three decimals and are declared on their own.
F percent(std::string name, std::string caption) {
    return F::numeric(std::move(name), 6, 2, std::move(caption)).addedIn(s);
}
// One decimal, so half days can be stored.
F days(std::string name, std::string caption) {
    return F::numeric(std::move(name), 5, 1, std::move(caption)).addedIn(s);
}
F date(std::string name, std::string caption) {
    return F::date(std::move(name), std::move(caption)).addedIn(s);
}
F flag(std::string name, std::string caption) {
    return F::logical(std::move(name), std::move(caption)).addedIn(s);
}
F memo(std::string name, std::string caption) {
    return F::memo(std::move(name), std::move(caption)).addedIn(s);
}
// An account field of the first layout, and one added now.
F oldAccount(std::string name, std::string caption) {
    return F::character(std::move(name), kAccountWidth, std::move(caption)).asAccountCode();
}
// Same width and account marking as an old one; the step is the only difference. Changing a field
// from one helper to the other therefore changes when it is said to have appeared, not its form.
F account(std::string name, std::string caption) {
    return oldAccount(std::move(name), std::move(caption)).addedIn(s);
}

// Common path for the tables of the company database. It relies on two things in `fields`: the
// list is not empty, and the company field stands first.
void declare(db::Catalogue& catalogue, std::string name, std::string caption, std::vector<F> fields,
             std::vector<db::TagDecl> tags, int since) {
    db::TableDecl table{name, std::move(fields), std::move(tags), since};
    table.caption = std::move(caption);
    // Read from the table, because `fields` was moved into it above and can no longer be used. For
    // `py001` this gives `py100`; a field put in front of it would become the company field.
    table.companyField = table.fields.front().name;
    // The table is handed over last, once caption and company field are set, since it is moved
    // away here.
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

// Builds the list in blocks, in the order the fields take in the table. Names are written out for
// most fields because their numbers do not follow that order: `py154` stands between `py109` and
// `py112`, for instance.
std::vector<F> employeeFields() {
    // The company field must stay first, as declare() reads it from there. It has no step because
    // it belongs to the first layout; the others in this block came with the later step. Social
    // insurance number and bank account are marked secret, and so is the bank account copied in
    // the history.
    std::vector<F> f = {
        F::character("py100", kCompanyWidth, "Company"),
        text("py101", kEmployeeWidth, "Employee number"),
        text("py102", 20, "First name"),
        text("py103", 5, "Middle initial"),
        text("py104", 20, "Last name"),
        text("py105", 30, "Address line 1"),
        text("py106", 30, "Address line 2"),
        text("py107", 20, "City"),
        text("py108", 3, "Province"),
        text("py109", 15, "Postal code"),
        text("py154", 3, "Country"),
        text("py112", 11, "Social insurance number").asSecret(),
        date("py114", "Start date"),
        date("py115", "End date"),
        text("py118", 22, "Bank account").asSecret(),
        text("py119", 6, "Department"),
        text("py120", 5, "Punch number"),
        text("py1f1", 10, "Time-clock id"),
        text("py1f4", 60, "E-mail address"),
        text("py153", 7, "Language"),
        text("py123", 1, "Active"),
        text("py1f8", 1, "No line in new payroll files"),
        flag("py1g0", "Non-payroll employee"),
        memo("py1g1", "Employee Notes"),
        text("py110", 12, "Listed 1"),
        text("py111", 12, "Listed 2"),
        date("py113", "Listed date 1"),
        date("py116", "Listed date 2"),
        date("py117", "Listed date 3"),
        text("py121", 1, "Listed mark 1"),
        text("py122", 1, "Listed mark 2"),
        F::numeric("py134", 7, 0, "Listed number").addedIn(s),
        money("py140", "Listed amount"),
    };
    // Makes `py169` to `py173`, five lines of 70 characters.
    for (int line = 169; line <= 173; ++line)
        f.push_back(text("py" + std::to_string(line), 70, "Text line"));
    // Pay settings, standing deductions and amounts to date. Rates and exemptions have sizes of
    // their own and so are written out with their step, while plain amounts go through money().
    // The salary account at the end is of the first layout, though the fields around it are not.
    const std::vector<F> pay = {
        text("py124", 1, "Pay code"),
        F::numeric("py126", 6, 2, "Standard hours").addedIn(s),
        F::numeric("py127", 6, 2, "Hourly rate").addedIn(s),
        F::numeric("py128", 7, 0, "Annual salary").addedIn(s),
        money("py1a9", "Salary per period"),
        money("py1b0", "Commission per period"),
        percent("py129", "Vacation percent"),
        text("py168", 1, "Vacation method"),
        F::numeric("py130", 7, 3, "Federal commission tax percent").addedIn(s),
        F::numeric("py131", 7, 3, "Provincial commission tax percent").addedIn(s),
        money("py132", "Taxable benefit, federal"),
        money("py133", "Taxable benefit, Quebec"),
        money("py155", "Automobile benefit"),
        money("py156", "Insurance benefit"),
        money("py157", "Other taxable benefits"),
        F::numeric("py135", 6, 0, "Federal Exempt $").addedIn(s),
        F::numeric("py136", 6, 0, "Provincial Exempt $").addedIn(s),
        text("py137", 1, "Canada Pension Plan"),
        text("py158", 1, "Quebec Pension Plan"),
        text("py138", 1, "Employment insurance"),
        text("py1e2", 1, "Parental insurance"),
        text("py139", 1, "Provincial health insurance"),
        text("py167", 3, "Province of employment"),
        money("py144", "Union fees"),
        money("py145", "Insurance"),
        money("py146", "Second insurance"),
        money("py147", "Additional federal tax"),
        money("py148", "Additional provincial tax"),
        money("py149", "RRSP"),
        text("py1a1", 1, "RRSP deducted from pay"),
        money("py150", "Donations"),
        money("py151", "Savings bonds"),
        money("py152", "Health fund"),
        money("py141", "Deductions $"),
        money("py142", "Loan balance"),
        money("py1a7", "Garnishee"),
        percent("py1f9", "Garnishee percent"),
        money("py1a8", "Other deduction"),
        percent("py1d7", "Stock purchase plan percent"),
        percent("py1d9", "Medical plan percent"),
        money("py163", "Canada Pension Plan to date"),
        money("py164", "Quebec Pension Plan to date"),
        money("py165", "Employment insurance to date"),
        money("py166", "Provincial health insurance to date"),
        money("py1e4", "Parental insurance to date"),
        money("py1g5", "Second federal pension to date"),
        money("py1g6", "Second provincial pension to date"),
        oldAccount("py125", "Salary account"),
    };
    // Appended as a block, so the salary account comes last and its pairs follow it directly.
    f.insert(f.end(), pay.begin(), pay.end());
    // Account and percent pairs: salary (five), commission (two), bonus (four).
    const auto pairs = [&](std::vector<std::pair<const char*, const char*>> list,
                           const std::string& of) {
        // The codes are listed because they cannot be counted up: after `py1b9` comes `py1c0`, a
        // letter change no simple loop gives. The account goes in before its percent. The first
        // entry yields `py1b5` "Salary account" and `py1b6` "Salary percent".
        for (const auto& [code, share] : list) {
            f.push_back(account(code, of + " account"));
            f.push_back(percent(share, of + " percent"));
        }
    };
    // Five further salary accounts beside `py125`, which was added at the end of the block above.
    pairs({{"py1b5", "py1b6"},
           {"py1b7", "py1b8"},
           {"py1b9", "py1c0"},
           {"py1c1", "py1c2"},
           {"py1c3", "py1c4"}},
          "Salary");
    // The single commission account is of the first layout; the two pairs after it were added to
    // it later. Both kinds carry the caption "Commission account", so the field name is what tells
    // them apart.
    f.push_back(oldAccount("py1b1", "Commission account"));
    pairs({{"py1c5", "py1c6"}, {"py1c7", "py1c8"}}, "Commission");
    f.push_back(oldAccount("py1b2", "Taxable benefit account"));
    // As with commission, the single bonus account is old and the four pairs after it are new.
    f.push_back(oldAccount("py1b3", "Bonus account"));
    pairs({{"py1c9", "py1d0"}, {"py1d1", "py1d2"}, {"py1d3", "py1d4"}, {"py1d5", "py1d6"}},
          "Bonus");
    // Old and new accounts stand mixed here by subject. Which helper is used records when the
    // field appeared, so a new account belongs to account() and must not be made with
    // oldAccount().
    const std::vector<F> rest = {
        oldAccount("py1b4", "Other earnings account"),
        account("py1g2", "Vacation pay account"),
        account("py1g3", "Advances account"),
        oldAccount("py159", "Canada Pension Plan expense"),
        oldAccount("py160", "Quebec Pension Plan expense"),
        oldAccount("py161", "Employment insurance expense"),
        oldAccount("py162", "Provincial health insurance expense"),
        account("py1e3", "Parental insurance expense"),
        oldAccount("py143", "Loan repayments account"),
        account("py1d8", "Stock purchase plan account"),
        account("py1e0", "Medical plan employer account"),
        account("py1e1", "Medical plan liability account"),
        account("py1f2", "Other deduction account"),
        text("py1f7", 1, "Accrued payroll class"),
        text("py1a6", 8, "Workplace insurance class"),
        flag("py1g4", "Other earnings not assessable"),
    };
    // The answer fields follow this block, so they close the table.
    f.insert(f.end(), rest.begin(), rest.end());
    // The employment-conditions answers.
    for (const char* yes :
         {"py174", "py175", "py177", "py1e5", "py180", "py183", "py185", "py1e6", "py1e7", "py187",
          "py188", "py189", "py190", "py191", "py1a2", "py1a3", "py1a4", "py1a5", "py1e9", "py1f0"})
        f.push_back(text(yes, 1, "Answer"));
    // Amounts that go with the answers. `py193` is left out of this list because it is a rate and
    // gets another size below.
    for (const char* amount :
         {"py192", "py194", "py195", "py196", "py197", "py198", "py199", "py1a0"})
        f.push_back(money(amount, "Answer amount"));
    // A rate per kilometre, not a percentage; it takes the helper for its size of two decimals in
    // six positions.
    f.push_back(percent("py193", "Rate per kilometre"));
    // The written answers hold 40 characters, against one for the plain answers.
    for (const char* words : {"py176", "py184", "py186", "py1e8"})
        f.push_back(text(words, 40, "Answer text"));
    return f;
}

// No field here carries a step, because the table itself is declared at the step it would name.
// Payroll number and register number share one width, and the company comes first for declare().
std::vector<F> headerFields() {
    return {F::character("py300", kCompanyWidth, "Company"),
            F::character("py301", kPayrollNumberWidth, "Payroll number"),
            F::date("py302", "Created on"),
            F::character("py303", 1, "Status"),
            F::date("py304", "File Creation Date"),
            F::date("py305", "Pay Ending Date"),
            F::date("py306", "Deposit Date"),
            F::character("py307", kPayrollNumberWidth, "Register number"),
            F::character("py308", 10, "Payroll Internal No."),
            F::logical("py309", "Private Payroll"),
            F::memo("py310", "Statement message")};
}

std::vector<F> lineFields() {
    // Makes the same field as money() but without the step: `py004` as a whole begins at that
    // step, so its amounts are not later additions.
    const auto m = [](const char* name, const char* caption) {
        return F::numeric(name, kMoneyWidth, 2, caption);
    };
    // One row is one employee's pay in one payroll file; company, payroll number and employee
    // number form its keys. Hours and hourly rate have the size of amounts, while days have one
    // decimal. The cheque amount closes the amounts.
    std::vector<F> f = {F::character("py400", kCompanyWidth, "Company"),
                        F::character("py401", kPayrollNumberWidth, "Payroll number"),
                        F::character("py402", kEmployeeWidth, "Employee number"),
                        F::character("py443", 1, "Pay code"),
                        m("py403", "Hours 1.0"),
                        m("py410", "Hours 1.5"),
                        m("py411", "Hours 2.0"),
                        m("py412", "Hours 2.5"),
                        m("py404", "Hourly rate"),
                        F::numeric("py413", 5, 1, "Vacation days"),
                        F::numeric("py414", 5, 1, "Holiday days"),
                        m("py405", "Salary"),
                        m("py406", "Commission"),
                        m("py407", "Other earnings"),
                        m("py432", "Vacation pay"),
                        m("py433", "Holiday pay"),
                        m("py437", "Taxable benefit"),
                        m("py438", "Bonus"),
                        m("py457", "Advance paid"),
                        F::numeric("py434", 6, 2, "Vacation percent"),
                        F::character("py435", 1, "Vacation method"),
                        m("py415", "Federal income tax"),
                        m("py416", "Provincial income tax"),
                        m("py424", "Additional federal tax"),
                        m("py425", "Additional provincial tax"),
                        m("py417", "Canada Pension Plan"),
                        m("py418", "Quebec Pension Plan"),
                        m("py458", "Second federal pension"),
                        m("py459", "Second provincial pension"),
                        m("py419", "Employment insurance"),
                        m("py444", "Parental insurance"),
                        m("py420", "Provincial health insurance"),
                        m("py421", "Union fees"),
                        m("py422", "Insurance"),
                        m("py423", "Second insurance"),
                        m("py426", "RRSP"),
                        m("py427", "Donations"),
                        m("py428", "Savings bonds"),
                        m("py429", "Health fund"),
                        m("py455", "Employer share of the health fund"),
                        m("py430", "DEDUCTIONS"),
                        m("py439", "GARNISHEED"),
                        m("py440", "Other deduction"),
                        m("py441", "Stock purchase plan"),
                        m("py442", "Medical plan"),
                        m("py445", "LESS ADVANCES"),
                        m("py431", "Further deduction"),
                        m("py408", "Employee Cheque Amount")};
    // The names jump from `py453` to `py460` because the numbers between belong to other fields:
    // `py454` is severance pay, `py456` the message, and `py455` and `py457` to `py459` are
    // amounts.
    for (const char* mark :
         {"py446", "py447", "py448", "py449", "py450", "py451", "py452", "py453", "py460", "py461"})
        f.push_back(F::logical(mark, "Typed by hand"));
    f.push_back(F::logical("py454", "Severance pay"));
    f.push_back(F::memo("py456", "Line message"));
    // Posted holds "*" once set, and tag PY004D tests for exactly that.
    f.push_back(F::character("py409", 1, "Posted"));
    // An empty cheque number counts as no cheque yet: PY004D lists posted lines for as long as
    // this field is empty, and a line leaves it when a number is written.
    f.push_back(F::character("py436", kChequeNumberWidth, "Cheque number"));
    // The one field of this table with a step of its own. It came after the table was first
    // declared, and the step is among those required at the end of declareTables().
    f.push_back(F::numeric("py462", kMoneyWidth, 2, "Percentage garnishee").addedIn(kGarnisheePartStep));
    return f;
}

// The history began at kAccountsStep like the employees, so the company field and the accounts
// made by oldAccount() are of the first layout and the rest was added later. Bank account,
// department, punch number, pay code and accounts have fields here as well, so a row can keep its
// own values apart from the employee's.
std::vector<F> historyFields() {
    std::vector<F> f = {F::character("py500", kCompanyWidth, "Company"),
                        text("py501", kPayrollNumberWidth, "Register number"),
                        text("py502", kEmployeeWidth, "Employee number"),
                        text("py503", kChequeNumberWidth, "Cheque number"),
                        money("py504", "Gross pay"),
                        money("py505", "Net pay"),
                        money("py506", "Commission"),
                        money("py507", "Other earnings"),
                        text("py508", 22, "Bank account").asSecret(),
                        text("py509", 6, "Department"),
                        text("py510", 5, "Punch number"),
                        text("py511", 1, "Pay code"),
                        oldAccount("py512", "Salary account"),
                        money("py513", "Hours 1.0"),
                        money("py514", "Hourly rate"),
                        money("py515", "Salary"),
                        money("py516", "Hours 1.5"),
                        money("py517", "Hours 2.0"),
                        money("py518", "Hours 2.5"),
                        days("py519", "Vacation days"),
                        days("py520", "Holiday days")};
    // Runs without a gap from `py521` to `py542`. These are listed as name and caption because
    // they share one type and size.
    const std::vector<std::pair<const char*, const char*>> amounts = {
        {"py521", "Taxable benefit, federal"},
        {"py522", "Taxable benefit, provincial"},
        {"py523", "Automobile benefit"},
        {"py524", "Insurance benefit"},
        {"py525", "Other taxable benefits"},
        {"py526", "Union fees"},
        {"py527", "Insurance"},
        {"py528", "Second insurance"},
        {"py529", "Extra federal tax"},
        {"py530", "Extra provincial tax"},
        {"py531", "RRSP"},
        {"py532", "Donations"},
        {"py533", "Savings bonds"},
        {"py534", "Health fund"},
        {"py535", "Employment insurance"},
        {"py536", "Canada Pension Plan"},
        {"py537", "Quebec Pension Plan"},
        {"py538", "Provincial health"},
        {"py539", "Federal income tax"},
        {"py540", "Provincial income tax"},
        {"py541", "Deductions"},
        {"py542", "Further deduction"}};
    // All of them become money fields with the later step.
    for (const auto& [name, caption] : amounts) f.push_back(money(name, caption));
    f.push_back(date("py543", "Deposit date"));
    f.push_back(money("py544", "Vacation pay"));
    f.push_back(money("py545", "Holiday pay"));
    f.push_back(money("py546", "Taxable benefit paid"));
    f.push_back(money("py547", "Bonus"));
    // A one-character mark, not a logical field.
    f.push_back(text("py548", 1, "Void"));
    f.push_back(money("py549", "Garnishee"));
    f.push_back(money("py550", "Other deduction"));
    // The four single accounts come before the distributions and match `py1b1` to `py1b4` of the
    // employee in kind.
    f.push_back(oldAccount("py551", "Commission account"));
    f.push_back(oldAccount("py552", "Taxable benefit account"));
    f.push_back(oldAccount("py553", "Bonus account"));
    f.push_back(oldAccount("py554", "Other earnings account"));
    // Salary (five pairs), commission (two) and bonus (four) distributions.
    for (int n = 555; n <= 575; n += 2) {
        // Numbers 555 to 563 are the five salary pairs, 565 and 567 the two commission pairs, 569
        // to 575 the four bonus pairs. The limits have to move with the loop if a pair is ever
        // added.
        const std::string of = n < 565 ? "Salary" : n < 569 ? "Commission" : "Bonus";
        f.push_back(account("py" + std::to_string(n), of + " account"));
        f.push_back(percent("py" + std::to_string(n + 1), of + " percent"));
    }
    // From here on the order follows the field numbers and not the subject.
    f.push_back(money("py577", "Stock purchase plan"));
    f.push_back(money("py578", "Medical plan"));
    f.push_back(money("py579", "Parental insurance"));
    f.push_back(money("py580", "Advance repaid"));
    f.push_back(flag("py581", "Private payroll"));
    f.push_back(money("py582", "Employer share of the health fund"));
    f.push_back(memo("py583", "Line message"));
    f.push_back(money("py584", "Advance paid"));
    f.push_back(money("py585", "Second federal pension"));
    f.push_back(money("py586", "Second provincial pension"));
    return f;
}

}  // namespace

// Declares the payroll tables in the catalogue, then has the other payroll modules declare theirs,
// and last names the steps a company database must have reached. The number given with a table is
// the step it began at; fields that came later carry their own.
void declareTables(db::Catalogue& catalogue) {
    // Company and number are joined at their full widths, so employees sort within their company
    // and a seek on the company alone finds its first one.
    declare(catalogue, "py001", "Employees", employeeFields(), {{"PY001A", "py100+py101"}},
            kAccountsStep);
    // One row for each payroll file, keyed by company and payroll number in the form
    // payrollFileKey() builds.
    declare(catalogue, "py003", "Payroll files", headerFields(), {{"PY003A", "py300+py301"}}, s);
    // PY004U keeps one live line per employee in a file: a removed line has
    // a blank company and drops out of it.
    declare(
        catalogue, "py004", "Payroll lines", lineFields(),
        {{"PY004A", "py400+py401+py402"},
         {"PY004U", "py400+py401+py402", "!EMPTY(py400)", true},
         {"PY004D", "py400+py401", "py409 == \"*\" .AND. EMPTY(py436)"}},
        s);
    // The employee comes before the register in this key, so the rows of one employee lie
    // together, in register order. A search by register alone gets no help from it.
    declare(catalogue, "py005", "Payroll register history", historyFields(),
            {{"PY005B", "py500+py502+py501"}}, kAccountsStep);

    // The company is put in first and the accounts are added behind it, as declare() takes the
    // first field for the company.
    std::vector<F> accounts = {F::character("py600", kCompanyWidth, "Company")};
    // Gives `py601` to `py624`, 24 accounts, made with oldAccount() because they were in the first
    // layout.
    for (int n = 601; n <= 624; ++n)
        accounts.push_back(oldAccount("py" + std::to_string(n), "G/L account"));
    // The last value makes the tag unique: one row of accounts for each company.
    declare(catalogue, "py006", "Payroll G/L accounts", std::move(accounts),
            {{"PY006A", "py600", "", true}}, kAccountsStep);

    // DTOS turns the date into text as year, month and day, so that joined to the other parts it
    // sorts by time. Company, payroll number and employee come before it, in the same widths as a
    // payroll line, so the entries of a line can be found from the line's key.
    declare(catalogue, "py008", "Piece-work and time entries",
            {F::character("py800", kCompanyWidth, "Company"),
             F::character("py801", kPayrollNumberWidth, "Payroll number"),
             F::character("py802", kPayrollNumberWidth, "Register number"),
             F::character("py803", kEmployeeWidth, "Employee number"), F::date("py804", "Date"),
             F::numeric("py805", kMoneyWidth, 2, "Hours 1.0"),
             F::numeric("py806", kMoneyWidth, 2, "Hours 1.5"),
             F::numeric("py807", kMoneyWidth, 2, "Hours 2.0"),
             F::numeric("py808", kMoneyWidth, 2, "Hours 2.5"),
             F::numeric("py809", kMoneyWidth, 2, "Piece-work amount"),
             F::numeric("py810", kMoneyWidth, 2, "Earned amount"),
             F::numeric("py811", kMoneyWidth, 2, "Actual pay"),
             F::character("py812", 17, "SERIAL NO."), F::character("py813", 20, "Description")},
            {{"PY008A", "py800+py801+py803+DTOS(py804)"}}, s);

    // Accrued and taken vacation are rows of the same table, told apart by the mark in `py907`.
    // The tag holds company and employee but no date, so it gathers an employee's rows without
    // promising them in date order. `py915` came later than the table and has its own step.
    declare(catalogue, "py009", "Vacation ledger",
            {F::character("py900", kCompanyWidth, "Company"),
             F::character("py901", kEmployeeWidth, "Employee number"), F::date("py902", "Date"),
             F::numeric("py903", 5, 1, "Vacation days taken"),
             F::numeric("py904", kMoneyWidth, 2, "Vacation dollars accrued"),
             F::numeric("py905", kMoneyWidth, 2, "Vacation dollars paid"),
             F::character("py906", kPayrollNumberWidth, "Register number"),
             F::character("py907", 1, "Accrual row"), F::date("py908", "First day taken"),
             F::date("py909", "Last day taken"), F::date("py910", "Day taken"),
             F::date("py911", "Day taken"), F::date("py912", "Day taken"),
             F::numeric("py913", 5, 1, "Vacation days accrued"),
             F::numeric("py914", kMoneyWidth, 2, "Vacation dollars accrued"),
             F::character("py915", 1, "Entered by hand").addedIn(kVacationManualStep)},
            {{"PY009A", "py900+py901"}}, s);
    // Built like the vacation ledger: amounts accrued and used in separate columns, the register
    // number of the row, a mark for accrual rows, and a tag by company and employee.
    declare(catalogue, "py00b", "Medical plan ledger",
            {F::character("pyb00", kCompanyWidth, "Company"),
             F::character("pyb01", kEmployeeWidth, "Employee number"), F::date("pyb02", "Date"),
             F::numeric("pyb04", kMoneyWidth, 2, "Accrued"),
             F::numeric("pyb05", kMoneyWidth, 2, "Used"),
             F::character("pyb06", kPayrollNumberWidth, "Register number"),
             F::character("pyb07", 1, "Accrual row")},
            {{"PY00BA", "pyb00+pyb01"}}, s);
    // Has a single amount column where the other ledgers have two. Here too the tag gathers the
    // rows of an employee and leaves the date out.
    declare(catalogue, "py00c", "Salary advances ledger",
            {F::character("pyc00", kCompanyWidth, "Company"),
             F::character("pyc01", kEmployeeWidth, "Employee number"), F::date("pyc02", "Date"),
             F::numeric("pyc03", kMoneyWidth, 2, "Amount"),
             F::character("pyc04", kPayrollNumberWidth, "Register number"),
             F::character("pyc05", 1, "Flag")},
            {{"PY00CA", "pyc00+pyc01"}}, s);

    // These settings begin at a step other than the one used for the tables above.
    const int b = kBankSettingsStep;
    // One set of fields for payroll and a matching one for payables, each with its own file
    // creation number, so the two kinds of bank file are numbered apart. The return transit and
    // account also exist twice. The business number is the one field without a counterpart.
    db::TableDecl py002{
        "py002",
        {F::character("py200", 5, "Company"), F::character("py201", 10, "Payroll originator id"),
         F::numeric("py202", 4, 0, "Payroll file creation number"),
         F::character("py203", 5, "Payroll data centre"),
         F::character("py204", 15, "Payroll originator short name"),
         F::character("py205", 30, "Payroll originator long name"),
         F::character("py206", 5, "Payroll return transit"),
         F::character("py207", 12, "Payroll return account"),
         F::character("py208", 15, "Employer business number"),
         F::character("py209", 10, "Payables originator id"),
         F::numeric("py210", 4, 0, "Payables file creation number"),
         F::character("py211", 5, "Payables data centre"),
         F::character("py212", 15, "Payables originator short name"),
         F::character("py213", 30, "Payables originator long name"),
         F::character("py214", 5, "Payables return transit"),
         F::character("py215", 12, "Payables return account")},
        {{"PY002A", "py200"}},
        b};
    // Caption and company field are set by hand because this table does not go through declare().
    py002.caption = "Payroll bank settings";
    py002.companyField = "py200";
    // Has to follow the two settings above, since the table is moved away here.
    catalogue.declare(db::DatabaseKind::Company, std::move(py002));
    // The modules that work with these tables keep the declarations themselves; calling them here
    // means a caller of declareTables() gets them as well.
    declareTaxSettings(catalogue);
    declarePunchImportTable(catalogue);
    declarePayrollAuditWork(catalogue);
    declareT4AmountsTable(catalogue);
    // Each step used by the payroll is named, so that a company database is required to have them
    // all. A new addedIn() step in this file needs its line here too.
    catalogue.requireVersion(db::DatabaseKind::Company, s);
    catalogue.requireVersion(db::DatabaseKind::Company, kPayrollLineKeyStep);
    catalogue.requireVersion(db::DatabaseKind::Company, kPunchImportStep);
    catalogue.requireVersion(db::DatabaseKind::Company, kChequesDueTagStep);
    // Belongs to `py915`, the mark for vacation rows entered by hand.
    catalogue.requireVersion(db::DatabaseKind::Company, kVacationManualStep);
    // Belongs to `py462`, the percentage part of the garnishee in a payroll line.
    catalogue.requireVersion(db::DatabaseKind::Company, kGarnisheePartStep);
}

// Builds the PY003A key. Each part is cut of trailing blanks and filled to its field width,
// because a short company would otherwise shift the number to the left and the key would match
// nothing. The same text is also the leading part of the PY004A and PY004D keys, so it finds the
// lines of a file.
std::string payrollFileKey(std::string_view company, std::string_view number) {
    return utf8::padRightWhole(utf8::trimRight(company), kCompanyWidth) +
           utf8::padRightWhole(utf8::trimRight(number), kPayrollNumberWidth);
}

// Adds the employee to the file key, which gives the full key of PY004A and PY004U. It is also
// what a PY008A key starts with before its date, so it leads to the piece-work entries of the same
// employee and payroll. Leading blanks in a number are kept, since trimming is on the right only.
std::string payrollLineKey(std::string_view company, std::string_view number,
                           std::string_view employee) {
    return payrollFileKey(company, number) +
           utf8::padRightWhole(utf8::trimRight(employee), kEmployeeWidth);
}

}  // namespace torq::payroll
