#pragma once

#include <exception>

// A run-time failure (a file that cannot be opened, a read past the end, a
// failed write). It carries nothing but the fact of failure: the main loop
// catches it, reports it on the prompt row and goes on.
class Failure : public std::exception {
public:
    const char* what() const noexcept override { return "file operation failed"; }
};
