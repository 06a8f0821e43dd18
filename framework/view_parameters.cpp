// The bindings of named view parameters, per data session.
#include "framework/view_parameters.h"

#include <QRegularExpression>
#include <map>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework {

namespace {

// One thread runs the data layer: the bindings in force, by session,
// innermost last.
std::map<const db::Session*, std::vector<ViewParameterValues>>& bindings() {
    // Keyed by the session's address. A session has an entry only while a scope on it is open, so
    // a failed lookup means that nothing is bound there.
    static std::map<const db::Session*, std::vector<ViewParameterValues>> all;
    return all;
}

}  // namespace

ViewParameterScope::ViewParameterScope(const db::Session& session, ViewParameterValues values)
    : session_(&session) {
    bindings()[session_].push_back(std::move(values));
}

ViewParameterScope::~ViewParameterScope() {
    auto it = bindings().find(session_);
    if (it == bindings().end()) return;
    // Taking the last entry off relies on the scopes of one session ending in the reverse of the
    // order they began, as local objects do. An emptied entry is then erased, so the map keeps no
    // session's address past its last scope.
    it->second.pop_back();
    if (it->second.empty()) bindings().erase(it);
}

bool isParameterName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

std::optional<std::vector<Value>> boundViewParameters(const db::Session& session,
                                                      const db::Cursor& view) {
    if (view.kind() == 3) return std::nullopt;
    const auto it = bindings().find(&session);
    if (it == bindings().end()) return std::nullopt;
    // "name,'C';year,'N'": the names in declared order.
    QStringList names;
    for (const QString& entry :
         toQt(view.parameterList()).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << entry.section(QLatin1Char(','), 0, 0).trimmed();
    // Starting from the values of the last run lets a parameter without a binding keep its own.
    // Names and values pair by position, so differing counts give nullopt rather than values
    // shifted onto the wrong names.
    std::vector<Value> values = view.parameterValues();
    if (values.size() != size_t(names.size())) return std::nullopt;
    bool any = false;
    for (int i = 0; i < names.size(); ++i) {
        // Walks outwards from the innermost scope and stops at the first hit: with year bound to
        // 2023 outside and 2024 inside, 2024 is used.
        for (auto scope = it->second.rbegin(); scope != it->second.rend(); ++scope) {
            const auto found = std::find_if(scope->begin(), scope->end(), [&](const auto& p) {
                return p.first.trimmed().compare(names[i], Qt::CaseInsensitive) == 0;
            });
            if (found == scope->end()) continue;
            values[size_t(i)] = found->second;
            any = true;
            break;
        }
    }
    if (!any) return std::nullopt;
    return values;
}

}  // namespace torq::framework
