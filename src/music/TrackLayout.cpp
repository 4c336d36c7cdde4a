/*
 * Turns one track into staves of tab cells in stages. `lay` groups the beats by bar and `onwardOf`
 * joins each struck note to the next on its string, over the whole track, so that a slide can
 * cross a measure line. Then, bar by bar, `contentOf` spells the notes, gets their columns from
 * BarLayout and hangs texts over them, and `StaffWriter` copies the result onto a staff. Bars must
 * reach the writer in order, as it carries the staff's fill and the running effects from one to
 * the next.
 */
#include "music/TrackLayout.h"

#include <algorithm>
#include <map>

#include "music/BarLayout.h"
#include "music/ImportFailure.h"
#include "music/TrackChoice.h"

namespace TrackLayout {
namespace {

using Kind = TabLayout::TextItem::Kind;

constexpr int highestFret = 99;

// What the tab writes as text where a run of notes with it begins.
enum Effect : std::uint8_t {
    // One bit each, so that the effects of all notes struck at a column can be joined into one
    // value and compared with those already running.
    PalmMute = 1 << 0,
    LetRing = 1 << 1,
    NaturalHarmonic = 1 << 2,
    ArtificialHarmonic = 1 << 3,
    TappedHarmonic = 1 << 4,
    PinchHarmonic = 1 << 5,
    SemiHarmonic = 1 << 6,
};
// Effects that begin at the same column are added in this order, which the stable sort in `lay`
// keeps.
constexpr std::pair<Effect, const char*> effectNames[] = {
    {PalmMute, "P.M."},        {LetRing, "let ring"},    {NaturalHarmonic, "harm."}, {ArtificialHarmonic, "A.H."},
    {TappedHarmonic, "T.H."}, {PinchHarmonic, "P.H."}, {SemiHarmonic, "S.H."},
};

std::uint8_t effectsOf(const Song::Note& note)
{
    std::uint8_t effects = 0;
    if (note.palmMute)
        effects |= PalmMute;
    if (note.letRing)
        effects |= LetRing;
    switch (note.harmonic) {
    case Song::Harmonic::Natural: effects |= NaturalHarmonic; break;
    case Song::Harmonic::Artificial: effects |= ArtificialHarmonic; break;
    case Song::Harmonic::Tapped: effects |= TappedHarmonic; break;
    case Song::Harmonic::Pinch: effects |= PinchHarmonic; break;
    case Song::Harmonic::Semi: effects |= SemiHarmonic; break;
    case Song::Harmonic::None: break;
    }
    return effects;
}

// Keeps a fret to one or two digits, the target of a bend too: fret 98 bent by 4 is written
// "98b99". A negative fret becomes 0.
std::string fretText(int fret)
{
    return std::to_string(std::clamp(fret, 0, highestFret));
}

// What a struck note leads on to: the next struck note on its string, and
// the marks that join them, which a file may put on the note or on the
// last of the notes tied to it.
struct Onward {
    // Null when no later note is struck on the string.
    const Song::Note* next = nullptr;
    Song::Legato legato = Song::Legato::None;
    Song::SlideOut slideOut = Song::SlideOut::None;
    bool vibrato = false;
};

// The mark between a note and the next one on its string.
std::string linkTo(const Song::Note& note, const Onward& onward)
{
    const Song::Note* next = onward.next;
    // A slide out is looked at first and hides a legato mark, so at most one mark follows a note.
    // Slides down or up need no next note.
    switch (onward.slideOut) {
    case Song::SlideOut::Shift:
    case Song::SlideOut::Legato:
        // From 5 to 7 gives "/", from 7 to 5 "\". The same fret, or no next note, gives "\" too.
        return next && next->fret > note.fret ? "/" : "\\";
    case Song::SlideOut::Down: return "\\";
    case Song::SlideOut::Up: return "/";
    case Song::SlideOut::None: break;
    }
    // A hammer-on or pull-off needs a note to lead to, so without one nothing is written. Where
    // the frets decide, two equal frets count as a hammer-on.
    switch (onward.legato) {
    case Song::Legato::HammerOn: return next ? "h" : "";
    case Song::Legato::PullOff: return next ? "p" : "";
    case Song::Legato::ByFrets: return next ? (next->fret >= note.fret ? "h" : "p") : "";
    case Song::Legato::None: break;
    }
    return "";
}

// Builds the note's text in three pieces, with the fret or "x" as the body. Marks after it come in
// a fixed order: bend, release, vibrato, link. Fret 7 bent by 2, released, with vibrato and a
// hammer-on to a next note reads "7b9r7~h".
BarLayout::Written spell(const Song::Note& note, const Onward& onward, int tick)
{
    BarLayout::Written written;
    // Song counts strings from 1, the layout from 0.
    written.string = note.string - 1;
    written.tick = tick;
    if (note.slideIn == Song::SlideIn::FromBelow)
        written.before += "/";
    if (note.slideIn == Song::SlideIn::FromAbove)
        written.before += "\\";
    if (note.tapped)
        written.before += "t";
    written.body = note.dead ? "x" : fretText(note.fret);
    if (note.bend != 0) {
        written.after += "b" + fretText(note.fret + note.bend);
        if (note.bendReleased)
            written.after += "r" + fretText(note.fret);
    }
    if (onward.vibrato)
        written.after += "~";
    written.after += linkTo(note, onward);
    return written;
}

// For every struck note of the track (by its index into the track's
// notes), what it leads on to.
std::vector<Onward> onwardOf(const Song& song, const Song::Track& track)
{
    struct Sounding {
        long long tick;
        int string;
        std::uint32_t index;
    };
    std::vector<Sounding> sounding;
    for (const Song::Beat& beat : track.beats)
        for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index)
            sounding.push_back({static_cast<long long>(song.bars[static_cast<std::size_t>(beat.bar)].start) + beat.start,
                                track.notes[index].string, index});
    // Ordered by string and then by time, one pass meets each string's notes in playing order. The
    // tick counts from the start of the song, so notes of different bars compare rightly.
    std::stable_sort(sounding.begin(), sounding.end(), [](const Sounding& a, const Sounding& b) {
        return a.string != b.string ? a.string < b.string : a.tick < b.tick;
    });
    // Runs parallel to the track's notes; the entries of tied notes keep their defaults. It isn't
    // resized afterwards, which keeps `struck` valid while it points into it.
    std::vector<Onward> onward(track.notes.size());
    Onward* struck = nullptr;  // of the note sounding on the string
    int string = -1;
    for (const Sounding& one : sounding) {
        const Song::Note& note = track.notes[one.index];
        if (one.string != string)
            struck = nullptr;
        string = one.string;
        // A tied note passes its marks back to the struck note it prolongs, because only that one
        // is written. With a 5 tied to a second 5 that has a hammer-on to 7, the "h" ends up on
        // the first 5. The last legato or slide in the chain wins, while vibrato on one of them is
        // enough.
        if (note.tied && struck) {
            if (note.legato != Song::Legato::None)
                struck->legato = note.legato;
            if (note.slideOut != Song::SlideOut::None)
                struck->slideOut = note.slideOut;
            struck->vibrato = struck->vibrato || note.vibrato;
            continue;
        }
        // A tie with no struck note before it on its string has nothing to prolong, and
        // `contentOf` doesn't write it either.
        if (note.tied)
            continue;
        if (struck)
            struck->next = &note;
        struck = &onward[one.index];
        struck->legato = note.legato;
        struck->slideOut = note.slideOut;
        struck->vibrato = note.vibrato;
    }
    return onward;
}

// A bar ready to go onto the staves: its cells, and what stands over its
// columns.
struct BarContent {
    int bar = 0;
    // Points into the song, which has to outlive the content.
    const Song::Bar* header = nullptr;
    BarLayout::Placement placement;
    std::vector<TabLayout::TextItem> text;
    std::map<int, std::uint8_t> effects;  // every column where a note is struck
};

// Gathers the bar's struck notes in beat order, places them, then hangs the texts over the columns
// found. `written`, `effects` and the placement's `noteColumns` are read by the same index, so a
// note skipped or added in one must be so in the others.
BarContent contentOf(const Song& song, const Song::Track& track, const std::vector<int>& beats,
                     const std::vector<Onward>& onward, int bar)
{
    BarContent content;
    content.bar = bar;
    content.header = &song.bars[static_cast<std::size_t>(bar)];
    std::vector<BarLayout::Written> written;
    std::vector<std::uint8_t> effects;
    std::vector<int> firstNoteOfBeat;
    for (const int index : beats) {
        const Song::Beat& beat = track.beats[static_cast<std::size_t>(index)];
        // Where the beat's notes begin in `written`; a beat that strikes none gets the same number
        // as the beat after it.
        firstNoteOfBeat.push_back(static_cast<int>(written.size()));
        for (std::uint32_t at = beat.firstNote; at < beat.firstNote + beat.noteCount; ++at) {
            const Song::Note& note = track.notes[at];
            if (note.tied)
                continue;
            written.push_back(spell(note, onward[at], beat.start));
            effects.push_back(effectsOf(note));
        }
    }
    content.placement = BarLayout::place(written, content.header->length());
    // Indexing the map makes an entry even for notes without effects. `StaffWriter::copy` needs
    // those entries to see that a running effect has ended.
    for (std::size_t index = 0; index < written.size(); ++index)
        content.effects[content.placement.noteColumns[index]] |= effects[index];
    // Chord names and texts over the column of the beat's first note, or
    // of its time when it strikes none.
    for (std::size_t at = 0; at < beats.size(); ++at) {
        const Song::Beat& beat = track.beats[static_cast<std::size_t>(beats[at])];
        // Beats striking 2, 0 and 1 notes begin at 0, 2 and 2, with 3 written. The second strikes
        // nothing, as the third begins at the same number; the last strikes, as 2 is below 3. A
        // last beat of rest would begin at 3 and fail the first test.
        const bool strikes = firstNoteOfBeat[at] < static_cast<int>(written.size()) &&
                             (at + 1 == beats.size() || firstNoteOfBeat[at + 1] > firstNoteOfBeat[at]);
        const int column = strikes ? content.placement.noteColumns[static_cast<std::size_t>(firstNoteOfBeat[at])]
                                   : BarLayout::columnAt(content.placement, beat.start);
        if (beat.chord != Song::noText && !song.textAt(beat.chord).empty())
            content.text.push_back({column, Kind::Chord, song.textAt(beat.chord)});
        if (beat.text != Song::noText && !song.textAt(beat.text).empty())
            content.text.push_back({column, Kind::Text, song.textAt(beat.text)});
    }
    if (!content.header->marker.empty()) {
        const std::string& marker = content.header->marker;
        content.text.push_back({0, Kind::Section, marker.front() == '[' ? marker : "[" + marker + "]"});
    }
    if (content.header->tempo > 0)
        content.text.push_back({0, Kind::Tempo, "Tempo " + std::to_string(content.header->tempo)});
    return content;
}

// Columns outside the bar count as no digit, so a cut just before the measure line is allowed.
bool digitAt(const BarLayout::Placement& placement, int string, int column)
{
    if (column < 0 || column >= placement.width)
        return false;
    const std::string_view text = placement.strings[static_cast<std::size_t>(string)][static_cast<std::size_t>(column)];
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// Puts bars onto staves, as many whole bars on a staff as fit.
class StaffWriter {
public:
    explicit StaffWriter(TabLayout& layout) : layout_(layout) {}

    void add(const BarContent& bar)
    {
        const int total = bar.placement.width + 1;  // with its measure line
        // After this the bar either fits behind what the staff holds or stands at the start of an
        // empty staff, which the splitting below relies on.
        if (layout_.staves.empty() || (used_ > 0 && used_ + total > Tab::Columns))
            newStaff();
        if (total <= Tab::Columns - used_) {
            copy(bar, 0, bar.placement.width, true);
            return;
        }
        ++layout_.splitBars;
        int from = 0;
        // Each pass fills one staff and goes on where it was cut, until the rest fits together
        // with its measure line. A bar exactly as wide as a staff leaves only that line for the
        // next one.
        while (total - from > Tab::Columns) {
            const int cut = cutBefore(bar, from, from + Tab::Columns);
            copy(bar, from, cut, false);
            newStaff();
            from = cut;
        }
        copy(bar, from, bar.placement.width, true);
    }

private:
    void newStaff()
    {
        layout_.staves.emplace_back();
        used_ = 0;
        // Forgetting the running effects makes one that goes on be named again over the new
        // staff's first struck column.
        running_ = 0;
    }

    // Where a bar too wide for a staff is cut: as late as possible, but
    // not inside a fret of two digits.
    static int cutBefore(const BarContent& bar, int from, int limit)
    {
        // Tries the latest cut first and steps back while a string has digits on both sides. With
        // a limit of 80 and "12" in columns 79 and 80, the cut falls before 79.
        for (int cut = limit; cut > from + 1; --cut) {
            bool splitsFret = false;
            for (int string = 0; string < Tab::Strings; ++string)
                splitsFret = splitsFret || (digitAt(bar.placement, string, cut - 1) && digitAt(bar.placement, string, cut));
            if (!splitsFret)
                return cut;
        }
        // Reached when each cut tried would part two digits. The limit still fills the staff and
        // moves the loop in `add` forward.
        return limit;
    }

    // The bar's columns [from, to) at the staff's first free column, then
    // its measure line when `closes`.
    void copy(const BarContent& bar, int from, int to, bool closes)
    {
        TabLayout::Staff& staff = layout_.staves.back();
        // Turns a bar column into a staff column. It is negative for the later parts of a split
        // bar: with `from` 80 on an empty staff it is -80, and column 80 lands on 0.
        const int offset = used_ - from;
        for (int string = 0; string < Tab::Strings; ++string) {
            const std::vector<CompactCell>& cells = bar.placement.strings[static_cast<std::size_t>(string)];
            for (int column = from; column < to; ++column)
                staff.cells[static_cast<std::size_t>(string * Tab::Columns + offset + column)] =
                    cells[static_cast<std::size_t>(column)];
            if (closes)
                staff.cells[static_cast<std::size_t>(string * Tab::Columns + offset + to)] = CompactCell(std::string_view("|"));
        }
        // The measure line's column counts as part of the closing piece, so a text standing there
        // is kept.
        const auto within = [&](int column) { return column >= from && column < (closes ? to + 1 : to); };
        for (const TabLayout::TextItem& item : bar.text)
            if (within(item.column))
                staff.text.push_back({item.column + offset, item.kind, item.text});
        for (const auto& [column, effects] : bar.effects) {
            if (!within(column))
                continue;
            // Named only where it begins: palm mutes struck at columns 1, 3 and 5, a plain note at
            // 7 and a mute at 9 give "P.M." over 1 and 9.
            for (const auto& [effect, name] : effectNames)
                if ((effects & effect) && !(running_ & effect))
                    staff.text.push_back({column + offset, Kind::Effect, name});
            // Replaced, not joined, so that a struck column without an effect ends it. Columns
            // without a struck note have no entry and leave it running.
            running_ = effects;
        }
        // A bar cut over staves is no longer one measure of its time.
        if (!bar.placement.inTime || from > 0 || !closes)
            staff.onGrid = false;
        // A split bar gets one place on each staff it touches. The repeat start goes to its first
        // piece, the repeat count and the measure line to its last, and -1 marks a piece without a
        // line; the endings stand on each piece.
        TabLayout::BarPlace place;
        place.bar = bar.bar;
        place.firstColumn = used_;
        place.endColumn = offset + to;
        place.lineColumn = closes ? offset + to : -1;
        place.repeatStart = from == 0 && bar.header->repeatStart;
        place.repeatTimes = closes ? bar.header->repeatTimes : 0;
        place.endings = bar.header->endings;
        staff.bars.push_back(place);
        used_ = offset + to + (closes ? 1 : 0);
    }

    TabLayout& layout_;
    // Columns filled on the last staff, measure lines included; the next bar begins here.
    int used_ = 0;
    std::uint8_t running_ = 0;  // the effects of the last struck column
};

Tuning tuningOf(const Song::Track& track)
{
    Tuning tuning;
    // The tab's capo goes to 12; a higher one becomes part of the tuning.
    const int raised = std::max(0, track.capo - Tuning::maxCapo);
    // The two sides number strings from opposite ends, so the tab's first open string is the
    // track's last. Pitches are held to the range the tab can tune to.
    for (int string = 0; string < Tuning::Strings; ++string)
        tuning.open[static_cast<std::size_t>(string)] =
            std::clamp(track.tuning[static_cast<std::size_t>(Tuning::Strings - 1 - string)] + raised,
                       Tunings::lowestPitch, Tunings::highestPitch);
    // A capo at 14 raises the open strings by 2 and leaves 12 here, so the sounding pitch stays
    // the same unless the clamp above cut in.
    tuning.capo = track.capo - raised;
    tuning.flats = track.flats;
    return tuning;
}

}  // namespace

TabLayout lay(const Song& song, int track)
{
    // Comes before all else, since the code below takes the index as valid and the track as one of
    // six strings.
    if (const std::optional<std::string> why = TrackChoice::refusal(song, track))
        throw ImportFailure("cannot be laid out as tab: " + *why);
    const Song::Track& chosen = song.tracks[static_cast<std::size_t>(track)];
    TabLayout layout;
    layout.title = song.title;
    layout.artist = song.artist;
    layout.tuning = tuningOf(chosen);
    layout.tempo = std::clamp(song.tempo, Tab::minTempo, Tab::maxTempo);
    layout.bars = static_cast<int>(song.bars.size());

    // One list for each bar, left empty for a bar without beats, so that such a bar still takes
    // its place on the staves. Within a bar the beats keep the track's order.
    std::vector<std::vector<int>> beatsOfBar(song.bars.size());
    for (std::size_t index = 0; index < chosen.beats.size(); ++index) {
        const int bar = chosen.beats[index].bar;
        if (bar >= 0 && static_cast<std::size_t>(bar) < song.bars.size())
            beatsOfBar[static_cast<std::size_t>(bar)].push_back(static_cast<int>(index));
    }
    const std::vector<Onward> onward = onwardOf(song, chosen);
    StaffWriter writer(layout);
    for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
        const BarContent content = contentOf(song, chosen, beatsOfBar[bar], onward, static_cast<int>(bar));
        // Counts struck notes only, as tied ones are never placed.
        layout.notes += static_cast<int>(content.placement.noteColumns.size());
        layout.movedNotes += static_cast<int>(content.placement.moved.size());
        writer.add(content);
    }
    // Texts were added bar by bar with chords before sections and effects last. Sorting them by
    // column lets TabTextLines fill its lines from left to right, and the kind settles the order
    // within a column.
    for (TabLayout::Staff& staff : layout.staves)
        std::stable_sort(staff.text.begin(), staff.text.end(),
                         [](const TabLayout::TextItem& a, const TabLayout::TextItem& b) {
                             return a.column != b.column ? a.column < b.column : a.kind < b.kind;
                         });
    return layout;
}

}  // namespace TrackLayout
