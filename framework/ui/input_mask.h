// Input masks and formats of text boxes, as the system writes them: masks
// such as "9999999999.99", "999-999-9999X9999" or "XXXXXXXXXX", and format
// codes such as "K", "!", "R", "Z" (a picture may also carry its format
// codes in front, "@! XXXX"). Pure text work, no widgets: the text box
// applies it while the user types, and the grid when it shows cells.
//
// Mask positions: 9 digit (a sign too in a number), # digit, blank or sign,
// A letter, N letter or digit, X any character, ! any character in upper
// case, Y "Y" or "N", L "T", "F", "Y" or "N"; in a number "." is the decimal
// point and "," a thousands separator shown only between digits. Any other
// character is a literal shown in place.
// Format codes: K select the whole text on entry, ! upper case, R literals
// of the mask are shown but not stored, Z a zero number shows blank, T the
// value is stored trimmed, L a number shows leading zeros, B a number is
// left-aligned, $ a number shows the currency symbol.
#pragma once

#include <QString>
#include <optional>

#include "platform/value/value.h"

namespace torq::framework::ui {

class Picture {
  public:
    Picture() = default;
    // `format` is the Format property, `mask` the InputMask property; a mask
    // beginning with "@" adds its codes up to the first blank to the format.
    Picture(const QString& format, const QString& mask);

    const QString& codes() const { return codes_; }
    const QString& mask() const { return mask_; }
    bool has(QChar code) const { return codes_.contains(code, Qt::CaseInsensitive); }
    bool selectOnEntry() const { return has('K'); }
    bool upperCase() const { return has('!'); }

    // --- character values ---------------------------------------------------
    // True when the mask has at least one input position other than X: the
    // box then edits position by position.
    bool hasPositions() const;
    // The number of characters the mask accepts (0: no limit from the mask).
    int inputLength() const;
    // Whether `ch` may stand at mask position `pos` and what is stored there
    // (upper-cased by "!" positions and the "!" code); nullopt refuses it.
    // A position past the mask's end, or an empty mask, takes any character.
    std::optional<QChar> accept(int pos, QChar ch) const;
    bool isLiteral(int pos) const;
    // The text the box shows for a stored value, one character per mask
    // position with the literals in place: with R the value holds only the
    // input positions, otherwise it holds the literals too.
    QString display(const QString& value) const;
    // The value stored for what the box shows: with R the literals are taken
    // out; with T the value is trimmed.
    QString store(const QString& shown) const;
    // The next input position at or after `pos` (skipping literals), or the
    // mask's length when none is left; the previous one before `pos`, or -1.
    int nextInput(int pos) const;
    int previousInput(int pos) const;

    // --- numbers -----------------------------------------------------------
    // Digits before and after the point that a number mask allows (-1: the
    // mask names no limit).
    int integerDigits() const;
    int decimals() const;
    // Whether the text typed so far can still become an acceptable number:
    // an optional leading sign, digits within the mask, one point.
    bool numberTextAcceptable(const QString& text) const;
    // The number as the box shows it when it is not being edited. Under a
    // mask it is what TRANSFORM gives for the codes and the mask (right
    // aligned to the mask with its decimals and separators, "$" just before
    // the number, blank for zero under Z, "*" in the digit positions when it
    // does not fit). Without a mask it shows `fallbackDecimals` decimals.
    QString displayNumber(const Decimal& value, int fallbackDecimals = 0) const;
    // Parses a typed number; nullopt when it is not one the mask accepts.
    std::optional<Decimal> parseNumber(const QString& text) const;

  private:
    QString codes_;
    QString mask_;
};

// The access key of a caption: "\<" before a letter becomes the toolkit's
// "&" (and a literal "&" is doubled).
QString accessKeyCaption(const QString& caption);
// The caption without its access-key markers.
QString stripAccessKey(const QString& caption);

}  // namespace torq::framework::ui
