#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "music/ImportFailure.h"
#include "music/Song.h"
#include "music/TrackChoice.h"
#include "music/TrackLayout.h"
#include "platform/PosixSystem.h"

// What the import targets check of any input: it is refused with its
// reason, or read into a song whose every reference holds (bars, notes,
// strings), and whose first six-string track lays out as tab with every
// struck note written, every measure line in its place and every text
// over the staff.
// The machine's own libraries, for the readers of zip archives.
inline Library& fuzzedLibrary()
{
    static PosixSystem machine;
    return machine.library;
}

inline void checkLayout(const Song& song, int track)
{
    const TabLayout layout = TrackLayout::lay(song, track);
    const Song::Track& laid = song.tracks[static_cast<std::size_t>(track)];
    int struck = 0;
    for (const Song::Beat& beat : laid.beats)
        for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index)
            struck += laid.notes[index].tied ? 0 : 1;
    if (layout.notes != struck || layout.movedNotes > struck || layout.bars != static_cast<int>(song.bars.size()))
        __builtin_trap();
    int bars = 0;
    for (const TabLayout::Staff& staff : layout.staves) {
        for (const TabLayout::TextItem& item : staff.text)
            if (item.column < 0 || item.column >= Tab::Columns || item.text.empty())
                __builtin_trap();
        for (const TabLayout::BarPlace& place : staff.bars) {
            bars += place.lineColumn >= 0 ? 1 : 0;
            if (place.lineColumn >= Tab::Columns || place.firstColumn < 0 ||
                (place.lineColumn >= 0 && (place.lineColumn < place.firstColumn || staff.cell(0, place.lineColumn) != "|")))
                __builtin_trap();
        }
    }
    if (bars != layout.bars)
        __builtin_trap();
}

inline void checkImported(Song (*read)(std::string_view), std::string_view bytes)
{
    Song song;
    try {
        song = read(bytes);
    } catch (const ImportFailure& failure) {
        if (failure.reason().empty() || failure.message() != FailureMessage::BadFileFormat)
            __builtin_trap();
        return;
    }
    if (song.bars.empty() || song.tracks.empty())
        __builtin_trap();
    for (const Song::Track& track : song.tracks)
        for (const Song::Beat& beat : track.beats) {
            if (beat.bar < 0 || static_cast<std::size_t>(beat.bar) >= song.bars.size() ||
                beat.firstNote + beat.noteCount > track.notes.size())
                __builtin_trap();
            for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index) {
                const Song::Note& note = track.notes[index];
                if (note.string < 1 || note.string > track.strings() || note.fret > 99)
                    __builtin_trap();
            }
        }
    if (const std::optional<int> track = TrackChoice::firstPlayable(song))
        checkLayout(song, *track);
}

// A file that is a zip archive or the text inside one: a first byte of 0
// makes the rest the archive, any other the text.
inline void checkArchiveOrText(Song (*archive)(std::string_view), Song (*text)(std::string_view),
                               const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    checkImported(data[0] == 0 ? archive : text, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
}
