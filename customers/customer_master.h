// What the customer master forms share below the screen: the modes their
// callers pass, the customer number a new record draws, the business object
// that numbers and dates a customer record as it saves it, and the ship-to
// addresses `sh001` with the next ship-to number of a customer.
#pragma once

#include <QString>
#include <string>

#include "framework/vbizness.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::customers {

// The schema step that added the ship-to addresses sh001.
inline constexpr int kShipToStep = 7;

// Declares sh001 in the company database: sh100 company C(5), sh101
// customer number C(17), sh102 ship-to number C(3) (zero-filled), sh103
// name C(45), sh104 and sh105 address lines C(45), sh106 city C(20), sh107
// province C(3), sh108 country C(3), sh109 postal code C(11), sh110
// telephone C(17). Unique tag SH001A = company + customer number + ship-to
// number.
void declareShipToTable(db::Catalogue& catalogue);

// How a master form was asked to open.
struct MasterMode {
    bool known = false;         // a mode the master forms know
    bool readOnly = false;      // an inquiry: nothing can be changed
    bool adding = false;        // a new record
    bool quotation = false;     // a new record is a quotation ("Q-" number)
    bool otherCompany = false;  // the record is in the second company's table
};
// "SHOWROOMQUOTE", "SHOWROOMEDIT", "SALESEDIT", "SERVICE_EDIT" and
// "PARTS_EDIT" edit; "SALESINQUIRY" and "SALESINQUIRYx" are inquiries;
// "QUOTEADD" and "SALESADD" add; "MAIN_MENUxIC" is an inquiry on the second
// company's table. Any other text is unknown and opens as an inquiry.
MasterMode masterMode(const QString& mode);

// The next customer number of `company`: "S-" (a quotation: "Q-") and the
// seven digits drawn from counter "001". Inside the session's unit of work
// the number belongs to it. Throws as shell::draw_counter, and
// std::out_of_range when the number drawn is past kLastCustomerNumber (the
// counter has no wrap; the draw is undone with the unit).
inline constexpr long long kLastCustomerNumber = 9999999;
std::string newCustomerNumber(db::Session& session, const std::string& company, bool quotation);

// The shared hand-out of the next customer number: "S-" and seven digits
// from counter "001", as newCustomerNumber draws them. Callers that number
// otherwise keep the digits from the third character on.
std::string get_customer_number(db::Session& session, const std::string& company);

// Customer numbers for the many new records of one unit of work (an
// import's rows sharing a unit): the first drawn as get_customer_number
// draws it, which keeps counter "001" locked until the unit ends, the next
// ones counted on from it, and the counter written once by finish() before
// the unit commits. No one else can draw meanwhile, so the numbers are the
// ones single draws would hand out; a unit rolled back gives them all back.
class CustomerNumberDraws {
  public:
    CustomerNumberDraws(db::Session& session, std::string company);
    // Whether next() has a number that fits seven digits; reads the counter
    // when none has been drawn in this unit yet, and changes nothing.
    bool available();
    // "S-" and the next seven digits. Throws as get_customer_number.
    std::string next();
    // Writes the last number handed out to the counter; call it inside the
    // unit, before its commit. The next unit draws afresh.
    void finish();
    // Forgets the numbers of a unit that was rolled back: it gave them back.
    void forget() {
        last_ = 0;
        counted_ = false;
    }

  private:
    db::Session& session_;
    std::string company_;
    long long last_ = 0;   // the last number handed out in this unit; 0: none
    bool counted_ = false;  // numbers after the drawn one, not yet written
};

// The next free ship-to number of a customer: one more than the highest
// held by the customer's live rows of sh001, zero-filled to three digits
// ("001" for the first).
std::string nextShipToNumber(db::Session& session, const std::string& company,
                             const std::string& customer);

// The business object of a customer record (cu001). A new row takes the
// connected company's code and today's as-of date; when it is saved
// without a customer number it draws one inside the save's unit of work
// (the VIN field holds the number until a VIN is written), so two users
// never get one number and a save that fails gives it back. Every save
// stamps the last-changed date. A save that sets a hold or delete code in
// cu1b9 (isHoldOrDeleteCode) appends, in its unit, the "DEL" history row
// dated today by the user gcid; "END", blank and an unchanged code write
// none.
class customerbizobj : public framework::vbizobj {
    Q_OBJECT
    Q_PROPERTY(bool lQuotation MEMBER lQuotation)
  public:
    explicit customerbizobj(QObject* parent = nullptr) : framework::vbizobj(parent) {}
    void onnew() override;
    bool lQuotation = false;

  protected:
    int commitRows(bool allRows, bool force, Failure& failure) override;
};

// The business object of a customer's ship-to addresses (sh001): a new
// row takes the connected company's code, the customer number cCustomer
// and the customer's next ship-to number.
class shiptobizobj : public framework::vbizobj {
    Q_OBJECT
    Q_PROPERTY(QString cCustomer MEMBER cCustomer)
  public:
    explicit shiptobizobj(QObject* parent = nullptr) : framework::vbizobj(parent) {}
    void onnew() override;
    QString cCustomer;
};

// Registers customerbizobj and shiptobizobj with the program's object registry; safe to
// call more than once.
void addCustomerObjectClasses();

}  // namespace torq::customers
