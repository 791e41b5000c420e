#pragma once

// The resident memory of this process, for the long runs that show it holds flat.
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace reliability {

// The bytes of this process that are in memory now, from /proc/self/statm.
inline std::size_t resident_bytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace reliability
