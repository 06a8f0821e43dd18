// QXQuery, the saved condition sets of the condition builder and of the
// marketing searches, in the installation database beside the dictionary
// (so every company and user of the installation shares it); and the
// routines that save, read back and delete them.
//
// Layout: cname C(35) the key of the calling form or report ("mk1form1"
// for the search definition form), cdescript C(50), tcreated T, tmodified
// T, csavedby C(30) the user id, menglish M, mcode M; tags CNAME
// UPPER(cname), CDESCRIPT UPPER(cdescript), CSAVEDBY UPPER(csavedby),
// TCREATED, TMODIFIED. Added at schema step 7.
//
// The memos hold the builder's two arrays as JSON, the form every reader
// and writer of the table uses:
//   mcode    laCode, one row per condition text:  [["text"],["text"],...]
//   menglish laEnglish, sentence and case mark:   [["sentence","Yes"],...]
// Row i of both describes the same condition; the mark is "Yes", "No" or
// "N/A". A reader joins the rows of laCode with " AND " into one filter.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "framework/condition_builder.h"

namespace torq::db {
class Catalogue;
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

inline constexpr const char* kSavedQueryTable = "qxquery";
inline constexpr int kSavedQueryStep = 7;
inline constexpr int kQueryNameWidth = 35;
inline constexpr int kQueryDescriptionWidth = 50;
inline constexpr int kQueryUserWidth = 30;
// The form key of the search definition form's searches.
inline constexpr const char* kSearchFormKey = "mk1form1";

// Declares QXQuery in the installation database.
void declareSavedQueryTable(db::Catalogue& catalogue);

// The two memos of a condition set.
QString codeArray(const QList<framework::BuiltCondition>& rows);
QString englishArray(const QList<framework::BuiltCondition>& rows);

// The condition set of the two memos, when both are arrays of the form
// above with as many rows, every mark is one of the three and every
// condition text reads as a builder condition over `offered` (the empty
// set of one empty row is no condition set); nullopt otherwise.
std::optional<QList<framework::BuiltCondition>> readArrays(
    const QString& code, const QString& english, const QList<framework::SearchField>& offered,
    const ValueSettings& settings = {});

enum class SaveOutcome { Saved, Declined };

// Saves the set under the key and description: a row whose key and
// description agree in capitals is overwritten (tmodified and csavedby set,
// tcreated kept) once `confirmOverwrite` says yes; otherwise a row is
// appended (tcreated now). The look-up and the write run in one unit of
// work under the table's lock, so two users saving the same description
// for the same key leave one row. Throws DbError when the table cannot be
// locked or written (nothing is written then).
SaveOutcome saveQuery(db::Session& session, const QString& name, const QString& description,
                      const QString& userId, const QList<framework::BuiltCondition>& rows,
                      const std::function<bool()>& confirmOverwrite);

// The descriptions saved under `name` (compared in capitals, as the
// builders save and load: a form names itself in capitals, "MK1FORM1"),
// sorted; empty when QXQuery holds none.
QStringList savedDescriptions(db::Session& session, const QString& name);

// Marks deleted every row of `name` (compared in capitals) and
// `description` (compared exactly) in one unit of work under the table's lock; the rows deleted.
int deleteSavedQueries(db::Session& session, const QString& name, const QString& description);

// Whether the current row of an open QXQuery cursor has key `name`
// (compared in capitals).
bool hasQueryName(const db::Cursor& qxquery, const QString& name);

}  // namespace torq::marketing
