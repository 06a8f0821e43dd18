// What the deal sub-forms share: opened modally with the record number of a
// deal's cu001 row (alone or first in a list), they work on their own
// handles in their own data session, so the caller's tables and positions
// stay; their caption is the design caption, " - " and the customer's
// name; they refuse to open, with one message, when no deal record was
// given.
#pragma once

#include <QString>
#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "vehicles/deal_rows.h"

namespace torq::db {
class Cursor;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

// "Finance - JANE Q DOE": the first name without trailing blanks, then the
// trimmed initial and last name, each after a blank when not empty.
QString dealCaption(const QString& designCaption, const db::Cursor& cu001);

class DealSubForm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // The message shown when the form is opened without a deal record.
    static const QString kNoDealMessage;

    // The record number of the deal's cu001 row (0 when none was passed).
    long long nrecno = 0;
    // The design caption.
    QString scaption;

  protected:
    DealSubForm(const framework::ui::FormContext& context, QVariant* argument,
                const QString& designCaption);

    // Opens cu001 under `alias` in the form's session, shared, and goes to
    // nrecno; sets the caption. False (after the one message) when nrecno
    // is not a record of cu001.
    bool openDeal(const char* alias);
    db::Cursor& deal() const { return *deal_; }
    // The deal's company code and customer number, padded.
    std::string company() const;
    std::string customer() const;
    // The deal's cu002 and cu003 rows through the find-or-create service,
    // then opened under `cu002Alias` / `cu003Alias` (empty: not needed) and
    // positioned on them.
    vehicles::DealRows openDealRecords(vehicles::DealRecords which,
                                       const std::vector<std::string>& zeroed,
                                       const char* cu002Alias, const char* cu003Alias);
    // The second argument when it is a text (the caller's mode).
    QVariant secondArgument() const { return second_; }

  private:
    db::Cursor* deal_ = nullptr;
    QVariant second_;
};

// Registers the deal sub-forms misc/cu100, misc/cu200, misc/cu600,
// misc/cu601, misc/cu615, misc/cu620 and misc/cu621, the lender file
// tb2form, the people files sp1form and sp2form and the users' salesperson
// links misc/sa100 (for "SUPERVISOR" from the main menu); and the
// main-menu entries of those four.
void registerDealForms(framework::ui::FormRegistry& forms);
void registerDealScreens(shell::ScreenRegistry& screens);

}  // namespace torq::customers::ui
