// What the core-layer manager's source files share.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "framework/dictionary/tavkmgr.h"
#include "platform/db/cursor.h"

namespace torq::dictionary {

// Makes the container a hook was given current for the look-ups while it
// lives (a text that names no container changes nothing).
class ContainerScope {
  public:
    ContainerScope(tavkmgr& manager, const Var& dbc);
    ~ContainerScope();
    ContainerScope(const ContainerScope&) = delete;
    ContainerScope& operator=(const ContainerScope&) = delete;

  private:
    tavkmgr& manager_;
    std::optional<db::DatabaseKind> saved_;
};

namespace detail {

// Rows whose fields, trimmed and upper-cased, equal the texts (also
// trimmed and upper-cased): an expression the database applies when every
// text can be written as a literal, else a test row by row.
db::Condition matchingRow(const std::vector<std::pair<const char*, QString>>& wanted);

// The name of a container as Corvanth stores it: the file name up to its
// first ".", without folder, upper case ("AUTO").
QString containerStem(const QString& dbc);

}  // namespace detail
}  // namespace torq::dictionary
