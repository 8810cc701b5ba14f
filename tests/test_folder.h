#pragma once

// A folder of the running test's own under the system's temporary folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace nonagrid::testing {

// prefix, the test's name and the process: runs of the suite side by side
// (from other checkouts on the same machine, say) never share a folder.
inline std::filesystem::path testFolder(const std::string& prefix)
{
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / (prefix + name + "-" + std::to_string(::getpid()));
}

} // namespace nonagrid::testing
