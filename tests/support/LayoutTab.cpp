/*
 * Turns laid-out tabs into strings and placed notes that tests can compare, and makes small songs
 * through SongBuilder. To check a layout as music, its staves are copied into an editor document,
 * Music::read turns that into a piece, and each note is put back into its bar by the layout's bar
 * places. A document holds only Tab::Staves staves, so longer layouts go through in overlapping
 * windows. Given a document alone, the bars come from the measures of the score built from it.
 */
#include "support/LayoutTab.h"

#include <map>

#include <gtest/gtest.h>

#include "music/TabScore.h"
#include "support/SongBuilder.h"

namespace LayoutTab {

std::vector<std::string> rows(const TabLayout::Staff& staff)
{
    std::vector<std::string> lines;
    for (int string = 0; string < Tab::Strings; ++string) {
        std::string line;
        for (int column = 0; column < Tab::Columns; ++column) {
            const std::string_view cell = staff.cell(string, column);
            // A cell of several characters goes in whole, which makes its line longer than
            // Tab::Columns.
            line += cell.empty() ? std::string("-") : std::string(cell);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> texts(const TabLayout::Staff& staff)
{
    std::vector<std::string> items;
    for (const TabLayout::TextItem& item : staff.text)
        items.push_back(std::to_string(item.column) + ":" + item.text);
    return items;
}

std::unique_ptr<TabDocument> documentOf(const TabLayout& layout, std::size_t first)
{
    auto document = std::make_unique<TabDocument>();
    for (std::size_t staff = 0; staff < Tab::Staves && first + staff < layout.staves.size(); ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns; ++column)
                (*document)[Tab::cellIndex(static_cast<int>(staff), string, column)] =
                    std::string(layout.staves[first + staff].cell(string, column));
    document->tuning = layout.tuning;
    document->tempo = layout.tempo;
    return document;
}

namespace {

std::string approachOf(Music::Approach approach)
{
    switch (approach) {
    case Music::Approach::Picked: return "";
    case Music::Approach::HammerOn: return " h";
    case Music::Approach::PullOff: return " p";
    case Music::Approach::Slide: return " /";
    case Music::Approach::Bend: return " b";
    case Music::Approach::Release: return " r";
    }
    return "";
}

}  // namespace

std::string describe(const Music::Note& note)
{
    // A release goes back to the fret bent, whatever digits follow its "r".
    if (note.approach == Music::Approach::Release)
        return std::to_string(note.string + 1) + ": r";
    // The marks follow in a fixed order: string 0, fret 5, pitch 69, hammered on with vibrato
    // gives "1:5=69 h ~".
    return std::to_string(note.string + 1) + ":" + std::to_string(note.fret) + "=" + std::to_string(note.pitch) +
           approachOf(note.approach) + (note.vibrato ? " ~" : "") + (note.muted ? " x" : "") +
           (note.tapped ? " t" : "");
}

std::ostream& operator<<(std::ostream& out, const PlacedNote& note)
{
    return out << "bar " << note.bar << " +" << note.offset << " " << note.what;
}

std::vector<PlacedNote> notesOf(const TabLayout& layout)
{
    std::vector<PlacedNote> notes;
    const std::size_t window = Tab::Staves - 1;
    // Each pass after the first begins reading one staff before those it reports. With 20 staves
    // the window is 19: the first pass reads staves 0 to 19 and keeps 0 to 18, the next reads 18
    // to 37 and keeps 19 to 37. The test for 0 lets one pass run even for an empty layout.
    for (std::size_t first = 0; first == 0 || first < layout.staves.size(); first += window) {
        const std::size_t from = first == 0 ? 0 : first - 1;
        const Music::Piece piece = Music::read(*documentOf(layout, from));
        // The step each bar begins on, as the tab reads its staves.
        std::map<int, int> barStart;
        // emplace keeps the first entry, so a bar listed again on a later staff still counts from
        // where it first appears in this window.
        for (std::size_t staff = from; staff < layout.staves.size() && staff < from + Tab::Staves; ++staff)
            for (const TabLayout::BarPlace& place : layout.staves[staff].bars)
                barStart.emplace(place.bar, piece.stepOf(static_cast<int>(staff - from), place.firstColumn));
        for (const Music::Note& note : piece.notes) {
            // Staves read only for context are skipped here, so that no note is listed twice.
            const std::size_t staffIndex = from + static_cast<std::size_t>(note.staff);
            if (staffIndex < first || staffIndex >= first + window)
                continue;
            const TabLayout::Staff& staff = layout.staves[staffIndex];
            // The last bar starting at or before the note's column wins, which relies on the bars
            // being in column order. With none, the bar is -1 and the step counts from the start
            // of the piece read.
            const TabLayout::BarPlace* place = nullptr;
            for (const TabLayout::BarPlace& bar : staff.bars)
                if (bar.firstColumn <= note.column)
                    place = &bar;
            notes.push_back({place ? place->bar : -1, place ? note.start - barStart[place->bar] : note.start,
                             describe(note), staff.onGrid});
        }
    }
    return notes;
}

std::vector<PlacedNote> notesOf(const TabDocument& document)
{
    const Music::Piece piece = Music::read(document);
    const Score score = TabScore::build(piece, "", "");
    std::vector<PlacedNote> notes;
    for (const Music::Note& note : piece.notes) {
        int bar = 0;
        int start = 0;
        // Walks to the measure the note starts in: with lengths 16 and 16, a note at 20 lands in
        // bar 1 at offset 4. The last measure takes whatever starts later.
        while (bar + 1 < static_cast<int>(score.measures.size()) &&
               note.start >= start + score.measures[static_cast<std::size_t>(bar)].length)
            start += score.measures[static_cast<std::size_t>(bar++)].length;
        notes.push_back({bar, note.start - start, describe(note)});
    }
    return notes;
}

Song song(int bars, int numerator, int denominator)
{
    return SongBuilder::song(bars, numerator, denominator);
}

Song::Beat& beat(Song& song, int bar, int tick, int duration, const std::vector<std::string>& notes, int voice)
{
    std::vector<std::pair<int, int>> places;
    for (const std::string& text : notes) {
        const std::size_t colon = text.find(':');
        places.emplace_back(std::stoi(text.substr(0, colon)), std::stoi(text.substr(colon + 1)));
    }
    return SongBuilder::beat(song.tracks.front(), bar, tick, duration, places, voice);
}

Song::Note& lastNote(Song& song)
{
    // Needs at least one note in the track, since back() on an empty list is undefined.
    return song.tracks.front().notes.back();
}

}  // namespace LayoutTab
