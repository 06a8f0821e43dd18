// The strict reader of builder conditions: a tokenizer and a descent over
// the few forms the builder writes, giving the condition in the language's
// own canonical spelling (dates as {^yyyy-mm-dd}), which is then parsed.
#include "framework/builder_condition.h"

#include <QRegularExpression>

#include "platform/value/convert.h"
#include "platform/value/qt_text.h"

namespace torq::framework {

namespace {

// Reads the text of a search condition strictly and rewrites it before the expression parser sees
// it. tokenize cuts the text into tokens, and Reader walks them once, checking each field against
// the offered list and each value against its field's type, and builds a new text from the
// accepted pieces. readBuilderCondition gives the whole condition as one expression,
// readBuilderTerms one expression for each part between ANDs. A form that is not known throws
// Refusal, which both public functions turn into an error text.
enum class Tok {
    End,
    Word,
    Field,
    Text,
    Date,
    Number,
    True,
    False,
    Open,
    Close,
    Comma,
    Sign,
    Dollar
};

struct Token {
    Tok kind = Tok::End;
    QString text;  // the word, the field "table.field", the text, the date text, the sign
    // Zero-based offset into the text; messages add one to give a column.
    int at = 0;
};

// Thrown inside the reader; the public function turns it into a refusal.
struct Refusal {
    QString why;
};

bool wordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The list ends with an End token placed at the text's length, so it is never empty and the Reader
// can look ahead of any word. Only blanks separate tokens; a tab outside quotes or braces is
// refused.
QList<Token> tokenize(const QString& s) {
    QList<Token> out;
    int i = 0;
    const int n = int(s.size());
    // Throws, so the code after a call to it is not reached.
    auto refuse = [](int at) {
        throw Refusal{QStringLiteral("The condition cannot be read at column %1.").arg(at + 1)};
    };
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        Token t;
        t.at = i;
        if (c == QLatin1Char('"')) {
            // There is no escape for a quote: the text ends at the next one and therefore cannot
            // contain any. quoted() relies on this.
            const int end = int(s.indexOf(QLatin1Char('"'), i + 1));
            if (end < 0) refuse(i);
            t.kind = Tok::Text;
            t.text = s.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == QLatin1Char('{')) {
            const int end = int(s.indexOf(QLatin1Char('}'), i + 1));
            if (end < 0) refuse(i);
            t.kind = Tok::Date;
            t.text = s.mid(i + 1, end - i - 1);
            // An opening brace inside a date means the earlier one was never closed, as in
            // {01/02/2024 AND {03/04/2024}.
            if (t.text.contains(QLatin1Char('{'))) refuse(i);
            // The position moves past the closing brace, which is not part of the token's text.
            i = end + 1;
        } else if (c == QLatin1Char('.') && i + 2 < n && s[i + 2] == QLatin1Char('.') &&
                   QStringLiteral("TtFf").contains(s[i + 1])) {
            t.kind = s[i + 1].toUpper() == QLatin1Char('T') ? Tok::True : Tok::False;
            i += 3;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < n &&
                                   s[i + 1].isDigit())) {
            static const QRegularExpression number(QStringLiteral("[-+]?\\d+(\\.\\d+)?"));
            const QRegularExpressionMatch m =
                number.match(s, i, QRegularExpression::NormalMatch,
                             QRegularExpression::AnchorAtOffsetMatchOption);
            t.kind = Tok::Number;
            t.text = m.captured();
            i += int(t.text.size());
            // A number that runs into a letter or underscore is refused at that character: 12abc
            // fails at column 3.
            if (i < n && wordChar(s[i])) refuse(i);
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < n && wordChar(s[j])) ++j;
            t.text = s.mid(i, j - i);
            t.kind = Tok::Word;
            // A word becomes a field only when a point and a letter or underscore follow, so
            // "orders.total" is one token while "AND" stays a word.
            if (j + 1 < n && s[j] == QLatin1Char('.') && (s[j + 1].isLetter() || s[j + 1] == '_')) {
                int k = j + 1;
                while (k < n && wordChar(s[k])) ++k;
                t.kind = Tok::Field;
                t.text = s.mid(i, k - i);
                j = k;
            }
            i = j;
        } else if (c == QLatin1Char('(')) {
            t.kind = Tok::Open;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.kind = Tok::Close;
            ++i;
        } else if (c == QLatin1Char(',')) {
            t.kind = Tok::Comma;
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('<')) {
            t.kind = Tok::Sign;
            t.text = c;
            ++i;
            // ">=" and "<=", written without a blank between the two signs.
            if (c != QLatin1Char('=') && i < n && s[i] == QLatin1Char('=')) {
                t.text += QLatin1Char('=');
                ++i;
            }
        } else if (c == QLatin1Char('$')) {
            t.kind = Tok::Dollar;
            ++i;
        } else {
            refuse(i);
        }
        out << t;
    }
    Token end;
    end.at = n;
    out << end;
    return out;
}

// A date-time text as the builder writes it: the date in the session's
// format, then hh:mm[:ss] with an optional AM or PM.
std::optional<DateTime> readDateTime(const QString& text, const ValueSettings& settings) {
    // The date part is any run without blanks, left for ctod to judge. Seconds and the AM or PM
    // are optional, and without the latter the hour is taken on the 24-hour clock.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\S+)\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const Date day = ctod(toStd(m.captured(1)), settings);
    if (day.isEmpty()) return std::nullopt;
    int hour = m.captured(2).toInt();
    const int minute = m.captured(3).toInt();
    const int second = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const QString half = m.captured(5).toUpper();
    // On the 12-hour clock 12 counts as 0 before PM adds 12: 12:30 AM is 0:30, 12:30 PM is 12:30
    // and 1:05 PM is 13:05.
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        if (hour == 12) hour = 0;
        if (half == QLatin1String("PM")) hour += 12;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // The time is passed as seconds since midnight: 13:05:00 is 47100.
    return DateTime(day, hour * 3600 + minute * 60 + second);
}

// A reader serves one pass: the position only moves forward, so either read or terms is called,
// once. The constructor already tokenizes and can throw Refusal, so it must run inside the
// caller's try. The offered list is held by reference and must outlive the reader.
class Reader {
  public:
    Reader(const QString& text, const QList<SearchField>& offered, const QString& primary,
           const ValueSettings& settings)
        : tokens_(tokenize(text)), offered_(offered), primary_(primary), settings_(settings) {}

    // Accepts one or more conditions joined by AND. There is no OR and no grouping, and anything
    // left after the last condition refuses the whole text.
    QString read() {
        QStringList parts;
        parts << condition();
        while (isWord("AND")) {
            next();
            parts << condition();
        }
        if (peek().kind != Tok::End) refuse();
        return parts.join(QStringLiteral(" AND "));
    }

    // Each condition on its own, its field written without its table.
    QList<BuilderTerm> terms() {
        // Set before any field is read, because field() decides the spelling at the moment it
        // reads one.
        ownTable_ = true;
        QList<BuilderTerm> out;
        do {
            // From the second round on, the current token is the AND that kept the loop going; it
            // is skipped here.
            if (!out.isEmpty()) next();
            BuilderTerm term;
            term.negated = isWord("NOT");
            if (term.negated) next();
            // The NOT is kept only in the flag; the condition text is written without it, so
            // whoever uses a term must apply negated.
            term.condition = comparison();
            // Each form of comparison reads exactly one field, so the table read last is the table
            // of this term.
            term.table = lastTable_;
            out << term;
        } while (isWord("AND"));
        if (peek().kind != Tok::End) refuse();
        return out;
    }

  private:
    struct FieldRef {
        QString written;  // canonical spelling
        QString type;
        bool upper = false;
    };

    const Token& peek() const { return tokens_[pos_]; }
    // Stays on the End token once it is reached, so reading on past the end of the text cannot
    // leave the list.
    Token next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool isWord(const char* word) const {
        return peek().kind == Tok::Word &&
               peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void refuse(const QString& why = QString()) const {
        throw Refusal{
            why.isEmpty()
                ? QStringLiteral("The condition cannot be read at column %1.").arg(peek().at + 1)
                : why};
    }
    void expect(Tok kind) {
        if (peek().kind != kind) refuse();
        next();
    }
    bool isFunction(const char* name) const {
        // The look at the following token is in range because the current one is a word, and at
        // least End comes after it. A function name without a parenthesis is not taken as a
        // function.
        return isWord(name) && tokens_[pos_ + 1].kind == Tok::Open;
    }

    // A plain field reference: offered, else refused.
    FieldRef field() {
        if (peek().kind != Tok::Field) refuse();
        const QString written = next().text;
        const int dot = int(written.indexOf(QLatin1Char('.')));
        const QString table = written.left(dot), name = written.mid(dot + 1);
        // Names are matched without regard to case or outer blanks. The type comes from the
        // offered field, never from the text, and decides which literals are accepted.
        for (const SearchField& f : offered_) {
            if (f.table.trimmed().compare(table, Qt::CaseInsensitive) != 0 ||
                f.field.trimmed().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            FieldRef ref;
            ref.type = f.type.trimmed().toUpper();
            // A field of the primary table loses its table name: with ORDERS as primary,
            // Orders.Total becomes "total", while Customer.Name becomes "customer.name".
            ref.written = ownTable_ || table.compare(primary_, Qt::CaseInsensitive) == 0
                              ? name.toLower()
                              : table.toLower() + QLatin1Char('.') + name.toLower();
            lastTable_ = table.toLower();
            return ref;
        }
        refuse(QStringLiteral("The field %1 cannot be searched here.").arg(written));
    }

    // F or UPPER(F); UPPER only of a text.
    FieldRef compared() {
        if (!isFunction("UPPER")) return field();
        next();
        expect(Tok::Open);
        // The reference keeps its type, so the value compared with UPPER(F) is still checked as a
        // text.
        FieldRef ref = field();
        if (ref.type != QLatin1String("C") && ref.type != QLatin1String("M"))
            refuse(QStringLiteral("Only a text can be compared in capitals."));
        expect(Tok::Close);
        ref.upper = true;
        ref.written = QStringLiteral("UPPER(") + ref.written + QLatin1Char(')');
        return ref;
    }

    static QString quoted(const QString& text) {
        return QLatin1Char('"') + text + QLatin1Char('"');
    }

    // A literal of `type`, in canonical spelling.
    QString literal(const QString& type) {
        const Token t = next();
        // Declared to return a text so that it fits in the conditional expressions below, though
        // refuse throws and nothing is returned. The column is that of the value already taken,
        // not of the token after it.
        const auto wrong = [&]() -> QString {
            refuse(QStringLiteral("The value at column %1 does not fit its field.").arg(t.at + 1));
        };
        if (type == QLatin1String("C") || type == QLatin1String("M"))
            return t.kind == Tok::Text ? quoted(t.text) : wrong();
        if (type == QLatin1String("D")) {
            if (t.kind != Tok::Date) return wrong();
            // The date is read in the session's format and written back from its yyyymmdd digits,
            // so 20240315 gives {^2024-03-15} and the result no longer depends on that format. An
            // empty or impossible date is refused.
            const Date d = ctod(toStd(t.text.trimmed()), settings_);
            if (d.isEmpty()) return wrong();
            const QString dtos = QString::fromStdString(d.toDtos());
            return QStringLiteral("{^%1-%2-%3}")
                .arg(dtos.mid(0, 4), dtos.mid(4, 2), dtos.mid(6, 2));
        }
        if (type == QLatin1String("T")) {
            // A date-time value must come as CTOT("..."); the braces accepted for a date are
            // refused here.
            if (t.kind != Tok::Word ||
                t.text.compare(QLatin1String("CTOT"), Qt::CaseInsensitive) != 0)
                return wrong();
            expect(Tok::Open);
            if (peek().kind != Tok::Text) return wrong();
            const std::optional<DateTime> when = readDateTime(next().text, settings_);
            expect(Tok::Close);
            if (!when) return wrong();
            // The sortable form is cut by position: 20240315130500 gives {^2024-03-15 13:05:00}.
            const QString stamp = QString::fromStdString(when->toSortable());
            return QStringLiteral("{^%1-%2-%3 %4:%5:%6}")
                .arg(stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2), stamp.mid(8, 2),
                     stamp.mid(10, 2), stamp.mid(12, 2));
        }
        if (type == QLatin1String("L")) {
            if (t.kind == Tok::True) return QStringLiteral(".T.");
            if (t.kind == Tok::False) return QStringLiteral(".F.");
            return wrong();
        }
        // Every type code not handled above takes a number, which keeps the spelling it was typed
        // with.
        return t.kind == Tok::Number ? t.text : wrong();
    }

    // A date part: CMONTH(F), CDOW(F), YEAR(F) of a date or date-time.
    QString datePart(const char* name, bool number) {
        next();
        expect(Tok::Open);
        FieldRef f = field();
        if (f.type != QLatin1String("D") && f.type != QLatin1String("T"))
            refuse(QStringLiteral("%1 takes a date.").arg(QLatin1String(name)));
        expect(Tok::Close);
        // A date part can only be tested for equality; the other signs are refused.
        if (peek().kind != Tok::Sign || peek().text != QLatin1String("=")) refuse();
        next();
        const Token v = next();
        // YEAR takes a number, CMONTH and CDOW a text. The text is not compared with the names of
        // months or days, so an unknown name passes and is left to the comparison.
        if (number ? v.kind != Tok::Number : v.kind != Tok::Text) refuse();
        return QLatin1String(name) + QLatin1Char('(') + f.written + QStringLiteral(") = ") +
               (number ? v.text : quoted(v.text));
    }

    // LIKE("prefix*", U): the builders' pattern test, a fixed beginning and
    // "*" for whatever follows; every other character ("%", "_", "?", "[")
    // stands for itself. Read as the field's first characters compared
    // with the beginning, so no pattern language ever reaches the database.
    QString like() {
        next();
        expect(Tok::Open);
        if (peek().kind != Tok::Text) refuse();
        const Token pattern = next();
        expect(Tok::Comma);
        // The field may stand inside UPPER, and then the beginning is compared with its capitals.
        const FieldRef f = compared();
        if (f.type != QLatin1String("C") && f.type != QLatin1String("M"))
            refuse(QStringLiteral("Only a text can match a pattern."));
        expect(Tok::Close);
        const QString& p = pattern.text;
        // At least one character must come before the star, and the star must be the only one and
        // last: "*", "A*B" and "*A*" are refused.
        if (p.size() < 2 || !p.endsWith(QLatin1Char('*')) || p.count(QLatin1Char('*')) != 1)
            refuse(QStringLiteral("The pattern at column %1 is not a beginning followed by *.")
                       .arg(pattern.at + 1));
        const QString start = p.left(p.size() - 1);
        // LIKE("AB*", UPPER(t.name)) with t as primary table becomes LEFT(UPPER(name), 2) == "AB".
        // The user's text is filled in last, so a "%1" inside it is not taken for a placeholder.
        return QStringLiteral("LEFT(%1, %2) == %3").arg(f.written).arg(start.size()).arg(quoted(start));
    }

    QString condition() {
        if (isWord("NOT")) {
            next();
            // The parentheses make NOT cover the whole comparison whatever the operators'
            // precedence. A second NOT is refused, since comparison() does not accept one.
            return QStringLiteral("NOT (") + comparison() + QLatin1Char(')');
        }
        return comparison();
    }

    // The first token decides the form: a function name with its parenthesis, a text for the
    // contains test, otherwise a field followed by a sign and a value. A word that fits none of
    // them ends in field(), which refuses it.
    QString comparison() {
        if (isFunction("BETWEEN")) {
            next();
            expect(Tok::Open);
            const FieldRef f = compared();
            if (f.type == QLatin1String("L")) refuse();
            expect(Tok::Comma);
            // Both bounds must be literals of the field's own type. Their order is not checked.
            const QString low = literal(f.type);
            expect(Tok::Comma);
            const QString high = literal(f.type);
            expect(Tok::Close);
            return QStringLiteral("BETWEEN(%1, %2, %3)").arg(f.written, low, high);
        }
        if (isFunction("INLIST")) {
            next();
            expect(Tok::Open);
            const FieldRef f = compared();
            if (f.type == QLatin1String("L")) refuse();
            QStringList values;
            // The loop runs at least once, so a list without a value is refused at the missing
            // comma.
            do {
                expect(Tok::Comma);
                values << literal(f.type);
            } while (peek().kind == Tok::Comma);
            expect(Tok::Close);
            // Both parts are filled in with one call, so a percent sign in a listed text is not
            // read as a placeholder.
            return QStringLiteral("INLIST(%1,%2)").arg(f.written, values.join(QLatin1Char(',')));
        }
        if (isFunction("EMPTY")) {
            next();
            expect(Tok::Open);
            const FieldRef f = field();
            expect(Tok::Close);
            return QStringLiteral("EMPTY(") + f.written + QLatin1Char(')');
        }
        if (isFunction("LIKE")) return like();
        if (isFunction("CMONTH")) return datePart("CMONTH", false);
        if (isFunction("CDOW")) return datePart("CDOW", false);
        if (isFunction("YEAR")) return datePart("YEAR", true);
        if (peek().kind == Tok::Text) {
            const QString needle = quoted(next().text);
            expect(Tok::Dollar);
            const FieldRef f = compared();
            if (f.type != QLatin1String("C") && f.type != QLatin1String("M"))
                refuse(QStringLiteral("Only a text can contain a text."));
            return needle + QStringLiteral(" $ ") + f.written;
        }
        const FieldRef f = compared();
        if (peek().kind != Tok::Sign) refuse();
        const QString sign = next().text;
        // A logical field can be compared for equality only; larger and smaller are refused.
        if (f.type == QLatin1String("L") && sign != QLatin1String("=")) refuse();
        return f.written + QLatin1Char(' ') + sign + QLatin1Char(' ') + literal(f.type);
    }

    QList<Token> tokens_;
    int pos_ = 0;
    bool ownTable_ = false;  // fields written without their table
    QString lastTable_;      // the table of the field read last
    const QList<SearchField>& offered_;
    QString primary_;
    ValueSettings settings_;
};

}  // namespace

CheckedCondition readBuilderCondition(const QString& text, const QList<SearchField>& offered,
                                      const QString& primaryTable, const ValueSettings& settings) {
    CheckedCondition result;
    // A blank text is an error here, not a condition that every row meets.
    if (text.trimmed().isEmpty()) {
        result.error = QStringLiteral("The condition is empty.");
        return result;
    }
    QString canonical;
    try {
        // Only the text the reader wrote goes on to the parser, never the one passed in.
        canonical = Reader(text, offered, primaryTable.trimmed(), settings).read();
    } catch (const Refusal& refusal) {
        result.error = refusal.why;
        return result;
    }
    try {
        // Parsing can still fail on a text the reader accepted; the error is then reported and
        // parsed stays unset, as after a refusal.
        result.parsed = expr::Expression::parse(toStd(canonical), settings);
    } catch (const expr::ExprError& error) {
        result.error = QString::fromStdString(error.what());
    }
    return result;
}

std::optional<QList<BuilderTerm>> readBuilderTerms(const QString& text,
                                                   const QList<SearchField>& offered,
                                                   const ValueSettings& settings, QString* error) {
    QList<BuilderTerm> terms;
    try {
        // Thrown rather than returned so that the blank text takes the same way out as every other
        // refusal.
        if (text.trimmed().isEmpty()) throw Refusal{QStringLiteral("The condition is empty.")};
        // No primary table is needed, because terms() writes each field without its table.
        terms = Reader(text, offered, QString(), settings).terms();
        // Each term is parsed by itself; if one fails, no terms are returned at all.
        for (BuilderTerm& term : terms)
            term.parsed = expr::Expression::parse(toStd(term.condition), settings);
    } catch (const Refusal& refusal) {
        // The caller may pass null when it does not want the message.
        if (error) *error = refusal.why;
        return std::nullopt;
    } catch (const expr::ExprError& e) {
        if (error) *error = QString::fromStdString(e.what());
        return std::nullopt;
    }
    return terms;
}

}  // namespace torq::framework
