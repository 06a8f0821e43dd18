// The framework's business object `vbizobj`: the protocol of cbizobj with
// rights (an object level and add, edit and delete levels), registration
// with the nearest form or container, any number of children driven with
// every operation, a nested child following its parent through a key
// handler, read-only mode and a default order.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "framework/cbizness.h"
#include "platform/value/value.h"

namespace torq::framework {

class cKeyHandler;

class vbizobj : public conetomanybizobj, public BizObjHost {
    Q_OBJECT
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)
    Q_PROPERTY(int nSecurity MEMBER nSecurity)
    Q_PROPERTY(QString cAddSecurity MEMBER cAddSecurity)
    Q_PROPERTY(QString cEditSecurity MEMBER cEditSecurity)
    Q_PROPERTY(QString cDeleteSecurity MEMBER cDeleteSecurity)
    Q_PROPERTY(int nAddRight MEMBER nAddRight)
    Q_PROPERTY(int nEditRight MEMBER nEditRight)
    Q_PROPERTY(int nDeleteRight MEMBER nDeleteRight)
    Q_PROPERTY(bool lReadOnly MEMBER lReadOnly)
    Q_PROPERTY(QString cDefaultTag MEMBER cDefaultTag)
    Q_PROPERTY(bool lSaveAllRows MEMBER lSaveAllRows)
    Q_PROPERTY(bool lUseKeyMgr MEMBER lUseKeyMgr)
    Q_PROPERTY(bool lAutoFilterChild MEMBER lAutoFilterChild)

  public:
    explicit vbizobj(QObject* parent = nullptr);
    ~vbizobj() override;

    // The security levels first (goApp.setsecurity): an object of level 3
    // stays inert (no environment, no behaviour, in no list). Otherwise the
    // environment (ordered by cDefaultTag), the behaviour, registration
    // with the nearest form or container, and read-only mode. A missing
    // environment does not fail the creation.
    bool init() override;

    // --- registration and rights ------------------------------------------
    Q_INVOKABLE void alertparent(bool tlFormIsPresent = false);
    Q_INVOKABLE void refreshsecurity();
    Q_INVOKABLE virtual void setaddright();
    Q_INVOKABLE virtual void seteditright();
    Q_INVOKABLE virtual void setdeleteright();
    bool allownew() override;
    Q_INVOKABLE void setenabled(bool tlEnabled);
    Q_INVOKABLE void setreadonly(bool tlReadOnly);
    Q_INVOKABLE void edit();
    Q_INVOKABLE void refreshobjects();
    // "<NONE>" or an empty tag: physical row order.
    Q_INVOKABLE void order(const QString& tcTag, bool tlDescending = false);
    // The container's refresh: a nested child follows its parent first.
    Q_INVOKABLE void refresh();

    // --- the relation to the parent -----------------------------------------
    Q_INVOKABLE bool getrelation();
    Q_INVOKABLE bool ischild();
    void onnew() override;
    Q_INVOKABLE void onformdestroy();

    // --- the protocol with children ------------------------------------------
    int first() override;
    int prior() override;
    int next() override;
    int last() override;
    int save(bool tlAllRows = false, bool tlForce = false) override;
    int New() override;
    int cancel(bool tlAllRows = false) override;
    int Delete() override;
    int requery() override;
    bool ischanged() override;
    bool isnewandempty() override;

    // --- BizObjHost: children register here --------------------------------
    bool isForm() const override { return false; }
    QList<QPointer<cbizobj>>& bizObjs() override { return aBizObjs_; }

    QObject* oParent() const { return oParent_.data(); }
    cKeyHandler* oRelation() const { return oRelation_; }

    QString cSecurity;
    int nSecurity = 0;
    QString cAddSecurity;
    QString cEditSecurity;
    QString cDeleteSecurity;
    int nAddRight = 0;
    int nEditRight = 0;
    int nDeleteRight = 0;
    bool lReadOnly = false;
    QString cDefaultTag;
    bool lSaveAllRows = true;
    bool lUseKeyMgr = false;
    QString cParentCursor;
    QString cParentExpr;
    QString cRelationalExpr;
    Value uParentKey;
    bool hasParentKey = false;  // uParentKey holds a key (it is null before)
    bool lAutoFilterChild = true;

  protected:
    int commitRows(bool allRows, bool force, Failure& failure) override;
    void afterSave(bool wasNew) override;

  private:
    QList<cbizobj*> children() const;
    BizObjHost* parentHost() const;
    bool parentIsForm() const;
    void relationMessage(const QString& text);

    QPointer<QObject> oParent_;
    QList<QPointer<cbizobj>> aBizObjs_;
    cKeyHandler* oRelation_ = nullptr;
};

// `qvxlistbizobj`: a vbizobj whose one data control is a list box; the
// list itself lives with the screens.
class qvxlistbizobj : public vbizobj {
    Q_OBJECT
  public:
    explicit qvxlistbizobj(QObject* parent = nullptr) : vbizobj(parent) {}
};

class ObjectRegistry;
// Registers "vbizobj" and "qvxlistbizobj".
void addFrameworkBusinessObjectClasses(ObjectRegistry& registry);

}  // namespace torq::framework
