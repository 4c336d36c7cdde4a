#include "files/FileSystem.h"

#include "core/Failure.h"

// Placeholder until the file layer lands: every operation fails.
std::string FileSystem::read(const std::filesystem::path&, std::size_t)
{
    throw Failure();
}

std::optional<std::uintmax_t> FileSystem::size(const std::filesystem::path&)
{
    throw Failure();
}

void FileSystem::replace(const std::filesystem::path&, std::string_view, const Replacement&)
{
    throw Failure();
}

void FileSystem::append(const std::filesystem::path&, std::string_view)
{
    throw Failure();
}

void FileSystem::failAt(FileStep step, int occurrence)
{
    faultStep_ = step;
    faultCountdown_ = occurrence;
}

void FileSystem::clearFaults()
{
    faultStep_.reset();
}

void FileSystem::reach(FileStep step)
{
    if (faultStep_ == step && --faultCountdown_ == 0) {
        faultStep_.reset();
        throw Failure();
    }
}
