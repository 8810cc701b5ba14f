#pragma once

// Writing to a file descriptor: every byte, again after a signal breaks a
// write off, and a failure told rather than dropped.

#include <streambuf>
#include <string>
#include <string_view>

namespace nonagrid::console {

// Writes all of bytes to fd. Returns 0, or the errno of the write that
// failed (EPIPE for a closed pipe, ENOSPC for a full disk).
int writeAll(int fd, std::string_view bytes);

// An output stream's buffer over a file descriptor, written with writeAll
// when flushed or full. Once a write fails the stream goes bad and error()
// tells why.
class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd) : fd(fd) {}
    ~FdOutputBuffer() override { sync(); }
    int error() const { return failure; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool drain();

    int fd;
    int failure = 0;
    std::string pending;
};

} // namespace nonagrid::console
