// Benchmark of the evaluator on a typical index key: evaluates
// cu100+UPPER(cu103)+DTOS(cu160) over one row and prints evaluations per
// second, plus the parse-and-bind rate of the same key. Then the text
// searches (AT, RAT, OCCURS, STRTRAN, $) over 16 MB of blanks, with a needle
// that nearly matches everywhere (5000 blanks and an "x") and its twin that
// fails at its first character ("x" and 5000 blanks): the slowest of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/expr/expr.h"

namespace {

using torq::Date;
using torq::Type;
using torq::Value;
using torq::ValueSettings;

// A fixed row of three fields: C(5), C(20) and D.
class KeyRow : public torq::expr::RowSource {
  public:
    int resolve(std::string_view alias, std::string_view field) const override {
        if (field == "cu100") return 0;
        if (field == "cu103") return 1;
        if (field == "cu160") return 2;
        return -1;
    }
    Type slotType(int slot) const override { return slot == 2 ? Type::Date : Type::Character; }
    Value value(int slot) const override { return values_[slot]; }
    const ValueSettings& settings() const override { return settings_; }

  private:
    Value values_[3] = {Value::character("00017"), Value::character("Northern Motor Sales"),
                        Value::date(Date::fromYmd(2024, 3, 15))};
    ValueSettings settings_;
};

// One row of two memo fields: the text searched and the needle.
class SearchRow : public torq::expr::RowSource {
  public:
    SearchRow(std::string hay, std::string needle)
        : values_{Value::memo(std::move(hay)), Value::memo(std::move(needle))} {}
    int resolve(std::string_view alias, std::string_view field) const override {
        if (field == "hay") return 0;
        if (field == "needle") return 1;
        return -1;
    }
    Type slotType(int slot) const override { return Type::Memo; }
    Value value(int slot) const override { return values_[slot]; }
    const ValueSettings& settings() const override { return settings_; }

  private:
    Value values_[2];
    ValueSettings settings_;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    KeyRow row;
    const char* key = "cu100+UPPER(cu103)+DTOS(cu160)";
    torq::expr::BoundExpression bound = torq::expr::Expression::parse(key).bind(row);

    size_t checksum = 0;
    const int evals = 5'000'000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < evals; ++i) checksum += bound.evaluate().asString().size();
    double evalSeconds = secondsSince(start);

    const int parses = 200'000;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < parses; ++i)
        checksum += static_cast<size_t>(torq::expr::Expression::parse(key).bind(row).resultType() ==
                                        Type::Character);
    double parseSeconds = secondsSince(start);

    // The slowest of the searches of `needle` in the hay, in milliseconds.
    auto slowestSearch = [&](const std::string& needle) {
        SearchRow search(std::string(16777216, ' '), needle);
        double slowest = 0;
        for (const char* e : {"AT(needle, hay)", "RAT(needle, hay)", "OCCURS(needle, hay)",
                              "LEN(STRTRAN(hay, needle, 'y'))", "IIF(needle $ hay, 1, 0)"}) {
            torq::expr::BoundExpression b = torq::expr::Expression::parse(e).bind(search);
            auto begin = std::chrono::steady_clock::now();
            checksum += b.evaluate().asDecimal().scaled(0);
            slowest = std::max(slowest, secondsSince(begin) * 1000);
        }
        return slowest;
    };
    double worstMs = slowestSearch(std::string(5000, ' ') + "x");
    double firstMissMs = slowestSearch("x" + std::string(5000, ' '));

    std::printf("expr_evals_per_s: %.0f\n", evals / evalSeconds);
    std::printf("expr_parse_bind_per_s: %.0f\n", parses / parseSeconds);
    std::printf("text_search_worst_ms: %.1f\n", worstMs);
    std::printf("text_search_first_miss_ms: %.1f\n", firstMissMs);
    std::printf("checksum: %zu\n", checksum);
    return 0;
}
