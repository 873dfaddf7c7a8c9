#include "tools/ansi_html.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/ansi_reader.h"
#include "base/cp437.h"
#include "base/text.h"

namespace fm::sysop {

namespace {

// The PC colours 0-15 as a VGA shows them.
constexpr const char* kPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
// SGR colour 30 + n (and 40 + n) is PC colour kFromAnsi[n].
constexpr int kFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kMaxForward = 80;  // a screen's width: a bigger jump is no bulletin's

struct Style {
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool operator==(const Style&) const = default;
};

void ApplySgr(const std::vector<int>& params, Style* s) {
  for (int p : params) {
    if (p == 0) {
      *s = Style{};
    } else if (p == 1) {
      s->bold = true;
    } else if (p == 22) {
      s->bold = false;
    } else if (p >= 30 && p <= 37) {
      s->fg = kFromAnsi[p - 30];
    } else if (p >= 40 && p <= 47) {
      s->bg = kFromAnsi[p - 40];
    }  // blinking and the rest: no colour of their own
  }
}

class HtmlWriter {
 public:
  void Text(std::string_view cp437, const Style& style) {
    if (cp437.empty()) return;
    if (!open_ || !(style == current_)) {
      Close();
      out_ += "<span style=\"color:";
      out_ += kPalette[style.fg + (style.bold ? 8 : 0)];
      if (style.bg != 0) {
        out_ += ";background-color:";
        out_ += kPalette[style.bg];
      }
      out_ += "\">";
      current_ = style;
      open_ = true;
    }
    out_ += HtmlText(cp437);
  }
  void Newline() {
    Close();
    out_ += "\n";
  }
  std::string Take() {
    Close();
    return std::move(out_);
  }

 private:
  void Close() {
    if (open_) out_ += "</span>";
    open_ = false;
  }
  std::string out_;
  Style current_;
  bool open_ = false;
};

}  // namespace

std::string HtmlText(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (!IsControlByte(c)) AppendUtf8(&out, Cp437ToUnicode(b));
    }
  }
  return out;
}

std::string AnsiToHtml(std::string_view in) {
  HtmlWriter html;
  Style style;
  std::string run;  // text of the current style not yet written
  auto flush = [&] {
    html.Text(run, style);
    run.clear();
  };
  auto text = [&](char c) {
    if (c == '\n') {
      flush();
      html.Newline();
    } else if (c != '\r') {
      run += c;  // HtmlText drops other control bytes
    }
  };
  AnsiReader reader;
  for (char c : in) {
    const AnsiToken t = reader.Take(c);
    // ESC without "[" is no sequence of a bulletin: the escape goes, the byte after it stays.
    if (t.kind == AnsiToken::Kind::kText || t.kind == AnsiToken::Kind::kEscape) text(t.byte);
    if (t.kind != AnsiToken::Kind::kSequence || reader.Private()) continue;
    const std::vector<int> params = reader.Numbers();
    if (t.byte == 'm') {
      flush();
      ApplySgr(params, &style);
    } else if (t.byte == 'C') {
      run.append(static_cast<size_t>(std::min(std::max(params[0], 1), kMaxForward)), ' ');
    }
  }
  flush();
  return html.Take();
}

}  // namespace fm::sysop
