// The conversions the receivable screens share between the controls' Qt
// texts and the rules' plain values.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::receivables::ui::screen {

inline std::string s(const QString& text) {
    return text.toStdString();
}
inline QString q(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string trimmed(const std::string& text) {
    return std::string(utf8::trim(text));
}

}  // namespace torq::receivables::ui::screen
