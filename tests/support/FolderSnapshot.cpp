/*
 * Records a folder tree as a sorted map of names to contents, so that a test can take one snapshot
 * before a run and one after, and list what changed.
 */
#include "support/FolderSnapshot.h"

#include "support/WorkingFolder.h"

namespace fs = std::filesystem;

FolderSnapshot snapshotOf(const fs::path& folder)
{
    FolderSnapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Lexically: a link is named as itself, not as the file it leads to.
        const std::string name = entry.path().lexically_relative(folder).string();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be recorded as "<folder>" and its target lost.
        if (entry.is_symlink())
            snapshot[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            snapshot[name] = "<folder>";
        else if (entry.is_fifo())
            snapshot[name] = "<pipe>";  // never read: that would wait for a writer
        else
            snapshot[name] = fileBytes(entry.path());
    }
    return snapshot;
}

std::string differences(const FolderSnapshot& before, const FolderSnapshot& after)
{
    std::string text;
    // The first pass finds names gone or changed, the second only new ones, so each name is listed
    // at most once.
    for (const auto& [name, content] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            text += "gone: " + name + "\n";
        else if (now->second != content)
            text += "changed: " + name + "\n";
    }
    for (const auto& [name, content] : after)
        if (!before.contains(name))
            text += "new: " + name + "\n";
    return text;
}
