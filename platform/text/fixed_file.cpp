// The fixed-length reader and writer.
#include "platform/text/fixed_file.h"

#include <algorithm>
#include <stdexcept>

#include "platform/value/utf8.h"

namespace torq::text {

// Reads and writes records whose fields are told apart by position alone. next returns a whole
// line as the record's single value, giving quotes and separators no meaning, and leaves the
// splitting to its caller. fixedLine sets values side by side, and FixedWriter passes that line to
// output_.
FixedReader::FixedReader(const std::filesystem::path& path) : input_(path) {}

bool FixedReader::next(Record& record) {
    // Exactly one empty value: the previous record's text is gone, and an empty line still gives a
    // value.
    record.values.assign(1, std::string());
    if (input_.peek() < 0) return false;
    record.line = input_.line();
    std::string& line = record.values.front();
    for (;;) {
        const int c = input_.get();
        if (c < 0 || c == '\n') return true;
        if (c == '\r') {
            if (input_.peek() == '\n') input_.get();
            return true;
        }
        line += char(c);
    }
}

std::string fixedLine(const std::vector<Value>& values, const std::vector<int>& widths) {
    if (values.size() != widths.size())
        throw std::invalid_argument("a fixed-length record needs one width per value");
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        // A negative width counts as 0; cast directly it would become a huge size.
        const size_t width = size_t(std::max(widths[i], 0));
        switch (v.type()) {
            case Type::Character:
            case Type::Memo: {
                std::string value = v.asString();
                // Each CR and each LF becomes a blank, which keeps the record on one line. This
                // comes before the cutting: ab, LF, cdef at width 5 gives "ab cd".
                for (char& c : value)
                    if (c == '\r' || c == '\n') c = ' ';
                line += utf8::padRight(value, width);
                break;
            }
            case Type::Numeric:
            case Type::Integer: {
                const std::string number = v.type() == Type::Numeric
                                               ? v.asDecimal().toString()
                                               : std::to_string(v.asInteger());
                // A cut number would read as another number, and the subtraction below would wrap
                // around: 12345.00 has 8 characters and is refused at width 7.
                if (number.size() > width)
                    throw std::invalid_argument(number + " is wider than " +
                                                std::to_string(width) + " characters");
                line += std::string(width - number.size(), ' ') + number;
                break;
            }
            case Type::Date:
                line += v.asDate().toDtos();
                break;
            default:
                throw std::invalid_argument("no written form for a value of type " +
                                            std::string(typeName(v.type())));
        }
    }
    return line;
}

FixedWriter::FixedWriter(const std::filesystem::path& path, std::vector<int> widths)
    : output_(path), widths_(std::move(widths)) {}

void FixedWriter::write(const std::vector<Value>& values) {
    output_.writeLine(fixedLine(values, widths_));
}

void FixedWriter::close() {
    output_.close();
}

}  // namespace torq::text
