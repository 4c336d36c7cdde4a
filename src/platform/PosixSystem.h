#pragma once

#include <optional>
#include <string>

#include "platform/PosixFileSystem.h"
#include "platform/PosixLibrary.h"
#include "platform/ProcessEnvironment.h"

// The real outside world behind the seams other than the terminal: the
// files, the libraries and the environment of this process, as main.cpp
// hands them to the editor (tests and benchmarks make theirs the same way).
struct PosixSystem {
    // Without a log, what loaded libraries print goes nowhere.
    PosixSystem() : PosixSystem(std::nullopt) {}
    explicit PosixSystem(std::optional<std::string> libraryLog) : library(files, std::move(libraryLog)) {}
    PosixSystem(const PosixSystem&) = delete;
    PosixSystem& operator=(const PosixSystem&) = delete;

    PosixFileSystem files;
    PosixLibrary library;
    ProcessEnvironment environment;
};
