// The manufacturer statements launcher `gl_frm600` (misc/gl600,
// "Manufacturer Statements" on the Accounting page): the pages, the fiscal
// period and year, blank forms, preview or e-mail; the maker's statistics
// entry and the G/L account integration open from it. OK clears the
// statement grid, holding it for this one statement, and starts the
// statement program of the company's maker; it writes nothing but the
// grid's zeroes.
#pragma once

#include <QVariant>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "statements/statement_call.h"

class QRadioButton;

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class coptiongroup;
class cspinner;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}
namespace torq::statements {
class StatementGrid;
}

namespace torq::statements::ui {

// A maker's statement program, run by the launcher while it stands aside,
// on the grid it cleared and holds (`grid`), in the launcher's session; it
// returns when every chosen page has been previewed or sent.
using StatementProgram = std::function<void(framework::ui::cbaseform& launcher, StatementGrid& grid,
                                            const StatementCall& call)>;

// The statement programs by name (letter case aside).
class StatementPrograms {
  public:
    static StatementPrograms& global();
    void add(const std::string& name, StatementProgram program);
    void remove(const std::string& name);
    // Null for a name no program has.
    const StatementProgram* find(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, StatementProgram>> programs_;
};

// The statistics form of a maker: "KIA" misc/fs010, "MAZDA" misc/fs011,
// "SUZUKI" misc/fs013, "DAEWOO" none (empty), any other misc/fs080.
QString statisticsFormOf(const std::string& maker);

// Opened modally with no argument; returns nothing. The window's caption
// is the company name. The period starts at the current period `gl501` of
// the company's integration record when it lies from 1 to 12, else at 1.
class gl_frm600 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_frm600(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::ccheckbox* opt_pg1 = nullptr;
    framework::ui::ccheckbox* opt_pg2 = nullptr;
    framework::ui::ccheckbox* opt_pg3 = nullptr;
    framework::ui::ccheckbox* opt_pg4 = nullptr;
    framework::ui::ccheckbox* opt_pg5 = nullptr;
    framework::ui::cspinner* spn_period = nullptr;
    framework::ui::coptiongroup* Optiongroup1 = nullptr;
    QRadioButton* opt_tyr = nullptr;
    QRadioButton* opt_lyr = nullptr;
    framework::ui::ccheckbox* chkBlankForms = nullptr;
    framework::ui::ccheckbox* chkUpdate = nullptr;
    framework::ui::ccheckbox* chkIntegration = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    framework::ui::ccommandbutton* cmd_OK = nullptr;
    framework::ui::ccommandbutton* cmd_Exit = nullptr;

    // The company's maker, read as the screen starts.
    std::string smanufacturer;
    // Set by the E-Mail button once its question is answered Yes.
    bool llemail = false;

    // OK: with the grid taken (else the message kGridInUseMessage and
    // nothing is cleared), clears it, stands aside while the maker's
    // program runs with its arguments, and closes the screen when it
    // returns. A program that is not available is said so; the screen
    // stays.
    void clickOK();
    // E-Mail: nothing for an address that is empty or has no "@"; else the
    // question, and on Yes OK with the e-mail flag set.
    void clickEmail();
    // "Update Manufacturer Statements": the maker (read again) has its
    // statistics form opened with the period and year while the screen
    // stands aside; "DAEWOO" none. The box is unticked again.
    void clickUpdate();
    // "G/L ACCOUNT INTEGRATION ...": misc/gl610 while the screen stands
    // aside; the box is unticked again.
    void clickIntegration();

    // The year of the choice: 1 for "Last Year", else 0.
    int year() const;
    // The call OK makes for the company's maker with the screen's choices.
    StatementCall call() const;
};

void registerGl600Form(framework::ui::FormRegistry& forms);
void addGl600Screen(shell::ScreenRegistry& screens);

}  // namespace torq::statements::ui
