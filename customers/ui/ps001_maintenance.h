// The two maintenance forms of the deal-form catalogue: PS001FORM, the
// administrator's form over the company's ps001 rows (the form program or
// layout chosen from the names the program knows, never typed), and
// PS001XFORM, each user's own print offsets ps001x. Both list their rows
// above the fields; a listed row is opened by a double click, after the
// discard question when the row on the form has changes.
#pragma once

#include <QVariant>
#include <functional>

#include "framework/ui/master_form.h"
#include "platform/db/cursor.h"

namespace torq::framework::ui {
class cgrid;
}

namespace torq::customers::ui {

class DealFormMaster : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    // Opens the listed row `row` (0-based) of the list: a row with changes
    // asks the discard question first, and No keeps it. False when nothing
    // was opened. The fields follow the highlighted row however it moves
    // (a click, the arrow keys), and the highlight follows the row on the
    // fields (the toolbar's arrows, a save); a refused move puts the
    // highlight back on the row the fields show.
    bool openListed(int row);
    int perform(framework::ui::FormOp op) override;

    framework::ui::cgrid* grdList = nullptr;

  protected:
    DealFormMaster(const framework::ui::FormContext& context, const QString& caption,
                   const QString& noun);
    // Binds the form, fills the list from a second open of the table in tag
    // PS001A order with the rows `shown` keeps, and opens the first row (a
    // new one when there is none).
    bool start(const QString& alias, const QList<QPair<QString, QString>>& listed,
               const db::Condition& shown);
    int saveRecord() override;
    int deleteRecord() override;
    QWidget* page = nullptr;

  private:
    void refreshList();
    // Puts the list's highlight on the row the fields show.
    void highlightOpenRow();
    bool following_ = false;
    QString noun_;
    QString listAlias_;
};

class PS001FORM : public DealFormMaster {
    Q_OBJECT
  public:
    PS001FORM(const framework::ui::FormContext& context, QVariant* argument);
    // Refuses a user who is not an administrator, after saying so.
    bool Init() override;

  protected:
    // The form program or layout must be one of registeredDealForms().
    bool checkRecord() override;
};

class PS001XFORM : public DealFormMaster {
    Q_OBJECT
  public:
    PS001XFORM(const framework::ui::FormContext& context, QVariant* argument);
    // Shows and adds the signed-in user's rows of the connected company
    // only; the form is chosen among the catalogue's form names.
    bool Init() override;

  protected:
    // The form must be one the catalogue names, and a form has one row per
    // user.
    bool checkRecord() override;
};

}  // namespace torq::customers::ui
