// Reading the argument a form was opened with (DoForm's one value, or a
// list of values): the pieces the forms that take numbers share.
#pragma once

#include <QVariant>
#include <optional>

namespace torq::framework::ui {

// The value as a whole number when it was given as a number, not as text
// ("5" is no number); a fraction is cut. Nullopt otherwise.
std::optional<long long> wholeNumberArgument(const QVariant& value);

}  // namespace torq::framework::ui
