// The message string table: every text the framework shows (messages,
// status texts, captions, page names) by key, so that the application can
// take another name or language by changing these tables alone.
#pragma once

#include <QString>
#include <QStringList>

namespace torq::framework {

// The name of the application's own table: its name, maker, version, the
// settings file and section names, and the page captions.
inline constexpr const char* kAppInclTable = "appincl";

// The text of `key` in the default table, or in "appincl" when `table` is
// "appincl" (any case). Keys are upper case ("DELETEREC_LOC"); a key in other
// letters is found all the same. A key the table does not hold gives the key
// itself, so a missing text shows up on screen instead of an empty box.
//
// Texts are written for the way callers join them: FIELDRULEFAIL_LOC and
// RECORDRULEFAIL_LOC take a blank and a name after them; REINDEXMSG_LOC,
// PACKMSG_LOC, PACKMEMOMSG_LOC and FILENOTEXIST_LOC the name directly;
// PURGERECORDS_LOC and COULDNOTPROCESS_LOC follow a number directly and
// FILEINUSE_LOC a table name; CANNOTQUIT_LOC + " " + name + " " +
// INTHISFASHION_LOC + ". " + CHOOSEEXIT_LOC is one sentence.
QString getstring(const QString& key, const QString& table = QString());

// Every key of a table (the default one, or "appincl"), in no fixed order.
QStringList stringKeys(const QString& table = QString());

// The trimmed application name, the title of most framework messages.
QString applicationName();

}  // namespace torq::framework
