// The scores page's HTML of an ANSI bulletin: bytes in, HTML out.
#include "tools/ansi_html.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::sysop {
namespace {

std::string Span(const std::string& style, const std::string& text) {
  return "<span style=\"" + style + "\">" + text + "</span>";
}

TEST(AnsiHtmlTest, ColoursForwardMovesAndLinesBecomeSpans) {
  const std::string grey = "color:#aaaaaa";
  const struct {
    const char* name;
    std::string in;
    std::string html;
  } cases[] = {
      {"plain", "abc", Span(grey, "abc")},
      {"bright, then reset", "\x1b[0;1;35mT\x1b[0mu", Span("color:#ff55ff", "T") + Span(grey, "u")},
      {"background", "\x1b[37;41mx", Span(grey + ";background-color:#aa0000", "x")},
      {"forward", "a\x1b[3Cb", Span(grey, "a   b")},
      {"forward as far as the page's edge", "\x1b[200Cx", Span(grey, std::string(131, ' ') + "x")},
      {"lines", "a\r\nb", Span(grey, "a") + "\n" + Span(grey, "b")},
      {"markup escaped", "<&>\"'", Span(grey, "&lt;&amp;&gt;&quot;&#39;")},
      {"cp437", "\xdb\xc4", Span(grey, "\xe2\x96\x88\xe2\x94\x80")},
      {"positions as on a screen", "\x1b[2Ja\x1b[?25lb\x1b[3;10fc\x1b[1;2fB",
       Span(grey, "aB") + "\n\n" + Span(grey, std::string(9, ' ') + "c")},
      {"a long page scrolls into the HTML", std::string(30, '\n') + "end\r\n",
       std::string(30, '\n') + Span(grey, "end") + "\n"},
      {"a move forward keeps the span, one over a background does not",
       "\x1b[33mA\x1b[2CB\r\n\x1b[44m\x1b[K\x1b[0;33m\x1b[2CC",
       Span("color:#aa5500", "A  B") + "\n" + Span("color:#aa5500;background-color:#0000aa", "  ") +
           Span("color:#aa5500", "C")},
      {"a sequence cut short", "a\x1b[3", Span(grey, "a")},
      {"an escape without [ goes with its byte", "a\x1bxb", Span(grey, "ab")},
      {"control bytes dropped",
       "a\x07\x01"
       "b",
       Span(grey, "ab")},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiToHtml(c.in), c.html) << c.name;
}

}  // namespace
}  // namespace fm::sysop
