/*
 * Fills gaps among descriptors 0 to 2 and writes text whole to standard output. keepTaken has to
 * run before other files are opened, since one opened earlier may already sit on a low number.
 */
#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/Failure.h"
#include "platform/PosixFileParts.h"

namespace StandardStreams {

void keepTaken()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Only EBADF means the descriptor is closed.
        if (::fcntl(stream, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below are taken.
        const int fd = ::open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (fd >= 0 && fd != stream) {
            ::dup2(fd, stream);
            ::close(fd);
        }
    }
}

void writeOut(std::string_view text)
{
    if (!PosixFiles::writeFully(STDOUT_FILENO, text))
        throw Failure(FailureMessage::DiskError, errno);
}

}  // namespace StandardStreams
