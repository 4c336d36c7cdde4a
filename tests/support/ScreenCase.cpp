/*
 * Finds the screen cases on disk and plays them: the key file is read into one script, the editor
 * runs on it in a working folder, and the final screen is rendered as text with its colours.
 */
#include "support/ScreenCase.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "support/Golden.h"
#include "support/Harness.h"
#include "support/WorkingFolder.h"

namespace ScreenCase {

std::filesystem::path folder(std::string_view caseName)
{
    return std::filesystem::path(FRETLY_CASES_DIR) / caseName;
}

std::vector<std::string> names()
{
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(FRETLY_CASES_DIR))
        if (std::filesystem::exists(entry.path() / "keys"))
            result.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so sorting keeps the list the same from run to
    // run.
    std::sort(result.begin(), result.end());
    return result;
}

std::string readKeys(const std::filesystem::path& keysFile)
{
    std::ifstream in(keysFile, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the keys in " + keysFile.string());
    std::string script;
    // Reading by line drops the line breaks and nothing is put in their place, so "ab" and "cd" on
    // two lines become "abcd".
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with('#'))
            script += line;
    return script;
}

std::string play(const std::filesystem::path& keysFile)
{
    const std::string script = readKeys(keysFile);
    // Made before the harness, so the folder is in place when the editor starts and outlives it.
    const WorkingFolder working(keysFile.parent_path() / "files");
    const Harness harness(script);
    return Golden::render(harness.screen(), Golden::Part::TextAndColours);
}

}  // namespace ScreenCase
