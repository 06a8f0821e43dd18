// Text helpers over UTF-8 strings that count characters (code points), not
// bytes: the lengths, positions, padding and case changes behind LEN, SUBSTR,
// AT, PADR, UPPER and the fixed widths of C fields. ASCII text takes a fast
// path. Invalid UTF-8 never fails: a stray byte counts as one character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torq::utf8 {

// Number of characters.
size_t charCount(std::string_view s);
// Byte offset of character `chars` (0-based); s.size() when past the end.
size_t byteOffset(std::string_view s, size_t chars);

// The first n characters, the last n characters, and n characters from
// character `start` (0-based); each clipped to the text.
std::string_view leftChars(std::string_view s, size_t n);
std::string_view rightChars(std::string_view s, size_t n);
std::string_view midChars(std::string_view s, size_t start, size_t n);

// Blanks (spaces) removed at the right, the left, or both ends.
std::string_view trimRight(std::string_view s);
std::string_view trimLeft(std::string_view s);
std::string_view trim(std::string_view s);
// trim() as a text of its own.
std::string trimmed(std::string_view s);

// Upper or lower case, character by character (one character never becomes
// two, so widths are kept). Changes s in place.
void toUpper(std::string& s);
void toLower(std::string& s);

// Names (tables, aliases, fields, tags, files, layout keywords) compared
// and lowered in ASCII case: only the letters A-Z and a-z change; every
// other byte, UTF-8 included, matches only itself.
bool equalsNoCase(std::string_view a, std::string_view b);
std::string lowerAscii(std::string_view s);

// s widened to `width` characters with the first character of `fill` (a
// blank when fill is empty) on the left, the right or both sides (the extra
// one on the right); a longer s is cut to its first `width` characters.
std::string padLeft(std::string_view s, size_t width, std::string_view fill = " ");
std::string padRight(std::string_view s, size_t width, std::string_view fill = " ");
std::string padCenter(std::string_view s, size_t width, std::string_view fill = " ");
// s widened with blanks on the right to `width` characters; a longer s is
// kept whole (a key built from it then matches no stored key of the field).
std::string padRightWhole(std::string_view s, size_t width);
// The key part of a C field of `width` characters for a typed code: its
// trailing blanks dropped, then padRightWhole().
std::string fitField(std::string_view s, size_t width);
// Byte-counted padding for codes stored byte for byte: s widened with blanks
// to `width` bytes; padBytes cuts a longer s to its first `width` bytes (even
// inside a character), padBytesWhole keeps it whole.
std::string padBytes(std::string_view s, size_t width);
std::string padBytesWhole(std::string_view s, size_t width);

// 1-based character position of the n-th (n >= 1) occurrence of `needle` in
// `hay`, counting from the left (find) or the right (findLast); 0 when there
// is none or the needle is empty. Occurrences may overlap: "aa" occurs three
// times in "aaaa".
size_t find(std::string_view hay, std::string_view needle, size_t n = 1);
size_t findLast(std::string_view hay, std::string_view needle, size_t n = 1);
// How many times `needle` occurs in `hay`, counted as find() counts them.
size_t occurrences(std::string_view hay, std::string_view needle);
// Byte offset of the first occurrence of `needle` in `hay` at or after byte
// `from`, or npos; an empty needle is found at `from`.
size_t findBytes(std::string_view hay, std::string_view needle, size_t from = 0);
// Every search above takes time proportional to the lengths of the texts,
// whatever they hold: a needle that nearly matches at every position (many
// blanks and one other character) is not compared again from its start.

// The code point of the first character (0 for empty text; the byte value for
// invalid UTF-8), and a code point appended as UTF-8.
char32_t firstCodePoint(std::string_view s);
void appendCodePoint(std::string& s, char32_t c);

// The least text above every text that begins with `s`, in code point (and
// UTF-8 byte) order: `s` with its last character raised by one. nullopt for
// an empty text, one ending in U+10FFFF or in invalid UTF-8.
std::optional<std::string> nextPrefix(std::string_view s);

}  // namespace torq::utf8
