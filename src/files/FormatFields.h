#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The fields of the program's own text formats (the work file, the recovery
// journal): lines of fields separated by single blanks, numbers in decimal,
// texts between double quotes. Anything that is not what a reader asks for
// fails with the "*Bad File Format*" report.
namespace FormatFields {

[[noreturn]] void badFormat();

// A text between double quotes: printable ASCII as it is, the quote and the
// backslash escaped, every other byte as \xHH.
std::string quoted(std::string_view text);

// The fields of one line, read one after another.
class Fields {
public:
    explicit Fields(std::string_view line) : rest_(line) {}

    std::string_view word();
    int number(int lowest, int highest);
    std::int64_t longNumber(std::int64_t lowest, std::int64_t highest);
    // A quoted text, as `quoted` writes it, and the last field of its line.
    std::string text();
    // Fails unless the whole line has been read.
    void end() const;

private:
    static int hexValue(std::string_view digits);

    std::string_view rest_;
};

}  // namespace FormatFields
