// The screens of the reports over the purchase orders, on the parts
// report frame: the purchase-order register misc/part57 (with its receipts
// report) and the exception report misc/part81.
#pragma once

#include <array>
#include <optional>

#include "parts/purchase_order_reports.h"
#include "parts/ui/parts_report_screen.h"

namespace torq::parts::ui {

// misc/part57: with a journal box on, OK lists the journal rows of those
// types in the dates and the screen stays open; otherwise, with an order
// type on, the register of the outstanding lines, and the screen closes.
class PurchaseOrderRegisterScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit PurchaseOrderRegisterScreen(const framework::ui::FormContext& context);
    // Every order type on, the rest off, the dates of the current month.
    bool Init() override;

    // The click rules, each when its box has just been turned on.
    void typeClicked();
    void journalClicked();
    void supplierClicked();
    void partClicked();
    // For the supervisor or a user with right 40: the parts G/L analysis,
    // again while it answers true.
    void analysis();

    bool anyJournalBox() const;
    // The look-ups' picks: a supplier code or part number, or "EXIT".
    const QString& supplierFilter() const { return supplier_; }
    const QString& partFilter() const { return part_; }

    std::array<framework::ui::ccheckbox*, 8> Check{};     // Check2 to Check9, the order types
    std::array<framework::ui::ccheckbox*, 4> Journal{};   // Check10 to Check13
    framework::ui::ccheckbox* Check1A = nullptr;          // "Supplier"
    framework::ui::ccheckbox* Check1B = nullptr;          // "Part No."
    framework::ui::ctextbox* txtStart = nullptr;
    framework::ui::ctextbox* txtEnd = nullptr;
    framework::ui::ccommandbutton* cmdAnalysis = nullptr;

  protected:
    // A journal box with a date left empty, or no box on: nothing happens.
    bool guard() const override;
    bool closesAfterRun() const override { return !anyJournalBox(); }
    ReportRun runProcedure(framework::RunProgress& progress) override;

  private:
    QString supplier_ = "EXIT";
    QString part_ = "EXIT";
};

class ExceptionReportScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit ExceptionReportScreen(const framework::ui::FormContext& context);
    // The dates of the current month; every box off.
    bool Init() override;

    // The kind whose box is on; none when every box is off.
    std::optional<OrderException> kind() const;

    // Check1 to Check3 the current orders, Check4 to Check6 the history;
    // at most one on.
    std::array<framework::ui::ccheckbox*, 6> Check{};
    framework::ui::ctextbox* txtStart = nullptr;  // first day of the month
    framework::ui::ctextbox* txtEnd = nullptr;    // last day of the month

  protected:
    // No box on, or a history box with a date left empty or the start
    // after the end: nothing happens.
    bool guard() const override;
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

}  // namespace torq::parts::ui
