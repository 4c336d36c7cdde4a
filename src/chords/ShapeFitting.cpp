#include "chords/ShapeFitting.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace ShapeFitting {
namespace {

constexpr int octave = 12;
const Tuning standard;

std::optional<int> fretOf(const TabCell& cell)
{
    if (cell.empty() || cell.front() < '0' || cell.front() > '9')
        return std::nullopt;
    return cell.front() - '0';
}

TabCell cellOf(int fret)
{
    return TabCell(1, static_cast<char>('0' + fret));
}

int pitchClass(int key)
{
    return (key % octave + octave) % octave;
}

// Which of the twelve notes a chord holds.
using ChordNotes = std::array<bool, octave>;

// What is heard of a shape that matters to its name, worst first: the
// chord's notes missing, a bass that is no longer the shape's, strings not
// played, and how far the frets moved from where the notes were.
struct Cost {
    int missingNotes = 0;
    int wrongBass = 0;
    int unplayed = 0;
    int moved = 0;
    auto operator<=>(const Cost&) const = default;
};

// One string of the shape as it is fitted: its open key in the new tuning,
// the fret where its note stands there (which may be off the fretboard), and
// the frets it may take, nearest first.
struct FittedString {
    int string;
    int open;
    int same;
    std::vector<std::optional<int>> choices;  // nothing: the string is not played
};

// The frets of the string that sound a note of the chord, the nearest to
// `same` first (the lower of two as near), at most four; then not playing it.
std::vector<std::optional<int>> choicesFor(int open, int same, const ChordNotes& notes)
{
    constexpr std::size_t mostChoices = 4;
    std::vector<int> frets;
    for (int fret = 0; fret <= highestFret; ++fret)
        if (notes[pitchClass(open + fret)])
            frets.push_back(fret);
    std::stable_sort(frets.begin(), frets.end(),
                     [same](int a, int b) { return std::abs(a - same) < std::abs(b - same); });
    std::vector<std::optional<int>> choices(frets.begin(), frets.begin() + std::min(frets.size(), mostChoices));
    choices.push_back(std::nullopt);
    return choices;
}

class Search {
public:
    Search(std::vector<FittedString> strings, const ChordNotes& notes, int bass)
        : strings_(std::move(strings)), notes_(notes), bass_(bass), frets_(strings_.size()), best_(strings_.size())
    {
        choose(0);
    }

    // The frets of the cheapest fit, string by string as given.
    const std::vector<std::optional<int>>& best() const { return best_; }

private:
    void choose(std::size_t string)
    {
        if (string == strings_.size()) {
            const Cost cost = costOfFrets();
            if (!bestCost_ || cost < *bestCost_) {
                bestCost_ = cost;
                best_ = frets_;
            }
            return;
        }
        for (const std::optional<int>& choice : strings_[string].choices) {
            frets_[string] = choice;
            choose(string + 1);
        }
    }

    Cost costOfFrets() const
    {
        Cost cost;
        ChordNotes heard{};
        std::optional<int> lowest;
        for (std::size_t i = 0; i < strings_.size(); ++i) {
            if (!frets_[i]) {
                ++cost.unplayed;
                continue;
            }
            const int key = strings_[i].open + *frets_[i];
            heard[pitchClass(key)] = true;
            lowest = lowest ? std::min(*lowest, key) : key;
            cost.moved += std::abs(*frets_[i] - strings_[i].same);
        }
        for (int note = 0; note < octave; ++note)
            cost.missingNotes += notes_[note] && !heard[note];
        cost.wrongBass = !lowest || pitchClass(*lowest) != bass_;
        return cost;
    }

    std::vector<FittedString> strings_;
    ChordNotes notes_;
    int bass_;
    std::vector<std::optional<int>> frets_;
    std::vector<std::optional<int>> best_;
    std::optional<Cost> bestCost_;
};

}  // namespace

ColumnCells fitted(const ColumnCells& shape, const Tuning& tuning)
{
    ChordNotes notes{};
    std::optional<int> lowest;
    for (int string = 0; string < Tuning::Strings; ++string)
        if (const std::optional<int> fret = fretOf(shape[string])) {
            const int key = standard.open[string] + *fret;
            notes[pitchClass(key)] = true;
            lowest = lowest ? std::min(*lowest, key) : key;
        }
    if (!lowest)
        return shape;

    std::vector<FittedString> strings;
    for (int string = 0; string < Tuning::Strings; ++string)
        if (const std::optional<int> fret = fretOf(shape[string])) {
            const int open = tuning.open[string];
            const int same = standard.open[string] + *fret - open;
            strings.push_back({string, open, same, choicesFor(open, same, notes)});
        }
    const Search search(strings, notes, pitchClass(*lowest));

    ColumnCells cells = shape;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::optional<int>& fret = search.best()[i];
        cells[strings[i].string] = fret ? cellOf(*fret) : TabCell();
    }
    return cells;
}

std::variant<ColumnCells, std::string_view> toStandard(const ColumnCells& column, const Tuning& tuning)
{
    ColumnCells cells = column;
    for (int string = 0; string < Tuning::Strings; ++string)
        if (const std::optional<int> fret = fretOf(column[string])) {
            const int inStandard = tuning.open[string] + *fret - standard.open[string];
            if (inStandard < 0)
                return needsFretBelowNut;
            if (inStandard > highestFret)
                return needsFretAboveNine;
            cells[string] = cellOf(inStandard);
        }
    return cells;
}

}  // namespace ShapeFitting
