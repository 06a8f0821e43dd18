// The "test.mirror" pending work of the table engine's tests.
#include "mirror_work.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::db::testing {

void declareMirrorWork(Catalogue& catalogue) {
    catalogue.declarePendingWork("test.mirror", [](Session& session, const PendingWork& work) {
        Cursor& c = session.use(work.target, "mirror_target");
        c.append({{work.value("field"), Value::character(work.value("value"))}});
        session.close("mirror_target");
    });
}

PendingWork mirrorWork(const std::string& target, const std::string& field,
                       const std::string& value) {
    PendingWork work;
    work.kind = "test.mirror";
    work.target = target;
    work.set("field", field).set("value", value);
    return work;
}

}  // namespace torq::db::testing
