// Any bytes as the answer of "T" (the first line) and the cells of a tab
// (the rest, one byte a cell from the first cell on, a NUL an empty cell):
// the score of the tab has measures whose sounds fill them exactly, every
// tie joins a sound to the next one with the same notes, and the MusicXML
// file written is well-formed, each measure's durations summing to its time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "FuzzedTab.h"
#include "music/MusicXmlWriter.h"
#include "music/TabScore.h"

namespace {

bool sameNotes(const ScoreSound& a, const ScoreSound& b)
{
    if (a.notes.size() != b.notes.size())
        return false;
    for (std::size_t i = 0; i < a.notes.size(); ++i)
        if (a.notes[i].string != b.notes[i].string || a.notes[i].pitch != b.notes[i].pitch)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzedTab fuzzed = fuzzedTab(data, size);
    if (const std::optional<Tuning> tuning = Tunings::parse(fuzzed.answer))
        fuzzed.document->tuning = *tuning;

    const Score score = TabScore::build(Music::read(*fuzzed.document), std::string(fuzzed.answer), "");
    if (score.measures.empty())
        __builtin_trap();
    const ScoreSound* before = nullptr;
    for (const ScoreMeasure& measure : score.measures) {
        int sum = 0;
        for (const ScoreSound& sound : measure.sounds) {
            if (sound.length < 1)
                __builtin_trap();
            sum += sound.length;
            const bool tiedFrom = before && before->tiedToNext;
            if (sound.tiedFromPrevious != tiedFrom || (tiedFrom && !sameNotes(*before, sound)) ||
                (sound.tiedToNext && sound.notes.empty()))
                __builtin_trap();
            before = &sound;
        }
        if (measure.length < 1 || sum != measure.length)
            __builtin_trap();
    }
    if (before->tiedToNext)
        __builtin_trap();

    const std::string xml = MusicXmlWriter::write(score);
    pugi::xml_document read;
    if (!read.load_string(xml.c_str()))
        __builtin_trap();
    int length = 0;
    for (pugi::xml_node measure : read.child("score-partwise").child("part").children("measure")) {
        if (const pugi::xml_node time = measure.child("attributes").child("time"))
            length = time.child("beats").text().as_int() * 16 / time.child("beat-type").text().as_int();
        int sum = 0;
        for (pugi::xml_node note : measure.children("note"))
            if (!note.child("chord"))
                sum += note.child("duration").text().as_int();
        if (sum != length)
            __builtin_trap();
    }
    return 0;
}
