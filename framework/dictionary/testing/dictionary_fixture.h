// Test support for the data dictionary: a temporary installation whose
// company holds two tables (t1, t2) with tags, two relations between them
// and a view over t1, a system table s1, and two extension tables for two
// test managers registered in MdxReg; a message service that records the
// debug boxes and answers them by script; and test managers that log what
// the meta manager asks of them.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/metamgr.h"
#include "framework/message_service.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (const QString& s : list) *out << " \"" << s.toStdString() << '"';
    *out << " }";
}

namespace torq::dictionary::testing {

// Boxes recorded; each answered by the next scripted answer, else OK.
class RecordingMessages : public framework::MessageService {
  public:
    struct Box {
        QString text;
        int type;
        QString title;
    };
    int messageBox(const QString& text, int type, const QString& title) override;
    void notice(const QString&, int) override {}
    void beep() override {}
    // The texts of the boxes, each cut at its carriage return.
    QStringList messages() const;
    void clear() { boxes.clear(); }

    std::vector<Box> boxes;
    std::deque<int> answers;
};

// What the test managers log and how they answer, shared by both.
struct TestManagers {
    static TestManagers& state();
    void reset();

    QStringList log;               // "oAlpha AddRow 3 t1.f1 Field" ...
    std::set<long long> critical;  // ids whose MDXCheckCritical answers false
    bool refuseAddRow = false;
};

// Registers "testmgra" (product "Alpha", prefix "TA", table mdxta) and
// "testmgrb" (product "Beta", prefix "TB", table mdxtb) with the factory,
// and two classes no fixture registers a product for: "testmgrc" (product
// "Gamma", prefix "TG") and "testmgrd" (product "Delta", the prefix "TA"
// again).
void registerTestManagers();

// The fixture's catalogue; without `registry`, MdxReg and MdxDbc are not
// declared. `extraField` is the next program's: schema step 4 adds the
// declared fields t1.f3 and mdxta.cextra.
std::shared_ptr<db::Catalogue> dictionaryCatalogue(bool registry = true, bool extraField = false);

class DictionaryFixture {
  public:
    struct Options {
        bool registry = true;      // MdxReg and MdxDbc declared
        bool products = true;      // the two products registered
        bool systemRecord = true;  // the registry keeps its system record
    };
    DictionaryFixture();
    explicit DictionaryFixture(const Options& options);
    ~DictionaryFixture();

    const std::filesystem::path& root() const { return root_; }
    const db::Location& location() const { return *location_; }
    // A session of its own on the location.
    std::unique_ptr<db::Session> newSession() const;

    // A meta manager on the fixture's location with the recording service.
    std::unique_ptr<MetaMgr> meta(bool debug = false);

    // Registry rows.
    void addProduct(const QString& product, const QString& className, const QString& member,
                    const QString& table, const QString& alias, const QString& dbc = "AUTO");
    void removeSystemRecord();
    long long lastId() const;
    void setLastId(long long id);

    // The catalogue row of a container's object: its mdxid, or -1 when none.
    long long catalogueId(const QString& container, const QString& type, const QString& name) const;
    // Rows of an extension table by id: the trimmed text of a field.
    QString extensionText(const char* table, long long id, const char* field) const;
    long long extensionRows(const char* table) const;

    RecordingMessages messages;

  private:
    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
};

// The location of the fixture's installation at `root` opened again, as
// another running copy (or a restart) opens it.
db::Location reopenLocation(const std::filesystem::path& root, bool extraField = false);

}  // namespace torq::dictionary::testing
