#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/CommandLine.h"
#include "app/StartUp.h"

class Environment;
class FileSystem;
class Library;

// Carries out a command line. Everything but editing is done without the
// terminal; the file to edit is read and checked before the terminal is
// taken, so that a file that cannot be shown leaves the terminal untouched.
namespace Launch {

// Runs the editor on the terminal, starting with the file where one is
// named; gives the exit status.
using Editing = std::function<int(const std::optional<StartFile>& file)>;

// Writes a text whole to standard output, waiting for a slow reader; fails
// (`Failure`, with the system's reason) where it cannot.
using Output = std::function<void(std::string_view text)>;

// Exit statuses besides the editor's own.
constexpr int success = 0;
constexpr int failed = 1;       // an export, or printing the help or version
constexpr int cannotStart = 2;  // a misuse, or a start file that cannot be shown

// Prints to `out` what was asked for (help, version, an export to "-") and
// to `err` every problem, one line starting "fretly: " that says why, and
// gives the exit status. The library and the environment are sound's, for
// a WAV file.
int run(const CommandLine::Request& request, FileSystem& files, Library& library, const Environment& environment,
        const Output& out, std::ostream& err, const Editing& edit);

}  // namespace Launch
