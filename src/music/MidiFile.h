#pragma once

#include <string>
#include <string_view>

#include "core/TabDocument.h"

// A Standard MIDI File of the tab: format 1, one track named as given, 480
// ticks a beat, the tab's tempo, the time signature of its first measure
// and of every measure where it changes, the steel-string guitar (program byte 25)
// on the first channel with a pitch wheel of Music::bendRange semitones,
// and the events of Music::perform. Linear in the cells.
namespace MidiFile {

constexpr int program = 25;  // General MIDI's steel-string acoustic guitar, counted from 0
constexpr int channel = 0;

std::string write(const TabDocument& document, std::string_view trackName);

}  // namespace MidiFile
