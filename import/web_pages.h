// The two web pages of the vehicles in stock: one HTML page listing each
// vehicle's year, make, model, stock number and list price (Format I), or
// those with its colours and description (Format II).
#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "framework/run_progress.h"

namespace torq::db {
class Session;
}

namespace torq::import {

enum class WebPageFormat { One, Two };

// Writes the page of the vehicles in stock of `stockPrefix` + "VE001" (not
// sold, not "{INACTIVE}", not deleted) in stock-number order to `path`,
// headed by `title` (the company's name). Every value is HTML-escaped. The
// page is written under a temporary name and takes the place of `path`
// only when complete: on a failure `path` is as it was and the error goes
// on (DbError, std::runtime_error; framework::RunStopped when `progress`,
// told the vehicles walked, was cancelled). Returns the number of vehicles
// listed.
long long writeWebPage(db::Session& session, const std::string& stockPrefix,
                       WebPageFormat format, const QString& title,
                       const std::filesystem::path& path,
                       framework::RunProgress* progress = nullptr);

}  // namespace torq::import
