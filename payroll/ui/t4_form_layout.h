// What the T4 screens `misc/py800` to `misc/py860` show alike: the heading
// "Control Panel" with the hint and the screen's title, the T4 year spinner
// `spnYr`, the two file boxes shown but always disabled, and the "OK" and
// "Cancel" row.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"

#include "payroll/register_print.h"

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace torq::db {
class Session;
}
namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cspinner;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Adds the heading, the hint "Select the item you wish to report on." and
// the bold title to `layout`.
void addT4Heading(QVBoxLayout* layout, QWidget* parent, const QString& title);

// The T4 year choice: whole years 1980 to 2050, typed or spun, opening on
// defaultT4Year of today.
framework::ui::cspinner* t4YearSpinner(QWidget* parent);
// The year the spinner holds.
int yearOf(const framework::ui::cspinner* spinner);

// ".XLS File" and ".PDF File", disabled; "OK" and "Cancel".
struct T4BottomRow {
    QHBoxLayout* layout = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
};
T4BottomRow t4BottomRow(QWidget* parent);

// A T4 screen of one year: the heading and title, the prompt with the year
// spinner, what the screen adds (body), and the bottom row; modal, its
// caption the company name once started. "OK" runs `run`, "Cancel" closes.
class T4YearForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    T4YearForm(const framework::ui::FormContext& context, const char* name, const QString& title,
               const QString& prompt);
    bool Init() override;

    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  protected:
    // Adds the screen's own rows below the year (in the Tab order after it,
    // before "OK"); called once by the derived constructor, then finish().
    void addRow(QWidget* first, QHBoxLayout* row);
    void finish();
    // What "OK" does.
    virtual void run() = 0;
    const std::string& company() const { return company_; }

  private:
    QVBoxLayout* layout_ = nullptr;
    QWidget* lastInTab_ = nullptr;
    std::string company_;
};

// Previews the listing `layout` over the lines (the work cursor `rept` of
// `width` characters) with `header` as its page header; both cursors are
// closed afterwards. Nothing is shown for no lines. Returns the status
// bar's word for what was done (outputWord).
const char* previewT4Listing(db::Session& session, const char* layout, const ListingHeader& header,
                             const std::vector<RegisterLine>& lines, int width);

}  // namespace torq::payroll::ui
