// The statistics entry form "Integration": one statistics record of the
// company on six pages of boxes generated from a maker layout, each box
// written into the record as it is left, the FROM and TO dates of the
// period's calendar month for the automatic calculation below the pages.
// The forms of the makers: `frm_GENERIC` (misc/fs080, the standard layout),
// `frm_KIA` (misc/fs010), `frm_MAZDA` (misc/fs011) and `frm_SUZUKI`
// (misc/fs013, the standard layout under its own class).
#pragma once

#include <QVariant>
#include <map>
#include <string>

#include "framework/ui/cbaseform.h"
#include "statements/statistics_layout.h"

namespace torq::framework::ui {
class ccommandbutton;
class clabel;
class cpageframe;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::statements::ui {

// Opened modally with the fiscal period and the year flag, as a list of two
// numbers (a single number is the period): a period that is missing or no
// number is 1, a missing or non-numeric flag 0; flag 0 shows the "TY"
// record, any other the "LY" one. Returns nothing. The company's 24 records
// are made first when missing (with the message "Please ensure that your
// CONNECT information in SETUP is properly defined" before, when the
// installation has no company location); a record that still cannot be
// found closes the form before it shows, without a message, and nothing is
// written. There is no save button: a box writes its one field when it is
// left, a value that is no number or does not fit the field is refused at
// the box and not written, and closing keeps every value written (a value
// still in the box being typed in is written then, or dropped after a
// question when it is refused).
class StatisticsForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    StatisticsForm(const framework::ui::FormContext& context, QVariant* argument,
                   const StatisticsLayout& layout, const QString& className);
    ~StatisticsForm() override;

    bool Init() override;
    bool QueryUnload() override;

    // Leaving the FROM or TO box: a FROM later than a non-empty TO, or a TO
    // earlier than a non-empty FROM, empties the box just left and takes the
    // focus back to it.
    void checkfield(framework::ui::ctextbox* box);
    // Command1: with FROM and TO filled, asks "ARE YOU SURE YOU WANT TO
    // UPDATE?" and on Yes recalculates the record's calculated figures under
    // the run's progress window, writing them in one unit and showing them
    // on their pages; the status bar says what was written, or that nothing
    // was changed.
    void autoCalculate();
    // Adds 1 to the box of the field the layout's sales account map gives
    // `account`, which writes the field at once; an account the map does
    // not know changes nothing.
    void integratefield(const QString& account);

    const StatisticsLayout& statisticsLayout() const { return layout_; }
    // The period and year code the form shows, after the arguments' rules.
    int period() const { return period_; }
    const std::string& yearCode() const { return yearCode_; }
    // The box of a field, null when the layout shows the field nowhere.
    framework::ui::ctextbox* statisticBox(int number) const;

    // Set when the record is missing; the form then does not open.
    bool lexit = false;

    framework::ui::cpageframe* Pageframe1 = nullptr;
    framework::ui::ctextbox* txtStart = nullptr;
    framework::ui::ctextbox* txtEnd = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;

  protected:
    // Tab from the last box of a page goes on to the first of the next page
    // (from the last page to the first), Shift+Tab back the same way.
    bool focusNextPrevChild(bool next) override;

  private:
    void readArguments(QVariant* argument);
    void buildPages();
    void buildCalculationRow();
    void fillDates();
    // The statistics box holding text not yet in its field, or null.
    framework::ui::ctextbox* boxBeingTyped() const;

    const StatisticsLayout& layout_;
    int period_ = 1;
    int yearFlag_ = 0;
    std::string yearCode_ = "TY";
    std::map<int, framework::ui::ctextbox*> boxes_;
};

class frm_GENERIC : public StatisticsForm {
    Q_OBJECT
  public:
    frm_GENERIC(const framework::ui::FormContext& context, QVariant* argument);
};
class frm_KIA : public StatisticsForm {
    Q_OBJECT
  public:
    frm_KIA(const framework::ui::FormContext& context, QVariant* argument);
};
class frm_MAZDA : public StatisticsForm {
    Q_OBJECT
  public:
    frm_MAZDA(const framework::ui::FormContext& context, QVariant* argument);
};
class frm_SUZUKI : public StatisticsForm {
    Q_OBJECT
  public:
    frm_SUZUKI(const framework::ui::FormContext& context, QVariant* argument);
};

inline constexpr const char* kGenericStatisticsForm = "misc/fs080";
inline constexpr const char* kKiaStatisticsForm = "misc/fs010";
inline constexpr const char* kMazdaStatisticsForm = "misc/fs011";
inline constexpr const char* kSuzukiStatisticsForm = "misc/fs013";

// Adds the four forms to the registry under their module names.
void registerStatisticsForms(framework::ui::FormRegistry& registry);

}  // namespace torq::statements::ui
