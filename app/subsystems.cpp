// The subsystems of the program.
#include "app/subsystems.h"

#include "cheques/cheque_registers.h"
#include "customers/customer_retirement.h"
#include "customers/customer_tables.h"
#include "customers/deal_form_catalogue.h"
#include "customers/ui/cu_auto.h"
#include "customers/ui/cu_frm24.h"
#include "customers/ui/cu_srch.h"
#include "customers/ui/cu_srch2.h"
#include "customers/ui/deal_subform.h"
#include "customers/ui/fi400.h"
#include "customers/ui/ps100.h"
#include "customers/ui/ps110.h"
#include "customers/ui/re_lu.h"
#include "customers/ui/re_main.h"
#include "customers/ui/database_analysis.h"
#include "customers/ui/rptsetup.h"
#include "customers/ui/sales_floor_forms.h"
#include "customers/ui/sales_report_programs.h"
#include "customers/ui/sh_frm.h"
#include "framework/app_ids.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/zr_tables.h"
#include "framework/errorlog.h"
#include "framework/framework_runs.h"
#include "framework/report_list.h"
#include "framework/run_registry.h"
#include "framework/security_tables.h"
#include "framework/ui/data_dictionary_form.h"
#include "framework/ui/framework_forms.h"
#include "framework/ui/frm_qvx_dialogs.h"
#include "framework/ui/main_toolbar.h"
#include "framework/ui/mdx_forms.h"
#include "glreports/ui/gl300.h"
#include "glreports/ui/gl310.h"
#include "glreports/ui/gl400.h"
#include "glreports/ui/balance_program.h"
#include "glreports/ui/profit_periods_program.h"
#include "glreports/ui/profit_program.h"
#include "glreports/ui/gl500.h"
#include "import/dealer_import_runs.h"
#include "import/dealer_source_runs.h"
#include "import/vehicle_file_runs.h"
#include "import/import_tables.h"
#include "import/ui/import_forms.h"
#include "ledger/account_rules.h"
#include "ledger/chart_tables.h"
#include "ledger/ledger_runs.h"
#include "ledger/ledger_tables.h"
#include "ledger/ui/chart_forms.h"
#include "ledger/ui/gl100.h"
#include "ledger/ui/gl110.h"
#include "ledger/ui/gl200.h"
#include "ledger/ui/gl210.h"
#include "ledger/ui/gl205.h"
#include "ledger/ui/gl210hist.h"
#include "ledger/ui/gl_int.h"
#include "ledger/ui/gl_mth.h"
#include "ledger/ui/gl_yr.h"
#include "marketing/campaign_run.h"
#include "marketing/customer_search.h"
#include "marketing/followup_run_list.h"
#include "marketing/followup_tables.h"
#include "marketing/journal_run_list.h"
#include "marketing/letter_run.h"
#include "marketing/retention_runs.h"
#include "marketing/ui/journal_forms.h"
#include "marketing/ui/mk1form.h"
#include "marketing/ui/service_lists.h"
#include "parts/history_rollover.h"
#include "parts/parts_tables.h"
#include "parts/ui/parts_batch_screen.h"
#include "parts/ui/parts_report_screen.h"
#include "parts/ui/partsrch.h"
#include "payables/payable_tables.h"
#include "payables/payables_runs.h"
#include "payables/ui/gl201ap.h"
#include "payables/ui/gl700.h"
#include "payables/ui/gl710.h"
#include "payables/ui/gl720.h"
#include "payables/ui/pa300frm.h"
#include "payables/ui/pa900frm.h"
#include "payables/ui/pa900x.h"
#include "shell/ui/py002frm.h"
#include "payables/ui/gl700x.h"
#include "payables/ui/gl721.h"
#include "payables/ui/pa100frm.h"
#include "payables/ui/pa200frm.h"
#include "payables/ui/pa1_frm.h"
#include "payables/ui/pa2_frm.h"
#include "payables/ui/pa3_frm.h"
#include "payables/ui/pa4_frm.h"
#include "payables/ui/pa5_frm.h"
#include "payables/ui/pa6_frm.h"
#include "payables/ui/pa3c_frm.h"
#include "payables/ui/pa700_frm.h"
#include "payables/ui/pa500frm.h"
#include "payables/ui/pa400frm.h"
#include "payables/ui/pa5a_frm.h"
#include "payables/ui/pa800frm.h"
#include "payables/ui/su_extra.h"
#include "payables/ui/su_srch.h"
#include "payables/ui/suform.h"
#include "payroll/payroll_runs.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/payroll_file_choice.h"
#include "payroll/ui/py100.h"
#include "payroll/ui/py200.h"
#include "payroll/ui/py210.h"
#include "payroll/ui/py300.h"
#include "payroll/ui/py700.h"
#include "payroll/ui/py710.h"
#include "payroll/ui/py721.h"
#include "payroll/ui/py721a.h"
#include "payroll/ui/py721b.h"
#include "payroll/ui/py721c.h"
#include "payroll/ui/py721d.h"
#include "payroll/ui/py722.h"
#include "payroll/ui/py723.h"
#include "payroll/ui/py750.h"
#include "payroll/ui/py500.h"
#include "payroll/ui/py510.h"
#include "payroll/ui/py600.h"
#include "payroll/ui/py760.h"
#include "payroll/ui/py400.h"
#include "payroll/ui/py770.h"
#include "payroll/ui/py780.h"
#include "payroll/ui/py790.h"
#include "payroll/ui/py791.h"
#include "payroll/ui/py795.h"
#include "payroll/ui/py900.h"
#include "payroll/ui/py910.h"
#include "payroll/ui/py800.h"
#include "payroll/ui/py810.h"
#include "payroll/ui/py820.h"
#include "payroll/ui/py821.h"
#include "payroll/ui/py830.h"
#include "payroll/ui/py860.h"
#include "payroll/ui/py840.h"
#include "payroll/ui/py_frm.h"
#include "payroll/ui/py850.h"
#include "payroll/ui/py_mth.h"
#include "payroll/ui/py_srch.h"
#include "payroll/ui/py_yr.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "receivables/receivable_tables.h"
#include "receivables/receivables_runs.h"
#include "receivables/ui/oe600frm.h"
#include "receivables/ui/oe601.h"
#include "receivables/ui/receivable_forms.h"
#include "service/parts_history_recalc.h"
#include "service/service_runs.h"
#include "service/service_tables.h"
#include "service/ui/app_frm.h"
#include "service/ui/frm_oe200.h"
#include "service/ui/oe100frm.h"
#include "service/ui/oe610frm.h"
#include "service/ui/oe_srch.h"
#include "service/ui/oeform.h"
#include "service/ui/ro_history_forms.h"
#include "service/ui/sa_setup.h"
#include "shell/backdata.h"
#include "shell/counters.h"
#include "shell/fiscal_calendar.h"
#include "shell/period_end.h"
#include "shell/screen_registry.h"
#include "shell/shell_tables.h"
#include "shell/ui/company_forms.h"
#include "shell/ui/lookup_form.h"
#include "shell/ui/mainmenu.h"
#include "shell/ui/period_end_forms.h"
#include "shell/ui/shared_forms.h"
#include "statements/auto_calculate.h"
#include "statements/statement_run.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"
#include "statements/ui/gl600.h"
#include "statements/ui/gl610.h"
#include "statements/ui/statistics_form.h"
#include "vehicles/ui/vehicle_forms.h"
#include "vehicles/vehicle_tables.h"

namespace torq::app {

namespace {

// Asks the connected company's own database whether it has the table; the declaration that
// findTable fills in is thrown away, as the answer alone matters. The preparation steps below use
// it as a guard, so a company database without a table skips the step that would open it instead
// of stopping the start.
bool declared(const db::Session& session, const char* table) {
    db::TableDecl decl;
    return session.location().companyDatabase()->findTable(table, decl);
}

// Declared ahead because prepareLedger calls it and its body comes after. It expects the caller to
// hold the write lock in an open transaction: it looks for rows and appends in two separate steps,
// and only the lock keeps another copy of the program from slipping in between.
void addLedgerFirstRows(db::Session& session, const std::string& company, int period);

// The ledger's first rows: the integration record of the company, the
// period flags, so that the first posting finds its period open, and the
// home currency.
void prepareLedger(db::Session& session) {
    // Both tables must be there, since their first rows are made together in one transaction
    // below. Leaving here also skips the home currency at the end, even when cr001 is declared.
    if (!declared(session, "gl005") || !declared(session, "gl008")) return;
    // The second argument is the alias the cursor is opened under, and closing goes by that alias.
    // prepareStatistics opens the same table under the same alias later in the start, so each
    // function closes it before it returns.
    db::Cursor& de001 = session.use("de001", "prepare_de001");
    de001.goTop();
    // The padded form of the code is kept and handed on unchanged, to gl500 in the new integration
    // record and to the home currency step. The country below is treated differently: it is
    // trimmed and put in upper case, so that " ca " would become "CA".
    const std::string company = de001.padded("de100");
    // The code as the globals read it (gccountry), which the receipts take.
    const std::string country =
        QString::fromStdString(de001.padded("de106")).trimmed().toUpper().toStdString();
    // Company and country are strings of their own by now, so the cursor can go; the de001
    // reference must not be used after this line.
    session.close("prepare_de001");
    // Period 1 stands unless today's date is found in the company's calendar and in the year coded
    // CY. A company without a calendar, or a date the calendar does not cover, therefore starts in
    // period 1.
    int period = 1;
    if (const auto calendar = shell::FiscalCalendar::ofCompany(session)) {
        const auto today = calendar->periodOf(Date::today());
        // The year code is tested as well as the date, because a period number alone does not tell
        // which year it belongs to. If today is period 7 of CY, the record starts at 7; if today
        // is period 2 of a year with another code, it stays at 1.
        if (today && today->yearCode == "CY") period = today->period;
    }
    // Tells whether a table has no row: a cursor sent to the top of an empty table is at its end
    // straight away. It opens the table under an alias of its own and closes it again, so it can
    // be called for one table after the other.
    const auto empty = [&](const char* table) {
        db::Cursor& c = session.use(table, "prepare_empty");
        c.goTop();
        // Read before the close, because c refers to the cursor that the next line gives up.
        const bool none = c.eof();
        session.close("prepare_empty");
        return none;
    };
    // This first look is made without the write lock, so a usual start, where both tables have
    // rows, opens no transaction here and does not wait for another copy. One empty table is
    // enough to go in; addLedgerFirstRows then decides for each table by itself.
    if (empty("gl005") || empty("gl008")) {
        // The unit spans the lock, the second look and the appends. Company, country and period
        // were worked out before it, so that the lock is not held while the settings and the
        // calendar are read.
        db::Session::Transaction unit(session);
        // Another copy starting at the same moment may be making them: looked
        // at again under the write lock, so each is made once.
        db::holdWriteLock(session, "gl005");
        // The result of the look above is not passed on, because it may be out of date once the
        // lock is held. If another copy made both rows while this one waited, the call appends
        // nothing and the commit closes a unit without changes.
        addLedgerFirstRows(session, company, period);
        // The two rows become visible to other copies together, so none of them finds the
        // integration record without the period flags made along with it.
        unit.commit();
    }
    // Its home currency, so that invoices and receipts agree on it.
    if (declared(session, "cr001")) ledger::ensureHomeCurrency(session, company, country);
}

// A fresh folder's first company gets its integration record; a company
// added to a shared folder later gets its own from the integration screen.
void addLedgerFirstRows(db::Session& session, const std::string& company, int period) {
    // Each table is tested on its own, as the caller comes here when either one is empty. With a
    // row in gl005 and none in gl008, only gl008 gets one. The test is for a row of whichever
    // company, not for one of this company.
    db::Cursor& gl005 = session.use("gl005", "prepare_gl005");
    gl005.goTop();
    // Only the company and the current period are given values. A row that is already there is
    // left as it is, so a period that has moved on since is not set back to today's at the next
    // start.
    if (gl005.eof())
        gl005.append({{"gl500", Value::character(company)},
                      {"gl501", Value::numeric(Decimal::fromInt(period))}});
    session.close("prepare_gl005");
    db::Cursor& gl008 = session.use("gl008", "prepare_gl008");
    gl008.goTop();
    // A blank row is all that is needed: with its flags blank every period counts as open, and so
    // the first posting is let through.
    if (gl008.eof()) gl008.appendBlank();
    session.close("prepare_gl008");
}

// The company's statement statistics: its 24 records, made once.
void prepareStatistics(db::Session& session) {
    // A company database without the table has no statistics to prepare, and the settings are then
    // not read either.
    if (!declared(session, "fs000")) return;
    db::Cursor& de001 = session.use("de001", "prepare_de001");
    de001.goTop();
    // A settings table without a row gives an empty code here, which the test below turns into
    // doing nothing, so no statistics records are made for a company without a code.
    const std::string company = de001.eof() ? std::string() : de001.text("de100");
    session.close("prepare_de001");
    // Called at every start and not only the first, so it has to leave records that are already
    // there alone; there is no look for an empty table before it as there is for the ledger.
    if (!company.empty()) statements::ensureStatisticsRecords(session, company);
}

}  // namespace

// Hands the same table of passes to four owners in turn, each adding its own. The qualified names
// reach the functions of those subsystems, not this one again. Both registerAllForms and
// registerAllRuns call this on the one global table, so a program that calls both runs it twice;
// whatever an owner does here must give the same result when repeated.
void registerPeriodEndPasses(shell::PeriodEndPasses& passes) {
    customers::registerPeriodEndPasses(passes);
    service::registerPeriodEndPasses(passes);
    cheques::registerPeriodEndPasses(passes);
    parts::registerPeriodEndPasses(passes);
}

// Works on two registries side by side: the calls that take forms make a form known by name, the
// calls that take screens add main-menu entries that open forms. A new form needs the first kind,
// and the second only if the menu is to offer it. An entry of the same name is replaced by the
// later one, so moving a call can change which of two wins, and the notes between the calls place
// some entries relative to others; keep the order when adding lines.
void registerAllForms(framework::ui::FormRegistry& forms, shell::ScreenRegistry& screens) {
    // Filled here as well as in registerAllRuns, so the period-end forms find their passes even in
    // a program that registers forms without runs.
    registerPeriodEndPasses(shell::PeriodEndPasses::global());
    shell::ui::registerSharedForms(forms);
    shell::ui::registerCompanyForms(forms);
    shell::ui::registerCompanyScreens(screens);
    shell::ui::registerLookupForms(forms);
    shell::ui::registerLookupScreens(screens);
    shell::ui::registerPeriodEndForms(forms);
    shell::ui::addPeriodEndScreens(screens);
    customers::ui::registerCuSrchForm(forms);
    customers::ui::registerCuSrchScreens(screens);
    customers::ui::registerCustomerMasterForms(forms);
    customers::ui::registerShFrmForm(forms);
    customers::ui::registerReLuForm(forms);
    customers::ui::registerReMainForm(forms);
    // Only the form is registered here; its menu entries follow much further down, after those of
    // the service screens.
    customers::ui::registerCuSrch2Form(forms);
    customers::ui::registerCuFrm24Form(forms);
    customers::ui::registerDealForms(forms);
    customers::ui::registerDealScreens(screens);
    customers::ui::registerDealFormCatalogue(forms);
    customers::ui::registerFormSelection(forms);
    customers::ui::registerDealFormCatalogueScreens(screens);
    customers::ui::registerValueCalculatorForms(forms);
    customers::ui::registerValueCalculatorScreens(screens);
    customers::ui::registerSalesReportForms(forms);
    customers::ui::registerSalesReportScreens(screens);
    customers::ui::registerSalesFloorForms(forms);
    customers::ui::registerSalesFloorScreens(screens);
    customers::ui::registerDatabaseAnalysisForms(forms);
    customers::ui::registerDatabaseAnalysisScreens(screens);
    vehicles::ui::registerVehicleForms(forms);
    vehicles::ui::addVehicleScreens(screens);
    ledger::ui::registerChartForms(forms);
    ledger::ui::addChartScreens(screens);
    ledger::ui::registerGl110Form(forms);
    ledger::ui::registerGl100Form(forms);
    ledger::ui::registerGl100Screen(screens);
    // The ledger reports, after the journal listings.
    glreports::ui::registerGl400Forms(forms);
    glreports::ui::addGl400Screen(screens);
    glreports::ui::registerGl500Forms(forms);
    glreports::ui::addGl500Screens(screens);
    // Only the menu entry is added here, to stand among the ledger reports. The form it opens is
    // registered near the end of this function, which is early enough, because an entry is not
    // opened until registration is over.
    statements::ui::addGl600Screen(screens);
    glreports::ui::registerGl300Forms(forms);
    glreports::ui::addGl300Screen(screens);
    glreports::ui::registerGl310Forms(forms);
    glreports::ui::addGl310Screen(screens);
    ledger::ui::registerGl200Form(forms);
    ledger::ui::registerGl200Screen(screens);
    // This form and the next two, the gl210 history and gl205, have no screen call of their own in
    // this function, unlike gl200 before them.
    ledger::ui::registerGl210Form(forms);
    ledger::ui::registerGl210HistForm(forms);
    ledger::ui::registerGl205Form(forms);
    ledger::ui::registerGlIntForm(forms);
    ledger::ui::registerGlIntScreen(screens);
    ledger::ui::registerGlMthForm(forms);
    ledger::ui::registerGlMthScreen(screens);
    ledger::ui::registerGlYrForm(forms);
    ledger::ui::registerGlYrScreen(screens);
    framework::ui::registerDataDictionaryForm(forms);
    framework::ui::registerMdxForms(forms);
    framework::ui::registerUtilityForms(forms);
    framework::ui::registerFrameworkForms(forms);
    // This entry is written out in place instead of being added by a subsystem's function. It puts
    // Data Dictionary in the System group and refers to its form by the name constant, so the form
    // registered by registerDataDictionaryForm above has to keep that name.
    screens.add({"System", "Data Dictionary", 0, framework::ui::kDataDictionaryForm});
    receivables::ui::registerReceivableForms(forms);
    receivables::ui::registerReceivableScreens(screens);
    // Payment adjustments beside the receipt adjustments.
    payables::ui::registerPaymentAdjustments(forms);
    payables::ui::addPaymentAdjustmentsScreen(screens);
    // The commission adjustments in the Sales group.
    payables::ui::registerCommissionAdjustments(forms);
    payables::ui::addCommissionAdjustmentsScreen(screens);
    // The payables' reports, beside the receivables' ones.
    payables::ui::registerPa100Form(forms);
    payables::ui::addPa100Screen(screens);
    payables::ui::registerPa200Form(forms);
    payables::ui::addPa200Screen(screens);
    // From here to the history cheque register only forms are registered, with no menu entries
    // beside them. Removing one because no screen call goes with it could break a form that opens
    // it by name.
    payables::ui::registerPa2Form(forms);
    payables::ui::registerSupplierLookup(forms);
    payables::ui::registerChequeStockChooser(forms);
    payables::ui::registerChequeHistoryForms(forms);
    payables::ui::registerHistoryChequeRegister(forms);
    // The direct cheque's default-distribution dialog and payee-book picker.
    payables::ui::registerDefaultSplitDialog(forms);
    payables::ui::registerPayeeBookPicker(forms);
    payables::ui::registerSupplierMaster(forms);
    payables::ui::addSupplierMasterScreen(screens);
    payables::ui::registerPayableInvoiceEntry(forms);
    payables::ui::addPayableInvoiceEntryScreen(screens);
    payables::ui::registerPaymentEntry(forms);
    // Belongs to the payment entry on either side of it: the two forms are registered one after
    // the other and share the one screen call that follows.
    payables::ui::registerGl201apForm(forms);
    payables::ui::addPaymentEntryScreen(screens);
    payables::ui::registerPayableAnalysis(forms);
    payables::ui::addPayableAnalysisScreen(screens);
    payables::ui::registerPayableInvoiceJournal(forms);
    payables::ui::addPayableInvoiceJournalScreen(screens);
    // The payment journal.
    payables::ui::registerPaymentJournal(forms);
    payables::ui::addPaymentJournalScreen(screens);
    // The cheque run, its selection of cheques and the bank-file originators.
    // The commission report and its journal.
    payables::ui::registerCommissionReportForm(forms);
    payables::ui::addCommissionReportScreen(screens);
    payables::ui::registerChequeRunForms(forms);
    payables::ui::registerChequeSelectionForm(forms);
    payables::ui::addChequeRunScreens(screens);
    // Direct cheques.
    payables::ui::registerDirectChequeForm(forms);
    payables::ui::addDirectChequeScreen(screens);
    // The originators' form comes from the shell and not from payables, but is registered at this
    // place because it goes with the cheque run's bank files.
    shell::ui::registerOriginatorForm(forms);
    shell::ui::addOriginatorScreen(screens);
    // The supplier inquiry, and the invoice inquiry it opens by name.
    payables::ui::registerSupplierInquiry(forms);
    payables::ui::addSupplierInquiryScreen(screens);
    payables::ui::registerPayableInvoiceInquiry(forms);
    // The automatic payment run of the payment entry, and payments by date.
    payables::ui::registerAutoPayment(forms);
    payables::ui::registerPaymentsByDate(forms);
    payables::ui::addPaymentsByDateScreen(screens);
    // Payroll: the employee picker of the direct cheques and the period ends.
    payroll::ui::registerEmployeePicker(forms);
    payroll::ui::registerPyMthForm(forms);
    payroll::ui::registerPyMthScreen(screens);
    payroll::ui::registerPyYrForm(forms);
    payroll::ui::registerPyYrScreen(screens);
    parts::ui::registerPartsForms(forms);
    parts::ui::addPartsScreens(screens);
    service::ui::registerAppointmentForms(forms);
    service::ui::registerRoEntryForms(forms);
    service::ui::registerRoSearchForms(forms);
    service::ui::addServiceScreens(screens);
    service::ui::addRoEntryScreens(screens);
    service::ui::addRoSearchScreens(screens);
    // The second half of the CuSrch2 registration: the form itself was registered with the other
    // customer forms near the top. Joining the two calls would put these entries ahead of the
    // service entries.
    customers::ui::registerCuSrch2Screens(screens);
    // The closing form and the automatic closing form are registered separately, while a single
    // screen call serves both.
    receivables::ui::registerClosingForm(forms);
    receivables::ui::registerAutoClosingForm(forms);
    receivables::ui::addClosingScreen(screens);
    service::ui::registerBankDepositForms(forms);
    service::ui::addBankDepositScreens(screens);
    service::ui::registerRoJournalForms(forms);
    service::ui::addRoJournalScreens(screens);
    service::ui::registerRoHistoryForms(forms);
    service::ui::addRoHistoryScreens(screens);
    service::ui::registerSalesAnalysisForms(forms);
    service::ui::addSalesAnalysisScreens(screens);
    service::ui::registerOverrideRegisterForm(forms);
    service::ui::addOverrideRegisterScreen(screens);
    marketing::ui::registerMarketingForms(forms);
    marketing::ui::registerMarketingScreens(screens);
    marketing::ui::registerJournalForms(forms);
    marketing::ui::addJournalScreens(screens);
    import::ui::registerImportForms(forms);
    import::ui::addImportScreens(screens);
    payroll::ui::registerPyFrmForm(forms);
    payroll::ui::addPyFrmScreen(screens);
    payroll::ui::registerPy210Form(forms);
    payroll::ui::addPy210Screen(screens);
    payroll::ui::registerPy200Form(forms);
    payroll::ui::addPy200Screen(screens);
    // The py721 family, py722 and py723 are registered as forms only; the next payroll screen call
    // is the one for py700, after them.
    payroll::ui::registerPy721Form(forms);
    payroll::ui::registerPy721aForm(forms);
    payroll::ui::registerPy721bForm(forms);
    payroll::ui::registerPy721cForm(forms);
    payroll::ui::registerPy721dForm(forms);
    payroll::ui::registerPy722Form(forms);
    payroll::ui::registerPy723Form(forms);
    payroll::ui::registerPy700Form(forms);
    payroll::ui::addPy700Screen(screens);
    payroll::ui::registerPy710Form(forms);
    // Registered from a header of its own, payroll_file_choice.h, and like the py710, py750 and
    // py760 forms around it without a screen call here.
    payroll::ui::registerPayrollFileChoiceForms(forms);
    payroll::ui::registerPy750Form(forms);
    payroll::ui::registerPy760Form(forms);
    payroll::ui::registerPy500Form(forms);
    payroll::ui::addPy500Screen(screens);
    payroll::ui::registerPy510Form(forms);
    payroll::ui::addPy510Screen(screens);
    payroll::ui::registerPy770Form(forms);
    payroll::ui::registerPy780Form(forms);
    payroll::ui::registerPy790Form(forms);
    payroll::ui::registerPy791Form(forms);
    payroll::ui::registerPy100Form(forms);
    payroll::ui::addPy100Screen(screens);
    payroll::ui::registerPy795Form(forms);
    payroll::ui::registerPy900Form(forms);
    payroll::ui::registerPy910Form(forms);
    // The T4 panel and its screens.
    payroll::ui::registerPy800Form(forms);
    payroll::ui::addPy800Screen(screens);
    // From here to py840 the forms follow the T4 panel without menu calls of their own; the only
    // screen call of this group is the one for py800.
    payroll::ui::registerPy810Form(forms);
    payroll::ui::registerPy820Form(forms);
    payroll::ui::registerPy821Form(forms);
    payroll::ui::registerPy830Form(forms);
    payroll::ui::registerPy860Form(forms);
    payroll::ui::registerPy840Form(forms);
    payroll::ui::registerPy300Form(forms);
    payroll::ui::addPy300Screen(screens);
    payroll::ui::registerPy600Form(forms);
    payroll::ui::addPy600Screen(screens);
    payroll::ui::registerPy400Form(forms);
    payroll::ui::addPy400Screen(screens);
    payroll::ui::registerPy850Form(forms);
    // The manufacturer statements launcher and the statistics forms of the
    // makers it opens.
    statements::ui::registerGl600Form(forms);
    // With the statistics forms on the next line, this completes what the gl600 launcher needs.
    // The launcher's menu entry was added earlier, among the ledger reports.
    statements::ui::registerGl610Form(forms);
    statements::ui::registerStatisticsForms(forms);
    // The main toolbar opens and minimises the main-menu form through the
    // company shell's procedures.
    framework::ui::MainMenuProcedures& procedures = framework::ui::mainMenuProcedures();
    // The toolbar belongs to the framework and reaches the shell only through these slots, so the
    // framework needs no header of the shell. Since procedures is a reference, the assignments
    // change the one table the toolbar reads; with a copy they would be lost. The lambda passes
    // the form context on and gives nothing back.
    procedures.mainmenu_open = [](const framework::ui::FormContext& context) {
        shell::ui::mainmenu_open(context);
    };
    // This slot takes the shell's function directly, so a change to that function's parameters has
    // to be matched in MainMenuProcedures.
    procedures.mainmenu = shell::ui::mainmenu;
}

// Stands on its own beside registerAllForms: it needs only the run registry, so a program without
// menus or forms can list and start the runs. Some calls lead into ui namespaces, because those
// subsystems keep their runs next to the screens that start them.
void registerAllRuns(framework::RunRegistry& runs) {
    // The period-end runs call the owners' work through this global table, so it is filled here
    // too and does not depend on registerAllForms having been called.
    registerPeriodEndPasses(shell::PeriodEndPasses::global());
    framework::registerFrameworkRuns(runs);
    shell::registerPeriodEndRuns(runs);
    shell::registerBackupRun(runs);
    customers::ui::registerSalesReportRuns(runs);
    customers::ui::registerDatabaseAnalysisRuns(runs);
    marketing::registerFollowUpRuns(runs);
    marketing::registerLetterRuns(runs);
    marketing::registerJournalRuns(runs);
    marketing::registerSearchRuns(runs);
    marketing::registerCampaignRuns(runs);
    marketing::registerRetentionRuns(runs);
    marketing::ui::registerServiceListRuns(runs);
    parts::ui::registerPartsReportRuns(runs);
    ledger::registerLedgerRuns(runs);
    // The ledger reports register their runs in several calls, one for each report program or
    // group of them, and the functions come from different headers; a new report program needs its
    // own line here.
    glreports::ui::registerGlReportRuns(runs);
    glreports::ui::registerBalanceSheetRun(runs);
    glreports::ui::registerProfitLossRun(runs);
    glreports::ui::registerProfitPeriodsRuns(runs);
    glreports::ui::registerGl300Run(runs);
    glreports::ui::registerScheduleRuns(runs);
    glreports::ui::registerControlSheetRun(runs);
    glreports::ui::registerTaxReportRuns(runs);
    // The automatic calculation has its own header and its own call, apart from the other
    // statement runs registered on the next line.
    statements::registerAutoCalculateRun(runs);
    statements::registerStatementRuns(runs);
    receivables::registerReceivablesRuns(runs);
    payables::registerPayablesRuns(runs);
    payroll::registerPayrollRuns(runs);
    service::registerServiceRuns(runs);
    import::registerDealerImportRuns(runs);
    import::registerDealerSourceRuns(runs);
    import::registerVehicleFileRuns(runs);
}

// Because this runs at every start, each step has to make only what is lacking and leave existing
// rows as the company has changed them. The company's settings row must be there first, since the
// ledger and the statistics take the company code from it. The dictionary part comes last and
// keeps its own order: catalogue, then products, then the metadata that is filled from them.
void prepareCompany(db::Session& session) {
    // Comes before the statistics, and both read de001 under one alias, so this call has to have
    // closed it by the time the next begins.
    prepareLedger(session);
    prepareStatistics(session);
    // The deal forms the program ships are in the catalogue, unmarked.
    if (declared(session, "ps001")) customers::addShippedForms(session);
    // The data dictionary's catalogue follows the declarations, and the
    // field metadata follows the catalogue when it changed or is new, or
    // when an earlier start ended before its fill (objects without ids).
    const dictionary::CatalogueSync sync = dictionary::syncCatalogue(session.location());
    // Both product calls stand as statements of their own before the test below. Written inside
    // its condition, they would be skipped whenever an earlier part was already true, and their
    // rows would not be added at that start.
    const int products = dictionary::addMetadataProducts(session.location());
    const int writer = dictionary::addReportWriterProducts(session.location());
    // The fill is run only when there is a reason for it. A synchronisation that ran with 3 tables
    // added is enough; one that ran with 0 added and 0 removed is not, and counts are ignored when
    // it did not run. With no new products either, catalogueLacksIds decides. It stands last so
    // that it is asked only when the cheaper answers have all been no.
    if ((sync.ran && (sync.added > 0 || sync.removed > 0)) || products > 0 || writer > 0 ||
        dictionary::catalogueLacksIds(session.location()))
        dictionary::fillMetadata(session.location());
}

}  // namespace torq::app
