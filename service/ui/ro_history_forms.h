// What the repair-order history screens share: the previewer they show the
// copies and the listing with, the company's copy settings, and their
// registration as forms and on the Service menu.
#pragma once

#include <functional>
#include <string>

#include "service/invoice_reprint.h"

namespace torq::framework::ui {
class FormRegistry;
class cbaseform;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Shows a layout over a selected cursor; the report previewer unless a test
// sets another.
using LayoutPreview = std::function<void(const std::string& layout, const std::string& alias)>;
// The report previewer over the form's session.
LayoutPreview reportPreview(framework::ui::cbaseform* form);
// The same to the previewer (`preview` true) or, after the printer prompt,
// to the chosen printer.
std::function<void(const std::string& layout, const std::string& alias, bool preview)> reportOutput(
    framework::ui::cbaseform* form);

// The settings the duplicate copies of the connected company print with.
ReprintSettings companyReprintSettings(framework::ui::cbaseform& form);

void registerRoHistoryForms(framework::ui::FormRegistry& forms);
// "Invoice Reprint", "R.O. History Search", "Invoice Copies" and "Invoice
// Void" on the "Service" page.
void addRoHistoryScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui
