// A row source for the expression tests: a few named fields under aliases,
// values the test sets directly, and settings the test can change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/expr.h"

namespace torq::expr::test_support {

class TestRow : public RowSource {
  public:
    // Adds a field; `alias` may be empty. Returns its slot.
    int add(std::string alias, std::string name, Value value);
    void set(int slot, Value value) { fields_[static_cast<size_t>(slot)].value = std::move(value); }

    int resolve(std::string_view alias, std::string_view field) const override;
    Type slotType(int slot) const override { return fields_[static_cast<size_t>(slot)].type; }
    Value value(int slot) const override { return fields_[static_cast<size_t>(slot)].value; }
    const ValueSettings& settings() const override { return settings_; }

    ValueSettings settings_;

  private:
    struct Field {
        std::string alias;
        std::string name;
        Type type;
        Value value;
    };
    std::vector<Field> fields_;
};

// A row with the fields most tests use: cu100 C(5) "00001", cu103 C(20)
// "Smith Motors" padded, cu160 D 2024-03-15, amount N 1234.50, qty I 3,
// paid L .T., notes M "memo text", stamp T 2024-03-15 13:45:09; the first
// three also under the alias "cu", qty under "pt".
TestRow standardRow();

// Parses, binds to `row` and evaluates.
Value eval(std::string_view text, const TestRow& row);
// Parses and evaluates without fields, under `settings`.
Value evalConstant(std::string_view text, const ValueSettings& settings = {});

// Values to compare results with.
Value num(const char* decimal);
Value chr(std::string text);
Value yes();
Value no();
Value day(int year, int month, int day);

// An expression and the value it must give.
struct Case {
    const char* text;
    Value expected;
};

// Evaluates every case over `row`: the type must agree, and texts compare
// with their padding.
void expectAll(const std::vector<Case>& cases, const TestRow& row = standardRow());

}  // namespace torq::expr::test_support
