#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

class FrameDriver;
class ScriptReader;

// Runs a QA script: one command per line, '#' starts a comment.
//   wait S      run frames until S more seconds of game time have passed
//   frames N    run N frames
//   tap [N]     N presses on the play area at the screen centre (default 1)
//   press NAME  press a widget as a player would; "IGNORED NAME" when it cannot be pressed
//               (hidden, not interactable, covered), "NO SUCH WIDGET NAME" when no widget
//               has the name
//   hold NAME S pointer down on a widget, S seconds, pointer up; the same two replies
//   ads rewarded finished|skipped|failed|none    what the next rewarded videos do
//   ads interstitial ready|none                  whether an interstitial is ready when asked
//   ads video S                                  length of a rewarded video
//   dump        print "STATE " and the state dump as compact JSON
//   screenshot FILE   draw the current frame offscreen and write it as PNG
//   key NAME    (window) press F1, Escape or Space
//   quit        stop
// A line that is not a valid command costs one error line naming its number and is skipped; a
// line too long to be one, or a read that fails, stops the script with one error line.
class ScriptRunner
{
public:
    // Longer runs than these are refused: one game week of waiting, a week of frames at 60 a
    // second. A line asking for more is a typo or an attack, not a test.
    static constexpr double MaxSeconds = 604800.0;
    static constexpr int MaxCount = 36288000;

    // Runs the script's frames on `driver`: headless, or in the window on the system clock.
    ScriptRunner(FrameDriver& driver, std::ostream& out);

    // Runs every line of `script`, until its end, "quit" or the driver's stop (the window
    // closed, a quit signal), also while the script waits for its next line. False, after one
    // error line, when the script cannot be read to its end (a line too long, a read that fails).
    bool Run(ScriptReader& script);

private:
    // Returns false on "quit".
    bool RunLine(const std::vector<std::string>& words, int lineNumber);
    // Presses the widget `name` for `seconds` (0: a press); says so when no widget has the
    // name, and when the widget cannot be pressed now.
    void Hold(const std::string& name, double seconds);
    // Directs the test-ad network; false when the words make no ads command.
    bool Ads(const std::string& what, const std::string& value);

    FrameDriver& driver;
    std::ostream& out;
};
