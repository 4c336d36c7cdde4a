/*
 * Builds the one-line summary of an opened song from a fixed opening, then appends each optional
 * clause only when its count is above zero.
 */
#include "music/ImportReport.h"

namespace ImportReport {
namespace {

std::string counted(int count, const char* one, const char* many)
{
    // Only exactly 1 takes the singular, so 0 gives "0 bars".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string opened(std::string_view name, const TabLayout& layout, int track, int tracks)
{
    std::string text = "Opened " + std::string(name) + ": track " + std::to_string(track + 1) + " of " +
                       std::to_string(tracks) + ", " + counted(layout.bars, "bar", "bars");
    if (layout.movedNotes > 0)
        text += "; " + counted(layout.movedNotes, "note", "notes") + " moved to the sixteenth grid";
    if (layout.splitBars > 0)
        text += "; " + counted(layout.splitBars, "bar wider than a staff", "bars wider than a staff");
    return text;
}

}  // namespace ImportReport
