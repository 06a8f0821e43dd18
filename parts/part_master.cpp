// The parts master's business object and data environment.
#include "parts/part_master.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/data_environment.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::parts {

// The base class runs first, then the defaults go into the main cursor's row; with no main cursor
// the new row gets none of them, and without an application only the company code is left out.
void partbizobj::onnew() {
    framework::vbizobj::onnew();
    db::Cursor* c = mainCursor();
    if (!c) return;
    if (framework::capplication* app = application())
        c->replace("pt100", Value::character(app->globals().gcdealercode.toStdString()));
    // The look-up lists a part under its status; a new part is a stocked one
    // until the user says otherwise.
    c->replace("pt106", Value::character("STANDARD"));
}

int partbizobj::Delete() {
    db::Cursor* c = mainCursor();
    db::Session* s = dataSession();
    // A missing row, a row still being added or a transaction already open goes straight to the
    // base delete, so the blanking below runs only in a unit this method opened itself.
    if (!c || !s || c->eof() || c->isAdding() || s->inTransaction())
        return framework::vbizobj::Delete();
    db::Session::Transaction unit(*s);
    c->replace("pt100", Value::character(""));
    const int r = framework::vbizobj::Delete();
    // Any other result leaves the unit uncommitted at the end of the scope, so the blanked code is
    // not kept without its delete.
    if (r == framework::result::kDone || r == framework::result::kNoRow) unit.commit();
    return r;
}

void addPartsMasterClasses() {
    framework::ObjectRegistry& r = framework::objectRegistry();
    if (r.contains(QStringLiteral("partbizobj"))) return;
    r.add(QStringLiteral("partbizobj"), [](QObject* parent) { return new partbizobj(parent); });
    if (!r.contains(QStringLiteral("pt001")))
        framework::addCursorClass(r, {"pt001", framework::CursorBase::Table, "pt001", 3, {}, {}});
    framework::addEnvironmentClass(
        r, {QString::fromLatin1(kPartsMasterEnvironment), "AUTO", {"pt001"}, {}});
}

}  // namespace torq::parts
