/*
 * Holds the wording of the help pages and the options screen as compile-time constants and hands
 * it out by reference, so that no text is built or copied when a page opens. Callers draw a page
 * from its title, heading and body rows. The key names are plain text: changing them here changes
 * no key.
 */
#include "help/HelpTexts.h"

// Each text is a field of the box, which fills it with blanks to its 66
// columns; trailing blanks are left out here.
namespace HelpTexts {
namespace {

// The place in the array is the page number less one: `legendPage` is 3, so the tab symbols have
// to stay third, and a page put before them moves that number. A body has 11 entries: one too many
// does not compile, while missing ones at the end become empty rows without an error. The empty
// strings in between keep the later rows at their height.
constexpr std::array<Page, pageCount> pages = {{
    {"Page 1",
     "                          *Useful Edit keys*",
     {
         " Arrows - Movement",
         " [PGUP] - Jump backward 1 staff",
         " [PGDN] - Jump forward 1 staff",
         " [HOME] - Jump to first note on that line",
         "  [END] - Jump to last note on that line",
         "[SPACE] - Erase note",
         "    [S] - 'Chord Solver' suggests possible chords from formations",
         "    [c] - 'Chord Mode' turns off automatic cursor advance",
         "    [C] - 'Chord Maker' Loads chord from data file",
         "    [e] - Erase all",
         "    [q] - quit",
     }},
    {"Page 2",
     "                          *Useful File keys*",
     {
         "",
         "    [s] - Save work to a .FRX file readable by FRETLY only",
         "",
         "    [l] - Load a .FRX work file or a plain-text tab (.TAB, .TXT)",
         "",
         "    [o] - Output work to ASCII tablature file. This file is in",
         "          text format and can be edited using any text editor.",
         "          If the filename you choose already exists you can add",
         "          most recent work to the existing file.",
         "    [u] - Undo the last change     [U] - Redo it",
         " [BKSP] - Erase back  [INS] - Insert column  [D] - Delete column",
     }},
    {"Page 3",
     "                 *Supported ASCII TAB Functions*",
     {
         "    [~] - Vibrato",
         "[b],[r] - 'b' for bend, 'r' for release (ex. '4b6r4')",
         "    [t] - 't' for pick-hand tap (ex. 't6' or place above #)",
         "[h],[p] - 'h' for hammer-on ... 'p' for pull-off",
         "          (ex. '4h6p4' play 4th hammer finger on 6th then pull",
         "          of and let 4th ring out",
         "    [/] - Slide up  (ex. '/6'  Slide finger up to 6th fret)",
         "    [\\] - Slide down (Opposite of slide up)",
         "    [x] - Mute.. note played with part of hand resting on string",
         "    [|] - Measure line - draws line down all six strings",
         "    [a] - Freestyle ASCII Edit - Allows any typable character",
     }},
    {"Page 4",
     "                *Music, Selection and More Files*",
     {
         "    [T] - Tuning: a name (drop d, dadgad, open g...) or six notes",
         "          low to high (DADGBE, Eb Ab Db Gb Bb Eb), then 'capo N'",
         "    [M] - Tempo in beats a minute, 20 to 400: a column is a 1/16",
         "    [P] - Play from the cursor column, any key stops",
         "    [v] - Select columns: [LEFT] [RIGHT] [HOME] [END] extend it,",
         "          [c] copy, [x] cut, [+] [-] transpose a semitone,",
         "          [a] all staves (for [+] [-]), [ESC] done",
         "    [i] - Insert the copied columns at the cursor",
         "    [k] - Type a chord, low E first (x32010, 8 10 10 9 8 8)",
         "    [o] - .tab or other: ASCII tab  .mid .midi: MIDI  .wav: audio",
         "          .musicxml .xml: MusicXML",
     }},
}};

// The options screen writes its values into these rows at fixed places: the tolerance beside the
// first body row, chord mode beside the fifth. Moving or lengthening either label means changing
// the rows and columns in OptionsScreen.cpp as well.
constexpr Page options = {
    "Page 1",
    "                            *Set Options*",
    {
        "  Chord Solver (T)olerance:",
        "        - Number of columns for Chord Solver to use in its",
        "          calculations (1,2,3)",
        "",
        "  (C)hord Mode:",
        "        - Enables 'Chord Mode' which forces cursor to remain",
        "          where it is after input",
        "",
        "",
        "",
        "",
    }};

}  // namespace

const Page& helpPage(int number)
{
    // Page 1 is at index 0. A number outside 1 to 4 makes `at` throw std::out_of_range; 0 becomes
    // -1, which as a std::size_t is a huge index.
    return pages.at(static_cast<std::size_t>(number - 1));
}

const Page& optionsPage()
{
    return options;
}

}  // namespace HelpTexts
