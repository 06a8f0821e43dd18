// `mk1form`, the "Search Definition" form: the saved customer searches of
// the form key "mk1form1" (Add, Modify, Inquire, Delete) and nineteen
// preset buttons of the search wizard. A condition form returns the search
// as condition text; it is read strictly over the customer fields the
// dictionary offers, counted, and becomes the customer table's filter when
// any customer meets it.
#pragma once

#include <QList>
#include <QString>

#include "framework/condition_builder.h"
#include "platform/db/cursor.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/ccontrls.h"

class QListWidget;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class marketing_master;

class mk1form : public framework::ui::cbizobjform {
    Q_OBJECT

  public:
    mk1form(const framework::ui::FormContext& context, QVariant* argument);

    bool Init() override;
    bool provides(framework::ui::FormOp op) const override;
    // A filter request (the menu's too) runs filter(false, false).
    int perform(framework::ui::FormOp op) override;

    // Fills the list of saved descriptions again.
    void refreshlist();
    // Opens the current condition form and applies what it returns.
    void filter(bool modify, bool inquire);

    struct Preset {
        const char* caption;
        const char* code;
        bool runs;  // false: only sets the wizard for the next filter request
    };
    static const QList<Preset>& presets();

    QString cfilterform = QStringLiteral("frmMktQuery");
    QString cprequery;

    QListWidget* lstResults = nullptr;
    framework::ui::ccommandbutton* cmdSearch = nullptr;
    framework::ui::ccommandbutton* cmdModify = nullptr;
    framework::ui::ccommandbutton* cmdInquire = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    QList<framework::ui::ccommandbutton*> presetButtons;
    marketing_master* oMaster = nullptr;

  private:
    // A search with a history condition: run over the customers with its
    // progress, the customers it selected become the filter.
    void filterByHistory(const QString& condition, const QList<framework::SearchField>& offered);
    // Sets `condition` as the customers' filter when any customer meets it
    // (`known` of them, or counted when -1) and says how many.
    void applyFilter(const db::Condition& condition, long long known);
    void pickFreeForm();
    void deleteSelected();
    QString selectedDescription() const;
    QString mainCaption() const;
};

// Adds mk1form, the condition builder and the follow-up's maintenance forms
// (followup_forms.h) to the form registry.
void registerMarketingForms(framework::ui::FormRegistry& forms);
// Adds "Search Definition" to the main menu's Marketing page and the
// follow-up's maintenance forms to its Maintenance page.
void registerMarketingScreens(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
