#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace test_support {

/// Every whole record of plain data a killed writer left in a pipe, until its end is reached.
template <class Record>
std::vector<Record> records_of(int pipe_end) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_end, buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        if (n < 0 && errno != EINTR)
            break;
    }
    std::vector<Record> records(bytes.size() / sizeof(Record));
    if (!records.empty())
        std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
    return records;
}

}  // namespace test_support
