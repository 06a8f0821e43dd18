// Reading expression text into a tree: the tokenizer and a recursive-descent
// parser with the language's precedence, bounded nesting, and errors that
// name the column and the problem.
#include <memory>
#include <string>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/expr/functions.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::expr {

namespace {

enum class Tok {
    End,
    Literal,  // number, string, date or logical
    Ident,
    LParen,
    RParen,
    Comma,
    Dot,    // alias.field
    Arrow,  // alias->field
    Op,     // operator text in `op`
};

struct Token {
    Tok kind = Tok::End;
    std::string_view text;  // as written
    std::string op;         // normalised operator: "+", "<>", "AND", "NOT" ...
    Value literal;
    int column = 1;
};

bool isIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentChar(char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return u;
}

[[noreturn]] void fail(const std::string& problem, int column) {
    throw ExprError(problem + " at column " + std::to_string(column), column);
}

class Lexer {
  public:
    Lexer(std::string_view text, const ValueSettings& settings)
        : text_(text), settings_(settings) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            Token t = next();
            bool end = t.kind == Tok::End;
            out.push_back(std::move(t));
            if (end) return out;
        }
    }

  private:
    // 1-based character column of byte offset `at`; offsets only grow.
    int columnAt(size_t at) {
        for (; seen_ < at && seen_ < text_.size(); ++seen_)
            if ((static_cast<unsigned char>(text_[seen_]) & 0xC0) != 0x80) ++column_;
        return column_;
    }

    Token make(Tok kind, size_t start, size_t end) {
        Token t;
        t.kind = kind;
        t.text = text_.substr(start, end - start);
        t.column = columnAt(start);
        pos_ = end;
        return t;
    }

    Token op(size_t start, size_t length, std::string normalised) {
        Token t = make(Tok::Op, start, start + length);
        t.op = std::move(normalised);
        return t;
    }

    // .T. .F. .Y. .N. .AND. .OR. .NOT. at pos_, or nothing.
    bool dottedWord(Token* out) {
        size_t end = pos_ + 1;
        while (end < text_.size() && isIdentChar(text_[end])) ++end;
        if (end == pos_ + 1 || end >= text_.size() || text_[end] != '.') return false;
        std::string word = upper(text_.substr(pos_ + 1, end - pos_ - 1));
        size_t start = pos_;
        if (word == "T" || word == "F" || word == "Y" || word == "N") {
            *out = make(Tok::Literal, start, end + 1);
            out->literal = Value::logical(word == "T" || word == "Y");
            return true;
        }
        if (word == "AND" || word == "OR" || word == "NOT") {
            *out = op(start, end + 1 - start, word);
            return true;
        }
        return false;
    }

    Token number() {
        size_t start = pos_, i = pos_;
        while (i < text_.size() && isDigit(text_[i])) ++i;
        if (i + 1 < text_.size() && text_[i] == '.' && isDigit(text_[i + 1])) {
            ++i;
            while (i < text_.size() && isDigit(text_[i])) ++i;
        }
        Token t = make(Tok::Literal, start, i);
        try {
            t.literal = Value::numeric(Decimal::parse(t.text));
        } catch (const ValueError&) {
            fail("Number too large", t.column);
        }
        return t;
    }

    Token string(char close) {
        size_t start = pos_;
        size_t end = text_.find(close, start + 1);
        if (end == std::string_view::npos) fail("Unterminated string", columnAt(start));
        Token t = make(Tok::Literal, start, end + 1);
        t.literal = Value::character(std::string(text_.substr(start + 1, end - start - 1)));
        return t;
    }

    Token date() {
        size_t start = pos_;
        size_t end = text_.find('}', start + 1);
        if (end == std::string_view::npos) fail("Unterminated date", columnAt(start));
        Token t = make(Tok::Literal, start, end + 1);
        std::string_view body = utf8::trim(text_.substr(start + 1, end - start - 1));
        if (body.empty() || body == "//" || body == "/ /") {
            t.literal = Value::date(Date());
        } else if (body == "/:" || body == "/ :") {
            t.literal = Value::dateTime(DateTime());
        } else if (body[0] == '^') {
            if (!strictDate(body.substr(1), &t.literal))
                fail("Invalid date " + std::string(t.text), t.column);
        } else {
            Date d = ctod(body, settings_);
            if (d.isEmpty()) fail("Invalid date " + std::string(t.text), t.column);
            t.literal = Value::date(d);
        }
        return t;
    }

    // yyyy-mm-dd, optionally followed by hh:mm or hh:mm:ss; "-", "/" or "."
    // between the parts of the date.
    static bool strictDate(std::string_view s, Value* out) {
        s = utf8::trim(s);
        auto digits = [&](size_t at, size_t n, int* v) {
            if (at + n > s.size()) return false;
            *v = 0;
            for (size_t i = at; i < at + n; ++i) {
                if (!isDigit(s[i])) return false;
                *v = *v * 10 + (s[i] - '0');
            }
            return true;
        };
        auto sep = [&](size_t at) {
            return at < s.size() && (s[at] == '-' || s[at] == '/' || s[at] == '.');
        };
        int y, m, d;
        if (!digits(0, 4, &y) || !sep(4) || !digits(5, 2, &m) || !sep(7) || !digits(8, 2, &d))
            return false;
        Date date = Date::tryYmd(y, m, d);
        if (date.isEmpty()) return false;
        std::string_view rest = utf8::trim(s.substr(10));
        if (rest.empty() && s.size() == 10) {
            *out = Value::date(date);
            return true;
        }
        if (s.size() == 10 || (s[10] != ' ' && s[10] != 'T')) return false;
        s = rest;
        int h, mi, sec = 0;
        if (!digits(0, 2, &h) || s.size() < 5 || s[2] != ':' || !digits(3, 2, &mi)) return false;
        if (s.size() > 5 && (s[5] != ':' || s.size() != 8 || !digits(6, 2, &sec))) return false;
        if (h > 23 || mi > 59 || sec > 59) return false;
        *out = Value::dateTime(DateTime(date, h * 3600 + mi * 60 + sec));
        return true;
    }

    Token next() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
        if (pos_ >= text_.size()) return make(Tok::End, text_.size(), text_.size());
        char c = text_[pos_];
        char n = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
        size_t p = pos_;
        if (isDigit(c) || (c == '.' && isDigit(n))) return number();
        if (c == '.') {
            Token t;
            if (dottedWord(&t)) return t;
            return make(Tok::Dot, p, p + 1);
        }
        if (isIdentStart(c)) {
            size_t end = p;
            while (end < text_.size() && isIdentChar(text_[end])) ++end;
            std::string word = upper(text_.substr(p, end - p));
            if (word == "AND" || word == "OR" || word == "NOT") return op(p, end - p, word);
            return make(Tok::Ident, p, end);
        }
        switch (c) {
            case '"':
            case '\'':
                return string(c);
            case '[':
                return string(']');
            case '{':
                return date();
            case '(':
                return make(Tok::LParen, p, p + 1);
            case ')':
                return make(Tok::RParen, p, p + 1);
            case ',':
                return make(Tok::Comma, p, p + 1);
            case '-':
                if (n == '>') return make(Tok::Arrow, p, p + 2);
                return op(p, 1, "-");
            case '+':
            case '*':
            case '/':
            case '%':
            case '^':
            case '$':
                return op(p, 1, std::string(1, c));
            case '#':
                return op(p, 1, "<>");
            case '=':
                if (n == '=') return op(p, 2, "==");
                return op(p, 1, "=");
            case '!':
                if (n == '=') return op(p, 2, "<>");
                return op(p, 1, "NOT");
            case '<':
                if (n == '>') return op(p, 2, "<>");
                if (n == '=') return op(p, 2, "<=");
                return op(p, 1, "<");
            case '>':
                if (n == '=') return op(p, 2, ">=");
                return op(p, 1, ">");
            default:
                break;
        }
        std::string shown = std::string(utf8::leftChars(text_.substr(p), 1));
        fail("Unexpected character '" + shown + "'", columnAt(p));
    }

    std::string_view text_;
    const ValueSettings& settings_;
    size_t pos_ = 0;
    size_t seen_ = 0;
    int column_ = 1;
};

struct Parsed {
    std::unique_ptr<Node> node;
    int depth = 1;
};

class Parser {
  public:
    Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::unique_ptr<Node> run() {
        Parsed p = parseOr();
        if (peek().kind != Tok::End) unexpected(peek());
        return std::move(p.node);
    }

  private:
    // Counts recursion into sub-expressions so that "((((..." or "- - - ..."
    // cannot exhaust the stack.
    struct Nesting {
        Nesting(Parser& p, int column) : parser(p) {
            if (++parser.nesting_ > kMaxDepth) fail("Expression too deeply nested", column);
        }
        ~Nesting() { --parser.nesting_; }
        Parser& parser;
    };

    const Token& peek() const { return tokens_[pos_]; }
    Token& take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool isOp(const char* op) const { return peek().kind == Tok::Op && peek().op == op; }

    [[noreturn]] void unexpected(const Token& t) {
        if (t.kind == Tok::End) fail("Unexpected end of expression", t.column);
        fail("Unexpected '" + std::string(t.text) + "'", t.column);
    }

    void expect(Tok kind) {
        if (peek().kind != kind) unexpected(peek());
        take();
    }

    static Parsed node(NodeKind kind, const Token& at, std::vector<Parsed> args) {
        Parsed p;
        p.node = std::make_unique<Node>();
        p.node->kind = kind;
        p.node->column = at.column;
        int deepest = 0;
        for (Parsed& a : args) {
            deepest = std::max(deepest, a.depth);
            p.node->args.push_back(std::move(a.node));
        }
        p.depth = deepest + 1;
        if (p.depth > kMaxDepth) fail("Expression too deeply nested", at.column);
        return p;
    }

    static Parsed binary(const Token& op, Parsed left, Parsed right) {
        std::vector<Parsed> args;
        args.push_back(std::move(left));
        args.push_back(std::move(right));
        Parsed p = node(NodeKind::Binary, op, std::move(args));
        p.node->op = op.op;
        return p;
    }

    static Parsed unary(const Token& op, Parsed operand) {
        std::vector<Parsed> args;
        args.push_back(std::move(operand));
        Parsed p = node(NodeKind::Unary, op, std::move(args));
        p.node->op = op.op;
        return p;
    }

    Parsed parseOr() {
        Parsed left = parseAnd();
        while (isOp("OR")) {
            Token op = take();
            left = binary(op, std::move(left), parseAnd());
        }
        return left;
    }

    Parsed parseAnd() {
        Parsed left = parseNot();
        while (isOp("AND")) {
            Token op = take();
            left = binary(op, std::move(left), parseNot());
        }
        return left;
    }

    Parsed parseNot() {
        if (isOp("NOT")) {
            Token op = take();
            Nesting guard(*this, op.column);
            return unary(op, parseNot());
        }
        return parseComparison();
    }

    static bool isComparison(const Token& t) {
        if (t.kind != Tok::Op) return false;
        const std::string& o = t.op;
        return o == "=" || o == "==" || o == "<>" || o == "<" || o == ">" || o == "<=" ||
               o == ">=" || o == "$";
    }

    Parsed parseComparison() {
        Parsed left = parseAdditive();
        while (isComparison(peek())) {
            Token op = take();
            left = binary(op, std::move(left), parseAdditive());
        }
        return left;
    }

    Parsed parseAdditive() {
        Parsed left = parseMultiplicative();
        while (isOp("+") || isOp("-")) {
            Token op = take();
            left = binary(op, std::move(left), parseMultiplicative());
        }
        return left;
    }

    Parsed parseMultiplicative() {
        Parsed left = parseUnary();
        while (isOp("*") || isOp("/") || isOp("%")) {
            Token op = take();
            left = binary(op, std::move(left), parseUnary());
        }
        return left;
    }

    Parsed parseUnary() {
        if (isOp("-") || isOp("+")) {
            Token op = take();
            Nesting guard(*this, op.column);
            return unary(op, parseUnary());
        }
        return parsePower();
    }

    Parsed parsePower() {
        Parsed base = parsePrimary();
        if (isOp("^")) {
            Token op = take();
            Nesting guard(*this, op.column);
            return binary(op, std::move(base), parseUnary());
        }
        return base;
    }

    Parsed parsePrimary() {
        const Token& t = peek();
        switch (t.kind) {
            case Tok::Literal: {
                Token lit = take();
                Parsed p = node(NodeKind::Literal, lit, {});
                p.node->literal = std::move(lit.literal);
                return p;
            }
            case Tok::LParen: {
                Token open = take();
                Nesting guard(*this, open.column);
                Parsed inner = parseOr();
                expect(Tok::RParen);
                return inner;
            }
            case Tok::Ident:
                return parseName();
            default:
                unexpected(t);
        }
    }

    Parsed parseName() {
        Token name = take();
        if (peek().kind == Tok::LParen) return parseCall(name);
        Parsed p = node(NodeKind::Field, name, {});
        if (peek().kind == Tok::Dot || peek().kind == Tok::Arrow) {
            take();
            if (peek().kind != Tok::Ident) unexpected(peek());
            p.node->alias = std::string(name.text);
            p.node->name = std::string(take().text);
        } else {
            p.node->name = std::string(name.text);
        }
        return p;
    }

    static std::string countText(int n) {
        return std::to_string(n) + (n == 1 ? " argument" : " arguments");
    }

    Parsed parseCall(const Token& name) {
        std::string fname = upper(name.text);
        const detail::FunctionInfo* f = detail::findFunction(fname);
        if (!f) fail("Unknown function " + fname, name.column);
        Token open = take();
        Nesting guard(*this, open.column);
        std::vector<Parsed> args;
        if (peek().kind != Tok::RParen) {
            args.push_back(parseOr());
            while (peek().kind == Tok::Comma) {
                take();
                args.push_back(parseOr());
            }
        }
        expect(Tok::RParen);
        int n = static_cast<int>(args.size());
        bool countOk = n >= f->minArgs && (f->maxArgs < 0 || n <= f->maxArgs);
        if (f->fn == detail::Fn::Date) countOk = n == 0 || n == 3;
        if (!countOk) {
            std::string takes;
            if (f->fn == detail::Fn::Date)
                takes = "0 or 3 arguments";
            else if (f->maxArgs < 0)
                takes = "at least " + countText(f->minArgs);
            else if (f->minArgs == f->maxArgs)
                takes = countText(f->minArgs);
            else if (f->maxArgs == f->minArgs + 1)
                takes = std::to_string(f->minArgs) + " or " + countText(f->maxArgs);
            else
                takes = std::to_string(f->minArgs) + " to " + countText(f->maxArgs);
            fail("Function " + fname + " takes " + takes + ", not " + std::to_string(n),
                 name.column);
        }
        Parsed p = node(NodeKind::Call, name, std::move(args));
        p.node->name = fname;
        return p;
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int nesting_ = 0;
};

}  // namespace

Expression Expression::parse(std::string_view text, const ValueSettings& settings) {
    Expression e;
    e.text_ = std::make_shared<const std::string>(text);
    Parser parser(Lexer(*e.text_, settings).run());
    e.root_ = parser.run();
    return e;
}

namespace {

std::unique_ptr<Node> copyNode(const Node& node) {
    auto copy = std::make_unique<Node>();
    copy->kind = node.kind;
    copy->op = node.op;
    copy->name = node.name;
    copy->alias = node.alias;
    copy->literal = node.literal;
    copy->column = node.column;
    for (const std::unique_ptr<Node>& arg : node.args) copy->args.push_back(copyNode(*arg));
    return copy;
}

}  // namespace

Expression Expression::conjoin(const Expression& left, const Expression& right) {
    Expression e;
    e.text_ = std::make_shared<const std::string>(left.text() + " AND ( " + right.text() + " )");
    auto root = std::make_unique<Node>();
    root->kind = NodeKind::Binary;
    root->op = "AND";
    root->column = static_cast<int>(left.text().size()) + 2;
    root->args.push_back(copyNode(left.root()));
    root->args.push_back(copyNode(right.root()));
    e.root_ = std::move(root);
    return e;
}

Expression Expression::equalTo(const Expression& left, const Value& value) {
    Expression e;
    e.text_ = std::make_shared<const std::string>(left.text() + " == ?");
    auto root = std::make_unique<Node>();
    root->kind = NodeKind::Binary;
    root->op = "==";
    root->column = static_cast<int>(left.text().size()) + 2;
    root->args.push_back(copyNode(left.root()));
    auto literal = std::make_unique<Node>();
    literal->kind = NodeKind::Literal;
    literal->literal = value;
    literal->column = static_cast<int>(left.text().size()) + 5;
    root->args.push_back(std::move(literal));
    e.root_ = std::move(root);
    return e;
}

}  // namespace torq::expr
