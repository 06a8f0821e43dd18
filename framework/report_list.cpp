// The report list's table and the rules on its file stems.
#include "framework/report_list.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"

namespace torq::framework {

// Declares the repolist table, places the REPORTS folder under the installation's root, and tests
// file stems character by character.
void declareReportListTable(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl reports;
    reports.name = "repolist";
    reports.caption = "Reports";
    reports.since = 5;
    reports.fields = {
        FieldDecl::character("ctype", 4, "Type"),
        FieldDecl::character("cfullname", 40, "Report"),
        FieldDecl::character("cdosname", kReportStemWidth, "File"),
    };
    catalogue.declare(db::DatabaseKind::Installation, reports);
}

std::filesystem::path reportsFolder(const db::Location& location) {
    return location.installation().root() / "REPORTS";
}

bool isPlainReportStem(const QString& stem) {
    if (stem.isEmpty()) return false;
    // An allow-list, so "/", ":" and "." need no test of their own: "AR_01" passes, "../x" fails
    // at its first dot. The < 128 bound is needed because isLetterOrNumber() also accepts letters
    // and digits of other scripts, such as "é".
    for (const QChar c : stem)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') &&
            c != QLatin1Char('-'))
            return false;
    return true;
}

}  // namespace torq::framework
