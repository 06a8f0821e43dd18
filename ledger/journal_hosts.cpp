// The screens of the sub-ledger journals and what each makes of the panel.
#include "ledger/journal_hosts.h"

#include <stdexcept>
#include <tuple>

namespace torq::ledger {
namespace {

std::vector<JournalHostConfig> makeHosts() {
    std::vector<JournalHostConfig> hosts;

    {
        JournalHostConfig h;
        h.screen = "misc/pa500";
        h.journalName = "Invoice Journal";
        h.firstCaptions = {"Preview"};
        h.dateLabel = "Invoice Date";
        h.boxes = {.editList = true, .integrationList = true, .updateSheet = true, .history = true};
        h.sheetWithHistory = true;
        h.years = YearBoxes::PreviousAndFuture;
        h.dateTest = true;
        h.lockTest = LockTest::Accounts;
        h.lockDefaults = {"gl510", "gl511", "gl513", "gl520", "gl521", "gl522", "gl523", "gl530"};
        h.sheetTitle = "Invoice Journal {Payables}";
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/ar500";
        h.journalName = "Invoice Journal";
        h.firstCaptions = {"Preview"};
        h.dateLabel = "Invoice Date";
        h.boxes = {.editList = true, .updateSheet = true, .history = true};
        h.dateTest = true;
        h.lockTest = LockTest::Accounts;
        h.lockDefaults = {"gl505", "gl506", "gl507", "gl509", "gl514", "gl515",
                          "gl517", "gl518", "gl519", "gl5b7", "gl5f7", "gl5f9"};
        h.sheetTitle = "Invoice Journal {Receivables}";
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/ar300";
        h.journalName = "Receipt Journal";
        h.firstCaptions = {"Preview"};
        h.dateLabel = "Receipt Date";
        h.boxes = {.updateSheet = true, .history = true};
        h.lockTest = LockTest::AlwaysPasses;
        h.sheetTitle = "Receipt Journal";
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/pa800";
        h.journalName = "Payment Journal";
        h.firstCaptions = {"Preview"};
        h.dateLabel = "Payment Date";
        h.boxes = {.updateSheet = true};
        h.years = YearBoxes::PreviousAndFuture;
        h.dateTest = true;
        // Each payment's accounts are its bank and gl523: the host gives both.
        h.lockTest = LockTest::Accounts;
        h.sheetTitle = "Payment Journal";
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/oe610";
        h.journalName = "Bank Deposits";
        h.staysOpenWhenNothingListed = true;
        h.firstClick = FirstClick::PickList;
        h.firstCaptions = {"Preview"};
        h.dateLabel = "Cash Receipt Date";
        h.startCaption = "From";
        h.endCaption = "To";
        h.currentMonth = true;
        h.boxes = {.updateSheet = true};
        h.years = YearBoxes::PreviousAndFuture;
        h.yearBoxesWereIndependent = true;
        h.dateTest = true;
        h.lockTest = LockTest::Accounts;
        h.lockPlainBoxes = true;
        h.lockDefaults = {"gl505"};
        h.sheetTitle = "Receipts by Check Number";
        h.sheetPeriod = SheetPeriod::Current;
        h.sheetBatchLine = true;
        h.sheetOnSecondClick = true;
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/oe100";
        h.journalName = "Invoice Register";
        h.firstClick = FirstClick::Report;
        h.firstCaptions = {"Summary", "Detail"};
        h.dateLabel = "R.O. Closed Date";
        h.startCaption = "From";
        h.endCaption = "To";
        h.currentMonth = true;
        h.boxes = {.updateSheet = true, .history = true, .summary = true, .nonUpdated = true};
        h.typeBoxes = {{"Check2", "Repair Order"},  {"Check2x", "Repair Order {Internal}"},
                       {"Check3", "Warranty"},      {"Check4", "Wholesale Order"},
                       {"Check5", "Credit Memo"},   {"Check6", "Debit Memo"},
                       {"Check7", "Internal Sale"}, {"Check1", "Parts Invoice"}};
        h.eitherDate = true;
        h.calendarYearRule = true;
        h.closeAfterNonUpdated = true;
        h.sheetRefusesHistory = true;
        h.summaryAfterListing = true;
        h.closedPeriodHalvex = true;
        h.sheetTitle = "Invoice Register";
        h.sheetPeriod = SheetPeriod::Current;
        h.sheetSummaryForm = true;
        h.postingControl = "Check8";
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/pa300";
        h.journalName = "Commission Report";
        h.firstClick = FirstClick::Report;
        // The report's own dates are the host's; the panel shows none, and
        // its lines carry the report's end date whatever the period.
        h.firstCaptions = {"Print"};
        // The commission journal tests the integration, its two accounts
        // and their locks itself, before it draws a batch number.
        h.hostTestsIntegration = true;
        hosts.push_back(h);
    }
    for (const auto& [screen, name, label] :
         {std::tuple{"misc/ar400", "Receipts by Date", "Receipt Date"},
          std::tuple{"misc/pa400", "Payments by Date", "Payment Date"}}) {
        JournalHostConfig h;
        h.screen = screen;
        h.journalName = name;
        h.firstCaptions = {"Preview"};
        h.dateLabel = label;
        h.staysOpenWhenNothingListed = true;
        h.bothDatesRequired = true;
        h.boxes = {.deleteJournal = true};
        h.closeUnlessDeleteJournal = true;
        h.years = YearBoxes::None;
        h.periodNotApplicable = true;
        h.closedPeriodTest = false;
        h.ledgerPosting = false;
        hosts.push_back(h);
    }
    for (const auto& [screen, name, caption] :
         {std::tuple{"misc/pa900", "Check Printing", "Update Journal"},
          std::tuple{"misc/py500", "Payroll Checks Printing", "Update Checks"}}) {
        JournalHostConfig h;
        h.screen = screen;
        h.journalName = name;
        h.firstClick = FirstClick::Report;
        h.firstCaptions = {"Print"};
        h.dateLabel = "Check Number";
        h.chequeNumbers = true;
        h.years = YearBoxes::None;
        h.periodNotApplicable = true;
        h.closedPeriodTest = false;
        h.postingCaption = caption;
        h.ledgerPosting = false;
        if (h.screen == "misc/pa900") {
            // The cheque print run numbers from a starting cheque number.
            h.startCaption = "Starting Check No:";
            h.endCaption = "Ending Check No:";
        } else {
            // The payroll run's start is a cheque number or a deposit reference.
            h.startCaption = "Cheque No:";
            h.endCaption = "to";
        }
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/ar3_frm";
        h.firstClick = FirstClick::EntrySave;
        h.firstCaptions = {"Save"};
        h.entryCaptions = {"Option to Directly Update", "Invoice to Sales Account"};
        h.entryTests = EntryTests::AfterSave;
        h.postingCaption = "Update Ledger";
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/ar4_frm";
        h.firstClick = FirstClick::EntrySave;
        h.firstCaptions = {"Save"};
        h.years = YearBoxes::PreviousAndFuture;
        h.yearBoxesWereIndependent = true;
        h.lockTest = LockTest::Accounts;
        h.futureTestsCurrentLocks = true;
        h.entryTests = EntryTests::BeforeSave;
        h.postingCaption = "Update Ledger";
        hosts.push_back(h);
    }
    {
        // The adjustments journal on the adjustment screen: printed, then
        // its unposted discounts posted into the screen's period and year.
        JournalHostConfig h;
        h.screen = "progs/ar600";
        h.journalName = "Receipt Adjustments and Discounts Journal";
        h.firstCaptions = {"Print Receipt Adjustments"};
        h.dateLabel = "Adjustment Date";
        h.startCaption = "From:";
        h.endCaption = "To:";
        h.years = YearBoxes::PreviousAndFuture;
        h.yearBoxesWereIndependent = true;
        h.lockTest = LockTest::Accounts;
        h.futureTestsCurrentLocks = true;
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/pa4_frm";
        h.firstClick = FirstClick::EntrySave;
        h.firstCaptions = {"Save"};
        h.lockTest = LockTest::Accounts;
        h.lockDefaults = {"gl523"};
        h.entryTests = EntryTests::BeforeSave;
        h.postingCaption = "Update Ledger";
        hosts.push_back(h);
    }
    {
        // The payment adjustments journal on the adjustment screen: printed,
        // then its unposted adjustments and discounts posted, each with its
        // own date, into the screen's period of the current or previous year.
        JournalHostConfig h;
        h.screen = "progs/pa600";
        h.journalName = "Payment Adjustments and Discounts Journal";
        h.firstCaptions = {"Print Payment Adjustments"};
        h.dateLabel = "Adjustment Date";
        h.startCaption = "From:";
        h.endCaption = "To:";
        h.lockTest = LockTest::Accounts;
        hosts.push_back(h);
    }
    {
        JournalHostConfig h;
        h.screen = "misc/ar5_frm";
        h.firstClick = FirstClick::EntrySave;
        h.firstCaptions = {"Save"};
        h.entryCaptions = {"Option to Directly Update", "Receipt to Bank Account"};
        h.years = YearBoxes::PreviousAndFuture;
        h.yearBoxesWereIndependent = true;
        h.entryTests = EntryTests::AfterSave;
        h.entryRight = 43;
        h.postingCaption = "Update Ledger";
        hosts.push_back(h);
    }
    return hosts;
}

}  // namespace

const std::vector<JournalHostConfig>& journalHosts() {
    static const std::vector<JournalHostConfig> hosts = makeHosts();
    return hosts;
}

const JournalHostConfig& journalHost(std::string_view screen) {
    for (const JournalHostConfig& h : journalHosts())
        if (h.screen == screen) return h;
    throw std::out_of_range("no journal screen " + std::string(screen));
}

}  // namespace torq::ledger
