// The check that keeps what is typed into a text box within its picture.
#include "framework/ui/picture_validator.h"

#include <QRegularExpression>
#include <QValidator>

#include "framework/ui/ccontrls.h"
#include "framework/ui/display_format.h"

namespace torq::framework::ui {

using namespace typing_marks;

QString overlongReason(int limit) {
    return QStringLiteral("The text is longer than the %1 characters the field holds.").arg(limit);
}

namespace {

// Keeps typing within the picture for boxes edited as free text. A number
// that cannot fit, and a text longer than a box that refuses over-long text
// holds, are refused with their reason.
class PictureValidator : public QValidator {
  public:
    PictureValidator(ctextbox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& pos) const override {
        const Picture& p = box_->picture();
        if (box_->valueType() == Type::Numeric || box_->valueType() == Type::Integer) {
            const QString plain = plainNumberText(input, box_->displaySettings());
            if (p.numberTextAcceptable(plain) && fitsDigits(plain)) return Acceptable;
            const int digits = box_->integerDigitLimit();
            static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d*(\\.\\d*)?\\s*$"));
            if (digits >= 0 && number.match(plain).hasMatch()) {
                const QString reason =
                    QStringLiteral(
                        "\"%1\" does not fit: at most %2 digits before the "
                        "decimal point; %3 is the largest value here.")
                        .arg(typedNumber(input, pos, plain))
                        .arg(digits)
                        .arg(box_->widestText().isEmpty() ? QString(digits, QLatin1Char('9'))
                                                          : box_->widestText());
                // What the box holds now is not the number typed: leaving
                // it refuses the entry (see refuseCutEntry).
                if (box_->property(kTyping).toBool() && !fitsDigits(plain)) {
                    box_->setProperty(kOverlongTyped, true);
                    box_->setProperty(kCutReason, reason);
                }
                box_->refuse(reason);
            } else if (box_->isTheFocus() && !number.match(plain).hasMatch()) {
                // A letter typed, or a paste no number reads as: said, not
                // dropped unseen.
                if (box_->property(kTyping).toBool()) box_->setProperty(kLetterRefused, true);
                box_->refuse(QStringLiteral("\"%1\" is not a number: only digits, a minus sign "
                                            "and the decimal point may be typed here.")
                                 .arg(plain.trimmed()));
            }
            return Invalid;
        }
        if (box_->valueType() != Type::Character) return Acceptable;
        const int limit = box_->characterLimit();
        if (box_->refusesOverlong() && limit > 0 && input.size() > limit) {
            // Said to the user typing; a text the code sets is held to the
            // width when it is read.
            if (box_->isTheFocus()) {
                // Remembered, so that leaving the box says it again: keys
                // typed fast run past the width before the notice is read.
                box_->setProperty(kOverlongTyped, true);
                box_->refuse(overlongReason(limit));
            }
            return Invalid;
        }
        for (int i = 0; i < input.size(); ++i) {
            const auto accepted = p.accept(i, input[i]);
            if (!accepted) return Invalid;
            input[i] = *accepted;
        }
        return Acceptable;
    }

  private:
    // The number the keys made. Each key typed on past the limit is refused
    // in turn, the box keeping what fits: a key typed at the end of a cut
    // entry goes on after the keys refused before it, so that the reason
    // quotes what was typed, not the digits held with the last key.
    QString typedNumber(const QString& input, int pos, const QString& plain) const {
        if (!box_->property(kTyping).toBool()) return plain.trimmed();
        const QString before = box_->property(kCutTyped).toString();
        const QString held = plainNumberText(input.left(pos - 1), box_->displaySettings());
        const bool goesOn = box_->property(kOverlongTyped).toBool() && pos > 0 &&
                            pos == input.size() && before.startsWith(held.trimmed());
        const QString typed = goesOn ? before + input.right(1).trimmed() : plain.trimmed();
        box_->setProperty(kCutTyped, typed);
        return typed;
    }

    // The digits before the point stay within the box's limit.
    bool fitsDigits(const QString& plain) const {
        const int limit = box_->integerDigitLimit();
        if (limit < 0) return true;
        int digits = 0;
        for (QChar c : plain) {
            if (c == '.') break;
            if (c.isDigit()) ++digits;
        }
        return digits <= limit;
    }

    ctextbox* box_;
};

}  // namespace

QValidator* makePictureValidator(ctextbox* box) {
    return new PictureValidator(box);
}

}  // namespace torq::framework::ui
