#pragma once

#include <string>
#include <string_view>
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

    // Whether `text` reads as a link the system's handler can take: a scheme (a letter, then
    // letters, digits, '+', '-' or '.'), "://", and more, with no space or control character.
    // "javascript:..." and a bare "www.example.com" are not links.
    static bool IsLink(std::string_view text)
    {
        const std::size_t colon = text.find("://");
        if (colon == 0 || colon == std::string_view::npos || colon + 3 == text.size())
            return false;
        const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (!isLetter(text[0]))
            return false;
        for (std::size_t i = 1; i < colon; ++i)
        {
            const char c = text[i];
            if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
                return false;
        }
        for (const char c : text)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
                return false;
        return true;
    }

protected:
    // The backend's opening; the recorder does nothing more.
    virtual void Launch(const std::string& url) = 0;

private:
    std::vector<std::string> opened;
};
