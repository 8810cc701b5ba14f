/*
 * Sends bytes to a descriptor and keeps the first error for the caller. The stream buffer gathers
 * output in pending, and drain passes it to writeAll on a flush or once 65536 bytes are held;
 * after a failure it accepts nothing more.
 */
#include "fd_write.h"

#include <cerrno>

#include <unistd.h>

namespace nonagrid::console {

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        // A write may take only part: if 10 of 25 bytes went out, the loop goes on with the other
        // 15.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

namespace {
constexpr std::size_t kHeldBytes = 1 << 16;
}

bool FdOutputBuffer::drain()
{
    if (failure == 0 && !pending.empty())
        failure = writeAll(fd, pending);
    // Emptied after a failure too, so the destructor's flush does not try the same bytes again.
    pending.clear();
    return failure == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c)
{
    if (failure != 0)
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        pending += traits_type::to_char_type(c);
    if (pending.size() >= kHeldBytes && !drain())
        return traits_type::eof();
    return traits_type::not_eof(c);
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n)
{
    if (failure != 0)
        return 0;
    pending.append(s, static_cast<std::size_t>(n));
    if (pending.size() >= kHeldBytes && !drain())
        return 0;
    return n;
}

int FdOutputBuffer::sync() { return drain() ? 0 : -1; }

} // namespace nonagrid::console
