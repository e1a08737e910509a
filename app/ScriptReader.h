#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// A script's lines as they come, from a file, a FIFO or standard input: no line is longer than
// MaxLineBytes (an endless one, /dev/zero's, is refused once that much of it has come, not read
// without end), and a wait for the next line ends when the caller says stop (a quit signal
// while the script's writer is silent).
class ScriptReader
{
public:
    static constexpr std::size_t MaxLineBytes = 64 * 1024;
    // How often a wait for more of the script asks whether to stop.
    static constexpr int StopCheckMilliseconds = 100;

    enum class eRead
    {
        // `line` holds the next line, without its line break.
        LINE,
        // The script has ended.
        END,
        // The next line runs past MaxLineBytes; the rest of the script is not read.
        TOO_LONG,
        // The script cannot be read on (Problem() says why).
        FAILED,
        // The caller said stop while the reader waited.
        STOPPED,
    };

    // The script at `path`, or standard input for "-"; nothing, with `problem` set, when it
    // cannot be read (missing, a directory). Opening a FIFO does not wait for its writer.
    static std::unique_ptr<ScriptReader> Open(const std::string& path, std::string& problem);
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;
    ~ScriptReader();

    // Reads up to the next line break, waiting for more while none has come and `stop` (asked
    // every StopCheckMilliseconds meanwhile) is false.
    eRead Next(std::string& line, const std::function<bool()>& stop);
    const std::string& Problem() const { return problem; }

private:
    ScriptReader(int fd, bool owned);

    int fd;
    // Standard input is the launcher's: it is read, never closed.
    bool owned;
    // What has been read and not yet handed out, from `begin` on; `scanned` bytes of it hold
    // no line break.
    std::string pending;
    std::size_t begin = 0;
    std::size_t scanned = 0;
    bool ended = false;
    std::string problem;
};
