// The letter merge over the company's tables: one customer record's letter
// from a template (the placeholders: letter_merge.h), and the letter's rows
// of a run's export TRANS00 and e-mail rows EM001. What every letter of a
// run shares (the company settings, the staff names, the dated messages,
// the schedules' service operations) is read once, when the merge is made.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketing/letter_merge.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The company's values of its letter placeholders ({Dealer Name} to
// {Parts Assistant}) by de001 field name, from its de001 row; empty when
// it has none.
std::map<std::string, std::string> companyLetterValues(db::Session& session,
                                                       const std::string& company);

class CustomerLetter {
  public:
    // Reads the company's first de001 row, its sales managers sp001,
    // salespeople sp002 and service advisors sp003, its dated messages
    // ms001, its inspection schedule in001 and service operations sr001,
    // leaving deleted rows out. `pictureOptions`: company option 19, 20 or
    // 21 on. Throws DbError.
    CustomerLetter(db::Session& session, std::string company, Date today, bool pictureOptions);
    ~CustomerLetter();

    // The values of the cu001 record `customer` stands on, for a template in
    // `language` with {Date} `dayOffset` days after today.
    LetterValues valuesOf(const db::Cursor& customer, std::string_view language,
                          int dayOffset = 0) const;
    // The letter of that record from `templateText`.
    std::string merge(const db::Cursor& customer, std::string_view templateText,
                      std::string_view language, int dayOffset = 0) const;

    // The letter's export row of TRANS00 and, with `email`, its e-mail row
    // of EM001 with the merged `letter`, each carrying `user`.
    struct Rows {
        db::FieldValues exportRow;
        db::FieldValues mailRow;  // empty without `email`
    };
    Rows rowsOf(const db::Cursor& customer, std::string_view letterCode,
                std::string_view language, std::string_view letter, bool email,
                std::string_view user) const;
    // Appends the rows of rowsOf to TRANS00 (its captions row first when the
    // table is empty) and EM001. Joins the caller's unit. Throws DbError.
    void record(const db::Cursor& customer, std::string_view letterCode,
                std::string_view language, std::string_view letter, bool email,
                std::string_view user) const;
    // Appends many letters' rows the same way, in the session's open unit or
    // in one of their own.
    static void recordAll(db::Session& session, const std::vector<Rows>& rows);

  private:
    struct Data;
    db::Session& session_;
    std::unique_ptr<Data> data_;
};

}  // namespace torq::marketing
