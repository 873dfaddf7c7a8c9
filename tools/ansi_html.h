// ANSI screens as HTML, for the scores page: the CP437 text of a bulletin is drawn as a
// terminal draws it (base/screen_grid.h, on a page 132 columns wide whose rows scrolling off
// the top are kept) and each row becomes HTML text in coloured spans (the PC palette, bright
// with bold), for a <pre> on a black page. Every character is escaped and control bytes are
// left out, so nothing of the text can become markup.
#ifndef FIELDMARK_TOOLS_ANSI_HTML_H_
#define FIELDMARK_TOOLS_ANSI_HTML_H_

#include <string>
#include <string_view>

namespace fm::sysop {

// The text escaped for HTML (& < > " '), CP437 bytes as their characters in UTF-8, control
// bytes left out.
std::string HtmlText(std::string_view cp437);

std::string AnsiToHtml(std::string_view cp437_ansi);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_ANSI_HTML_H_
