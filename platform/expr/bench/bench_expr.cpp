// Benchmark of the evaluator on a typical index key: evaluates
// cu100+UPPER(cu103)+DTOS(cu160) over one row and prints evaluations per
// second, plus the parse-and-bind rate of the same key.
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

    std::printf("expr_evals_per_s: %.0f\n", evals / evalSeconds);
    std::printf("expr_parse_bind_per_s: %.0f\n", parses / parseSeconds);
    std::printf("checksum: %zu\n", checksum);
    return 0;
}
