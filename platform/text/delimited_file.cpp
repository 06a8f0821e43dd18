// The comma- and tab-separated reader and writer.
#include "platform/text/delimited_file.h"

#include <stdexcept>

#include "platform/value/utf8.h"

namespace torq::text {

// Turns delimited text into records and values back into delimited lines. Each call of next notes
// the line its record begins on and lets readValues take characters from input_ up to a line end
// or the end of the file. In the other direction write has delimitedLine form the whole line
// before output_ gets it, so a value without a written form throws with nothing of its record
// written.
DelimitedReader::DelimitedReader(const std::filesystem::path& path, char separator)
    : input_(path), separator_(separator) {}

bool DelimitedReader::next(Record& record) {
    record.values.clear();
    // The end is looked for between records, so a line end after the last record starts no further
    // one.
    if (input_.peek() < 0) return false;
    record.line = input_.line();
    try {
        return readValues(record);
    } catch (const TextError& e) {
        // A fault is named by the value it stands in, as a delimited file's
        // columns are counted, not by its character.
        if (e.line() == 0) throw;
        // Only finished values are in the record, so the faulty one is the next: with 1234, 5678
        // and abcdefgh stored, an unclosed quote after them is reported at value 4.
        throw TextError(e.reason(), e.line(), (long long)record.values.size() + 1);
    }
}

bool DelimitedReader::readValues(Record& record) {
    std::string value;
    for (;;) {
        // The start of a value.
        if (input_.peek() == '"') {
            // Kept before the quote is consumed, since a missing closing quote shows only at the
            // end of the file, perhaps many lines further on.
            const long long line = input_.line(), column = input_.column();
            input_.get();
            for (;;) {
                const int c = input_.get();
                if (c < 0) throw TextError("a quoted value is not closed", line, column);
                if (c != '"') {
                    value += char(c);
                    continue;
                }
                if (input_.peek() == '"') {
                    input_.get();
                    value += '"';
                    continue;
                }
                break;
            }
            const int after = input_.peek();
            if (after >= 0 && after != separator_ && after != '\r' && after != '\n')
                throw TextError("text after a closing quote", input_.line(), input_.column());
        }
        // A quoted value comes through here too, already filled and with a separator, a line end
        // or the end of the file next, so this loop only stores it.
        for (;;) {
            const long long line = input_.line(), column = input_.column();
            const int c = input_.get();
            if (c < 0 || c == '\n') {
                record.values.push_back(std::move(value));
                return true;
            }
            if (c == '\r') {
                // CR LF is one line end; a LF left behind would be read as an empty record.
                if (input_.peek() == '\n') input_.get();
                record.values.push_back(std::move(value));
                return true;
            }
            if (c == separator_) {
                record.values.push_back(std::move(value));
                // A moved-from string has no specified contents, so it is emptied before the next
                // value.
                value.clear();
                break;
            }
            if (c == '"') throw TextError("a quote inside an unquoted value", line, column);
            value += char(c);
        }
    }
}

std::string delimitedLine(const std::vector<Value>& values, char separator) {
    std::string line;
    bool first = true;
    for (const Value& v : values) {
        if (!first) line += separator;
        first = false;
        switch (v.type()) {
            case Type::Character:
            case Type::Memo: {
                line += '"';
                for (char c : utf8::trimRight(v.asString())) {
                    if (c == '"') line += '"';
                    line += c;
                }
                line += '"';
                break;
            }
            case Type::Numeric:
                line += v.asDecimal().toString();
                break;
            case Type::Integer:
                line += std::to_string(v.asInteger());
                break;
            case Type::Date:
                if (!v.asDate().isEmpty()) line += v.asDate().toDtos();
                break;
            default:
                throw std::invalid_argument("no written form for a value of type " +
                                            std::string(typeName(v.type())));
        }
    }
    return line;
}

DelimitedWriter::DelimitedWriter(const std::filesystem::path& path, char separator)
    : output_(path), separator_(separator) {}

void DelimitedWriter::write(const std::vector<Value>& values) {
    output_.writeLine(delimitedLine(values, separator_));
}

void DelimitedWriter::close() {
    output_.close();
}

}  // namespace torq::text
