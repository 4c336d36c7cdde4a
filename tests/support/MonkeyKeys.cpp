#include "support/MonkeyKeys.h"

#include <initializer_list>
#include <random>
#include <span>
#include <string_view>

namespace Monkey {
namespace {

using Tokens = std::span<const std::string_view>;
using Listed = std::initializer_list<std::string_view>;

// Fret digits and technique letters.
constexpr std::string_view notes[] = {"0", "1",  "2", "3", "4", "5", "6", "7", "8", "9",
                                      "/", "\\", "~", "b", "r", "h", "p", "x", "t"};
// The commands of the editor, but for erase all and quit, which have their
// own sequences so that they seldom end the work.
constexpr std::string_view commands[] = {"|", " ", "a", "c", "S", "C", "s", "l",        "o",
                                         "u", "U", "D", "v", "i", "k", "+", "-", "<Insert>", "<Backspace>"};
constexpr std::string_view globalKeys[] = {"<F1>",       "<F2>",     "<F5>",  "<Up>",   "<Left>", "<Right>", "<Down>",
                                           "<PageDown>", "<PageUp>", "<Esc>", "<Home>", "<End>",  "<Delete>"};
constexpr std::string_view movementKeys[] = {"<Up>",       "<Left>",   "<Right>", "<Down>",
                                             "<PageDown>", "<PageUp>", "<Home>",  "<End>"};
// Answers of the dialogues: yes, no, Enter, the Chord Maker's remove, the
// existing output file's append, overwrite and cancel, the options' keys.
constexpr std::string_view answers[] = {"y", "n", "<Enter>", "d", "a", "o", "c", "t", "T", "C"};
constexpr std::string_view lineKeys[] = {"<Backspace>", ",", "\"", ".", "<Enter>"};
// Keys no command takes: named keys that are not global ones, modified
// keys, control characters and other printable characters.
constexpr std::string_view otherKeys[] = {
    "<Tab>", "<F3>",  "<F4>",  "<F6>", "<F10>", "<F12>", "<S-Up>", "<C-Left>", "<A-Right>", "<S-F1>", "<C-F5>",
    "<A-x>", "<C-a>", "<C-[>", "<lt>", ">",     "Z",     "#",      "?",        "@",         "w"};
// Names for the file commands: plain ones that are used again, ones with
// their own extension, a missing folder, a folder, quoted and refused
// answers, blanks and the empty answer.
constexpr std::string_view fileNames[] = {"a",       "b", "song",    "x.frx", "t.tab",   "take2",  "song.tab",
                                          "nodir/f", ".", "\"q,t\"", "a,b",   "  pad  ", "r.mid", ""};
// The data files: written over, they leave the chord tools failing for the
// rest of the run, so they are named seldom.
constexpr std::string_view dataFileNames[] = {"chrdbs.dat", "chdcht.dat", "chrdbs.old"};
constexpr std::string_view chordNames[] = {"Am", "G7", "", "toolongname", "\"x,y\"", "a,b", " E "};
constexpr std::string_view textLines[] = {"Title", "Art", "", "\"q,t\"", "x,y"};
// Answers of "T" and "M": names, notes, capos, and ones that are none.
constexpr std::string_view tunings[] = {"drop d", "DADGAD capo 3", "Eb Ab Db Gb Bb Eb", "standard", "E9E9E9E9E9E9 capo 12",
                                        "drop q", "capo 2", ""};
constexpr std::string_view tempos[] = {"60", "400", "20", "19", "fast", ""};
// Answers to "Enter Chord": each form, frets out of range, too few, junk.
constexpr std::string_view chordShapes[] = {"x32010", "8 10 10 9 8 8", "x-x-12-14-12-x", "24 24 24 24 24 24",
                                            "25 0 0 0 0 0", "0 2 2", "abcdef", "- - 0 2 3 2", ""};

class Typist {
public:
    explicit Typist(std::uint32_t seed) : random_(seed) {}

    Keys type(std::size_t count)
    {
        while (keys_.size() < count)
            typeSomething();
        keys_.resize(count);
        return std::move(keys_);
    }

private:
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    std::string_view pick(Tokens tokens)
    {
        return tokens[static_cast<std::size_t>(below(static_cast<int>(tokens.size())))];
    }
    std::string_view pick(Listed tokens) { return pick(Tokens(tokens.begin(), tokens.size())); }

    // Mostly a typing pace, sometimes keys typed at once, sometimes a pause
    // of a blink or more.
    int gap()
    {
        const int kind = below(100);
        if (kind < 20)
            return 0;
        if (kind < 85)
            return 10 + below(240);
        return 250 + below(950);
    }

    void press(std::string_view token) { keys_.push_back({std::string(token), gap()}); }
    void pressAny(Tokens tokens) { press(pick(tokens)); }
    void pressAny(Listed tokens) { press(pick(tokens)); }

    // Each character of a text, as typed into a line.
    void typeText(std::string_view text)
    {
        for (char c : text)
            press(c == '<' ? std::string_view("<lt>") : std::string_view(&c, 1));
    }

    void line(Listed texts) { line(Tokens(texts.begin(), texts.size())); }
    void line(Tokens texts)
    {
        typeText(pick(texts));
        if (chance(90))
            press("<Enter>");
    }

    void someOf(Listed tokens, int most) { someOf(Tokens(tokens.begin(), tokens.size()), most); }
    void someOf(Tokens tokens, int most)
    {
        for (int n = below(most + 1); n > 0; --n)
            pressAny(tokens);
    }

    // One of the choices, each as likely as its weight.
    template <typename Choice, std::size_t N> const Choice& byWeight(const Choice (&choices)[N])
    {
        int total = 0;
        for (const Choice& choice : choices)
            total += choice.weight;
        int draw = below(total);
        for (const Choice& choice : choices) {
            if (draw < choice.weight)
                return choice;
            draw -= choice.weight;
        }
        return choices[N - 1];
    }

    void singleKey()
    {
        struct Kind {
            int weight;
            Tokens tokens;
        };
        static constexpr Kind kinds[] = {{35, notes},   {15, commands}, {25, globalKeys},
                                         {12, answers}, {6, lineKeys},  {7, otherKeys}};
        pressAny(byWeight(kinds).tokens);
    }

    void fileName()
    {
        const int kind = below(100);
        if (kind < 2)
            typeText(std::string(300, 'w'));  // longer than any answer or file name may be
        else if (kind < 3)
            typeText(pick(dataFileNames));
        else
            typeText(pick(fileNames));
        if (chance(90))
            press("<Enter>");
    }

    // Save, Load or output, then the answers a question may want and, for
    // the output, a title and an artist.
    void fileCommand()
    {
        const std::string_view command = pick({"s", "l", "o"});
        press(command);
        // A data file is neither a work file nor a tab: Load refuses it as
        // a bad file, and Load never writes it over.
        if (command == "l" && chance(25)) {
            typeText(pick(dataFileNames));
            press("<Enter>");
        } else {
            fileName();
        }
        someOf({"y", "n", "a", "o", "c", "<Enter>"}, 2);
        if (command == "o") {
            line(textLines);
            line(textLines);
        }
    }

    // The Chord Maker: moves, then a choice, a removal or Escape; after the
    // [Add] entry (Up from the first slot) the area question and a name.
    void chordMaker()
    {
        // Mostly on a fret, so that [Add] finds a column it can store.
        if (chance(50)) {
            pressAny(Tokens(notes).first(10));
            press("<Left>");
        }
        press("C");
        if (chance(40))
            press("<Up>");
        else
            someOf({"<Up>", "<Down>", "<Left>", "<Right>"}, 8);
        const int choice = below(100);
        if (choice < 50) {
            press("<Enter>");
            pressAny({"y", "n", "<Enter>", "<Esc>", "7"});
            line(chordNames);
        } else if (choice < 70) {
            press("d");
            pressAny({"y", "n", "<Enter>"});
        } else {
            press("<Esc>");
        }
    }

    // A selection: its end moved, maybe every staff, transpositions, then
    // copy, cut, an end or some other key; now and then the copy put in.
    void selection()
    {
        press("v");
        someOf({"<Left>", "<Right>", "<Home>", "<End>", "<Left>", "<Right>"}, 6);
        if (chance(15))
            press("a");
        someOf({"+", "-", "+", "-", "<Right>"}, 4);
        pressAny({"c", "x", "<Esc>", "v", "7", "<Up>", "u", "<F1>"});
        if (chance(50)) {
            someOf(movementKeys, 3);
            press("i");
        }
    }

    void chordEntry()
    {
        press("k");
        line(chordShapes);
    }

    void chordSolver()
    {
        press("S");
        pressAny({"y", "n", "<Enter>", "<Esc>", "7"});
        pressAny({"<Enter>", "x", "<Esc>", "<Down>"});
    }

    void help()
    {
        pressAny({"<F1>", "<F2>"});
        someOf({"<Enter>", "x", "<F1>", "<Down>", "<F5>"}, 3);
        if (chance(60))
            press("<Esc>");
    }

    void options()
    {
        press("<F5>");
        someOf({"t", "c", "T", "C", "x", "<F1>"}, 4);
        press("<Esc>");
    }

    void freestyle()
    {
        press("a");
        for (int n = below(11); n > 0; --n) {
            if (chance(85))
                typeText(std::string(1, static_cast<char>(' ' + below(95))));  // printable ASCII
            else
                pressAny(otherKeys);
        }
        press("<Enter>");
    }

    // Mostly declined: each ends the work on the tab.
    void eraseAllOrQuit()
    {
        pressAny({"e", "q"});
        pressAny({"n", "n", "n", "n", "n", "n", "n", "y", "<Enter>", "x"});
    }

    // The tuning or the tempo, and an answer.
    void soundSetting()
    {
        if (chance(60)) {
            press("T");
            line(tunings);
        } else {
            press("M");
            line(tempos);
        }
    }

    void movements() { someOf(movementKeys, 6); }
    // An answer typed into whatever is asking.
    void answerLine() { line({"", "a", "ab", "7,7"}); }

    void typeSomething()
    {
        struct Sequence {
            int weight;
            void (Typist::*type)();
        };
        static constexpr Sequence sequences[] = {
            {50, &Typist::singleKey}, {10, &Typist::movements},     {8, &Typist::fileCommand}, {3, &Typist::fileName},
            {6, &Typist::chordMaker}, {4, &Typist::chordSolver},    {3, &Typist::help},        {3, &Typist::options},
            {6, &Typist::freestyle},  {1, &Typist::eraseAllOrQuit}, {6, &Typist::answerLine},
            {6, &Typist::selection},  {3, &Typist::chordEntry},     {2, &Typist::soundSetting},
        };
        (this->*byWeight(sequences).type)();
    }

    std::mt19937 random_;
    Keys keys_;
};

}  // namespace

Keys randomKeys(std::uint32_t seed, std::size_t count)
{
    return Typist(seed).type(count);
}

std::string script(const Keys& keys, long long startMs)
{
    std::string text;
    long long at = startMs;
    long long marked = -1;
    for (const Key& key : keys) {
        at += key.gapMs;
        if (at != marked) {
            text += "<@" + std::to_string(at) + ">";
            marked = at;
        }
        text += key.token;
    }
    return text;
}

}  // namespace Monkey
