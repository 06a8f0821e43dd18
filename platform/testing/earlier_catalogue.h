// Test support for the upgrade tests: the catalogue of a company made before
// a schema step, from today's declarations. Header only.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::testing {

// `now` as it stood before `step`: the tables and fields declared by an
// earlier step only, every database kind, and the company database's
// version `step` - 1, without the tags named in `laterTags` (tags carry no
// step of their own) and without a company field a later step added. Whatever later steps other tables take does not make
// the earlier layout newer.
inline std::shared_ptr<db::Catalogue> catalogueBefore(const db::Catalogue& now, int step,
                                                      const std::vector<std::string>& laterTags = {}) {
    auto earlier = std::make_shared<db::Catalogue>();
    for (db::DatabaseKind kind :
         {db::DatabaseKind::Installation, db::DatabaseKind::System, db::DatabaseKind::Company})
        for (db::TableDecl t : now.tables(kind)) {
            if (t.since >= step) continue;
            std::erase_if(t.fields, [step](const db::FieldDecl& f) { return f.since >= step; });
            std::erase_if(t.tags, [&](const db::TagDecl& tag) {
                return std::find(laterTags.begin(), laterTags.end(), tag.name) != laterTags.end();
            });
            // A company field added by a later step was not there to name.
            if (!t.companyField.empty() && t.fieldIndex(t.companyField) < 0) t.companyField.clear();
            earlier->declare(kind, t);
        }
    earlier->requireVersion(db::DatabaseKind::Company, step - 1);
    return earlier;
}

}  // namespace torq::testing
