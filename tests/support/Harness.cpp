#include "support/Harness.h"

#include "editor/StartUp.h"
#include "screen/Cp437.h"

Harness::Harness(std::string_view script)
    : terminal_(script), editor_(std::make_unique<Editor>(terminal_))
{
    try {
        startEditor(*editor_);
        quit_ = true;
    } catch (const ScriptDone&) {
    }
}

std::string Harness::text(int row, int column, int length) const
{
    std::string bytes;
    for (int c = column; c < column + length && c <= TextScreen::Columns; ++c)
        bytes += static_cast<char>(screen().byteAt(row, c));
    return Cp437::toUtf8(bytes);
}
