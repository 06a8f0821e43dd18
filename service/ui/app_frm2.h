// APP_FRM2, the operation-code entry of an appointment: a small modal grid
// of the appointment's `ap003` lines, each an operation code of the
// company's `op001` with its description, pay type, hours, rate and amount.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "service/appointment_book.h"

class QPushButton;
class QTableWidget;

namespace torq::service::ui {

// Opened modally with the appointment number as text (seven characters,
// zero- or space-filled; read by its value). OK stores the grid as the
// number's lines in one unit of work: new rows are added, changed ones
// replaced, removed ones removed; Cancel stores nothing. Returns nothing.
// The amount follows hours × rate until it is typed. Refuses to start
// without the context's application object and location, or without a
// number.
class APP_FRM2 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    APP_FRM2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    long long number() const { return number_; }
    // The pay types offered.
    static const QStringList& payTypes();

    // --- the grid's actions (the buttons call them) ---------------------
    int addLine();
    void removeLine(int row);
    void setCode(int row, const QString& code);
    void setHours(int row, const QString& hours);
    void setRate(int row, const QString& rate);
    void setAmount(int row, const QString& amount);
    void setPayType(int row, const QString& payType);
    void setDescription(int row, const QString& description);
    bool accept_();  // OK: stores and closes
    void cancel();

    const std::vector<OperationLine>& lines() const { return lines_; }

    QTableWidget* grdLines = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    void showLine(int row);
    void cellEdited(int row, int column);

    long long number_ = 0;
    std::string company_;
    std::vector<OperationLine> lines_;
    std::vector<bool> amountTyped_;
    // The op-code boxes' list, the company's codes read once when a box's
    // list is first wanted; a box shows its own code found on its key.
    framework::ui::ccombobox::RowReader codeReader_;
    bool showing_ = false;
};

}  // namespace torq::service::ui
