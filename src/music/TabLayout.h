#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CompactCell.h"
#include "core/TabDocument.h"
#include "core/Tuning.h"

// One track of a song laid out as tab: staves of six strings and 68
// columns, a column a sixteenth note, every bar ended by a measure line,
// with the texts that go between the staves and the marks of repeats and
// endings. A plain value for the tab to take in.
struct TabLayout {
    // What is written over a staff at one of its columns.
    struct TextItem {
        // In the order they are listed at one column.
        enum class Kind {
            Section,  // a section's name, "[Chorus]", at its bar's first column
            Tempo,    // "Tempo 140" where the tempo changes
            Chord,    // a chord's name over the column it is struck at
            Text,     // a beat's own text
            Effect,   // what the tab has no symbol for: "P.M.", "let ring", "harm."
        };
        int column = 0;
        Kind kind = Kind::Text;
        std::string text;
    };

    // Where a bar of the song stands on a staff. A bar wider than a staff
    // goes on over the next staves: its parts but the last have no measure
    // line (`lineColumn` -1), its parts but the first no repeat start.
    struct BarPlace {
        int bar = 0;           // in the song, from 0
        int firstColumn = 0;
        int endColumn = 0;     // past its last column: where its line stands, or where the staff is cut
        int lineColumn = -1;   // its closing measure line
        bool repeatStart = false;
        int repeatTimes = 0;        // a repeat ends at its line, played this many times; 0: none
        std::uint32_t endings = 0;  // the alternate endings it belongs to, bit 0 the first
    };

    struct Staff {
        std::array<CompactCell, Tab::CellsPerStaff> cells{};  // string * 68 + column, string 0 the highest
        std::vector<TextItem> text;  // by column
        std::vector<BarPlace> bars;
        // Every note stands where the tab reads its time: none was moved to
        // the grid, and no bar of it widened by columns that take time (a
        // staff that is not needs a rhythm line to keep its time).
        bool onGrid = true;

        std::string_view cell(int string, int column) const { return cells[static_cast<std::size_t>(string * Tab::Columns + column)]; }
    };

    std::string title;
    std::string artist;
    Tuning tuning;
    int tempo = Tab::startTempo;
    std::vector<Staff> staves;
    int bars = 0;
    int notes = 0;       // struck notes written
    int movedNotes = 0;  // of them, off the sixteenth grid and moved to the nearest free column
    int splitBars = 0;   // bars wider than a staff
};
