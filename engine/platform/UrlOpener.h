#pragma once

#include <string>
#include <vector>

// Opens a link with the system's handler (the store page). Remembers what it was asked to
// open, so that tests and headless runs can see it whatever the backend.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    void Open(const std::string& url)
    {
        opened.push_back(url);
        Launch(url);
    }
    const std::vector<std::string>& Opened() const { return opened; }

protected:
    // The backend's opening; the recorder does nothing more.
    virtual void Launch(const std::string& url) = 0;

private:
    std::vector<std::string> opened;
};
