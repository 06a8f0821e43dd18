// A small installation for the field-metadata managers: customers cu001
// (captions given and not), vehicles ve001 related to them, a view over the
// customers with two parameters, a report view that sends no updates and a
// system table; the catalogue can change between runs (a widened field, a
// dropped table, a view parameter added or retyped).
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>

#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/qxmgr.h"
#include "framework/dictionary/tavkmgr.h"
#include "framework/dictionary/testing/dictionary_fixture.h"
#include "platform/db/database.h"

namespace torq::dictionary::testing {

struct CatalogueChanges {
    bool widenVehicleNo = false;    // ve001.ve_no C(8) becomes C(10)
    bool dropVehicles = false;      // ve001 and its relation go
    bool addViewParameter = false;  // lv_customers gains VP_cu_name
    bool retypeDateFrom = false;    // lv_customers' dfrom becomes "C"
    bool longCaption = false;       // s1 gains h2, whose caption is too long for a heading
};

std::shared_ptr<db::Catalogue> metadataCatalogue(const CatalogueChanges& changes = {});

class MetadataFixture {
  public:
    // Creates the installation, its catalogue table and the products.
    MetadataFixture();
    // The installation opened again (the next start) with another catalogue;
    // the catalogue table follows it.
    void restart(const CatalogueChanges& changes);

    const db::Location& location() const { return *location_; }
    std::unique_ptr<MetaMgr> meta(bool debug = false);
    // The first fill, as a new installation runs it.
    void fill();

    static tavkmgr& core(MetaMgr& meta);
    static qxmgr& framework(MetaMgr& meta);

    // The catalogue's row id of an object ("Field", "cu001.cu_name"), 0 when none.
    long long catalogueId(const QString& container, const QString& type, const QString& name) const;
    // Rows of a table of the installation (deleted ones included or not).
    long long rows(const char* table, bool withDeleted = false) const;

    RecordingMessages messages;

  private:
    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
};

}  // namespace torq::dictionary::testing
