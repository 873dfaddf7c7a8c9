#include "tools/ansi_html.h"

#include <span>

#include "base/cp437.h"
#include "base/screen_grid.h"
#include "base/text.h"

namespace fm::sysop {

namespace {

// The PC colours 0-15 as a VGA shows them.
constexpr const char* kPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
// SGR colour 30 + n (and 40 + n) is PC colour kFromAnsi[n].
constexpr int kFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// A page as wide as the widest terminals, so that no line of the door's (the Owner list's
// reach 82 columns) wraps; as many rows as a screen, the rows that scroll off written out.
constexpr ScreenShape kPageShape{.rows = 25, .cols = 132, .scroll_rows = 25};

// What a span shows: blinking has no colour of its own.
struct Style {
  int fg = 7;  // PC colours
  int bg = 0;
  bool bold = false;
  bool operator==(const Style&) const = default;
};

Style PageStyle(const CellStyle& c) {
  return {kFromAnsi[c.fg & 7], kFromAnsi[c.bg & 7], c.bold};
}

class HtmlWriter {
 public:
  // The row's cells up to the last one drawn. A cell nothing was drawn in shows only its
  // background: it goes on in the style last written when that has the same background, so
  // that a move forward between texts does not break their span.
  void Row(std::span<const ScreenCell> cells) {
    size_t end = cells.size();
    while (end > 0 && !cells[end - 1].drawn) --end;
    for (const ScreenCell& cell : cells.first(end)) {
      Style style = PageStyle(cell.style);
      if (!cell.drawn && style.bg == current_.bg) style = current_;
      Text(cell.ch, style);
    }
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
  void Text(char cp437, const Style& style) {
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
    out_ += HtmlText(std::string_view(&cp437, 1));
  }
  void Close() {
    if (open_) out_ += "</span>";
    open_ = false;
  }
  std::string out_;
  Style current_;
  bool open_ = false;
};

// The last row that holds a drawn cell or the cursor.
int LastRow(const ScreenGrid& page) {
  for (int r = page.shape.rows; r > page.row; --r)
    for (const ScreenCell& cell : RowCells(page, r))
      if (cell.drawn) return r;
  return page.row;
}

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
  ScreenGrid page(kPageShape);
  page.on_scroll_off = [&html](std::span<const ScreenCell> row) {
    html.Row(row);
    html.Newline();
  };
  FeedScreen(page, in);
  const int last = LastRow(page);
  for (int r = 1; r <= last; ++r) {
    if (r > 1) html.Newline();
    html.Row(RowCells(page, r));
  }
  return html.Take();
}

}  // namespace fm::sysop
