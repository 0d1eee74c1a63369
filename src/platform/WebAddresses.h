#pragma once
// The program's own pages on the web: the about box shows and opens the home
// page; the help menu opens these pages. Nothing else is ever opened from
// here, so no text from a line, a file or a box can choose what opens.
#include <QString>

enum class WebPage { Home, OnlineHelp, Updates };

struct WebPageAddress {
    WebPage page;
    const char* address;
};

inline constexpr WebPageAddress kWebPages[] = {
    {WebPage::Home, "https://www.halventovivizaze.org/"},
    {WebPage::OnlineHelp, "https://www.halventovivizaze.org/help/"},
    {WebPage::Updates, "https://www.halventovivizaze.org/updates/"},
};

inline QString webAddress(WebPage page) {
    for (const WebPageAddress& row : kWebPages)
        if (row.page == page) return QString::fromLatin1(row.address);
    return {};
}
