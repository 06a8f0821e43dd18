// The stored vehicle file layouts and the vehicle sequence id.
#include "import/vehicle_layouts.h"

#include <algorithm>
#include <stdexcept>

#include "framework/app_ids.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_stock.h"

namespace torq::import {

namespace {

// Keeps the vehicle file layouts as rows of io001 and turns screen modes into layout types. Each
// operation works through a Layouts object that lives for one call, opens the table under its own
// alias and seeks with a key that cuts and pads alike for finding, saving and deleting. Writes run
// in a transaction declared after that object, so it ends before the table is closed. The vehicle
// sequence id comes from a separate counter.
constexpr const char* kAlias = "io001_layouts";

// Field 1 is io103, and its last position is io133. The two series would collide from field 31,
// where this also gives io133, so kFieldCount must not pass 30.
std::string firstField(int n) {
    return "io" + std::to_string(102 + n);
}
std::string lastField(int n) {
    return "io" + std::to_string(132 + n);
}

// Builds the 63-character key of order IO001A for a three-character type: the type, then the
// description filled to 60. Leading blanks in the description count, trailing ones don't.
std::string key(const std::string& type, const std::string& description) {
    return utf8::padRight(type, 3) +
           utf8::padRight(utf8::trimRight(utf8::leftChars(description, kDescriptionWidth)),
                          kDescriptionWidth);
}

// Opens io001 in the layouts' order, with deleted rows hidden and exact
// comparison; closes it when it goes.
class Layouts {
  public:
    // guard_ is initialised before the body changes the two settings, so it is in place while they
    // still have the caller's values.
    explicit Layouts(db::Session& session) : session_(session), guard_(session) {
        session.setDeleted(true);
        session.setExact(true);
        cursor_ = &session.use("io001", kAlias);
        cursor_->setOrder("IO001A");
    }
    ~Layouts() { session_.close(kAlias); }
    db::Cursor& operator*() { return *cursor_; }
    db::Cursor* operator->() { return cursor_; }
    // A hit leaves the cursor on the row, which the reads, replace and markDeleted that follow
    // rely on.
    bool seek(const std::string& type, const std::string& description) {
        return cursor_->seek(key(type, description));
    }

  private:
    db::Session& session_;
    db::Session::SettingsGuard guard_;
    db::Cursor* cursor_ = nullptr;
};

}  // namespace

// Blanks and case don't matter: " tab " gives the tab type. "FIXED" gives the comma type here,
// unlike in exportLayoutType.
std::string importLayoutType(const QString& mode) {
    return mode.trimmed().toUpper() == "TAB" ? kTabImport : kCommaImport;
}

std::string exportLayoutType(const QString& mode) {
    const QString m = mode.trimmed().toUpper();
    if (m == "TAB") return kTabExport;
    if (m == "FIXED") return kFixedExport;
    if (m == "WEB") return kWebExport;
    return kCommaExport;
}

std::vector<std::string> layoutDescriptions(db::Session& session, const std::string& type) {
    Layouts layouts(session);
    std::vector<std::string> out;
    const std::string prefix = utf8::padRight(type, 3);
    layouts->scan([&](db::Cursor& row) {
        // The scan passes over the rows of all types in index order; within one type that order is
        // by description.
        if (row.padded("io100") == prefix) out.push_back(row.text("io101"));
    });
    return out;
}

std::optional<VehicleLayout> findLayout(db::Session& session, const std::string& type,
                                        const std::string& description) {
    Layouts layouts(session);
    if (!layouts.seek(type, description)) return std::nullopt;
    VehicleLayout layout;
    layout.type = layouts->text("io100");
    layout.description = layouts->text("io101");
    layout.fileName = layouts->text("io102");
    for (int n = 1; n <= kFieldCount; ++n) {
        layout.first[size_t(n - 1)] = int(layouts->integer(firstField(n)));
        layout.last[size_t(n - 1)] = int(layouts->integer(lastField(n)));
    }
    return layout;
}

bool saveLayout(db::Session& session, const VehicleLayout& layout) {
    const std::string description(
        utf8::trimRight(utf8::leftChars(layout.description, kDescriptionWidth)));
    // This and the range checks below come before the table is opened, so a refused layout changes
    // nothing.
    if (utf8::trim(description).empty())
        throw std::invalid_argument("a layout needs a description");
    db::FieldValues values = {{"io102", Value::memo(layout.fileName)}};
    for (int n = 1; n <= kFieldCount; ++n) {
        const int first = layout.first[size_t(n - 1)], last = layout.last[size_t(n - 1)];
        if (first < 0 || first > 999 || last < 0 || last > 999)
            throw std::out_of_range("a layout position outside 0 to 999");
        values.emplace_back(firstField(n), Value::numeric(Decimal::fromInt(first)));
        values.emplace_back(lastField(n), Value::numeric(Decimal::fromInt(last)));
    }
    Layouts layouts(session);
    db::Session::Transaction unit(session);
    // Either the seek or the append must leave the cursor on the layout's row, because the replace
    // below writes to the current row.
    const bool added = !layouts.seek(layout.type, description);
    if (added)
        layouts->append({{"io100", Value::character(layout.type)},
                         {"io101", Value::character(description)}});
    layouts->replace(values);
    unit.commit();
    return added;
}

bool deleteLayout(db::Session& session, const std::string& type, const std::string& description) {
    Layouts layouts(session);
    if (!layouts.seek(type, description)) return false;
    db::Session::Transaction unit(session);
    // The row is only marked. Layouts hides marked rows, so saving the same name later appends a
    // new one.
    layouts->markDeleted();
    unit.commit();
    return true;
}

QString get_seqid(db::Session& session) {
    return framework::nextAppId(session, vehicles::kVehicleIdCounter);
}

}  // namespace torq::import
