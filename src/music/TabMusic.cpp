/*
 * Turns the cells of a tab into notes, measures and words on one running count of steps. The
 * reader goes through the staves in order and through each staff column by column, appending to
 * one Piece. The step count and the state of the strings carry over from staff to staff, so the
 * staves cannot be read apart or out of order. Note lengths are filled in late, when the next note
 * on the string or the end of the tab is known, and time signatures come last, from the finished
 * measures.
 */
#include "music/TabMusic.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/StaffReading.h"

namespace Music {
namespace {

// What each string carries from one column to the next.
struct StringState {
    int lastNote = -1;  // the string's latest note in Piece::notes
    std::optional<Approach> pending;  // a joining mark waiting for its note
    int pendingStep = 0;
    bool tapPending = false;
};

// Appends a note, first giving it the marks that wait on its string and ending the string's
// previous note where this one starts. A column with a fret or an "x" takes a step, so that length
// is at least 1.
void addNote(Piece& piece, StringState& state, Note note)
{
    if (state.pending) {
        note.approach = *state.pending;
        note.joinStep = state.pendingStep;
        note.from = state.lastNote;
        // A bend or release with no note before it has no sound to go on with, so it becomes a
        // picked note. A hammer-on, pull-off or slide keeps its approach, with `from` at -1.
        if (note.from < 0 && note.continuesSound()) {
            note.approach = Approach::Picked;
            note.joinStep = note.start;
        }
    }
    note.tapped = state.tapPending;
    state.pending.reset();
    state.tapPending = false;
    if (state.lastNote >= 0) {
        Note& before = piece.notes[state.lastNote];
        before.length = note.start - before.start;
    }
    state.lastNote = static_cast<int>(piece.notes.size());
    piece.notes.push_back(note);
}

// The cells of the text that begins at the column.
std::string textFrom(const TabDocument& document, const StaffReading::Staff& reading, int staff, int string,
                     int column)
{
    std::string text;
    for (; column < Tab::Columns && reading.at(string, column).kind == StaffReading::Kind::Text; ++column)
        text += document[Tab::cellIndex(staff, string, column)];
    return text;
}

// A second joining mark before the note replaces the first, along with its step: "5h/7" is read as
// a slide. A tap is kept apart in tapPending, so it can combine with a joining mark.
void joinNext(StringState& state, Approach approach, int step)
{
    state.pending = approach;
    state.pendingStep = step;
}

constexpr int stepsPerBeat = 4;
constexpr int stepsPerMeasureWithoutLines = 16;

// The last column of a staff that holds anything but text; -1 for none.
int lastPlayedColumn(const StaffReading::Staff& reading)
{
    for (int column = reading.width - 1; column >= 0; --column)
        for (int string = 0; string < Tab::Strings; ++string) {
            const StaffReading::Kind kind = reading.at(string, column).kind;
            if (kind != StaffReading::Kind::Empty && kind != StaffReading::Kind::Text)
                return column;
        }
    return -1;
}

// A column whose only marks are second digits of two-digit frets.
bool takesNoTime(const StaffReading::Staff& reading, int column)
{
    // An empty column has no second digit and so takes time, as does one where another string has
    // a fret or a mark beside the second digit.
    bool secondDigit = false;
    for (int string = 0; string < Tab::Strings; ++string) {
        const StaffReading::Kind kind = reading.at(string, column).kind;
        if (kind == StaffReading::Kind::SecondDigit)
            secondDigit = true;
        else if (kind != StaffReading::Kind::Empty && kind != StaffReading::Kind::Text)
            return false;
    }
    return secondDigit;
}

// Serves for one run, since run() moves the piece out. It holds the document by reference, so the
// document must outlive it.
class Reader {
public:
    explicit Reader(const TabDocument& document) : document_(document)
    {
        piece_.tempo = document.tempo;
        piece_.tuning = document.tuning;
        piece_.lastStaff = document.lastStaffInUse();
    }

    Piece run()
    {
        for (int staff = 0; staff <= piece_.lastStaff; ++staff)
            readStaff(staff);
        // The total has to stand before the loop below, which lets the last note of each string
        // ring to the end of the tab.
        piece_.steps = step_;
        for (const StringState& state : strings_)
            if (state.lastNote >= 0) {
                Note& last = piece_.notes[state.lastNote];
                last.length = piece_.steps - last.start;
            }
        for (Measure& measure : piece_.measures)
            measure.signature = signatureOf(measure.steps, document_.timeSignature);
        return std::move(piece_);
    }

private:
    void readStaff(int staff)
    {
        const StaffReading::Staff reading = StaffReading::read(document_, staff);
        const int last = lastPlayedColumn(reading);
        const int staffStart = step_;
        int measureStart = step_;
        bool measureLines = false;
        for (int column = 0; column <= last; ++column) {
            // Pushed before the column is judged, so that measure lines and second digits get an
            // entry too. As the step has not moved on, theirs is the step of the next column that
            // takes time.
            piece_.columnSteps.push_back(step_);
            if (reading.isMeasureLine(column)) {
                addMeasure(measureStart, step_);
                measureStart = step_;
                measureLines = true;
                continue;
            }
            readNotes(reading, staff, column);
            if (takesNoTime(reading, column))
                continue;
            piece_.places.push_back({staff, column});
            ++step_;
        }
        // The open last measure is rounded up to whole beats, with rests
        // after the last note.
        const int open = step_ - measureStart;
        // Rounds up to a multiple of four: 14 open steps give 17 / 4 * 4 = 16, so two rests are
        // added, while 16 give 19 / 4 * 4 = 16 and none.
        const int rounded = (open + stepsPerBeat - 1) / stepsPerBeat * stepsPerBeat;
        for (int rest = open; rest < rounded; ++rest) {
            // The rests share the column after the last one played, held to the staff's last
            // column when that is already full.
            piece_.places.push_back({staff, std::min(last + 1, Tab::Columns - 1)});
            ++step_;
        }
        // With measure lines, only the part after the last line is left to add. Without them the
        // staff is cut every 16 steps, the last measure taking what remains: 40 steps become 16,
        // 16 and 8.
        if (measureLines)
            addMeasure(measureStart, step_);
        else
            for (int first = staffStart; first < step_; first += stepsPerMeasureWithoutLines)
                addMeasure(first, std::min(first + stepsPerMeasureWithoutLines, step_));
        // Fills the staff's row to its full width with the step after its time. stepOf finds a
        // column by staff * Tab::Columns + column, so a short row would shift the staves that
        // follow.
        piece_.columnSteps.resize(static_cast<std::size_t>(staff + 1) * Tab::Columns, step_);
        // The last step is taken after the rounding, so it may be a rest. On a staff that takes no
        // time the maximum keeps it at the staff's start instead of falling back into the staff
        // before.
        readWords(reading, staff, last, std::max(staffStart, step_ - 1));
    }

    void addMeasure(int first, int end)
    {
        // Two measure lines side by side, or a line in the first column, enclose no steps and add
        // nothing.
        if (end > first)
            piece_.measures.push_back({first, end - first, {}});
    }

    void readNotes(const StaffReading::Staff& reading, int staff, int column)
    {
        for (int string = 0; string < Tab::Strings; ++string) {
            const StaffReading::Meaning& cell = reading.at(string, column);
            StringState& state = strings_[string];
            Note note;
            note.string = string;
            note.staff = staff;
            note.column = column;
            note.start = step_;
            note.joinStep = step_;
            if (cell.kind == StaffReading::Kind::Fret) {
                note.fret = cell.fret;
                note.pitch = document_.tuning.pitchOf(string, note.fret);
                addNote(piece_, state, note);
                continue;
            }
            if (cell.kind != StaffReading::Kind::Mark)
                continue;
            switch (cell.mark) {
            case 'h': joinNext(state, Approach::HammerOn, step_); break;
            case 'p': joinNext(state, Approach::PullOff, step_); break;
            case 'b': joinNext(state, Approach::Bend, step_); break;
            case 'r': joinNext(state, Approach::Release, step_); break;
            case '/':
            case '\\': joinNext(state, Approach::Slide, step_); break;
            case 't': state.tapPending = true; break;
            case '~':
                // The latest note may stand on an earlier staff; with none on this string yet, the
                // mark is dropped.
                if (state.lastNote >= 0)
                    piece_.notes[state.lastNote].vibrato = true;
                break;
            case 'x':
                note.muted = true;
                note.pitch = document_.tuning.pitchOf(string, 0);
                // A muted note is not joined to the one before, so a waiting hammer-on or bend is
                // discarded here. A waiting tap stays and addNote applies it.
                state.pending.reset();
                addNote(piece_, state, note);
                break;
            }
        }
    }

    // The text of the staff, each run at the step of its first column; one
    // after the last note at the staff's last step.
    void readWords(const StaffReading::Staff& reading, int staff, int last, int lastStep)
    {
        for (int column = 0; column < Tab::Columns; ++column)
            for (int string = 0; string < Tab::Strings; ++string) {
                const bool starts = reading.at(string, column).kind == StaffReading::Kind::Text &&
                                    (column == 0 || reading.at(string, column - 1).kind != StaffReading::Kind::Text);
                // Going by column first, then by string, gives the words the order Piece promises.
                if (starts)
                    piece_.words.push_back({column <= last ? piece_.stepOf(staff, column) : lastStep, staff, string,
                                            column, textFrom(document_, reading, staff, string, column)});
            }
    }

    const TabDocument& document_;
    Piece piece_;
    std::array<StringState, Tab::Strings> strings_{};
    int step_ = 0;
};

}  // namespace

TimeSignature signatureOf(int steps, const std::optional<TimeSignature>& chosen)
{
    // The chosen signature is tried first because lengths are ambiguous: 12 steps are 6/8 if that
    // was chosen, otherwise 3/4.
    if (chosen && chosen->sixteenths() == steps)
        return *chosen;
    if (steps % 4 == 0)
        return {steps / 4, 4};
    if (steps % 2 == 0)
        return {steps / 2, 8};
    return {steps, 16};
}

Piece read(const TabDocument& document)
{
    return Reader(document).run();
}

int Piece::stepOf(int staff, int column) const
{
    const std::size_t at = static_cast<std::size_t>(staff) * Tab::Columns + column;
    // The staff is tested first, as a negative one would turn into a huge index.
    return staff >= 0 && at < columnSteps.size() ? columnSteps[at] : steps;
}

}  // namespace Music
