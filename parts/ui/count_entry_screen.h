// The count entry misc/part72 ("Inventory Entry"): the counted quantity of
// one part and warehouse typed against the part's tag number, with its three
// bins; a second count of one part and warehouse asks whether to add to the
// previous one. "Parts" and "History" bring a part into the count. The log
// lists the counts accepted since the screen was opened.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "parts/physical_count.h"

class QTableWidget;

namespace torq::framework::ui {
class ctextbox;
class ccombobox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

class CountEntryScreen : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    explicit CountEntryScreen(const framework::ui::FormContext& context);
    bool Init() override;

    // --- the screen's steps ------------------------------------------------
    void add();
    void recordLeft();  // "Record No." is left: the part of that tag is chosen
    bool acceptCount();
    void cancel();
    void parts();
    void history();

    bool entering() const { return entering_; }
    const std::optional<CountPart>& chosen() const { return chosen_; }

    // --- controls ------------------------------------------------------------
    framework::ui::ctextbox* txtRecord = nullptr;
    framework::ui::ctextbox* txtPartNumber = nullptr;
    framework::ui::ctextbox* txtDescription = nullptr;
    framework::ui::ctextbox* txtUnit = nullptr;
    framework::ui::ctextbox* txtQuantity = nullptr;
    framework::ui::ctextbox* txtBin[3] = {};
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdAdd = nullptr;
    framework::ui::ccommandbutton* cmdParts = nullptr;
    framework::ui::ccommandbutton* cmdHistory = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    framework::ui::ccombobox* cmbWarehouse = nullptr;
    QTableWidget* lstLog = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct LogRow {
        long long tag;
        QString number, description, quantity;
    };
    void setEntering(bool on);
    void clearBoxes();
    void showPart(const CountPart& part);
    void showLog();
    // Brings the picked part in with `bring` and chooses it.
    template <class Bring>
    void bringIn(const char* picker, Bring bring);

    std::string company_;
    bool entering_ = false;
    std::optional<CountPart> chosen_;
    std::vector<LogRow> log_;
};

// misc/part72.
void registerCountEntryForm(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
