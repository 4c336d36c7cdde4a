/*
 * Turns a terminfo capability and its numeric parameters into the bytes to send. One left-to-right
 * pass copies plain text and acts on each percent mark, with values passing between marks on the
 * stack of a Machine that lives for a single call. Marks for output pop a value and append it,
 * through format when a printf field is found. Conditions keep no state of their own: the pass
 * jumps ahead in the text to the part that applies. Missing values read as 0 and malformed marks
 * write nothing themselves, so no text makes the expansion fail.
 */
#include "platform/TerminfoParameters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace Terminfo {
namespace {

constexpr std::size_t deepestStack = 64;
// Tested before each mark, not within it, so the result can run past this by part of one field.
constexpr std::size_t longestOutput = 4096;
constexpr int widest = 64;  // of a printf field

class Machine {
public:
    explicit Machine(std::initializer_list<int> parameters)
    {
        std::size_t i = 0;
        for (const int value : parameters)
            if (i < parameters_.size())
                parameters_[i++] = value;
    }

    // A push onto a full stack is dropped; the values already there stay.
    void push(int value)
    {
        if (depth_ < stack_.size())
            stack_[depth_++] = value;
    }
    int pop() { return depth_ == 0 ? 0 : stack_[--depth_]; }
    // The digit must be '1' to '9', which the caller checks; a parameter that was not given reads
    // as 0.
    int parameter(char digit) const { return parameters_[static_cast<std::size_t>(digit - '1')]; }
    // %i: the first two parameters count from 1, once.
    void countFromOne()
    {
        // A second "%i" must not shift the place again. With parameters 4 and 9, "%i%p1%d;%p2%d"
        // gives "5;10". A value pushed before the "%i" keeps its old count.
        if (counted_)
            return;
        counted_ = true;
        ++parameters_[0];
        ++parameters_[1];
    }
    // The name must be a letter, as isVariable tests. Both sets start at zero in each expansion,
    // since the Machine is local to it.
    int& variable(char name)
    {
        if (name >= 'a' && name <= 'z')
            return dynamic_[static_cast<std::size_t>(name - 'a')];
        return static_[static_cast<std::size_t>(name - 'A')];
    }

private:
    std::array<int, 9> parameters_{};
    std::array<int, deepestStack> stack_{};
    std::size_t depth_ = 0;
    std::array<int, 26> dynamic_{};
    std::array<int, 26> static_{};
    bool counted_ = false;
};

bool isVariable(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// x is the value pushed first: "%p1%{8}%-" with 12 gives 12 - 8 = 4. Sums, differences and
// products go through unsigned so that overflow wraps instead of being undefined. Division and
// remainder give 0 for a zero divisor and for the lowest int by -1, whose quotient does not fit.
int binary(char op, int x, int y)
{
    switch (op) {
    case '+': return static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(y));
    case '-': return static_cast<int>(static_cast<unsigned>(x) - static_cast<unsigned>(y));
    case '*': return static_cast<int>(static_cast<unsigned>(x) * static_cast<unsigned>(y));
    case '/': return y == 0 || (x == -2147483647 - 1 && y == -1) ? 0 : x / y;
    case 'm': return y == 0 || (x == -2147483647 - 1 && y == -1) ? 0 : x % y;
    case '&': return x & y;
    case '|': return x | y;
    case '^': return x ^ y;
    case '=': return x == y;
    case '>': return x > y;
    case '<': return x < y;
    case 'A': return x && y;
    case 'O': return x || y;
    default: return 0;
    }
}

// Past the "%e" or "%;" that ends the part of a condition starting at `at`
// (nested conditions skipped whole); with `toEnd`, past its "%;" only.
std::size_t skipPart(std::string_view text, std::size_t at, bool toEnd)
{
    int depth = 0;
    while (at + 1 < text.size()) {
        if (text[at] != '%') {
            ++at;
            continue;
        }
        const char mark = text[at + 1];
        // Both characters are consumed together, so the second "%" of "%%" cannot be taken for the
        // start of another mark.
        at += 2;
        if (mark == '?') {
            ++depth;
        } else if (mark == ';') {
            if (depth == 0)
                return at;
            --depth;
        } else if (mark == 'e' && depth == 0 && !toEnd) {
            return at;
        }
    }
    return text.size();
}

// A printf field ("%:-3d", "%02x", "%d"): its length in the text from the
// mark after the "%", or 0 when there is none there.
std::size_t fieldLength(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    if (end < text.size() && text[end] == ':')
        ++end;
    while (end < text.size() && (text[end] == '-' || text[end] == '+' || text[end] == '#' || text[end] == ' '))
        ++end;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.'))
        ++end;
    if (end >= text.size())
        return 0;
    const char conversion = text[end];
    if (conversion != 'd' && conversion != 'o' && conversion != 'x' && conversion != 'X' && conversion != 's')
        return 0;
    return end + 1 - at;
}

// Writes one value as the field says.
void format(std::string& out, std::string_view field, int value)
{
    if (field == "d") {  // by far the most used: the cursor's place, a colour
        char digits[16];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        return;
    }
    std::string spec = "%";
    int width = 0;
    int precision = 0;
    bool inPrecision = false;
    bool digitsSeen = false;
    for (const char c : field.substr(0, field.size() - 1)) {
        // The colon only keeps a following "-" or "+" from being read as an operator; printf does
        // not know it.
        if (c == ':')
            continue;
        if (c == '0' && !digitsSeen && !inPrecision) {
            spec += c;  // the zero flag
        } else if (isDigit(c)) {
            digitsSeen = true;
            int& number = inPrecision ? precision : width;
            // Capping after every digit keeps the product small however many digits follow: "999"
            // goes 9, 64, 64.
            number = std::min(number * 10 + (c - '0'), widest);
        } else if (c == '.') {
            inPrecision = true;
        } else {
            spec += c;
        }
    }
    // Without a width this adds a "0", which printf reads as a zero flag with nothing to pad: "x"
    // becomes "%0x".
    spec += std::to_string(width);
    if (inPrecision)
        spec += "." + std::to_string(precision);
    const char conversion = field.back();
    // The value is an int, so "s" must not reach printf as a string conversion: "%5s" is written
    // as "%5d".
    spec += conversion == 's' ? 'd' : conversion;
    // Room for the widest field: width and precision stop at 64 each, and a sign or "0x" adds at
    // most two characters.
    char text[2 * widest + 16];
    std::snprintf(text, sizeof text, spec.c_str(), value);
    out += text;
}

}  // namespace

std::string expand(std::string_view text, std::initializer_list<int> parameters)
{
    Machine machine(parameters);
    std::string out;
    for (std::size_t at = 0; at < text.size() && out.size() < longestOutput;) {
        const char c = text[at];
        if (c == '$' && at + 1 < text.size() && text[at + 1] == '<' && text.find('>', at) != std::string_view::npos) {
            at = text.find('>', at) + 1;  // padding
            continue;
        }
        if (c != '%' || at + 1 == text.size()) {
            out += c;
            ++at;
            continue;
        }
        const char mark = text[at + 1];
        // A leading "-" or "+" is always the operator: "%-d" subtracts and then writes a plain
        // "d", while "%:-3d" is a field.
        if (const std::size_t field = fieldLength(text, at + 1); field > 0 && mark != '-' && mark != '+') {
            format(out, text.substr(at + 1, field), machine.pop());
            at += 1 + field;
            continue;
        }
        at += 2;
        switch (mark) {
        case '%': out += '%'; break;
        case 'c': {
            const int value = machine.pop();
            out += static_cast<char>(value == 0 ? 0x80 : value);  // a NUL cannot be sent
            break;
        }
        case 'p':
            if (at < text.size() && text[at] >= '1' && text[at] <= '9')
                machine.push(machine.parameter(text[at++]));
            break;
        case 'P':
            if (at < text.size() && isVariable(text[at]))
                machine.variable(text[at++]) = machine.pop();
            break;
        case 'g':
            if (at < text.size() && isVariable(text[at]))
                machine.push(machine.variable(text[at++]));
            break;
        case '\'':
            // Without the closing quote only the "%'" is dropped, and what follows is copied as
            // text. The unsigned cast keeps bytes above 127 positive.
            if (at + 1 < text.size() && text[at + 1] == '\'') {
                machine.push(static_cast<unsigned char>(text[at]));
                at += 2;
            }
            break;
        case '{': {
            int value = 0;
            bool negative = at < text.size() && text[at] == '-';
            if (negative)
                ++at;
            // Accumulated in unsigned so that an overlong number wraps; "%{}" pushes 0, and a
            // missing brace is tolerated.
            while (at < text.size() && isDigit(text[at]))
                value = static_cast<int>(static_cast<unsigned>(value) * 10u + static_cast<unsigned>(text[at++] - '0'));
            if (at < text.size() && text[at] == '}')
                ++at;
            machine.push(negative ? static_cast<int>(0u - static_cast<unsigned>(value)) : value);
            break;
        }
        // Counts a minus sign too: 42 and -5 both give 2.
        case 'l': machine.push(static_cast<int>(std::to_string(machine.pop()).size())); break;
        case '!': machine.push(!machine.pop()); break;
        case '~': machine.push(~machine.pop()); break;
        case 'i': machine.countFromOne(); break;
        case 't':
            // In "%?%p1%t1%e0%;" a parameter of 0 lands just past the "%e" and writes "0"; any
            // other value runs on and writes "1".
            if (machine.pop() == 0)
                at = skipPart(text, at, false);
            break;
        // Met when a taken part has run to its end, so the alternatives left are skipped. If no
        // "%;" follows, the rest of the text is dropped.
        case 'e': at = skipPart(text, at, true); break;
        case '?':
        case ';': break;
        case '+': case '-': case '*': case '/': case 'm': case '&': case '|': case '^':
        case '=': case '>': case '<': case 'A': case 'O': {
            // The right operand was pushed last, so it comes off first.
            const int y = machine.pop();
            const int x = machine.pop();
            machine.push(binary(mark, x, y));
            break;
        }
        default: break;
        }
    }
    return out;
}

}  // namespace Terminfo
