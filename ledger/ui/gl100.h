// The journal entry setup `misc/gl100` (form GL_FRM1): where every manual
// journal entry starts. The user picks a fiscal year and a period and opens
// the general transaction entry for a new batch, or modifies or deletes a
// posted batch.
#pragma once

#include <QVariant>
#include <memory>

#include "framework/ui/cbaseform.h"

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::ledger {
struct LedgerMessage;
struct ListingCompany;
}  // namespace torq::ledger

namespace torq::ledger::ui {

// Opened modally from the main menu, without arguments or, from "G/L
// Journal Listings", with kListingsArgument; returns nothing.
// Titled with the company's name. Refuses to open, with the integration
// message, when the company has no integration record of its own.
//
// OK opens `misc/gl110` with the year code and period for a new batch, or
// with the year code, period, batch number and the year code the batch was
// found in to modify it; a deletion removes the batch with its bank items
// in one unit. A refusal keeps the screen open. Opened for the listings, OK
// with no listing chosen opens no entry: it says what to tick or type.
inline constexpr const char* kListingsArgument = "LISTINGS";

class gl100 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl100(const framework::ui::FormContext& context, QVariant* argument);
    ~gl100() override;

    bool Init() override;

    // The handlers, as a user's action runs them.
    void chooseYear(int option);  // 1 CY, 2 LY, 3 FY, 4 2X, 5 3X
    void changePeriod(int period);
    void enterBatchMode();
    void enterRangeMode();
    void leaveFirstBound();
    void leaveLastBound();
    void leaveBatch();  // the batch number box is left
    void tickModify(bool on);
    void tickDelete(bool on);
    void tickNotInBalance(bool on);
    void clickVerify();  // the exception listing box
    void ok();

    // The period label and the year text, as calc_gl_period sets them.
    QString periodLabel() const;
    QString yearText() const;

  private:
    void calc_gl_period();
    void setYearText(const QString& text);
    void clearUnbalancedListing();
    void clearRange();
    void clearForRange();
    void leaveStart();
    ListingCompany listingCompany() const;
    void showMessage(const LedgerMessage& message);
    bool ask(const QString& question, const QString& title);
    void openEntry(const QVariantList& parameters);
    // What to tick or type for a listing, in the mode the screen is in.
    QString listingWanted() const;
    bool changesPermitted() const;
    void modifyOrDelete(const QString& batch);

    struct State;
    std::unique_ptr<State> d_;
};

void registerGl100Form(framework::ui::FormRegistry& registry);
// Adds the main menu's entries that open "misc/gl100", in the group
// "Accounting": "General Transaction Entry" and "G/L Journal Listings" (the
// screen prints the journal listings too).
void registerGl100Screen(shell::ScreenRegistry& screens);

}  // namespace torq::ledger::ui
