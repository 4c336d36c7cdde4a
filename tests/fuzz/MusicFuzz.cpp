// Any bytes as the answer of "T" (the first line) and the cells of a tab
// (the rest, one byte a cell from the first cell on, a NUL an empty cell):
// a tuning read is within its ranges; the notes read lie within the tab's
// steps in order, each joined only to an earlier note on its string; the
// events performed are in time order with their keys and wheel in range,
// one sound a key, every note ended; the MIDI file is made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "FuzzedTab.h"
#include "music/MidiFile.h"
#include "music/Performance.h"
#include "music/TabMusic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzedTab fuzzed = fuzzedTab(data, size);
    TabDocument* const document = fuzzed.document.get();
    if (const std::optional<Tuning> tuning = Tunings::parse(fuzzed.answer)) {
        if (tuning->capo < 0 || tuning->capo > Tuning::maxCapo)
            __builtin_trap();
        for (const int open : tuning->open)
            if (open < Tunings::lowestPitch || open > Tunings::highestPitch)
                __builtin_trap();
        document->tuning = *tuning;
    }

    const Music::Piece piece = Music::read(*document);
    if (piece.places.size() != static_cast<std::size_t>(piece.steps))
        __builtin_trap();
    int lastStart = 0;
    for (std::size_t i = 0; i < piece.notes.size(); ++i) {
        const Music::Note& note = piece.notes[i];
        if (note.start < lastStart || note.start >= piece.steps || note.length < 1 ||
            note.start + note.length > piece.steps || note.string < 0 || note.string >= Tab::Strings)
            __builtin_trap();
        if (note.from >= static_cast<int>(i) ||
            (note.from >= 0 && piece.notes[static_cast<std::size_t>(note.from)].string != note.string))
            __builtin_trap();
        if (note.joinStep > note.start)
            __builtin_trap();
        lastStart = note.start;
    }

    // One sound a key: a note-on only where the key is silent, a note-off
    // only where it sounds, and none left sounding.
    std::vector<bool> sounding(128, false);
    int lastTick = 0;
    for (const Music::SoundEvent& event : Music::perform(piece)) {
        if (event.tick < lastTick || event.key < 0 || event.key > 127 || event.bend < -8192 || event.bend > 8191)
            __builtin_trap();
        lastTick = event.tick;
        const auto key = static_cast<std::size_t>(event.key);
        if (event.kind != Music::SoundEvent::Kind::PitchBend) {
            const bool on = event.kind == Music::SoundEvent::Kind::NoteOn;
            if (sounding[key] == on)
                __builtin_trap();
            sounding[key] = on;
        }
    }
    for (const bool on : sounding)
        if (on)
            __builtin_trap();
    if (MidiFile::write(*document, "fuzz").substr(0, 4) != "MThd")
        __builtin_trap();
    return 0;
}
