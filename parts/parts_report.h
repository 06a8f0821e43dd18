// What the parts report screens share, without a screen: the make, items,
// cost-basis and in-active filters, the unit cost of a part by cost basis,
// the selection and options texts, the one-row header cursor `header1`,
// the scan of the company's parts master and the quantity, money and date
// texts the report cursors hold. Each report's own procedure (part21,
// part64, part65 ...) builds on these and leaves `header1` and its detail
// cursor open for the screen to print.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/run_progress.h"
#include "parts/stock.h"
#include "platform/db/catalogue.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::parts {

// --- the texts of the report cursors -------------------------------------------

// The quantity text: the number rounded to a whole number, right-aligned in
// 10 characters ("        -3"). A number of more than 10 characters is
// written whole, wider, never cut.
std::string quantityText(long long quantity);
std::string quantityText(const Decimal& quantity);
// The money text: "$" and the amount rounded to three decimals, no leading
// blanks, the number part at most 10 characters: a number too long for
// three decimals keeps as many as fit, rounded ("$12345678.5"); a minus
// sign comes right after the "$" ("$-5.000"). Only an integer part longer
// than 10 characters makes the text longer, written whole.
std::string moneyText(const Decimal& amount);
// The date text: the date in the session's date format with a four-digit
// year (10 characters); the empty date gives blanks between the format's
// separators ("  /  /    ").
std::string dateText(Date date, const ValueSettings& settings);

// --- the filters ----------------------------------------------------------------

// Text equality as the reports compare: trailing blanks ignored.
bool sameText(std::string_view a, std::string_view b);

// The make filter: a blank make lets every part pass, any other only the
// parts of exactly that make.
bool makePasses(std::string_view chosenMake, std::string_view partMake);

// The two boxes of the items filter, "Items with Inventory" and "Items
// with NO Inventory".
struct ItemsChoice {
    bool withInventory = true;
    bool withNoInventory = false;
    // False when both boxes are off: OK then does nothing.
    bool chosen() const { return withInventory || withNoInventory; }
};
// "ALL", "w/Inventory", "w/No Inventory"; empty with both boxes off.
std::string itemsWord(const ItemsChoice& items);
// Both boxes: every part; "with" alone: on hand above 0; "NO" alone: 0 or
// below; neither: none.
bool itemsPass(const ItemsChoice& items, long long onHand);

// The cost basis boxes, exactly one of them on.
enum class CostBasis { Average, LastReceived, Fifo };
// The unit cost of a part, not rounded: the weighted average of the layers
// (layer 1's cost when their quantities add up to 0); the cost of the
// newest layer whose cost is not 0, whatever its quantity (0 when all are);
// or layer 1's cost.
Decimal unitCost(const Layers& layers, CostBasis basis);

// The in-active boxes, independent of each other.
struct InactiveChoice {
    bool onlyInactive = false;     // "Include ONLY In-Active"
    bool excludeInactive = false;  // "Exclude In-Active"
};
// Both on: no part passes.
bool inactivePasses(const InactiveChoice& choice, bool inactive);
// "{Include ONLY In-Active Parts}" and then "{Exclude In-Active Parts}"
// for the boxes that are on, empty when neither is.
std::string inactiveOptionsText(const InactiveChoice& choice);

// The selection text of the screens with a make filter and an items
// filter: "Make: FORD, Items: ALL", or "Items: ALL" with no make chosen.
std::string selectionText(std::string_view make, const ItemsChoice& items);

// --- the header row ----------------------------------------------------------------

// The company as the header names it: `gcdealername` and `gcaddress`.
struct ReportHeading {
    std::string dealerName;
    std::string address;
};

// The widths of `header1`'s texts; `rpt101` is always C(45).
struct HeaderWidths {
    int title = 60;
    int address = 120;
    int selection = 50;
    int options = 50;
};

// A field `header1` has after `rpt104`, with its value.
using HeaderField = std::pair<db::FieldDecl, Value>;

// Creates the work cursor `header1` (replacing an open one) with one row:
// `rpt100` the title, `rpt101` the dealer name, `rpt102` the address,
// `rpt103` the selection text, `rpt104` the options text, each cut at its
// width, then `extra`. Every parts report and journal print heads its
// layout from it.
db::Cursor& createHeader1(db::Session& session, std::string_view title,
                          const ReportHeading& heading, std::string_view selection,
                          std::string_view options, const HeaderWidths& widths,
                          const std::vector<HeaderField>& extra = {});

// --- the scan --------------------------------------------------------------------

// A part as the reports read it from `pt001`; texts without trailing blanks.
struct PartRecord {
    std::string company, number, description, unit, make, partClass, status;
    Decimal listPrice, wholesalePrice, warrantyPrice, componentPrice;
    Layers layers{};
    std::array<long long, 4> onHand{};          // Main, ALT-1, ALT-2, ALT-3
    std::array<std::string, 3> bins;            // pt125, pt126, pt127
    Date catalogueDate, lastSale, lastReceipt;  // pt133, pt134, pt135
    bool inactive = false;
    // Low, high, order point and floor (pt128 to pt131), and the whole
    // number shown beside the unit (pt132).
    std::array<long long, 4> stockLevels{};
    long long unitCount = 0;
    long long recno = 0;  // the row of pt001

    // The stock of the four warehouses together.
    long long totalOnHand() const { return onHand[0] + onHand[1] + onHand[2] + onHand[3]; }
};

// Visits the live parts of `company`, and of no other company, in the
// order of `PT001K` (by make, then part number), each read as it stands
// when it is reached; no row is locked. Tells `progress` (when given) the
// parts read of the company's ("Parts: 1,204 of 100,000"), a part a unit,
// and stops between two parts on its Cancel: false then.
bool scanParts(db::Session& session, std::string_view company,
               const std::function<void(const PartRecord&)>& visit,
               framework::RunProgress* progress = nullptr);

// A monthly history a scan reads beside the parts: its table (`pt002`,
// `pt003`), the tag on company + part number it is read by, and the fields
// wanted of a part's row.
struct HistoryFields {
    std::string table;
    std::string tag;
    std::vector<std::string> fields;
};

// A part's rows of the histories asked, in their order: the values of each
// one's fields, empty when the part has no row there.
using HistoryValues = std::vector<std::vector<Value>>;

// scanParts for the parts `wanted` takes, each visited, in the same order,
// with its rows of `histories`. The rows of a few thousand parts are read
// together, so a history costs a few statements however many parts there
// are, instead of one each. The row of a part is the one an exact seek of
// its padded company and part number finds, deleted rows left out. Stops
// on Cancel as scanParts does, the parts read since the last visit not
// visited: false then.
bool scanPartsWithHistory(db::Session& session, std::string_view company,
                          const std::vector<HistoryFields>& histories,
                          const std::function<bool(const PartRecord&)>& wanted,
                          const std::function<void(const PartRecord&, const HistoryValues&)>& visit,
                          framework::RunProgress* progress = nullptr);

// --- the detail cursors ------------------------------------------------------------

// A text column of a detail cursor: its name and the width its report
// gives it.
struct TextColumn {
    const char* name;
    int width;
};

// Creates the work cursor `alias` (replacing an open one) of text columns
// and appends `rows`, each a text per column, in the order `order` lists
// them (empty: as they stand). A column is made wider than its width when
// a row's text is longer, so nothing is cut.
using TextRows = std::vector<std::vector<std::string>>;
db::Cursor& createTextCursor(db::Session& session, std::string_view alias,
                             const std::vector<TextColumn>& columns, const TextRows& rows,
                             const std::vector<size_t>& order = {});

// Two texts in the reports' order: the shorter padded with blanks, then
// character by character; below 0, 0 or above 0.
int compareTexts(std::string_view a, std::string_view b);

// The bin sort: rows ordered by make, then bin 1 (with `byBin`), then part
// number, each compared as blank-padded texts in character order; a blank
// bin comes first within its make. Stable.
struct SortKey {
    std::string make, bin, number;
};
std::vector<size_t> binSortOrder(const std::vector<SortKey>& keys, bool byBin);

// --- a report's run ---------------------------------------------------------------

// The values of a screen's shared controls, as its report procedure takes
// them.
struct PartsReportRequest {
    std::string company;  // gcdealercode: only this company's parts are read
    ReportHeading heading;
    std::string make;  // the make list's value; blank: every make
    ItemsChoice items;
    CostBasis costBasis = CostBasis::Average;
    InactiveChoice inactive;
    bool binSort = false;  // "Primary Sort by BIN Location"
    Date today;            // the day of the run
};

// What a report procedure left for its screen: `rows` rows in the cursor
// `detail` (the one the layout prints) and `header1`, unless it was stopped.
struct ReportRun {
    bool stopped = false;
    long long rows = 0;
    std::string detail{};
    std::string layout{};
    // What a run that writes says it did ("Parts recounted: 1,204"), on the
    // status bar after its print; for a stopped run the whole sentence.
    // Empty for a report that only reads.
    std::string note{};
    // The report's own name where its layout serves more than one report:
    // the preview's title and the name its status gives ("Purchase
    // Analysis: nothing to list."). Empty: the layout's name.
    std::string title{};
};

// The make filter and the items filter (on `onHand`) of the request.
bool makeAndItemsPass(const PartsReportRequest& request, const PartRecord& part, long long onHand);

// The end of a run that listed `rows`: the detail cursor `detail` of
// `columns` made from them (in `order`, empty: as they stand) and
// selected, and the run that names it and `layout`.
ReportRun listedRun(db::Session& session, const char* detail, const char* layout,
                    const std::vector<TextColumn>& columns, const TextRows& rows,
                    const std::vector<size_t>& order = {});
// A run that was stopped: nothing to print.
inline ReportRun stoppedRun(const char* detail, const char* layout) {
    return {true, 0, detail, layout};
}

// The rows of a report's work cursor gathered and appended a few thousand
// a statement (a row appended alone is a unit of work of its own: three
// round trips on a server). Each row holds the cursor's fields in order;
// flush() appends what is left.
class DetailRows {
  public:
    explicit DetailRows(db::Cursor& cursor) : cursor_(cursor) {}
    void add(std::vector<Value> row);
    void flush();

  private:
    db::Cursor& cursor_;
    std::vector<std::vector<Value>> rows_;
};

}  // namespace torq::parts
