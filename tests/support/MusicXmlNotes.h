#pragma once

#include <string>
#include <vector>

// A MusicXML file read back for tests: each <note> of the first part as one
// line of words, in the file's order, e.g.
//   "chord D#3 /6 quarter. tie:stop s4 f1 hammer-on:start"
// the pitch (or "rest"), the duration in divisions, the type with a "." for
// each dot, "x" for a cross notehead, the ties, then the notations in their
// order: "sN fN" for string and fret, a slur, slide, hammer-on, pull-off or
// wavy-line with its type (a wavy line's number after it: "wavy-line:start6"), "bendN" (N the bend-alter, "r" after a release)
// and "tap". A <tied> that does not match the note's <tie> shows as
// "tied:TYPE".
namespace MusicXmlNotes {

std::vector<std::string> notes(const std::string& xml);

// The measures of the first part, each as its time (the <beats>/<beat-type>
// where given, else "") and the sum of its note durations, chords counted
// once: "4/4 16".
std::vector<std::string> measures(const std::string& xml);

// The words directions of the first part, each as its measure (counted
// from 1), the sixteenth it stands at (the notes before it, chords counted
// once, and its offset) and its text: "2@6 Verse 1".
std::vector<std::string> words(const std::string& xml);

}  // namespace MusicXmlNotes
