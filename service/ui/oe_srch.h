// The repair-order search `misc/oe_srch`: the modal look-up through which
// the service and parts counters find an open repair order, warranty credit
// or parts invoice, open it in its entry screen, add a new one, print the
// two registers and reach the appointment book. The search, the modes and
// the result string are the rules of service/oe_srch.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/oe_registers.h"
#include "service/oe_srch.h"
#include "service/ui/ro_search_screen.h"

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Opened with the mode text (none: "OEFORM"); returns the result string of
// the chosen document, or "EXIT". Needs the context's application object
// and location.
class OE_SRCH : public RoSearchScreen {
    Q_OBJECT
  public:
    OE_SRCH(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void search() override;
    // DISPLAY ALL, a year, a column header, a double-click on the list, Add
    // and the appointments.
    void displayAll();
    void chooseYear(int index);
    void sortBy(int column) override;
    void chooseResult() override;
    void add();
    void appointments();
    // The two registers, shown through previewRegister when they hold rows.
    void salesRegister();
    void partsReceived();

    const SearchMode& mode() const { return mode_; }
    const std::vector<SearchRow>& rows() const { return rows_; }
    const std::string& filter() const { return filter_; }

    // Shows a layout over the register cursors (the previewer).
    std::function<void(const std::string& layout)> previewRegister;

    QComboBox* cmbWharehouse = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdAppointments = nullptr;
    QPushButton* cmdSalesRegister = nullptr;
    QPushButton* cmdPartsReceived = nullptr;

  private:
    void buildLayout();
    void showRows();
    SearchKey chosenKey() const;
    SearchContext searchContext() const;
    RegisterContext registerContext() const;
    void finish(const QString& result);
    // Opens an entry screen and returns when it is closed.
    void openAndWait(const QString& screen, QVariant& argument);

    SearchMode mode_;
    std::vector<SearchRow> rows_;
    std::string filter_;
    bool lrelease = false;
};

// Registers the search as "misc/oe_srch".
void registerRoSearchForms(framework::ui::FormRegistry& forms);
// The main menu's look-ups on the "Service" page.
void addRoSearchScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui
