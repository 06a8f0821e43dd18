// Postal-code look-up over cp001.
#include "shell/zipcode.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::shell {

namespace {

// The leading characters the rule takes for one search.
QString searchText(const QString& code, bool fiveCharacters) {
    return code.left(fiveCharacters ? 5 : 3);
}

}  // namespace

void zipcode(const db::Session& session, const QString& companyCountry, const QString& code,
             QString& city, QString& province, QString& country, bool& found) {
    found = false;
    const QString typed = code.toUpper();
    // An empty code would be a prefix of every postal code: it finds nothing.
    if (typed.trimmed().isEmpty()) return;

    db::Session own(session.location());
    own.setExact(false);
    own.setNear(false);
    own.setDeleted(true);
    db::Cursor& directory = own.use("cp001", "zipcode_cp001");
    directory.setOrder("CP001D");

    const bool beginsWithDigit = typed.front().isDigit();
    const bool usa = companyCountry.trimmed().compare("USA", Qt::CaseInsensitive) == 0;
    const QString first = searchText(typed, usa || beginsWithDigit);
    const QString second = searchText(typed, beginsWithDigit);
    // A seek with EXACT off is a leading-characters test on the tag; the
    // typed text is a key value, never part of an expression or statement.
    bool hit = directory.seek(first.toStdString());
    if (!hit && second != first) hit = directory.seek(second.toStdString());
    if (!hit) return;
    city = QString::fromStdString(directory.text("cp100"));
    province = QString::fromStdString(directory.text("cp101"));
    country = QString::fromStdString(directory.text("cp102"));
    found = true;
}

}  // namespace torq::shell
