// The account fields of the integration record `gl005` as the G/L
// Integration File shows them: each field's caption and the page it is on.
// The screen lays its pages out from this table, and every refusal that
// names an account of the record names it by the same caption and page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torq::ledger {

struct IntegrationAccount {
    std::string field;    // "gl502", "gl503" .. "gl5g1" (not the percentage gl5f8)
    std::string caption;  // "Labour sales"
    std::string page;     // "Repair Orders"
};

// Every account field of the record, page by page in the screen's order and
// within a page in the order the screen shows them.
const std::vector<IntegrationAccount>& integrationAccounts();
// The pages in the screen's order; the screen's first page also shows the
// current period and the percentage, and the period flags have a page of
// their own after these.
const std::vector<std::string>& integrationPages();

// The caption and the page of `field`; empty for a name that is no account
// field of the record.
std::string integrationCaption(std::string_view field);
std::string integrationPage(std::string_view field);
// "Labour sales, on the page Repair Orders": how a message names the field;
// the field itself for a name that is no account field of the record.
std::string integrationPlace(std::string_view field);

}  // namespace torq::ledger
