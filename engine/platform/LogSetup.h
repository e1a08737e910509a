#pragma once

#include <string>

// Points the platform log at standard error and, when `filePath` is not empty, a file too.
// Every line reads "[time] [level] text". A file that cannot be opened costs one error line.
class LogSetup
{
public:
    static void ToStandardError(const std::string& filePath = {});
};
