#include "files/FileSystem.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/Failure.h"

// Stands in on this branch until the file layer lands on main.
namespace fs = std::filesystem;

std::string FileSystem::read(const fs::path& path, std::size_t limit)
{
    reach(FileStep::Open);
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > limit || error)
        throw Failure();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure();
    reach(FileStep::Read);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw Failure();
    return content;
}

std::optional<std::uintmax_t> FileSystem::size(const fs::path& path)
{
    std::error_code error;
    if (!fs::exists(path, error))
        return std::nullopt;
    if (!fs::is_regular_file(path, error))
        throw Failure();
    return fs::file_size(path, error);
}

void FileSystem::replace(const fs::path& path, std::string_view content, const Replacement& how)
{
    const fs::path temporary = how.temporary.empty() ? fs::path(path.string() + ".fretly-new") : how.temporary;
    std::error_code ignored;
    try {
        reach(FileStep::Create);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw Failure();
        reach(FileStep::Write);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        reach(FileStep::Flush);
        out.close();
        if (!out)
            throw Failure();
        if (how.keepPrevious && fs::exists(path, ignored)) {
            reach(FileStep::Keep);
            fs::remove(*how.keepPrevious, ignored);
            std::error_code error;
            fs::create_hard_link(path, *how.keepPrevious, error);
            if (error)
                fs::copy_file(path, *how.keepPrevious, error);
            if (error)
                throw Failure();
        }
        reach(FileStep::Rename);
        std::error_code error;
        fs::rename(temporary, path, error);
        if (error)
            throw Failure();
    } catch (const Failure&) {
        fs::remove(temporary, ignored);
        throw;
    }
}

void FileSystem::append(const fs::path&, std::string_view)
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
