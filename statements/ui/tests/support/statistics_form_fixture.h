// Test support for the statistics forms: a company 00001 with its settings
// (fiscal year ending in December 2024 unless a test sets another), one
// company location, the statistics table, the test application signed in
// to the company, scripted message boxes, a status bar and a registry with
// the four forms; an opener that starts a form as the launcher does, and
// typing into a box as the user does. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "service/service_tables.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"
#include "statements/ui/statistics_form.h"

namespace torq::statements::ui::testing {

inline constexpr const char* kCompany = "00001";

inline std::shared_ptr<db::Catalogue> formCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    // The tables the automatic calculation reads.
    customers::declareTables(*c);
    vehicles::declareTables(*c);
    ledger::declareTables(*c);
    service::declareTables(*c);
    declareTables(*c);
    return c;
}

inline Decimal n(long long v) {
    return Decimal::fromInt(v);
}

class StatisticsFormTest : public ::testing::Test {
  protected:
    StatisticsFormTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, formCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true) {
        app.appGlobals.gcdealercode = kCompany;
        context.app = &app;
        context.messages = &messages;
        context.location = &location_;
        context.forms = &forms;
        context.host = &host;
        registerStatisticsForms(forms);
        db::Session s(location_);
        s.use("de001").append({{"de100", Value::character(kCompany)},
                               {"de1g6", Value::numeric(n(12))},
                               {"de1g7", Value::numeric(n(2024))}});
        s.use("de_setup").appendBlank();
    }
    ~StatisticsFormTest() override {
        for (QPointer<framework::ui::cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<framework::ui::cbaseform>& f : opened) delete f.data();
    }

    // The fiscal year-end month and current fiscal year of the company.
    void fiscalYear(int yearEndMonth, int year) {
        db::Session s(location_);
        db::Cursor& de001 = s.use("de001");
        de001.goTop();
        de001.replace(
            {{"de1g6", Value::numeric(n(yearEndMonth))}, {"de1g7", Value::numeric(n(year))}});
    }

    // Starts the form `name` with `argument` (none when invalid) as the
    // launcher does, shown and active; null when it refused to start.
    StatisticsForm* open(const QString& name, QVariant argument = QVariant()) {
        return dynamic_cast<StatisticsForm*>(startForm(name, argument));
    }
    // Any form of the registry started so.
    framework::ui::cbaseform* startForm(const QString& name, QVariant argument = QVariant()) {
        framework::ui::cbaseform* form =
            forms.create(name, context, argument.isValid() ? &argument : nullptr);
        EXPECT_NE(nullptr, form) << name.toStdString();
        if (!form) return nullptr;
        form->setFormClass(name);
        opened << form;
        if (!form->start()) return nullptr;
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        return form;
    }

    // Types `text` over the box's value as the user does, then moves the
    // focus to `next` (null: leaves the focus in the box). False when the
    // box kept the focus.
    static bool typeInto(framework::ui::ctextbox* box, const QString& text,
                         QWidget* next = nullptr) {
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, text);
        if (!next) return true;
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return !box->hasFocus();
    }

    // A field of a record as another user reads it now; nullopt when the
    // record is missing.
    std::optional<Decimal> stored(const char* year, int period, int field,
                                  const char* company = kCompany) {
        db::Session reader(location_);
        db::Cursor& c = reader.use("fs000");
        if (!seekStatistics(c, company, year, period)) return std::nullopt;
        return c.decimal(statisticField(field));
    }
    // Sets fields of a record as another user would (the record made first).
    void setStored(const char* year, int period, const std::map<int, long long>& figures) {
        db::Session writer(location_);
        ensureStatisticsRecords(writer, kCompany);
        db::Cursor& c = writer.use("fs000");
        ASSERT_TRUE(seekStatistics(c, kCompany, year, period));
        for (const auto& [field, v] : figures) c.replace(statisticField(field), n(v));
    }
    long long rows() {
        db::Session reader(location_);
        reader.setDeleted(false);
        return reader.use("fs000").recordCount();
    }
    std::unique_ptr<db::Session> newSession() { return std::make_unique<db::Session>(location_); }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QList<QPointer<framework::ui::cbaseform>> opened;
};

}  // namespace torq::statements::ui::testing
