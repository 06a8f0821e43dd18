// The company texts and pictures: the table, the find-or-append of a row
// under its unique key, the writes under the row lock, and the picture
// folder that chosen pictures are copied into.
#include "vehicles/company_texts.h"

#include <string_view>
#include <system_error>

#include "framework/marlock.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {
namespace {

namespace fs = std::filesystem;
using F = db::FieldDecl;

constexpr int kTextsStep = 4;
constexpr const char* kAlias = "ms002_row";

std::string key(const std::string& company, const std::string& code) {
    return utf8::padRight(company, 5) + utf8::padRight(code, 2);
}

// The open cursor `kAlias` on the row of company and code, appended when it
// is missing; the caller's unit of work holds the database's write lock.
db::Cursor& findOrAppend(db::Session& session, const std::string& company,
                         const std::string& code) {
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Cursor& row = session.use("ms002", kAlias);
    row.setOrder("MS002A");
    for (int attempt = 0;; ++attempt) {
        if (row.seek(key(company, code))) return row;
        try {
            row.append({{"ms200", Value::character(utf8::padRight(company, 5))},
                        {"ms201", Value::character(utf8::padRight(code, 2))}});
            return row;
        } catch (const db::DbError& e) {
            // A deleted row holds the key: it is taken back.
            if (e.number() != db::err::kUniquenessViolated || attempt > 0) throw;
            session.setDeleted(false);
            if (row.seek(key(company, code))) {
                framework::marlock(row);
                row.recall();
                return row;
            }
            throw;
        }
    }
}

// Closes the texts' alias when a unit of work on them ends.
struct Closer {
    db::Session& session;
    ~Closer() {
        if (session.isOpen(kAlias)) session.close(kAlias);
    }
};

// Runs `work` in one unit of work holding the company database's write lock
// from the start, with the texts' alias closed before the unit ends.
template <class Work>
auto inTextsUnit(db::Session& session, Work&& work) {
    return db::inUnit(
        session,
        [&] {
            Closer closer{session};
            return work();
        },
        "ms002");
}

}  // namespace

void declareCompanyTextTables(db::Catalogue& catalogue) {
    db::TableDecl ms002{
        "ms002",
        {F::character("ms200", 5, "Company"), F::character("ms201", 2, "Code"),
         F::memo("ms202", "Message text"), F::character("ms203", 254, "Picture file")},
        {{"MS002A", "ms200+ms201", "", true}},
        kTextsStep};
    ms002.caption = "Company texts and pictures";
    ms002.companyField = "ms200";
    catalogue.declare(db::DatabaseKind::Company, std::move(ms002));
}

CompanyText companyText(db::Session& session, const std::string& company, const std::string& code) {
    return inTextsUnit(session, [&] {
        db::Cursor& row = findOrAppend(session, company, code);
        return CompanyText{row.text("ms202"), std::string(utf8::trim(row.text("ms203")))};
    });
}

void setCompanyMessage(db::Session& session, const std::string& company, const std::string& code,
                       const std::string& message) {
    inTextsUnit(session, [&] {
        db::Cursor& row = findOrAppend(session, company, code);
        framework::marlock(row);
        row.replace("ms202", Value::memo(message));
        return 0;
    });
}

void setCompanyPicture(db::Session& session, const std::string& company, const std::string& code,
                       const std::string& picture) {
    inTextsUnit(session, [&] {
        db::Cursor& row = findOrAppend(session, company, code);
        framework::marlock(row);
        row.replace("ms203", Value::character(std::string(utf8::leftChars(picture, 254))));
        return 0;
    });
}

fs::path companyPictureFolder(const db::Location& location) {
    fs::path dir = location.folder();
    if (dir.is_relative()) dir = location.installation().root() / dir;
    // A data folder kept as "TEMPLATE/" is that TEMPLATE folder itself, as
    // the company database takes it.
    dir = dir.lexically_normal();
    if (!dir.empty() && !dir.has_filename()) dir = dir.parent_path();
    if (utf8::lowerAscii(dir.filename().string()) != "template") dir /= "TEMPLATE";
    return dir / "GRAPHICS";
}

std::optional<std::string> keepCompanyPicture(const db::Location& location,
                                              const fs::path& chosen) {
    if (!isReadablePicture(chosen)) return std::nullopt;
    const fs::path folder = companyPictureFolder(location);
    const std::string name = chosen.filename().string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return std::nullopt;
    const fs::path target = folder / name;
    if (fs::exists(target, ec) && fs::equivalent(chosen, target, ec)) return name;
    fs::copy_file(chosen, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return std::nullopt;
    return name;
}

std::optional<fs::path> companyPictureFile(const db::Location& location, const std::string& name) {
    const std::string bare(utf8::trim(name));
    if (bare.empty() || bare == "." || bare == ".." ||
        bare.find_first_of("/\\:") != std::string::npos)
        return std::nullopt;
    const fs::path file = companyPictureFolder(location) / bare;
    if (!isReadablePicture(file)) return std::nullopt;
    return file;
}

}  // namespace torq::vehicles
