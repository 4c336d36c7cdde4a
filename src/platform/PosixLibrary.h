#pragma once

#include <optional>
#include <string>

#include "seam/FileSystem.h"
#include "seam/Library.h"

// Libraries loaded with dlopen. While output is captured, standard error
// points at the log: a file of the user's own, appended to and started
// anew once it has grown past a megabyte, in a private folder (made with
// mode 0700 where it is missing). A folder that others may write, a link or
// anything but a regular file at the log's name is never written; what the
// libraries print then goes nowhere.
class PosixLibrary : public Library {
public:
    // Without a log, what the libraries print goes nowhere.
    PosixLibrary(FileSystem& files, std::optional<std::string> logName);
    ~PosixLibrary() override;
    PosixLibrary(const PosixLibrary&) = delete;
    PosixLibrary& operator=(const PosixLibrary&) = delete;

    void* open(const std::string& name) override;
    void* find(void* library, const std::string& name) override;
    std::unique_ptr<OutputCapture> captureOutput() override;

private:
    class Capture;
    void startCapture();
    void endCapture();
    // The log opened for appending, or else the null device; -1 when not
    // even that can be had.
    int openLog();
    bool inPrivateFolder();

    FileSystem& files_;
    std::optional<std::string> logName_;
    int log_ = -1;          // opened at the first capture, kept open
    int captures_ = 0;      // how many capture objects live
    int screenError_ = -1;  // standard error as it was before the capture
};
