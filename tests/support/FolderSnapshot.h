#pragma once

#include <filesystem>
#include <map>
#include <string>

// Everything in a folder and its subfolders, by relative name: a file's
// bytes, "<folder>" for a folder, "<pipe>" for a named pipe, "-> target" for
// a symbolic link. Two
// snapshots are equal when every file is byte for byte as it was and
// nothing came or went.
using FolderSnapshot = std::map<std::string, std::string>;

FolderSnapshot snapshotOf(const std::filesystem::path& folder);

// The names that came, went or changed from one snapshot to the other, one
// a line; empty when they are equal.
std::string differences(const FolderSnapshot& before, const FolderSnapshot& after);
