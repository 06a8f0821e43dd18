// The shared procedures that need no screen: class tests, text formatters
// for expressions, file names and address lines, and the ageing column
// heading. Each is independent and keeps no state between calls. (The
// form, message-box and screen-locking procedures live with the forms; the
// cursor procedures in cursor_procedures.h.)
#pragma once

#include <QString>

namespace torq {
class Value;
struct ValueSettings;
}  // namespace torq

namespace torq::framework {

class MessageService;

// True when an object of class `className` may not be created because it
// names the abstract class `abstractClass` itself (compared trimmed and
// without regard to case): then a beep and, for 2 seconds, the notice
// "Cannot instantiate class '<className>' directly!". False otherwise, and
// nothing is shown.
bool IsAbstract(const QString& className, const QString& abstractClass, MessageService& messages);

// The value written as a literal of the expression language:
// - text (character or memo) between single quotes, or double quotes when it
//   holds a single quote, or square brackets when it holds both; empty when
//   it holds a single quote, a double quote and a "[" (no delimiter fits);
// - a number rounded half away from zero to a whole number, right-aligned in
//   ten characters (3.7 is nine blanks and "4"); a number wider than ten is
//   written whole rather than cut;
// - a logical ".T." or ".F."; a date as "YYYYMMDD" (eight blanks when
//   empty); a date-time as TTOC writes it under `settings`.
QString ConvertToChar(const Value& value, const ValueSettings& settings);

// The file name without its folder: the name is trimmed and taken as a
// path from the current folder; the result is what follows its last "\" or
// "/" (empty for a name that ends in one).
QString NoPath(const QString& fileName);

// The trimmed name without its last "." and what follows; a name without
// "." comes back trimmed. The last "." counts wherever it stands, also in a
// folder name.
QString NoExt(const QString& fileName);

// One address line: the trimmed city and ", " (a single blank when the city
// is empty), the state as given, a blank, and the ZIP: trimmed when it has 5
// characters, a nine-digit ZIP+4 as its first 5 digits, "-" and its last 4
// ("123456789" gives "12345-6789"), any other code (a Canadian postal code,
// a ZIP already hyphenated) trimmed as typed, and an empty one as a blank.
QString CSZ(const QString& city, const QString& state, const QString& zip);

// The ageing column heading of `days`, seven characters: "Future " below 0,
// "Current" up to 30, "Over30 " up to 60, "Over60 " up to 90, else "Over90 ".
// Each bound belongs to the lower bucket.
QString ARColHead(int days);

// The size of a file in bytes; -1 when it does not exist or is a folder.
qint64 FileSize(const QString& fileName);

// The class of status-bar message objects: `applicationClass` (the
// application object's cmessageclass) when it is not empty, else "CMessage".
QString GetMessageClass(const QString& applicationClass = QString());

}  // namespace torq::framework
