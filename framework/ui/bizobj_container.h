// The business object as a screen container: a frame holding the data
// controls of one framework business object (framework/vbizness.h). It
// gives the business object its controls (focus, enabling, read-only,
// refresh), hosts the business objects nested in it, and applies the
// object's rights when it receives focus or its page becomes active.
#pragma once

#include <QPointer>
#include <QString>

#include "framework/cbizness.h"
#include "framework/ui/ccontrls.h"
#include "framework/vbizness.h"

namespace torq::framework::ui {

class vbizobj : public ccontainer, public BizObjControls, public BizObjHost {
    Q_OBJECT
  public:
    // The business object is created at start(), so that the caller can
    // place the data controls and set its properties first.
    explicit vbizobj(QWidget* parent = nullptr);
    ~vbizobj() override;

    // Creates the business object of class `className` (a vbizobj class of
    // the object registry) named "o" + the container's name, with
    // `properties`; it registers with the nearest form or container. False
    // when it cannot be created.
    bool start(const QString& className = QStringLiteral("vbizobj"),
               const QVariantHash& properties = {});
    framework::vbizobj* bizobj() const { return bizobj_.data(); }

    // The data controls: the widgets inside the container, but for those
    // of nested business-object containers, in tab order.
    QList<QWidget*> dataControls() const;

    // The container's refresh: a nested business object follows its parent
    // first; the controls are refreshed only while the container is
    // visible; nested containers follow.
    Q_INVOKABLE void refresh();

    // BizObjControls.
    bool focusFirst() override;
    bool focusField(const QString& field, const QString& alias) override;
    void setControlsEnabled(bool enabled) override;
    void setControlsReadOnly(bool readOnly) override;
    void refreshControls() override;

    // BizObjHost: nested business objects register with this one's.
    bool isForm() const override { return false; }
    QList<QPointer<cbizobj>>& bizObjs() override;
    const cbizobj* hostedObject() const override;

    // The menu pad shown while the object lives (none without a menu).
    QString cmenupad;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    // The page holding the container became the active page: by default
    // the business object applies its rights.
    virtual void pageActivated();

  private:
    void watchPage();
    QPointer<framework::vbizobj> bizobj_;
    // The pad shown at start; hidden again when the container goes, which
    // may be after its form has gone.
    QPointer<QObject> pad_;
    QList<QPointer<cbizobj>> none_;
};

class lstmdx;

// A business-object container whose one data control is the list box
// `lstBizObj`; subclasses set its columns and rows.
class qvxlistbizobj : public vbizobj {
    Q_OBJECT
  public:
    explicit qvxlistbizobj(QWidget* parent = nullptr);
    lstmdx* lstBizObj() const { return list_; }

  private:
    lstmdx* list_;
};

// The control source of a data control ("alias.field" or "field"); empty
// for a control without one.
QString controlSourceOf(const QWidget* control);

}  // namespace torq::framework::ui
