// Any bytes read as a compiled terminal description (a damaged or foreign
// file in ~/.terminfo): either no description, or one whose codes, with
// their parameters put in for every place of the screen and every colour,
// are drawn by the screen writer without a fault and stay small.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ScreenWriter.h"
#include "platform/TerminalCodes.h"
#include "platform/TerminfoEntry.h"
#include "platform/TerminfoParameters.h"

namespace {

constexpr std::size_t largest = 4096;  // of any code put together

void expectSmall(const std::string& code)
{
    if (code.size() > largest)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as one code of the language, too.
    expectSmall(Terminfo::expand(bytes, {3, 7}));
    const std::optional<TerminfoEntry> entry = TerminfoEntry::read(bytes);
    if (!entry)
        return 0;
    const TerminalCodes codes = TerminalCodes::from(*entry);
    for (int row = 0; row < TextScreen::Rows; row += 6)
        for (int column = 0; column < TextScreen::Columns; column += 9) {
            expectSmall(codes.cursorTo(row, column));
            expectSmall(codes.toColumn(column));
            expectSmall(codes.leftBy(column));
            expectSmall(codes.rightBy(column));
        }
    ScreenWriter writer(codes, true);
    TextScreen screen;
    for (int colour = 0; colour < 32; ++colour) {
        screen.setColour(colour);
        screen.setReverse(colour % 3 == 0);
        screen.moveTo(1 + colour % TextScreen::Rows, 1 + colour * 2);
        screen.write("█─7");
    }
    writer.resize(TextScreen::Rows, TextScreen::Columns);
    static_cast<void>(writer.clear() + writer.update(screen));
    return 0;
}
