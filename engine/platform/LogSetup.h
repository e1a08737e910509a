#pragma once

#include <string>

// Points the platform log at standard error and, when `filePath` is not empty, a file too.
// Every line reads "[time] [level] text".
class LogSetup
{
public:
    // The file is made if it is missing (never its directory) and emptied, and its first entry
    // written at once. False, after one error line on standard error, when it cannot be opened
    // or that entry cannot be written (a full disk): the log then goes to standard error only.
    // A file that stops taking entries later costs one error line there, and gets no more.
    static bool ToStandardError(const std::string& filePath = {});

private:
    class FileSink;
};
