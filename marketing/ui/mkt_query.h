// The marketing search builders: `frmMktQuery` "Search Definition" (a new
// search, or a saved one to modify or inquire into, saved under the
// description box), `frmMktWzdQuery` for the predefined searches (a fixed
// department condition, one preset field, the as-of and last-update date
// ranges, saved under its title on OK), and the dialog that loads a saved
// search definition. Built on the condition builder screen.
#pragma once

#include <QString>

#include "framework/ui/frm_qvx_dialogs.h"
#include "marketing/ui/frmsaquery.h"

namespace torq::marketing::ui {

class frmMktQuery : public frmsaquery {
    Q_OBJECT

  public:
    // `argument`: the empty text (a new search), a saved description
    // (modify it), or "*MKT-INQ*" and a description (inquire into it);
    // then optionally the table list and the field list.
    frmMktQuery(const framework::ui::FormContext& context, QVariant* argument);

    bool Init() override;

    framework::ui::ctextbox* txtSrchDesc = nullptr;
    QString caction = QStringLiteral(" ");  // " " new, "M" modify, "I" inquire

    void OK() override;
    void savequery() override;
    void restorequery() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void refreshSave() override;
    // Saves the conditions under the description box; true when saved.
    bool saveUnderDescription();
    // Loads the current row of the saved searches; false (and says so)
    // when it does not read as a marketing search.
    bool loadRow(db::Cursor& saved);

    bool predefined_ = false;
};

class frmMktWzdQuery : public frmMktQuery {
    Q_OBJECT

  public:
    // `argument`: the preset code, then optionally the table and field lists.
    frmMktWzdQuery(const framework::ui::FormContext& context, QVariant* argument);

    bool Init() override;
    void OK() override;

    framework::ui::ctextbox* txtDate1 = nullptr;
    framework::ui::ctextbox* txtDate2 = nullptr;
    framework::ui::ctextbox* txtDate3 = nullptr;
    framework::ui::ctextbox* txtDate4 = nullptr;
    framework::ui::ccheckbox* chkShowDetail = nullptr;
    QString initialinputmaskvalue1;
    QString initialinputmaskvalue2;

  protected:
    void builderMade() override;
    void showOperator() override;
    void refreshSave() override {}

  private:
    void showDetail(bool on);
    QString code_;
    int presetField_ = -1;
};

// "Load Search Definition": the saved searches of the builder's key in
// storage order with when and by whom each was saved; Delete removes one.
class frmMktRestoreQuery : public framework::ui::frmQVXRestoreQuery {
    Q_OBJECT

  public:
    frmMktRestoreQuery(const framework::ui::FormContext& context, QVariant* argument);

    QTreeWidget* lstDescription = nullptr;
    framework::ui::ctextbox* txtCreated = nullptr;
    framework::ui::ctextbox* txtLastModDate = nullptr;
    framework::ui::ctextbox* txtLastModBy = nullptr;
    framework::ui::clabel* lblLastModBy = nullptr;

    // Asks "Remove Query?" and marks the selected row deleted.
    void removeSelected();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fill(const QString& select);
    void showRow();
};

// Adds the builders and the load dialog to the form registry. The
// builders name a search in their own description box, so no dialog asks
// for one.
void registerMarketingSearchForms(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui
