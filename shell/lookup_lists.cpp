// The lists of the lookup-table screens and combos.
#include "shell/lookup_lists.h"

#include <QRegularExpression>

#include "framework/unique_name.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

QString text(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field));
}

QString firstLine(const std::string& memo, int width) {
    QString line = QString::fromStdString(memo);
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0) line.truncate(end);
    return line.left(width).trimmed();
}

// Reads with deleted rows hidden and exact comparison, and gives the
// session its own settings back afterwards.
class ReadingSettings {
  public:
    explicit ReadingSettings(db::Session& session)
        : session_(session), before_(session.settings()) {
        session_.setDeleted(true);
        session_.setExact(true);
    }
    ~ReadingSettings() { session_.setSettings(before_); }
    ReadingSettings(const ReadingSettings&) = delete;
    ReadingSettings& operator=(const ReadingSettings&) = delete;

  private:
    db::Session& session_;
    const db::SessionSettings before_;
};

// The session's selected alias comes back when the reading is over.
class KeepSelected {
  public:
    explicit KeepSelected(db::Session& session)
        : session_(session),
          alias_(session.hasSelected() ? session.selected().alias() : std::string()) {}
    ~KeepSelected() {
        if (!alias_.empty() && session_.isOpen(alias_)) session_.select(alias_);
    }
    KeepSelected(const KeepSelected&) = delete;
    KeepSelected& operator=(const KeepSelected&) = delete;

  private:
    db::Session& session_;
    std::string alias_;
};

// The rows of a query, read through a scratch work cursor that is closed
// again.
template <typename Row>
void readQuery(db::Query& q, db::Session& session, Row row) {
    const std::string scratch = "lk" + framework::uniqueName().toStdString();
    db::Cursor& c = q.into(scratch);
    for (c.goTop(); !c.eof(); c.skip()) row(c);
    session.close(scratch);
}

// The company's first service operation of `code` in group order, found
// by a seek of the company-and-code tag on a scratch cursor that is closed
// again; `row` reads it. False, and `row` not called, when no operation
// has the code (deleted rows passed over, texts compared as the engine
// compares them: trailing blanks aside, a longer text than the field's
// matching nothing).
template <typename Row>
bool readService(db::Session& session, const std::string& company, const std::string& code,
                 Row row) {
    const std::string scratch = "lk" + framework::uniqueName().toStdString();
    db::Cursor& c = session.use("sr001", scratch);
    const auto width = [&c](const char* field) {
        return size_t(c.structure().fields[size_t(c.fieldIndex(field))].width);
    };
    const std::string companyKey = utf8::fitField(company, width("sr100"));
    const std::string codeKey = utf8::fitField(code, width("sr102"));
    bool found = false;
    if (utf8::charCount(companyKey) == width("sr100") &&
        utf8::charCount(codeKey) == width("sr102")) {
        db::Session::SettingsGuard keep(session);
        session.setExact(false);
        session.setNear(false);
        c.setOrder("SR001B");
        found = c.seek(companyKey + codeKey);
        if (found) row(c);
    }
    session.close(scratch);
    return found;
}

ListRows fixed(std::initializer_list<QStringList> rows) {
    return ListRows(rows);
}

}  // namespace

ListRows countryRows(db::Session& session) {
    const ReadingSettings reading(session);
    const KeepSelected keep(session);
    ListRows rows;
    db::Query q(session);
    q.from("cr001").select("cr101").select("cr103").orderBy("cr101").orderBy("cr100");
    readQuery(q, session, [&](db::Cursor& c) {
        const QString code = text(c, "cr101");
        if (!rows.isEmpty() && rows.back().front() == code) return;
        rows.push_back({code, text(c, "cr103")});
    });
    return rows;
}

ListRows languageRows() {
    return fixed({{"EN", "ENGLISH"},
                  {"FR", "FRENCH"},
                  {"SP", "SPANISH"},
                  {"IT", "ITALIAN"},
                  {"PT", "PORTUGUESE"}});
}

ListRows serviceCodeRows(db::Session& session, const std::string& company) {
    const ReadingSettings reading(session);
    const KeepSelected keep(session);
    ListRows rows;
    db::Query q(session);
    q.from("sr001")
        .select("sr102")
        .select("sr103")
        .where("sr100", db::CompareOp::Equal, Value::character(company))
        .orderBy("sr100")
        .orderBy("sr101")
        .orderBy("sr102");
    readQuery(q, session, [&](db::Cursor& c) {
        rows.push_back({text(c, "sr102"), firstLine(c.text("sr103"), 60)});
    });
    return rows;
}

std::optional<QStringList> serviceCodeRow(db::Session& session, const std::string& company,
                                          const QString& code) {
    const ReadingSettings reading(session);
    const KeepSelected keep(session);
    std::optional<QStringList> row;
    readService(session, company, code.toStdString(), [&](db::Cursor& c) {
        // The list's own text of the code, which the box compares as it is.
        if (text(c, "sr102") == code)
            row = QStringList{text(c, "sr102"), firstLine(c.text("sr103"), 60)};
    });
    return row;
}

ServiceDetails serviceDetails(db::Session& session, const std::string& company,
                              const std::string& code) {
    ServiceDetails details;
    if (QString::fromStdString(code).trimmed().isEmpty()) return details;
    const ReadingSettings reading(session);
    const KeepSelected keep(session);
    readService(session, company, code, [&](db::Cursor& c) {
        details.found = true;
        details.description = firstLine(c.text("sr103"), 60);
        details.price = c.decimal("sr111");
        details.labour = c.decimal("sr112");
    });
    return details;
}

ListRows makeAndModelTypeRows(db::Session& session) {
    const ReadingSettings reading(session);
    const KeepSelected keep(session);
    ListRows rows;
    db::Query q(session);
    q.from("mt001").select("mt101").select("mt102").orderBy("mt100").orderBy("mt101");
    readQuery(q, session, [&](db::Cursor& c) {
        rows.push_back({text(c, "mt101"), text(c, "mt102")});
    });
    return rows;
}

LookupListShape lookupListShape(LookupList list) {
    switch (list) {
        case LookupList::Province:
            return {"PROV", 2};
        case LookupList::Make:
            return {"make", 1};
        case LookupList::InteriorColour:
            return {"interior_color", 1};
        case LookupList::ExteriorColour:
            return {"exterior_color", 1};
        case LookupList::Country:
            return {"country1", 2};
        case LookupList::Honorific:
            return {"honorific1", 1};
        case LookupList::Language:
            return {"lang1", 2};
        case LookupList::Sex:
            return {"gender1", 2};
    }
    return {"", 1};
}

ListRows fillLookupList(db::Session& session, LookupList list, const std::string& company) {
    using F = db::FieldDecl;
    const ReadingSettings reading(session);
    const KeepSelected keep(session);
    const auto C = [](const char* name, int width) { return F::character(name, width); };
    std::vector<F> columns;
    ListRows rows;
    switch (list) {
        case LookupList::Province: {
            columns = {C("tmp100", 3), C("tmp101", 30)};
            db::Query q(session);
            q.from("cp002").select("cp200").select("cp201").orderBy("cp200");
            readQuery(q, session, [&](db::Cursor& c) {
                rows.push_back({text(c, "cp200"), text(c, "cp201")});
            });
            rows.push_back({QString(), QString()});
            break;
        }
        case LookupList::Make: {
            // In MT002B the company's make rows (blank model) come before
            // its model rows, so the list is every make row of the company
            // whose make is offered, by make.
            columns = {C("tmp100", 20)};
            db::Query q(session);
            q.from("mt002")
                .select("mt201")
                .select("mt202")
                .select("mt203")
                .where("mt200", db::CompareOp::Equal, Value::character(company))
                .orderBy("mt201")
                .orderBy("mt202");
            readQuery(q, session, [&](db::Cursor& c) {
                if (c.text("mt202").empty() && c.logical("mt203"))
                    rows.push_back({text(c, "mt201")});
            });
            rows.push_back({QString()});
            break;
        }
        case LookupList::InteriorColour:
        case LookupList::ExteriorColour: {
            columns = {C("tmp100", 11)};
            rows.push_back({QString()});
            db::Query q(session);
            q.from("cl001")
                .select("color")
                .where(list == LookupList::InteriorColour ? "interior" : "exterior")
                .orderBy("color");
            readQuery(q, session, [&](db::Cursor& c) {
                rows.push_back({text(c, "color").left(11).trimmed()});
            });
            break;
        }
        case LookupList::Country:
            columns = {C("tmp100", 3), C("tmp101", 30)};
            rows = countryRows(session);
            break;
        case LookupList::Honorific:
            columns = {C("honor100", 5)};
            rows = fixed({{""}, {"Mr."}, {"Miss"}, {"Ms."}, {"Dr."}, {"Sir"}, {"Fr."}, {"Rev."}});
            break;
        case LookupList::Language:
            columns = {C("lng100", 2), C("lng101", 15)};
            rows = languageRows();
            break;
        case LookupList::Sex:
            columns = {C("sex100", 2), C("sex101", 8)};
            rows = fixed({{"M", "MALE"}, {"F", "FEMALE"}});
            break;
    }
    const std::string name = lookupListShape(list).cursor;
    if (session.isOpen(name)) session.close(name);
    db::TableDecl shape{name, columns};
    db::Cursor& cursor = session.createCursor(name, shape);
    std::vector<std::vector<Value>> values;
    values.reserve(size_t(rows.size()));
    for (const QStringList& row : rows) {
        std::vector<Value>& v = values.emplace_back();
        for (size_t i = 0; i < columns.size(); ++i)
            v.push_back(Value::character(row.value(int(i)).toStdString()));
    }
    cursor.appendRows(values);
    cursor.goTop();
    return rows;
}

bool readsLookupListAlone(LookupList list) {
    return list == LookupList::Province || list == LookupList::Country ||
           list == LookupList::InteriorColour || list == LookupList::ExteriorColour;
}

std::optional<QStringList> lookupListRow(db::Session& session, LookupList list,
                                         const QString& code) {
    const ReadingSettings reading(session);
    const KeepSelected keep(session);
    std::optional<QStringList> row;
    const Value typed = Value::character(code.toStdString());
    db::Query q(session);
    switch (list) {
        case LookupList::Province:
            q.from("cp002")
                .select("cp200")
                .select("cp201")
                .where("cp200", db::CompareOp::Equal, typed)
                .orderBy("cp200");
            readQuery(q, session, [&](db::Cursor& c) {
                if (!row && text(c, "cp200") == code)
                    row = QStringList{text(c, "cp200"), text(c, "cp201")};
            });
            // The list's blank entry closes it.
            if (!row && code.isEmpty()) row = QStringList{QString(), QString()};
            break;
        case LookupList::Country:
            q.from("cr001")
                .select("cr101")
                .select("cr103")
                .where("cr101", db::CompareOp::Equal, typed)
                .orderBy("cr101")
                .orderBy("cr100");
            readQuery(q, session, [&](db::Cursor& c) {
                if (!row && text(c, "cr101") == code)
                    row = QStringList{text(c, "cr101"), text(c, "cr103")};
            });
            break;
        case LookupList::InteriorColour:
        case LookupList::ExteriorColour:
            // The list's blank entry opens it; an entry is the colour's
            // first eleven characters, so the colours it stands for are
            // those that begin with it.
            if (code.isEmpty()) return QStringList{QString()};
            session.setExact(false);
            q.from("cl001")
                .select("color")
                .where(list == LookupList::InteriorColour ? "interior" : "exterior")
                .where("color", db::CompareOp::Equal, typed)
                .orderBy("color");
            readQuery(q, session, [&](db::Cursor& c) {
                const QString entry = text(c, "color").left(11).trimmed();
                if (!row && entry == code) row = QStringList{entry};
            });
            break;
        default:
            break;
    }
    return row;
}

}  // namespace torq::shell
