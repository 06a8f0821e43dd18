// The whitelist of functions the expression language can call: names,
// argument counts and kinds, result types, and their implementations. Used
// by the parser (names, counts), the binder (types) and the evaluator.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/value/value.h"

namespace torq::expr::detail {

enum class Fn : uint8_t {
    Upper,
    Lower,
    Alltrim,
    Ltrim,
    Rtrim,
    Trim,
    Left,
    Right,
    Substr,
    Padl,
    Padr,
    Padc,
    Len,
    At,
    Rat,
    Occurs,
    Strtran,
    Stuff,
    Space,
    Replicate,
    Chr,
    Asc,
    Str,
    Val,
    Transform,
    Dtos,
    Dtoc,
    Ctod,
    Date,
    Year,
    Month,
    Day,
    Cmonth,
    Cdow,
    Dow,
    Gomonth,
    Iif,
    Empty,
    Between,
    Inlist,
    Min,
    Max,
    Round,
    Int,
    Abs,
    Mod,
    Sign,
    Ceiling,
    Floor,
};

struct FunctionInfo {
    std::string_view name;
    Fn fn;
    int minArgs;
    int maxArgs;  // -1: no upper limit
    // One kind letter per argument, the last one repeating: C text, N number,
    // D date, d date or date-time, L logical, * any type.
    std::string_view kinds;
    // Result: C, N, D, L, or '=' for the common type of the value arguments
    // (IIF's branches, MIN's and MAX's arguments).
    char result;
};

// The function of that upper-case name, or nullptr.
const FunctionInfo* findFunction(std::string_view upperName);

// Kind letter of argument i (0-based).
char argumentKind(const FunctionInfo& f, int i);
// True when a value of type t is acceptable for kind letter k.
bool kindAccepts(char k, Type t);
const char* kindName(char k);

// The most arguments any fixed-count function takes (the evaluator builds
// argument arrays up to this size).
constexpr int kMaxFixedArgs = 5;

// Calls a function whose arguments are already evaluated and of the right
// kinds (args may be moved from). IIF, INLIST, MIN and MAX are evaluated by
// the evaluator itself. Throws ValueError for values the function cannot
// take (a code outside CHR's range, an impossible DATE, a result too long).
Value call(Fn fn, Value* args, int count, const ValueSettings& settings);

// The comparison operators of the language over two comparable values,
// with texts following EXACT for the equality part.
enum class Cmp : uint8_t { Eq, ExactEq, Ne, Lt, Gt, Le, Ge };
bool compare(const Value& a, const Value& b, Cmp cmp, bool exact);

// True when two types may be compared (texts, numbers, or the same type).
bool comparable(Type a, Type b);

}  // namespace torq::expr::detail
