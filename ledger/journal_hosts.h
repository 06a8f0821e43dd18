// The journal screens that carry the sub-ledger journal panel, as data: one
// row per screen saying what its panel shows, which steps its two clicks
// run and how its messages look. The panel (gl_update_panel) reads a row;
// no screen has a copy of the panel of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torq::ledger {

// What the first click of a screen runs.
enum class FirstClick {
    Listing,    // the host's listing program prints the journal ("Preview")
    PickList,   // the host's pick list of documents; the update sheet waits for OK
    Report,     // the host's report or cheques ("Print", "Summary", "Detail")
    EntrySave,  // an entry screen saving its document
};

// The year boxes of the panel. Wherever both are shown they exclude each
// other: ticking one clears the other.
enum class YearBoxes { None, Previous, PreviousAndFuture };

enum class LockTest {
    None,          // the OK cycle has no lock test
    AlwaysPasses,  // the host has one, and it passes
    Accounts,      // each counted row's accounts, then the host's default accounts
};

// Which period the update sheet's header shows.
enum class SheetPeriod { Chosen, Current };

// When an entry screen tests the period (and the locks) against its save.
enum class EntryTests { None, BeforeSave, AfterSave };

// The boxes beside the dates.
struct JournalBoxes {
    bool editList = false;         // "Edit List"
    bool integrationList = false;  // "G/L Update Integration Confirmation"
    bool updateSheet = false;      // "G/L Update Sheet"
    bool history = false;          // the history box (no caption)
    bool summary = false;          // "[Summary]": the sheet summed per account
    bool nonUpdated = false;       // "Non-Updated Invoices"
    bool deleteJournal = false;    // "Delete Journal from System" under "Update Option:"
};

// A document-type box of a screen that selects by type.
struct TypeBox {
    std::string control;  // "Check2"
    std::string caption;  // "Repair Order"
};

struct JournalHostConfig {
    std::string screen;       // "misc/pa500"
    std::string journalName;  // the static text naming the journal: "Invoice Journal"
    FirstClick firstClick = FirstClick::Listing;
    // The captions of the first click's buttons; the first one is cmdPrint's.
    std::vector<std::string> firstCaptions;

    // The document date the range selects on ("Invoice Date"); empty for a
    // screen without dates. The two boxes are captioned startCaption and
    // endCaption; a range in the current month fills them at opening.
    std::string dateLabel;
    std::string startCaption = "Starting";
    std::string endCaption = "Ending";
    bool currentMonth = false;
    bool bothDatesRequired = false;  // the first click does nothing without both
    bool chequeNumbers = false;      // the range is one of cheque numbers, not dates

    JournalBoxes boxes;
    // Type boxes, all ticked at opening; with none ticked the first click
    // prints nothing (the update sheet then takes every type).
    std::vector<TypeBox> typeBoxes;
    // The listing is wanted when either date is given (else both).
    bool eitherDate = false;
    // Unless "Non-Updated Invoices" is ticked, every click first asks that
    // both dates lie in one calendar year (an empty date is year 0).
    bool calendarYearRule = false;
    // The screen closes after a listing of the non-updated documents.
    bool closeAfterNonUpdated = false;
    // A first click that lists nothing leaves the screen open with its
    // choices and dates, and says so.
    bool staysOpenWhenNothingListed = false;
    // The update sheet prints nothing while the history box is ticked, and
    // the screen stays open.
    bool sheetRefusesHistory = false;
    // "[Summary]" stays free after the listing; ticked then, OK prints the
    // summary sheet over the current rows and posts nothing.
    bool summaryAfterListing = false;
    // With the history box the update sheet also takes posted documents of
    // the date range.
    bool sheetWithHistory = false;
    // Without "Delete Journal from System" the screen closes after the list.
    bool closeUnlessDeleteJournal = false;

    YearBoxes years = YearBoxes::Previous;
    // The screen had its two year boxes independent of each other; the panel
    // makes them exclusive there too, so that the target year is never open.
    bool yearBoxesWereIndependent = false;
    bool periodNotApplicable = false;  // "N/A" in place of the period: no period test

    bool closedPeriodTest = true;
    bool closedPeriodHalvex = false;  // through the message form with the stop icon
    bool dateTest = false;
    LockTest lockTest = LockTest::None;
    // A posting into the future year is tested against the current year's
    // locks (otherwise the future year has none).
    bool futureTestsCurrentLocks = false;
    bool lockPlainBoxes = false;  // lock messages in plain stop boxes, not the message form
    // Default accounts tested once after the rows (field names of gl005).
    std::vector<std::string> lockDefaults;
    std::string sheetTitle;  // empty: the screen prints no update sheet
    SheetPeriod sheetPeriod = SheetPeriod::Chosen;
    bool sheetBatchLine = false;    // rpt104: the next batch number and the deposit date
    bool sheetSummaryForm = false;  // "[Summary]" prints output/gl901
    bool sheetOnSecondClick = false;

    // The posting box.
    std::string postingCaption = "Update Journal";
    std::string postingControl = "Check1";
    bool ledgerPosting = true;  // false: the box runs the host's own update
    // The host's posting tests the integration itself and says why it
    // refuses; the panel then asks nothing of the integration accounts.
    bool hostTestsIntegration = false;

    EntryTests entryTests = EntryTests::None;
    // Entry screens: the box, spinner and year boxes are enabled only for
    // "SUPERVISOR" or this position of gcaccessoptions (0: for everyone).
    int entryRight = 0;
    std::vector<std::string> entryCaptions;  // "Option to Directly Update" ...

    bool hasSheet() const { return !sheetTitle.empty(); }
    bool hasDates() const { return !dateLabel.empty(); }
};

// The screens; the payables invoice journal, the fullest, first.
const std::vector<JournalHostConfig>& journalHosts();
// The row of a screen ("misc/ar500"); throws std::out_of_range for another.
const JournalHostConfig& journalHost(std::string_view screen);

}  // namespace torq::ledger
