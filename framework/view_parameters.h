// View parameters bound by name in a data session while a requery runs: a
// screen gathers values for named parameters, binds them for the length of
// one requery, and the data behaviour's requery of a view reads the bound
// value of each parameter the view declares under that name. Values reach
// the view's query only as bound values of its declared parameters; a name
// the view does not declare binds nothing.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework {

using ViewParameterValues = QList<QPair<QString, Value>>;

// Binds `values` (parameter name, value) in `session` until it goes out of
// scope; scopes nest, and an inner binding of a name hides an outer one.
class ViewParameterScope {
  public:
    ViewParameterScope(const db::Session& session, ViewParameterValues values);
    ~ViewParameterScope();
    ViewParameterScope(const ViewParameterScope&) = delete;
    ViewParameterScope& operator=(const ViewParameterScope&) = delete;

  private:
    const db::Session* session_;
};

// A usable parameter name: a letter, then letters, digits or "_".
bool isParameterName(const QString& name);

// The values a requery of `view` runs with in `session`: for each declared
// parameter the bound value of its name (names compare without regard to
// case), else the value the view last ran with. Nullopt when nothing bound
// in the session names one of the view's parameters, or `view` is a table.
std::optional<std::vector<Value>> boundViewParameters(const db::Session& session,
                                                      const db::Cursor& view);

}  // namespace torq::framework
