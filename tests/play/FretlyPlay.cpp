// Runs the editor headlessly on a key file and prints the screen it ends on,
// in the form of a screen case, so that a run becomes a case:
//
//   fretly_play tests/cases/my-case/keys > tests/cases/my-case/screen
//
// A `files` folder beside the key file is copied into the temporary current
// folder of the run, as for a case. A case folder may be given for its keys.
#include <exception>
#include <filesystem>
#include <iostream>

#include "support/ScreenCase.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fretly_play KEYS-FILE-OR-CASE-FOLDER\n";
        return 2;
    }
    std::filesystem::path keys = std::filesystem::absolute(argv[1]);
    if (std::filesystem::is_directory(keys))
        keys /= "keys";
    try {
        std::cout << ScreenCase::play(keys);
    } catch (const std::exception& error) {
        std::cerr << "fretly_play: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
