/*
 * Both searches go through every screen the harness's terminal has shown, not just the last one,
 * so a message that stood on the prompt row briefly and was then wiped still counts.
 */
#include "support/FailureReports.h"

#include <gtest/gtest.h>

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"

namespace {

constexpr int messageColumn = 37;

// A box over the staves shows its top-left corner in a column the main
// screen never writes.
bool boxOverStaves(const TextScreen& screen)
{
    constexpr unsigned char corner = 201;  // "╔" in code page 437
    return screen.byteAt(Geometry::popupFirstRow, 4) == corner;
}

bool everShown(const Harness& h, std::string_view message)
{
    // Columns count from 1 and the row's text from 0, so the message must begin exactly at index
    // 36.
    for (const auto& shown : h.terminal().shown())
        if (shown.screen.rowText(Geometry::promptRow).substr(messageColumn - 1, message.size()) == message)
            return true;
    return false;
}

}  // namespace

bool everOnPromptRow(const Harness& h, std::string_view text)
{
    for (const auto& shown : h.terminal().shown())
        if (shown.screen.rowText(Geometry::promptRow).find(text) != std::string::npos)
            return true;
    return false;
}

void expectFailureReport(Harness& h, const std::string& keys, std::string_view message)
{
    // Taken before the keys run, so the 7 is looked for where the command began.
    const CellIndex cursor = cellIndexAtCursor(h.state()).index;
    h.run(keys + "<@5000>x<@6000>7");
    EXPECT_TRUE(everShown(h, message)) << message;
    EXPECT_EQ(h.text(Geometry::promptRow, 1, TextScreen::Columns), std::string(TextScreen::Columns, ' '));
    EXPECT_FALSE(boxOverStaves(h.screen())) << "the main screen is back";
    EXPECT_EQ(h.editor().document[cursor], "7");
}
