#pragma once

#include <optional>
#include <string>
#include <vector>

class FileSystem;

// Where the General MIDI SoundFont is found.
namespace SoundFontLookup {

// The usual folders of installed SoundFonts.
std::vector<std::string> usualFolders();

// The SoundFont to play with. A name given (FRETLY_SOUNDFONT, not empty) is
// the only one tried. Otherwise, in the folders in order: the system's
// default-GM.sf2 where there is one, else the largest SoundFont of all, so
// that a full set the user installed (FluidR3_GM, say) wins over the small
// one. Nothing when no readable SoundFont is there.
std::optional<std::string> find(FileSystem& files, const std::optional<std::string>& given,
                                const std::vector<std::string>& folders);

}  // namespace SoundFontLookup
