// What the text-file readers and writers share: the error a faulty or
// unreadable file raises, the record with its line number, and the decoded
// input, read in pieces, that counts lines and columns and refuses control
// characters.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torq::text {

// A file that cannot be opened, read or written, or whose text is faulty.
// line() and column() (1-based, in characters) name the place of a fault in
// the text; both are 0 for a fault of the whole file.
class TextError : public std::runtime_error {
  public:
    explicit TextError(const std::string& message, long long line = 0, long long column = 0);
    long long line() const { return line_; }
    long long column() const { return column_; }
    // The fault without its place.
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
    long long line_;
    long long column_;
};

// How a file's bytes are read: UTF-8 when the whole file (after a UTF-8
// byte-order mark, which is skipped) is valid UTF-8, else Latin-1 as
// Windows writes it (code page 1252).
enum class Encoding { Utf8, Latin1 };

// Reads the file once to decide its encoding. Throws TextError when it
// cannot be read.
Encoding detectEncoding(const std::filesystem::path& path);

// UTF-8 text of an HTML page as the bytes of code page 1252 that the page
// declares: each character the code page holds as its byte, any other
// (and a byte that is no valid UTF-8) as a numeric character reference
// "&#N;" (N decimal; U+FFFD for an invalid byte). The text is expected
// escaped already (mail::htmlEscaped): this step only encodes.
std::string windows1252Html(std::string_view utf8);

// One record of a file: its values in file order (UTF-8) and the line on
// which it begins.
struct Record {
    long long line = 0;
    std::vector<std::string> values;
};

// The text of a file as UTF-8, read in pieces of 64 KB, with the line and
// column of the next character. A line ends with CR LF, LF or CR alone. A
// control character other than tab, CR and LF (C0, DEL or C1, NUL included)
// raises TextError at its line and column when it is read.
class TextInput {
  public:
    // Detects the encoding, then opens the file again at its start (past a
    // byte-order mark). Throws TextError when it cannot be opened or read.
    explicit TextInput(const std::filesystem::path& path);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    Encoding encoding() const { return encoding_; }
    // The next byte of the UTF-8 text and moves past it; -1 at the end.
    int get();
    // The next byte without moving; -1 at the end.
    int peek();
    long long line() const { return line_; }
    long long column() const { return column_; }

  private:
    // Makes at least `n` decoded bytes available when the file has them.
    bool ensure(size_t n);

    std::FILE* file_ = nullptr;
    Encoding encoding_ = Encoding::Utf8;
    std::string buffer_;
    size_t pos_ = 0;
    bool atEnd_ = false;
    long long line_ = 1;
    long long column_ = 1;
};

// A file made anew (an existing one is emptied), written line by line
// through a buffer, each line ended by CR LF.
class TextOutput {
  public:
    // Throws TextError when the file cannot be created.
    explicit TextOutput(const std::filesystem::path& path);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // Throws TextError when the write fails.
    void writeLine(std::string_view line);
    // Flushes and closes; throws TextError when the file could not be
    // written whole. Nothing is sure to be in the file before.
    void close();

  private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
};

}  // namespace torq::text
