#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Screen cases: each folder under tests/cases/ that holds a file `keys` is a
// case of the editor run headlessly on those keys. It holds
//
//   keys     the key notation of KeyNotation.h; its lines are joined (a line
//            break is no key, a blank at either end of a line is one), and a
//            line that begins with "#" is a comment
//   screen   the screen it ends on, in the form of Golden.h
//   files/   optional: copied into a fresh temporary folder that is the
//            current one during the run, where the file commands look
//
// A folder with no `keys` holds only the screen of some test in C++.
namespace ScreenCase {

std::filesystem::path folder(std::string_view caseName);

// The names of all case folders, sorted.
std::vector<std::string> names();

// The script of a key file; throws std::runtime_error when it cannot be read.
std::string readKeys(const std::filesystem::path& keysFile);

// Runs the editor on a key file, with the `files` folder beside it, and
// renders the screen it ends on.
std::string play(const std::filesystem::path& keysFile);

}  // namespace ScreenCase
