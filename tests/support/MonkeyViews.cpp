/*
 * Works out from the characters of a drawn screen which box and which prompt-row dialogue it
 * shows, and counts how often each was entered. Every screen seen goes through two readers, one
 * for the box and one for the dialogue, which look at fixed rows and columns and give an empty
 * string when nothing is recognised. Each answer is then compared with the one remembered from the
 * screen before, so a view that stays up over many screens counts once.
 */
#include "support/MonkeyViews.h"

#include <string_view>
#include <utility>

#include "core/ScreenGeometry.h"
#include "screen/TextScreen.h"

namespace Monkey {
namespace {

// What the prompt rows may show, by a text each begins with (from the
// column given); the first that is shown names the dialogue.
struct Dialogue {
    int row;
    int column;
    std::string_view text;
};

// The search stops at the first match, so the order matters: the text on the lower row comes first
// because the refused question can still stand on the row above and would otherwise be named
// instead.
constexpr Dialogue dialogues[] = {
    {Geometry::promptRow + 1, 1, "Redo from start"},  // below the question it refuses an answer of
    {Geometry::promptRow, 1, "Type characters"},
    {Geometry::promptRow, 1, "Enter Filename:"},
    {Geometry::promptRow, 1, "File Exists!!"},
    {Geometry::promptRow, 1, "Enter Song Title"},
    {Geometry::promptRow, 1, "Enter Artist"},
    {Geometry::promptRow, 1, "Replace it?"},
    {Geometry::promptRow, 1, "Lose all changes?"},
    {Geometry::promptRow, 1, " Is the correct area flashing?"},
    {Geometry::promptRow, 1, "Are You Sure?"},
    {Geometry::promptRow, 1, "Chord library full"},
    {Geometry::promptRow, 1, "Staff is full"},
    {Geometry::promptRow, 1, "[c] Copy"},
    {Geometry::promptRow, 1, "Fret out of range"},
    {Geometry::promptRow, 1, "No room for a two-digit fret"},
    {Geometry::promptRow, 1, "Copy and cut take one staff"},
    {Geometry::promptRow, 1, "Enter Chord"},
    {Geometry::promptRow, 1, "Enter six frets"},
    {Geometry::promptRow, 1, "Tab cut to 20 staves"},
    {Geometry::promptRow, 1, "Enter Tuning"},
    {Geometry::promptRow, 1, "Unknown tuning"},
    {Geometry::promptRow, 1, "Enter Tempo"},
    {Geometry::promptRow, 1, "Tempo is 20 to 400"},
    {Geometry::promptRow, 1, "Saved "},
    {Geometry::promptRow, 1, "Chord shapes hold frets 0 to 9"},
    {Geometry::promptRow, 1, "No notes in this column"},
    {Geometry::promptRow, 22, "Enter name for chord:"},
    {Geometry::promptRow, 37, "*File Not Found*"},
    {Geometry::promptRow, 37, "*Disk Error*"},
    {Geometry::promptRow, 37, "*Bad File Format*"},
};

constexpr unsigned char boxCorner = 201;  // "╔" in code page 437
constexpr int boxCornerColumn = 4;

}  // namespace

std::string boxShown(const TextScreen& screen)
{
    // The corner alone tells a box from the staves; without it, nothing below is read.
    if (screen.byteAt(Geometry::popupFirstRow, boxCornerColumn) != boxCorner)
        return {};
    const std::string title = screen.rowText(Geometry::popupFirstRow);
    for (std::string_view tool : {"Chord Solver", "Chord Maker"})
        if (title.find(tool) != std::string::npos)
            return std::string(tool);
    // Looked for on the row under the title, before the title itself is taken for that of a help
    // page.
    if (screen.rowText(Geometry::popupFirstRow + 1).find("*Set Options*") != std::string::npos)
        return "options";
    const std::size_t page = title.find("Page ");
    if (title.find("Fretly Help") == std::string::npos || page == std::string::npos)
        return "box drawn over";  // notes typed over a title
    // Skips the five characters of "Page " and takes one digit, so "Page 2" gives "help page 2".
    return "help page " + title.substr(page + 5, 1);
}

std::string dialogueShown(const TextScreen& screen)
{
    for (const Dialogue& d : dialogues) {
        // Exactly as many cells are read as the text is long, so what follows is ignored: "Saved "
        // matches whatever name comes after it.
        std::string shown;
        for (int column = d.column; column < d.column + static_cast<int>(d.text.size()); ++column)
            shown += static_cast<char>(screen.byteAt(d.row, column));
        if (shown == d.text)
            return std::string(d.text);
    }
    return {};
}

void Views::see(const TextScreen& screen)
{
    // Box and dialogue are remembered apart, so a question that opens while a box is up does not
    // count the box again.
    enter(box_, boxShown(screen));
    enter(dialogue_, dialogueShown(screen));
}

void Views::enter(std::string& current, std::string shown)
{
    if (shown == current)
        return;
    // An empty view is remembered too, though not counted: "options", "options", "", "options"
    // counts two entries, as the gap makes the last one new.
    current = std::move(shown);
    if (!current.empty())
        ++entered_[current];
}

}  // namespace Monkey
