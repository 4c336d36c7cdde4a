#pragma once

#include <string_view>

// The program's standard input, output and error, as the command line
// uses them without the terminal.
namespace StandardStreams {

// Makes sure that descriptors 0, 1 and 2 are taken. One that was closed at
// start gets /dev/null opened the other way round (read-only for output),
// so that writing to a closed standard output still fails, as it should,
// and no file opened later takes its number and gets the program's output
// or messages written into it.
void keepTaken();

// Writes the text whole to standard output, waiting for a slow reader;
// fails (`Failure`, with the system's reason) where it cannot.
void writeOut(std::string_view text);

}  // namespace StandardStreams
