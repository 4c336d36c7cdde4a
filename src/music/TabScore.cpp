/*
 * Builds a written score from a tab read as music, and MusicXML from that score. Notes that start
 * together are gathered into strikes, with bends and releases folded into the struck note they go
 * on sounding. Each measure is then filled with sounds that last to the next strike, split and
 * tied where they cross a measure line. Texts are placed last, as they go into measures that must
 * already exist.
 */
#include "music/TabScore.h"

#include <algorithm>

#include "music/MusicXmlWriter.h"

namespace TabScore {
namespace {

// The measures up to the one holding the last step anything is struck on
// (one measure's rest for an empty tab).
std::vector<Music::Measure> measuresOf(const Music::Piece& piece)
{
    // The later code takes the last measure without asking, so the list must not be empty.
    if (piece.measures.empty())
        return {Music::Measure{0, 16, {4, 4}}};
    int lastStart = 0;
    for (const Music::Note& note : piece.notes)
        lastStart = std::max(lastStart, note.start);
    std::vector<Music::Measure> measures = piece.measures;
    // Finds the first measure that ends after the last start. With measures of 16 steps and a last
    // note at step 20, 20 < 16 fails and 20 < 32 holds, so two measures stay. Without notes the
    // start is 0 and the first measure stays.
    const auto holdsLast = std::find_if(measures.begin(), measures.end(), [&](const Music::Measure& measure) {
        return lastStart < measure.firstStep + measure.steps;
    });
    if (holdsLast != measures.end())
        measures.erase(holdsLast + 1, measures.end());
    return measures;
}

// The struck note a note goes on sounding: itself, or the one its bends and
// releases began on.
int struckNoteOf(const Music::Piece& piece, int index)
{
    // `from` points to an earlier note, so the walk back ends. An index of -1 comes back as it is,
    // which callers take as no note.
    while (index >= 0 && piece.notes[static_cast<std::size_t>(index)].continuesSound())
        index = piece.notes[static_cast<std::size_t>(index)].from;
    return index;
}

Legato legatoOf(Music::Approach approach)
{
    return approach == Music::Approach::HammerOn ? Legato::HammerOn : Legato::PullOff;
}

// Every note as written: the struck ones carry the marks of the notes that
// join them; a bend or release leaves no note of its own.
std::vector<ScoreNote> scoreNotes(const Music::Piece& piece)
{
    // Bends and releases get an entry too, so that an index means the same note here and in
    // piece.notes; strikesOf leaves those entries out.
    std::vector<ScoreNote> notes(piece.notes.size());
    for (std::size_t index = 0; index < piece.notes.size(); ++index) {
        const Music::Note& note = piece.notes[index];
        ScoreNote& written = notes[index];
        // Strings count from 0 in the piece and from 1 in the score, the highest first in both.
        written.string = note.string + 1;
        written.fret = note.fret;
        written.pitch = note.pitch;
        written.dead = note.muted;
        written.tapped = note.tapped;
        written.vibrato = note.vibrato;
    }
    for (std::size_t index = 0; index < piece.notes.size(); ++index) {
        const Music::Note& note = piece.notes[index];
        // Marks go to the struck note, not the nearest one: in "5b7r5h7" the hammer-on starts from
        // the first 5, since the bend and the release are not written as notes.
        const int from = struckNoteOf(piece, note.from);
        if (note.approach == Music::Approach::Picked || from < 0)
            continue;
        ScoreNote& before = notes[static_cast<std::size_t>(from)];
        switch (note.approach) {
        case Music::Approach::HammerOn:
        case Music::Approach::PullOff:
            before.legatoTo = legatoOf(note.approach);
            notes[index].legatoFrom = legatoOf(note.approach);
            break;
        case Music::Approach::Slide:
            before.slideTo = true;
            notes[index].slideFrom = true;
            break;
        case Music::Approach::Bend:
            // The first bend sets the amount, in semitones above the struck pitch: fret 7 bent to
            // 9 gives 2. A later bend of the same sound does not change it.
            if (before.bend == 0)
                before.bend = note.pitch - before.pitch;
            break;
        case Music::Approach::Release:
            if (before.bend != 0)
                before.release = true;
            break;
        case Music::Approach::Picked:
            break;
        }
        // The bend's or release's own entry is not written, so its vibrato would be lost unless
        // the struck note took it over.
        if (note.continuesSound())
            before.vibrato = before.vibrato || note.vibrato;
    }
    return notes;
}

// The columns where notes are struck, each with its notes, lowest string
// first.
struct Strike {
    int step;
    std::vector<ScoreNote> notes;
};

// Relies on the notes being in order of start: a note either joins the latest strike or opens a
// new one. A bend or release opens none, so the sound before it runs on through its column.
std::vector<Strike> strikesOf(const Music::Piece& piece)
{
    const std::vector<ScoreNote> written = scoreNotes(piece);
    std::vector<Strike> strikes;
    for (std::size_t index = 0; index < piece.notes.size(); ++index) {
        const Music::Note& note = piece.notes[index];
        if (note.continuesSound())
            continue;
        if (strikes.empty() || strikes.back().step != note.start)
            strikes.push_back({note.start, {}});
        strikes.back().notes.push_back(written[index]);
    }
    for (Strike& strike : strikes)
        std::sort(strike.notes.begin(), strike.notes.end(),
                  [](const ScoreNote& a, const ScoreNote& b) { return a.string > b.string; });
    return strikes;
}

// Each text at its step, in the measure that holds it; text past the
// score's end stands at the end of its last measure.
void addWords(Score& score, const std::vector<Music::Measure>& measures, const std::vector<Music::Words>& words)
{
    // The search stops at the last measure, which therefore takes the texts that stand later than
    // the score goes.
    for (const Music::Words& text : words) {
        std::size_t index = 0;
        while (index + 1 < measures.size() && text.step >= measures[index].firstStep + measures[index].steps)
            ++index;
        const Music::Measure& measure = measures[index];
        // Keeps the offset inside the measure: in a last measure of 16 steps starting at 16, a
        // text at step 40 is held to offset 15.
        const int offset = std::clamp(text.step - measure.firstStep, 0, measure.steps - 1);
        score.measures[index].words.push_back({offset, text.text});
    }
}

}  // namespace

Score build(const Music::Piece& piece, const std::string& title, const std::string& artist)
{
    Score score;
    score.title = title;
    score.artist = artist;
    score.tuning = piece.tuning;
    score.tempo = piece.tempo;

    const std::vector<Music::Measure> measures = measuresOf(piece);
    const int end = measures.back().firstStep + measures.back().steps;
    const std::vector<Strike> strikes = strikesOf(piece);
    // Carried across measures, so that a sound begun in one is still known in the next.
    std::size_t next = 0;  // the strike that ends the sound being written
    for (const Music::Measure& measure : measures) {
        ScoreMeasure& written = score.measures.emplace_back();
        written.length = measure.steps;
        written.signature = measure.signature;
        const int measureEnd = measure.firstStep + measure.steps;
        // Writes one sound a turn. With strikes at 0 and 20 and two measures of 16 steps, the
        // first strike gives 16 steps tied to 4 more in the second measure, and the second strike
        // gives the remaining 12. Both ends lie after `step`, so each turn moves on.
        for (int step = measure.firstStep; step < measureEnd;) {
            // Moves past the strikes that have begun, which leaves the sounding one at next - 1.
            // The next strike ends it even when it is on other strings.
            while (next < strikes.size() && strikes[next].step <= step)
                ++next;
            const int soundEnd = next < strikes.size() ? strikes[next].step : end;
            const int pieceEnd = std::min(soundEnd, measureEnd);
            ScoreSound& sound = written.sounds.emplace_back();
            sound.length = pieceEnd - step;
            // Before the first strike nothing sounds yet, and the sound stays without notes as a
            // rest.
            if (next > 0) {
                const Strike& strike = strikes[next - 1];
                sound.notes = strike.notes;
                // Starting later than its strike means the sound was cut at a measure line before;
                // ending earlier than the next strike means it is cut at this one.
                sound.tiedFromPrevious = strike.step < step;
                sound.tiedToNext = pieceEnd < soundEnd;
            }
            step = pieceEnd;
        }
    }
    addWords(score, measures, piece.words);
    return score;
}

std::string musicXml(const TabDocument& document, const std::string& title, const std::string& artist)
{
    return MusicXmlWriter::write(build(Music::read(document), title, artist));
}

}  // namespace TabScore
