/*
 * Turns a terminal's description into the codes the program sends. TerminalCodes::from runs once
 * per entry: codes without parameters are expanded there and then, the foreground colours too, one
 * for each number. Codes for cursor moves stay as the description writes them, and the const
 * methods expand them at each call with the row, column or count wanted.
 */
#include "platform/TerminalCodes.h"

#include "platform/TerminfoParameters.h"

namespace {

std::string stringOf(const TerminfoEntry& entry, std::size_t place)
{
    return entry.string(place).value_or("");
}

// A code without parameters, its padding left out.
std::string codeOf(const TerminfoEntry& entry, std::size_t place)
{
    return Terminfo::expand(stringOf(entry, place));
}

std::string withParameter(const std::string& code, int value)
{
    // A missing code stays empty, which is how ScreenWriter::move tells that this way there does
    // not exist.
    return code.empty() ? "" : Terminfo::expand(code, {value});
}

}  // namespace

std::string TerminalCodes::cursorTo(int row, int column) const
{
    return Terminfo::expand(cursorAddress_, {row, column});
}

std::string TerminalCodes::toColumn(int column) const
{
    return withParameter(columnAddress_, column);
}

std::string TerminalCodes::leftBy(int count) const
{
    return withParameter(leftBy_, count);
}

std::string TerminalCodes::rightBy(int count) const
{
    return withParameter(rightBy_, count);
}

TerminalCodes TerminalCodes::from(const TerminfoEntry& entry)
{
    using namespace Terminfo;
    TerminalCodes codes;
    codes.enter = codeOf(entry, enterCaMode) + codeOf(entry, keypadXmit) + codeOf(entry, cursorInvisible);
    codes.clear = codeOf(entry, clearScreen);
    codes.normal = codeOf(entry, exitAttributeMode);
    // Attributes that could not be switched off again are never switched on.
    if (!codes.normal.empty()) {
        codes.bold = codeOf(entry, enterBoldMode);
        codes.blink = codeOf(entry, enterBlinkMode);
        codes.reverse = codeOf(entry, enterReverseMode);
    }
    const std::string setForeground = stringOf(entry, setAForeground);
    const std::string setBackground = stringOf(entry, setABackground);
    // Colours need both setters and at least eight of them: a terminal with 256 gets 16, one with
    // 8 gets 8, and one with fewer gets none, leaving colours at 0.
    if (!setForeground.empty() && !setBackground.empty() && entry.number(maxColours) >= 8) {
        codes.colours = entry.number(maxColours) >= 16 ? 16 : 8;
        for (int colour = 0; colour < codes.colours; ++colour)
            codes.foreground[static_cast<std::size_t>(colour)] = Terminfo::expand(setForeground, {colour});
        codes.blackBackground = Terminfo::expand(setBackground, {0});
    }
    // The main screen comes back last, after attributes, colours, keypad and cursor are reset.
    codes.leave = codes.normal + codeOf(entry, origPair) + codeOf(entry, keypadLocal) + codeOf(entry, cursorNormal) +
                  codeOf(entry, exitCaMode);

    codes.left = codeOf(entry, cursorLeft);
    codes.right = codeOf(entry, cursorRight);
    codes.autoMargins = entry.flag(autoRightMargin);
    codes.eatsNewline = entry.flag(eatNewlineGlitch);
    // A size of zero or less leaves the default of 24 lines, and likewise 80 columns below.
    if (entry.number(Terminfo::lines) > 0)
        codes.lines = entry.number(Terminfo::lines);
    if (entry.number(Terminfo::columns) > 0)
        codes.columns = entry.number(Terminfo::columns);

    codes.cursorAddress_ = stringOf(entry, cursorAddress);
    codes.columnAddress_ = stringOf(entry, columnAddress);
    codes.leftBy_ = stringOf(entry, parmLeftCursor);
    codes.rightBy_ = stringOf(entry, parmRightCursor);
    return codes;
}
