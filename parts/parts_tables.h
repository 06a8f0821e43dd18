// The parts department's stock tables, declared once as data: the parts
// master `pt001` with its history twin `pt001h`, the receipts history
// `pt003`, the parts journal `pt007`, the alternate part numbers `pt005` and
// the boat dealers' makes `mt005`.
#pragma once

#include <string>

#include "platform/db/catalogue.h"

namespace torq::parts {

// The schema step that added the parts tables.
inline constexpr int kPartsTablesStep = 5;
// The schema step that added the kit components `pt006`.
inline constexpr int kPartKitsStep = 6;
// The schema step that added the sales history `pt002`.
inline constexpr int kPartsSalesStep = 8;
// The schema step that marked the description tag `PT001E` of `pt001` as
// searched for a text inside its keys (on a server, its second index).
inline constexpr int kPartDescriptionSearchStep = 11;
// The schema step that added the stock levels `pt128` to `pt131` and the
// number `pt132` shown beside the unit to the parts master and its history.
inline constexpr int kStockLevelsStep = 26;
// The schema step that gave the sales and receipts histories their room
// for updates.
inline constexpr int kPartsHistoryRoomStep = 36;

inline constexpr int kCompanyWidth = 5;
inline constexpr int kPartNumberWidth = 25;

// The one layout of the parts master under `name` (`pt001`, `pt001h`).
db::TableDecl partsMasterLayout(const std::string& name);

// Declares, in the company database (schema step 5):
// - `pt001` and `pt001h`: identity, prices, the five cost layers (quantity
//   N(10), unit cost N(10,3)), the four warehouses' on hand, on order,
//   allocated and available, bins, dates, the physical-count block and the
//   last purchase-order receipt's costs; tags `PT001A` (company + part
//   number, unique among rows with a company code) to `PT001N`;
// - `pt003`, one row per part (`PT003A`, unique among rows with a company
//   code), quantity and value received per month of four years;
// - `pt007`, the journal (`PT007A` = company + part number + date);
// - `pt005` (`PT005A`) and `mt005` (`MT005A`);
// - (schema step 6) `pt006`, the components of a kit part (`PT006A` =
//   company + kit part number);
// - (schema step 8) `pt002`, one row per part (`PT002A`, unique among rows
//   with a company code), quantity and amount sold per month of four years;
// - (schema step 11) `pt001`'s `PT001E` searched for a text inside its keys;
// - (schema step 26) the stock levels `pt128` low, `pt129` high, `pt130`
//   order point and `pt131` floor (whole numbers, 0 = not set) and `pt132`,
//   in `pt001` and `pt001h`;
// - (schema step 36) `pt002` and `pt003` keep half of each page free for
//   their rows' new versions (on a server).
// Throws DbError 24 when any of them is declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::parts
