// The error of an output the program makes (a report sent to a printer, a
// file written from data) that could not be made.
#pragma once

#include <stdexcept>

namespace torq::db {

namespace err {
// "The output cannot be made": a report's printer or file refused it.
constexpr int kOutputFailed = 2054;
}  // namespace err

// A printer that is not there or cannot start, a file that cannot be
// written. It costs the operation that wanted it and never the program; its
// number is err::kOutputFailed, and what() says what could not be made and
// why.
class OutputFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    int number() const { return err::kOutputFailed; }
};

}  // namespace torq::db
