// The framework's business object: rights, registration, the relation to
// the parent through a key handler, and the protocol with children.
#include "framework/vbizness.h"

#include <optional>

#include "framework/application.h"
#include "framework/cursor_procedures.h"
#include "framework/data_environment.h"
#include "framework/keymgr.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework {

vbizobj::vbizobj(QObject* parent) : conetomanybizobj(parent) {
    lNewChildOnNew = false;
}

vbizobj::~vbizobj() {
    delete oRelation_;
    oRelation_ = nullptr;
    for (QPointer<cbizobj>& child : aBizObjs_) {
        delete child.data();
        child.clear();
    }
}

bool vbizobj::init() {
    if (!controls_) controls_ = dynamic_cast<BizObjControls*>(parent());
    if (capplication* app = application()) app->setsecurity(this);
    if (nSecurity == 3) return true;
    if (db::Session* s = dataSession()) {
        if (capplication* app = application()) app->getuserenvironmentpreferences(*s);
    }
    if (createEnvironment() && !cDefaultTag.trimmed().isEmpty()) {
        order(cDefaultTag);
        if (db::Session* s = dataSession(); s && mainCursor()) GoTop(*s, getalias());
    }
    createBehaviour();
    alertparent(true);
    if (lReadOnly) setreadonly(true);
    return true;
}

QList<cbizobj*> vbizobj::children() const {
    QList<cbizobj*> out;
    for (const QPointer<cbizobj>& child : aBizObjs_)
        if (child) out << child.data();
    return out;
}

BizObjHost* vbizobj::parentHost() const {
    return dynamic_cast<BizObjHost*>(oParent_.data());
}

bool vbizobj::parentIsForm() const {
    BizObjHost* host = parentHost();
    return host && host->isForm();
}

void vbizobj::alertparent(bool) {
    QObject* hostObject = nullptr;
    BizObjHost* host = nearestHost(this, &hostObject);
    if (!host) return;
    oParent_ = hostObject;
    if (!host->isForm()) {
        db::Cursor* c = mainCursor();
        if (c && c->kind() == cursor_kind::kTable) lUseKeyMgr = true;
    }
    host->bizObjs().append(this);
    if (host->bizObjs().size() == 1 && host->isForm()) host->setCurrentBizObj(this);
}

void vbizobj::refreshsecurity() {
    BizObjHost* host = parentHost();
    if (!host) return;
    if (host->isForm()) host->setCurrentBizObj(this);
    setaddright();
    seteditright();
    setdeleteright();
    if (host->isForm()) host->refreshToolbar();
}

void vbizobj::setaddright() {
    if (!parentIsForm()) return;
    if (lReadOnly)
        parentHost()->setAllowNew(false);
    else if (nAddRight == 1)
        parentHost()->setAllowNew(true);
    else if (nAddRight >= 2)
        parentHost()->setAllowNew(false);
}

void vbizobj::setdeleteright() {
    if (!parentIsForm()) return;
    if (lReadOnly)
        parentHost()->setAllowDelete(false);
    else if (nDeleteRight == 1)
        parentHost()->setAllowDelete(true);
    else if (nDeleteRight >= 2)
        parentHost()->setAllowDelete(false);
}

void vbizobj::seteditright() {
    if (nEditRight >= 2) setenabled(false);
}

bool vbizobj::allownew() {
    if (!cAddSecurity.trimmed().isEmpty() && nAddRight > 1) return false;
    return !lReadOnly;
}

void vbizobj::setenabled(bool tlEnabled) {
    if (controls_) controls_->setControlsEnabled(tlEnabled);
}

void vbizobj::setreadonly(bool tlReadOnly) {
    if (controls_) controls_->setControlsReadOnly(tlReadOnly);
}

void vbizobj::edit() {
    setenabled(true);
    setfocustofirst();
}

void vbizobj::refreshobjects() {
    if (controls_) controls_->refreshControls();
}

void vbizobj::order(const QString& tcTag, bool tlDescending) {
    db::Session* s = dataSession();
    db::Cursor* c = mainCursor();
    if (!s || !c) return;
    const cselect keep(*s, getalias());
    const QString tag = tcTag.trimmed();
    if (!tag.isEmpty() && tag.toUpper() != QStringLiteral("<NONE>"))
        c->setOrder(toStd(tag), tlDescending);
    else
        c->clearOrder();
    // The form's toolbar shows the order in force (its display-order chooser).
    if (BizObjHost* host = parentHost(); host && host->isForm()) host->refreshToolbar();
}

void vbizobj::refresh() {
    if (lUseKeyMgr) getrelation();
    refreshobjects();
}

void vbizobj::relationMessage(const QString& text) {
    ErrorMsg(messages(), text, mb::kExclamation, applicationName());
}

bool vbizobj::getrelation() {
    db::Session* s = dataSession();
    db::Cursor* child = mainCursor();
    if (!s || !child) return false;
    const cselect keep(*s);
    const QString target = getalias().toUpper();
    const bool hadKey = hasParentKey;
    const Value remembered = uParentKey;
    if (!oRelation_ || cParentCursor.isEmpty() || cParentExpr.isEmpty() ||
        cRelationalExpr.isEmpty() || !hasParentKey || uParentKey.isEmpty()) {
        // The parent business object, or the one whose container it is.
        auto* parentObject = qobject_cast<cbizobj*>(oParent_.data());
        if (!parentObject && parentHost())
            parentObject = const_cast<cbizobj*>(parentHost()->hostedObject());
        cParentCursor = parentObject ? parentObject->getalias() : QString();
        if (cParentCursor.isEmpty() || !s->isOpen(toStd(cParentCursor))) {
            relationMessage(QStringLiteral("Unable to determine parent in relation."));
            return false;
        }
        const db::Cursor& parent = s->cursor(toStd(cParentCursor));
        cParentExpr.clear();
        cRelationalExpr.clear();
        if (child->kind() == cursor_kind::kTable) {
            for (const db::Session::RelationInfo& r : s->relations(toStd(cParentCursor))) {
                if (toQt(r.child).toUpper() == target) {
                    cParentExpr = toQt(r.keyExpression);
                    break;
                }
            }
            const std::string tag = child->order();
            const int index = tag.empty() ? -1 : child->structure().tagIndex(tag);
            if (index >= 0) cRelationalExpr = toQt(child->structure().tags[index].key);
        } else {
            if (parent.kind() != cursor_kind::kTable) {
                cParentExpr = toQt(parent.keyFieldList());
            } else if (!parent.structure().tags.empty()) {
                const auto& tags = parent.structure().tags;
                const auto unique = std::find_if(tags.begin(), tags.end(),
                                                 [](const db::TagDecl& t) { return t.unique; });
                cParentExpr = toQt(unique != tags.end() ? unique->key : tags.front().key);
            }
            const QString parameters = toQt(child->parameterList());
            cRelationalExpr = parameters.section(QLatin1Char(','), 0, 0).trimmed();
        }
        if (cParentExpr.isEmpty() || cRelationalExpr.isEmpty()) {
            relationMessage(QStringLiteral("Unable to determine relation."));
            return false;
        }
        uParentKey = evaluateOn(*s, cParentCursor, cParentExpr);
        hasParentKey = true;
        delete oRelation_;
        oRelation_ = cKeyHandler::create(*s, cRelationalExpr, getalias(), cParentExpr, uParentKey,
                                         cParentCursor, lAutoFilterChild, nullptr, &messages());
        if (!oRelation_) return false;
        uParentKey = oRelation_->uExprValue;
        return true;
    }
    uParentKey = oRelation_->UpdateKey();
    const bool changed =
        !hadKey || uParentKey.type() != remembered.type() || !(uParentKey == remembered);
    if (changed) oRelation_->GoToTarget();
    return true;
}

bool vbizobj::ischild() {
    if (!lUseKeyMgr || !oRelation_ || cRelationalExpr.isEmpty()) return true;
    db::Session* s = dataSession();
    if (!s || !mainCursor()) return true;
    const cselect keep(*s, getalias());
    return oRelation_->IsChild();
}

void vbizobj::onnew() {
    cbizobj::onnew();
    if (parentIsForm()) {
        const QString name = QStringLiteral("o") + oParent_->objectName() + QStringLiteral("Keys");
        if (auto* keys = oParent_->findChild<cKeyHandler*>(name, Qt::FindDirectChildrenOnly)) {
            keys->WriteKeys();
            return;
        }
    }
    if (!lUseKeyMgr) return;
    if (!getrelation()) {
        relationMessage(QStringLiteral("Unable to determine relationship to parent. Cannot add!"));
        return;
    }
    db::Cursor* c = mainCursor();
    if (c && c->kind() == cursor_kind::kTable && oRelation_ && !oRelation_->WriteKeys())
        relationMessage(QStringLiteral("Unable to write key fields. Cannot add."));
}

void vbizobj::onformdestroy() {
    for (cbizobj* child : children()) {
        if (auto* v = qobject_cast<vbizobj*>(child)) v->onformdestroy();
    }
}

// --- the protocol with children ------------------------------------------------

int vbizobj::first() {
    const int r = cbizobj::first();
    if (r == result::kFirstRow)
        for (cbizobj* c : children()) c->requery();
    return r;
}
int vbizobj::prior() {
    const int r = cbizobj::prior();
    if (r == result::kDone || r == result::kFirstRow)
        for (cbizobj* c : children()) c->requery();
    return r;
}
int vbizobj::next() {
    const int r = cbizobj::next();
    if (r == result::kDone || r == result::kLastRow)
        for (cbizobj* c : children()) c->requery();
    return r;
}
int vbizobj::last() {
    const int r = cbizobj::last();
    if (r == result::kLastRow)
        for (cbizobj* c : children()) c->requery();
    return r;
}

int vbizobj::New() {
    const int r = cbizobj::New();
    if (r == result::kDone)
        for (cbizobj* c : children()) c->requery();
    if (lNewChildOnNew)
        for (cbizobj* c : children()) c->New();
    if (r == result::kDone && nEditRight > 1) setenabled(true);
    return r;
}

int vbizobj::cancel(bool tlAllRows) {
    const int r = cbizobj::cancel(tlAllRows);
    if (r == result::kDone) {
        for (cbizobj* c : children()) {
            c->cancel(true);
            c->requery();
        }
        seteditright();
    }
    return r;
}

int vbizobj::Delete() {
    const int r = cbizobj::Delete();
    if (r == result::kDone || r == result::kNoRow) {
        for (cbizobj* c : children()) {
            c->cancel(true);
            c->requery();
        }
    }
    return r;
}

int vbizobj::requery() {
    int r = cbizobj::requery();
    if (r == result::kRequeryDone && beforechildrequery()) {
        for (cbizobj* c : children()) {
            r = c->requery();
            if (r != result::kRequeryDone) break;
        }
    }
    return r;
}

bool vbizobj::ischanged() {
    if (cbizobj::ischanged()) return true;
    for (cbizobj* c : children())
        if (c->ischanged()) return true;
    return false;
}

bool vbizobj::isnewandempty() {
    if (!cbizobj::isnewandempty()) return false;
    for (cbizobj* c : children())
        if (!c->isnewandempty()) return false;
    return true;
}

int vbizobj::save(bool tlAllRows, bool tlForce) {
    const int r = cbizobj::save(tlAllRows, tlForce);
    if (r == result::kDone) seteditright();
    return r;
}

int vbizobj::commitRows(bool allRows, bool force, Failure& failure) {
    db::Cursor* c = mainCursor();
    if (c && c->buffering() >= 4 && lSaveAllRows) allRows = true;
    int r = cbizobj::commitRows(allRows, force, failure);
    for (cbizobj* child : children()) {
        if (r != result::kDone) break;
        r = commitRowsOf(child, true, force, failure);
    }
    return r;
}

void vbizobj::afterSave(bool wasNew) {
    if (wasNew) onsavenew();
    if (lRequeryChildOnSave)
        for (cbizobj* c : children()) c->requery();
}

void addFrameworkBusinessObjectClasses(ObjectRegistry& registry) {
    registry.add(QStringLiteral("vbizobj"), [](QObject* parent) { return new vbizobj(parent); });
    registry.add(QStringLiteral("qvxlistbizobj"),
                 [](QObject* parent) { return new qvxlistbizobj(parent); });
}

}  // namespace torq::framework
