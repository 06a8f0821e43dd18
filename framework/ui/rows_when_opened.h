// A combo's short list over a table that a large company may fill: read
// when the user first opens the list, not when the screen opens.
#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

// `all` gives every row as setRows takes it, the blank row among them. A
// blank value chosen before the list is read is that blank row of
// `columns` empty texts, read without the list; another value is looked
// for in the list, read once.
inline ccombobox::RowReader rowsWhenOpened(std::function<QList<QStringList>()> all, int columns) {
    auto read = std::make_shared<std::optional<QList<QStringList>>>();
    auto rows = [all, read]() -> const QList<QStringList>& {
        if (!*read) *read = all();
        return **read;
    };
    return {[rows] { return rows(); },
            [rows, columns](const QString& bound) -> std::optional<QStringList> {
                if (bound.trimmed().isEmpty()) {
                    QStringList blank;
                    for (int i = 0; i < columns; ++i) blank << QString();
                    return blank;
                }
                for (const QStringList& row : rows())
                    if (!row.isEmpty() && row.front().trimmed() == bound.trimmed()) return row;
                return std::nullopt;
            }};
}

}  // namespace torq::framework::ui
