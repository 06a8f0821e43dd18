// What the repair-order search and the history search screens share: the
// base screen with the search text and its three hidden holders, the key
// buttons, the range and basis boxes with their clicks, the year and
// advisor lists, the result list and its count. Each screen adds its own
// selectors and runs its own search over the tables it reads.
#pragma once

#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "platform/value/value.h"
#include "service/oe_srch.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace torq::service::ui {

class RoSearchScreen : public framework::ui::cbaseform {
  public:
    // The search (Command1) and searchrecords, which then moves the focus
    // to the first result (none selected) or back to the search text.
    virtual void search() = 0;
    void searchrecords();
    // Enter in the search text (not blank) runs searchrecords, and goes no
    // further: the window's default button is not pressed by it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A click on a date-range box ("All" asks first over many rows; a
    // refused "All" ticks the range that holds again and searches nothing)
    // and on the date basis.
    void clickRange(DateRange range);
    void clickBasis(bool closed);

    DateRange range() const { return range_; }

    // Today for the ranges and the year selector; the clock's unless a test
    // sets it before the screen starts.
    Date today;

    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtRO = nullptr;
    QLineEdit* txtVIN = nullptr;
    QLineEdit* txtName = nullptr;
    std::vector<QRadioButton*> optSearch;  // in the order of searchKeys()
    std::vector<QCheckBox*> checks;        // Check1 .. Check7
    QCheckBox* chkRODate = nullptr;
    QCheckBox* chkRODateClosed = nullptr;
    framework::ui::ccombobox* cmbServiceAdvisor = nullptr;
    QComboBox* cmbYear = nullptr;
    QPushButton* Command3 = nullptr;
    QTreeWidget* lstResults = nullptr;
    QLabel* lblRecCount = nullptr;

  protected:
    // A modal, centred screen answering "EXIT" until a choice, today from
    // the clock.
    explicit RoSearchScreen(const framework::ui::FormContext& context);
    // The mode text the screen is opened with; none without a text.
    static std::optional<std::string> modeArgument(const QVariant* argument);
    // A control's text trimmed, as the rules take it; a rule's text for a
    // control.
    static std::string s(const QString& text) { return text.trimmed().toStdString(); }
    static QString q(const std::string& text) { return QString::fromStdString(text); }

    // "Search Key" with txtSearch (Enter searches a non-blank text), the
    // hidden holders, the key buttons (a click searches), Check1 to Check7
    // and the basis boxes ("RO Date" ticked), in rows 0 to 3 of `top`.
    void addSearchKeyControls(QGridLayout* top);
    // The screen's layout with the grid of its controls on top, the key
    // controls already in it.
    QVBoxLayout* startLayout(QGridLayout*& top);
    // cmbServiceAdvisor, cmbYear and Command3 ("DISPLAY ALL"), made for the
    // screen to place.
    void makeSelectors();
    // The key buttons enabled as the mode has them.
    template <class Mode>
    void enableKeys(bool (*enabled)(SearchKey key, const Mode& mode), const Mode& mode) {
        for (size_t i = 0; i < searchKeys().size(); ++i)
            optSearch[i]->setEnabled(enabled(searchKeys()[i].key, mode));
    }
    // The first search: no choice kept, "RO Number", the text and range as
    // they stand.
    void firstSearch();
    // The year list (a blank entry, then the last twenty years up to this
    // one, this one chosen) and the company's active advisors (code and
    // name, then a blank entry, chosen).
    void fillYearsAndAdvisors(const std::string& company);
    void tickRange(DateRange range);
    // After a search by `key`: the range it took ticked, the search text
    // shown without apostrophes and kept in the key's holder, the other
    // holders cleared.
    void showSearched(DateRange range, SearchKey key);
    // A result's date as the list shows it, "mm/dd/yyyy"; blank when empty.
    static QString dateText(Date date);
    void resetfields(QLineEdit* filled);
    // The focus on the first result when there is one (after DISPLAY ALL).
    void focusFirstResult();
    // Whether DISPLAY ALL or "All" goes ahead: at once up to the rows the
    // question waits for, else when the user answers "Yes".
    bool askDisplayAll();
    // The result list lstResults with its headings, the widths of its
    // first seven columns (the others hidden), its sorts by a click on a
    // heading and its choice by a double-click, then lblRecCount under it.
    void addResultList(QVBoxLayout* layout, const QStringList& headings, const int (&widths)[7]);
    virtual void sortBy(int column) = 0;
    virtual void chooseResult() = 0;
    // A row of the result list with the texts of its columns.
    void addResultRow(const QStringList& columns);
    // The look-up count under the list, "12 of 3456 Records", of the rows
    // of the header table the search read. The screen searches as it opens,
    // so there is always a search to count.
    void showCount(size_t shown);

    DateRange range_ = DateRange::Today;
    long long total_ = 0;
    QString lcpart;
};

}  // namespace torq::service::ui
