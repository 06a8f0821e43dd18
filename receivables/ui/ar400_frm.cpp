// Receipts by date on the journal panel.
#include "receivables/ui/ar400_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "ledger/journal_hosts.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

#include <functional>
#include <utility>

namespace torq::receivables::ui {

namespace {

// Puts two filter lists on the journal panel and gives their codes to the panel's host. Init hands
// each list a function that reads its table, and the list runs it once, when the user first
// reaches for it. The filter source set in the constructor returns the picked codes and freezes
// both lists. Here each row shows its code padded to six characters, then its text, as in "SVC
// Service", while the item's data keeps the bare code for valueOf.
void fill(QComboBox* box, const CodeList& list) {
    for (const auto& [code, text] : list) {
        const QString c = QString::fromStdString(code).trimmed();
        const QString shown =
            c.isEmpty() ? QString() : c.leftJustified(6) + QString::fromStdString(text).trimmed();
        box->addItem(shown, c);
    }
    // No value at start: no filter.
    box->setCurrentIndex(-1);
}

// A filter list over a table that may be large: read when it is first
// wanted (opened, focused or turned by the wheel), not when the screen opens.
class CodeBox : public QComboBox {
  public:
    explicit CodeBox(QWidget* parent) : QComboBox(parent) {}
    void readWhenWanted(std::function<CodeList()> read) {
        clear();
        read_ = std::move(read);
    }
    void showPopup() override {
        readRows();
        QComboBox::showPopup();
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        readRows();
        QComboBox::focusInEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        readRows();
        QComboBox::wheelEvent(event);
    }

  private:
    // The function is moved out of read_ before it runs, so the table is read once and later
    // events return at the first line. Signals are held back because adding the first item to an
    // empty box makes it current, which is no choice of the user's.
    void readRows() {
        if (!read_) return;
        const auto read = std::exchange(read_, {});
        const QSignalBlocker quiet(this);
        fill(this, read());
    }
    std::function<CodeList()> read_;
};

// Nothing picked and a picked blank code both give an empty string.
std::string valueOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? std::string() : box->currentData().toString().toStdString();
}

}  // namespace

ar400frm::ar400frm(const framework::ui::FormContext& context, QVariant*)
    : JournalScreenOf(context, journalCompany(context), "misc/ar400", "ar400frm") {
    auto* filters = new QGroupBox("Filter?", this);
    filters->setObjectName("grpFilter");
    cmbSalesDepartment = new CodeBox(filters);
    cmbSalesDepartment->setObjectName("cmbSalesDepartment");
    cmbServiceAdvisor = new CodeBox(filters);
    cmbServiceAdvisor->setObjectName("cmbServiceAdvisor");
    auto* grid = new QGridLayout(filters);
    grid->addWidget(new framework::ui::clabel("Sales Department", filters), 0, 0);
    grid->addWidget(cmbSalesDepartment, 0, 1);
    grid->addWidget(new framework::ui::clabel("Service Advisor", filters), 1, 0);
    grid->addWidget(cmbServiceAdvisor, 1, 1);
    // With fewer than three items in the column the group goes to its end: with two, min(3, 2)
    // inserts at 2.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(std::min(3, column->count()), filters);
    // The print reads the filters once; from then on they are frozen and
    // the delete takes what was printed.
    host().setFilterSource([this] {
        cmbSalesDepartment->setEnabled(false);
        cmbServiceAdvisor->setEnabled(false);
        return ReceiptsByDateFilters{valueOf(cmbSalesDepartment), valueOf(cmbServiceAdvisor)};
    });
}

bool ar400frm::Init() {
    if (!gl_update_panel::Init()) return false;
    db::Session* data = session();
    const std::string company =
        app() ? std::string(utf8::trim(app()->globals().gcdealercode.toStdString())) : "";
    if (data) {
        // The cast holds because the constructor makes both boxes as CodeBox. The reader keeps the
        // bare session pointer, so the session must still be open at the first use of the list;
        // the company is copied.
        static_cast<CodeBox*>(cmbSalesDepartment)->readWhenWanted([data, company] {
            return salesDepartmentList(*data, company);
        });
        static_cast<CodeBox*>(cmbServiceAdvisor)->readWhenWanted([data, company] {
            return serviceAdvisorList(*data, company);
        });
    }
    return true;
}

}  // namespace torq::receivables::ui
