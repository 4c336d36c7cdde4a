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
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = bytes.find('\n');
    const std::string_view answer = bytes.substr(0, lineEnd);
    bytes = lineEnd == std::string_view::npos ? std::string_view{} : bytes.substr(lineEnd + 1);

    auto document = std::make_unique<TabDocument>();
    if (const std::optional<Tuning> tuning = Tunings::parse(answer))
        document->tuning = *tuning;
    for (std::size_t i = 0; i < bytes.size() && i < Tab::Cells; ++i)
        if (bytes[i] != '\0')
            (*document)[static_cast<CellIndex>(i)] = std::string(1, bytes[i]);

    const Score score = TabScore::build(Music::read(*document), std::string(answer), "");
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
