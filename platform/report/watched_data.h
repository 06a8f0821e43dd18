// Report data that tells a watcher of each row read (RenderOptions::
// keepGoing) and stops the walk when the watcher says so, by throwing
// RenderCancelled: how every output of a report can be cancelled between
// two rows. Used inside platform/report.
#pragma once

#include <functional>
#include <utility>

#include "platform/report/render.h"
#include "platform/report/report_data.h"

namespace torq::report {

class WatchedData : public ReportData {
  public:
    using KeepGoing = std::function<bool(long long done, long long total)>;

    // `passes`: how many times the output walks the rows.
    WatchedData(ReportData& data, KeepGoing keepGoing, int passes = 1)
        : data_(data), keepGoing_(std::move(keepGoing)), total_(data.rowCount() * passes) {}

    const expr::RowSource& fields() const override { return data_.fields(); }
    void first() override {
        data_.first();
        tell();
    }
    void next() override {
        data_.next();
        ++done_;
        tell();
    }
    bool eof() const override { return data_.eof(); }
    std::vector<ColumnInfo> columns() const override { return data_.columns(); }
    Value columnValue(int column) const override { return data_.columnValue(column); }
    long long rowCount() const override { return data_.rowCount(); }

  private:
    void tell() {
        if (keepGoing_ && !keepGoing_(done_, total_)) throw RenderCancelled();
    }
    ReportData& data_;
    KeepGoing keepGoing_;
    long long total_ = 0;
    long long done_ = 0;
};

}  // namespace torq::report
