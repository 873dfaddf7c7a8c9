// ANSI screens as HTML, for the scores page: the CP437 text of a bulletin with its colour
// and cursor-forward sequences becomes HTML text in coloured spans (the PC palette, bright
// with bold), for a <pre> on a black page. The sequences are read as the console's copy of
// the screen reads them (base/ansi_reader.h); only colour (ESC[...m) and cursor forward
// (ESC[nC) act, every other sequence and control byte is dropped, and every character is
// escaped, so nothing of the text can become markup.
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
