#pragma once

#include <optional>
#include <string>
#include <vector>

// What the words after the program's name ask for:
//   fretly [FILE]
//   fretly --export IN OUT [--title TEXT] [--artist TEXT]
//   fretly --help | --version
// An option's value may also be given as --title=TEXT; "--" ends the options,
// so that a file whose name begins with "-" can be named.
namespace CommandLine {

enum class Action { Edit, Export, Help, Version, Misuse };

struct Request {
    Action action = Action::Edit;
    std::optional<std::string> file;  // Edit: the work file to start with
    std::string input;                // Export: the work file read
    std::string output;               // Export: the tab file written
    std::string title;                // Export: the tab's first two lines
    std::string artist;
    std::string problem;              // Misuse: what is wrong, for the message
};

Request parse(const std::vector<std::string>& arguments);

// The texts of --help (to standard output) and of a misuse (to standard
// error, after the problem).
std::string usage();
std::string version();

}  // namespace CommandLine
