// The forms the data-dictionary controls open: the right-click form of a
// field (its fixed list and its look-up; a choice goes into the control)
// and the quick-find form of a label (a value sought in the business
// object's table by the field's quick-find tag, which moves the business
// object).
#pragma once

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

class QListWidget;

namespace torq::framework::ui {

class MdxControl;
class cbizobjform;
class ccommandbutton;
class ctextbox;

inline constexpr const char* kFieldRightClickForm = "frmQVXFieldRightClick";
inline constexpr const char* kQuickFindForm = "frmQVXQuickFind";

// Created with the control as its argument. Lists the values of the field's
// QXMINLIST; "Look Up" (shown when the control has a look-up) opens the
// control's picker. Caption: the field's prompt.
class frmQVXFieldRightClick : public cbaseform {
    Q_OBJECT
  public:
    frmQVXFieldRightClick(const FormContext& context, QVariant* argument);
    bool Init() override;

    QListWidget* lstValues() const { return list_; }
    ccommandbutton* cmdLookup() const { return lookup_; }
    // Puts the listed value `row` (0-based) into the control and closes.
    bool choose(int row);
    // Runs the control's picker and closes.
    bool lookUp();

  private:
    QWidget* control_ = nullptr;
    MdxControl* mdx_ = nullptr;
    std::vector<Value> values_;
    QListWidget* list_;
    ccommandbutton* lookup_;
};

// Created with {caption, metadata id, the business-object form}. The tag is
// the field's QXCQFINDTAG, else the first tag of the table whose name or key
// is the field; the search is a near seek, so a value between keys finds the
// next row.
class frmQVXQuickFind : public cbaseform {
    Q_OBJECT
  public:
    frmQVXQuickFind(const FormContext& context, QVariant* argument);
    bool Init() override;

    ctextbox* txtValue() const { return value_; }
    // The tag the search uses ("" when none is found).
    const QString& tag() const { return tag_; }
    // Seeks `value` in the business object's table and closes; false when
    // there is no tag or no such table.
    bool find(const Value& value);

  private:
    QString caption_;
    long long id_ = 0;
    cbizobjform* owner_ = nullptr;
    QString field_;
    QString tag_;
    ctextbox* value_;
};

void registerMdxForms(FormRegistry& registry);

}  // namespace torq::framework::ui
