#pragma once

#include <memory>
#include <string>

// The seam to the shared libraries that Fretly loads while it runs (the
// synthesizer), as `FileSystem` is to the files: open one by its file name,
// find its functions, and keep what it prints off the screen.
class Library {
public:
    virtual ~Library() = default;

    // The library of that file name, loaded; nullptr when it cannot be. It
    // stays loaded for the rest of the run: a library that runs threads of
    // its own does not survive being taken out of the process.
    virtual void* open(const std::string& name) = 0;

    // The address of a function of a library opened here; nullptr when it
    // has none of that name.
    virtual void* find(void* library, const std::string& name) = 0;

    // While the object lives, whatever the loaded libraries write to
    // standard error goes to a log instead, never onto the screen. Objects
    // may nest.
    class OutputCapture {
    public:
        virtual ~OutputCapture() = default;
    };
    virtual std::unique_ptr<OutputCapture> captureOutput() = 0;
};

// A function of a library opened by `library`, as a pointer of its own
// type; false when the library has none of that name.
template <typename Function>
bool findFunction(Library& library, void* opened, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.find(opened, name));
    return function != nullptr;
}
