// misc/le2setup: the follow-up letter screen frmLetter. Opened with a
// letter type ("2 " booklets, "2A" thank-you, "2B" appointment, "2C"
// reminder, "2F" follow-up) and, for one customer, a customer number. OK
// has the service letters made and previewed (the appointment run over all
// customers with the birthday and anniversary letters first), asks whether
// journals, labels and an export file are to be made for the printed
// letters and, when one is wanted, queues the run's e-mail letters, records
// the run and writes its export files. One run per company at a time. For
// SUPERVISOR a lower band holds the recalculation of the next due dates and
// the company filters. With a customer number the screen never shows: its
// run starts at once and DoForm returns the letters recorded.
#pragma once

#include <optional>
#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

// Its own namespace: the journal preview misc/le3setup has a frmLetter too.
namespace le2setup {

class frmLetter : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // `argument`: the letter type, or a list of the type and the customer
    // number (17 characters; blank or missing: all customers).
    frmLetter(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    // One customer: the run, without showing the screen.
    int exec() override;

    std::string rptlettertype;
    std::string rptlettercode;
    std::string lcvin;  // the customer number, or 17 blanks
    bool llrecalculate = false;
    bool llrecalculatex = false;

    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* rptOptions = nullptr;
    QLineEdit* txtDate1 = nullptr;
    QLineEdit* txtDate2 = nullptr;
    QComboBox* cmbSort = nullptr;
    QCheckBox* chkJournal = nullptr;
    QCheckBox* chkLabel = nullptr;
    QCheckBox* chkExportFile = nullptr;
    QCheckBox* chkEmail = nullptr;
    QCheckBox* chkRePrint = nullptr;
    QComboBox* cmbDays = nullptr;
    QLabel* lblComment1 = nullptr;
    QLabel* lblComment2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* administrator = nullptr;
    QCheckBox* chkReCalculate1 = nullptr;
    QCheckBox* chkReCalculate1X = nullptr;
    QCheckBox* chkReCalculate2 = nullptr;
    QCheckBox* chkReCalculate3 = nullptr;

    // The OK run. True when it ran (the screen then closes); false when it
    // did nothing (From after To, type "2F", another user's run, a Cancel
    // while the letters were made) and the screen stays open.
    bool cmdOK_Click();
    // The sort item's order number: "V.I.N." 1, "Last Name" 2, "Postal Code" 3.
    int order() const;
    // The potential-lost line of a reminder run from the current dates.
    void refreshComment();
    // The letters the last OK run recorded.
    long long recorded() const { return recorded_; }

  private:
    Date dateOf(const QLineEdit* box);
    // The date typed in `box`: the empty date for a blank box, nullopt (and
    // `why`, the message) for a text that is no date.
    std::optional<Date> typedDate(const QLineEdit* box, QString& why);
    QString dateText(Date date);
    bool ask(const char* question);
    void administratorBox(QCheckBox* box);
    bool oneCustomer() const;
    long long recorded_ = 0;
};

}  // namespace le2setup

// Adds misc/le2setup.
void registerLetterForm(framework::ui::FormRegistry& forms);
// Its entries on the Marketing page, one per letter type.
void addLetterScreens(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
