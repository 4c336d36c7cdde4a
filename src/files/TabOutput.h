#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/TabDocument.h"

struct Editor;

// Which file a typed name is for: it decides the extension added.
enum class FileKind { AsciiTab = 0, WorkFile = 1 };

// The plain-text tab file of "o", and the questions "o" asks for every
// kind of file it writes.
namespace TabOutput {

// A name with a "." anywhere is used as typed; any other gets ".tab" or
// ".frx". A tab file name is first cut to 8 characters, a work file name
// never.
std::string completeFileName(std::string_view name, FileKind kind);

// Every staff from the first through `topStaff`: six lines of label (the
// open string's name and a border: "E +", "Eb|"), cells ("-" for an empty
// one) and closing border, then two empty lines.
std::string writeTab(const TabDocument& document, int topStaff);

// The first two lines of a new or overwritten tab file.
struct Heading {
    std::string title;
    std::string artist;
};

// What the output writes: the heading where given (none when appending to a
// file) with "Tuning: D A D G B E" after it for a tuning other than
// standard and "Capo: N" for a capo, two empty lines, then the staves from
// the first through lastStaff as writeTab writes them.
std::string outputText(const TabDocument& document, int lastStaff, const std::optional<Heading>& heading);

// Asks for a file name on the prompt row, with the kind's pattern at the
// right, and clears both again. The answer as typed; empty when Escape
// cancelled it.
std::string askFileName(Editor& editor, FileKind kind);

// The name "o" writes to, completed as a tab's, and now the current file
// name; empty when the answer was empty or Escape cancelled it.
std::string askOutputName(Editor& editor);

// "Enter Song Title", "Enter Artist"; nothing when Escape cancels either.
std::optional<Heading> askHeading(Editor& editor);

// The ASCII tab to the named file, every staff from the first through the
// top window's: a file that holds something is appended to, overwritten or
// kept as the user chooses ("File Exists!!"); the heading is asked unless
// appending.
void writeAsciiTab(Editor& editor, const std::string& name);

}  // namespace TabOutput
