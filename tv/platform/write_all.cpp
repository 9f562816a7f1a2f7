#include "tv/platform/write_all.h"

#include <unistd.h>

#include <cerrno>

int writeAll(int fd, const char *data, std::size_t n, WriteCall writeCall) {
    if (writeCall == nullptr)
        writeCall = ::write;
    while (n > 0) {
        ssize_t done = writeCall(fd, data, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (done == 0)
            return ENOSPC;
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return 0;
}
