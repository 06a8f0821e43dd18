// Texts between the engine's UTF-8 strings and Qt's QString, for the code
// that carries values between screens and rules.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace torq {

// UTF-8 both ways; bytes that are not UTF-8 read as replacement characters.
inline std::string toStd(const QString& text) {
    return text.toStdString();
}
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace torq
