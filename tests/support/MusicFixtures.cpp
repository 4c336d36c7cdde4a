/*
 * Builds tabs cell by cell for tests and turns music notes into short strings that are easy to
 * compare. Both builders fill a heap document through Tab::cellIndex and write only the cells that
 * hold something; the others stay as a new TabDocument has them. The describe for a piece calls
 * the one for a note, in the order of piece.notes.
 */
#include "support/MusicFixtures.h"

namespace MusicFixtures {

std::unique_ptr<TabDocument> fullTab(int tempo)
{
    auto document = std::make_unique<TabDocument>();
    document->tempo = tempo;
    // On the top string the first eight columns read 0h3p5h7p and the pattern starts again at
    // column 8.
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int column = 0; column < Tab::Columns; ++column) {
            // Digits never side by side, which would read as one fret.
            (*document)[Tab::cellIndex(staff, 0, column)] =
                std::string(1, column % 2 ? "hp"[column / 2 % 2] : "0357"[column / 2 % 4]);
            // With the top string's 0 in the same column, the chord reads 0 1 2 2 2 0 from the top
            // row down.
            if (column % 8 == 0)
                for (int string = 1; string < 6; ++string)
                    (*document)[Tab::cellIndex(staff, string, column)] = std::string(1, "12220"[string - 1]);
            if (column % 8 == 3)
                (*document)[Tab::cellIndex(staff, 2, column)] = "h";
            if (column % 8 == 5)
                (*document)[Tab::cellIndex(staff, 3, column)] = "b";
        }
    return document;
}

std::unique_ptr<TabDocument> tabOf(const std::vector<std::vector<std::string_view>>& staves)
{
    auto document = std::make_unique<TabDocument>();
    for (std::size_t staff = 0; staff < staves.size(); ++staff)
        for (std::size_t string = 0; string < staves[staff].size(); ++string) {
            // Each character is one cell, so fret 12 takes two columns. Lines may differ in
            // length; indices are not checked here, so the caller keeps within the tab's size.
            const std::string_view line = staves[staff][string];
            for (std::size_t column = 0; column < line.size(); ++column)
                if (line[column] != '-')
                    (*document)[Tab::cellIndex(static_cast<int>(staff), static_cast<int>(string),
                                               static_cast<int>(column))] = std::string(1, line[column]);
        }
    return document;
}

std::string describe(const Music::Note& note)
{
    std::string text = std::to_string(note.string) + ":" + std::to_string(note.fret) + "@" +
                       std::to_string(note.start) + "+" + std::to_string(note.length);
    switch (note.approach) {
    case Music::Approach::Picked: break;
    case Music::Approach::HammerOn: text += " h"; break;
    case Music::Approach::PullOff: text += " p"; break;
    case Music::Approach::Slide: text += " /"; break;
    case Music::Approach::Bend: text += " b"; break;
    case Music::Approach::Release: text += " r"; break;
    }
    if (note.approach != Music::Approach::Picked) {
        // With from 3 and start 4 this gives "h3" when joinStep is 4 too, and "h3@6" when joinStep
        // is 6.
        text += std::to_string(note.from);
        if (note.joinStep != note.start)
            text += "@" + std::to_string(note.joinStep);
    }
    if (note.vibrato)
        text += " ~";
    if (note.muted)
        text += " x";
    if (note.tapped)
        text += " t";
    return text;
}

std::vector<std::string> describe(const Music::Piece& piece)
{
    std::vector<std::string> out;
    for (const Music::Note& note : piece.notes)
        out.push_back(describe(note));
    return out;
}

}  // namespace MusicFixtures
