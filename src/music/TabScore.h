#pragma once

#include <string>

#include "core/TabDocument.h"
#include "music/Score.h"
#include "music/TabMusic.h"

// The tab as a score of one voice. The measures are those between the
// measure lines, or sixteen steps each when the tab has none. Each column
// where a note is struck starts a sound (its notes a chord) that lasts to
// the next such column; a sound that runs over a measure's end is tied into
// the next measure, and before the first note the voice rests. The score
// ends with the measure of the last note. A bend or release is no new note:
// it is written on the note bent.
namespace TabScore {

Score build(const Music::Piece& piece, const std::string& title, const std::string& artist);

// The MusicXML file of a tab, with its title and artist.
std::string musicXml(const TabDocument& document, const std::string& title, const std::string& artist);

}  // namespace TabScore
