// Plays two scripted visits with the real door in a pseudo-terminal and keeps each screen's
// bytes as the caller received them, for the pictures in the documentation:
//
//   capture_screens DOOR BANK OUTDIR [PAUSE_PERCENT]
//
// A new caller sees the title, the new-player panel, the menu and a question answered
// right; then a caller one answer short of the team takes it, and looks at the high scores,
// the Owner's list and the instructions before leaving. OUTDIR receives one .ans file a
// screen, the two bulletins the second visit's end wrote, and each bulletin as a terminal
// shows it. Pauses and the ANSI probe run at PAUSE_PERCENT (10 unless given) of their time.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "base/text.h"
#include "screenshots/demo_board.h"
#include "support/child_session.h"
#include "support/screen.h"
#include "support/temp_dir.h"

namespace fm::shots {

namespace {

using test::ChildSession;

constexpr int kScreenMs = 5000;  // a loaded machine needs far less
constexpr int kQuietMs = 80;     // the door sends a screen in one go, then waits
constexpr int kExitMs = 5000;
constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kEnterPrompt = " Press (ENTER) to Continue ";
constexpr std::string_view kCorrect = "< Correct! >";
constexpr int kBulletinLines = 19;

// The caller's side of one visit: keys, waits for finished screens, and saved captures.
class Caller {
 public:
  Caller(const std::string& work, const std::string& door, int pause_percent,
         const std::string& out_dir)
      : out_dir_(out_dir) {
    session_ = ChildSession::InPty(
        {door, {"-D", "DOOR32.SYS", "--pause-percent", std::to_string(pause_percent)}, work, {}});
    if (!session_->WaitForBytes("\x1b[6n", kScreenMs)) Fail("no ANSI probe");
    session_->Send("\x1b[25;80R");
  }

  void Key(std::string_view keys) {
    mark_ = session_->output.size();
    session_->Send(keys);
  }

  // Waits for a screen drawn after the last key that shows every text (and has the cursor
  // at row, col when row is given), and for the door to stop sending.
  void AwaitScreen(std::initializer_list<std::string_view> texts, int row = 0, int col = 0) {
    auto ready = [&] {
      if (session_->output.find(kClear, mark_) == std::string::npos) return false;
      for (std::string_view t : texts)
        if (!session_->ScreenHas(t)) return false;
      return row == 0 ||
             (session_->screen.CursorRow() == row && session_->screen.CursorCol() == col);
    };
    if (!session_->WaitFor(ready, kScreenMs))
      Fail("screen with \"" + std::string(*texts.begin()) + "\"");
    Settle();
  }

  // Waits for text to appear on the screen as it stands (an echo, a message).
  void AwaitText(std::string_view text) {
    if (!session_->WaitForText(text, kScreenMs)) Fail("\"" + std::string(text) + "\"");
    Settle();
  }

  // The screen's bytes from its clear up to end (everything so far by default).
  void Save(const std::string& name, size_t end = std::string::npos) {
    const std::string& out = session_->output;
    if (end == std::string::npos) end = out.size();
    size_t start = out.rfind(kClear, end);
    if (start == std::string::npos) Fail("a clear before " + name);
    // Take in the colour the screen is cleared with.
    size_t esc = out.rfind('\x1b', start - 1);
    if (esc != std::string::npos && out.find_first_not_of("\x1b[0123456789;", esc) == start - 1 &&
        out[start - 1] == 'm')
      start = esc;
    std::ofstream f(out_dir_ + "/" + name + ".ans", std::ios::binary | std::ios::trunc);
    f.write(out.data() + start, static_cast<std::streamsize>(end - start));
    if (!f) throw std::runtime_error("cannot write " + name + ".ans in " + out_dir_);
  }

  // Answers the question on the board right and saves the board as it shows "< Correct! >".
  void AnswerRight(const std::string& bank, const std::string& name) {
    const test::Screen& s = session_->screen;
    // The fields at their stored widths: the art shows again past a choice's 35 columns.
    std::string key = RightAnswer(bank, s.Text(4, 20, 20 + 50), s.Text(8, 30, 30 + 34));
    if (key.empty()) Fail("the board's question in " + bank);
    Key(key + "\r");  // the board takes its answer with Enter
    std::string shown = std::string(kCorrect) + "\x1b[0m";
    if (!session_->WaitForBytes(shown, kScreenMs)) Fail("\"< Correct! >\" after " + key);
    if (!name.empty()) Save(name, session_->output.find(shown, mark_) + shown.size());
  }

  void AwaitExit() {
    int status = session_->WaitExit(kExitMs);
    if (status != 0) Fail("a normal exit (status " + std::to_string(status) + ")");
  }

 private:
  void Settle() {
    for (size_t seen = std::string::npos; seen != session_->output.size();) {
      seen = session_->output.size();
      session_->WaitFor([&] { return session_->output.size() != seen; }, kQuietMs);
    }
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("waited in vain for " + what + "; the screen:\n" +
                             session_->screen.Dump());
  }

  std::string out_dir_;
  std::unique_ptr<ChildSession> session_;
  size_t mark_ = 0;
};

constexpr int kAnswerRow = 13, kAnswerCol = 50;

void AwaitMenu(Caller& v) {
  v.AwaitScreen({"M a i n  M e n u"}, 17, 51);  // the cursor in the selection field
}

// Screens a menu key opens: the key, a text on the screen, its prompt, the capture's name,
// and the key that goes back to the menu.
struct MenuScreen {
  std::string_view key, text, prompt, name, back;
};

constexpr MenuScreen kMenuScreens[] = {
    {"H", "H i g h   S c o r e s", kEnterPrompt, "high-scores", "\r"},
    {"L", "T h e   O w n e r ' s   L i s t", kEnterPrompt, "owner-list", "\r"},
    {"I", "I n s t r u c t i o n s", "(E) to Exit", "instructions", "E"},
};

// Title, new-player panel with the team typed in, menu, a question answered right; then Q.
void FirstVisit(const std::string& work, const std::string& door, const std::string& bank,
                int pause_percent, const std::string& out) {
  WriteDropFile(work, kNewCaller);
  Caller v(work, door, pause_percent, out);
  v.AwaitScreen({"Test your knowledge", kEnterPrompt});
  v.Save("title");
  v.Key("\r");
  v.AwaitScreen({"N e w   P l a y e r"});
  v.Key(kNewTeam);
  v.AwaitText(kNewTeam);
  v.Save("new-player");
  v.Key("\r");
  AwaitMenu(v);
  v.Save("main-menu");
  v.Key("P");
  v.AwaitScreen({"1 of 10"}, kAnswerRow, kAnswerCol);
  v.AnswerRight(bank, "game-board");
  v.AwaitText("2 of 10");
  v.Key("Q\r");
  v.AwaitScreen({"Thank you for playing!", kEnterPrompt});
  v.Key("\r");
  v.AwaitExit();
}

// The team taken with one answer, then the lists, the instructions and the way out.
void SecondVisit(const std::string& work, const std::string& door, const std::string& bank,
                 int pause_percent, const std::string& out) {
  WriteDropFile(work, kContender);
  Caller v(work, door, pause_percent, out);
  v.AwaitScreen({"Test your knowledge", kEnterPrompt});
  v.Key("\r");
  AwaitMenu(v);
  v.Key("P");
  v.AwaitScreen({"1 of 10"}, kAnswerRow, kAnswerCol);
  v.AnswerRight(bank, "");
  v.AwaitScreen({"You are now the new Owner.", kEnterPrompt});
  v.Save("new-owner");
  v.Key("\r");
  AwaitMenu(v);
  for (const MenuScreen& m : kMenuScreens) {
    v.Key(m.key);
    v.AwaitScreen({m.text, m.prompt});
    v.Save(std::string(m.name));
    v.Key(m.back);
    AwaitMenu(v);
  }
  v.Key("Q");
  v.AwaitScreen({"Thank you for playing!", kEnterPrompt});
  v.Save("goodbye");
  v.Key("\r");
  v.AwaitExit();
}

// The lines of a bulletin as a terminal shows them, rows of 80 cells without line breaks.
// The header lines fill all 80 columns before their CR LF; a terminal holds the cursor at
// the margin until the next character, but ansilove wraps at once and would show a blank
// line after each of them.
std::string AsShown(std::string_view bytes, int rows) {
  static const int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour to SGR order
  test::Screen screen;
  screen.Feed(bytes);
  std::string out;
  for (int r = 1; r <= rows; ++r) {
    std::string text = screen.Row(r);
    for (int c = 1; c <= 80; ++c) {
      test::Cell cell = screen.At(r, c);
      out += "\x1b[0;" + std::string(cell.fg >= 8 ? "1;" : "") +
             std::to_string(30 + kAnsiColour[cell.fg & 7]) + ";" +
             std::to_string(40 + kAnsiColour[cell.bg & 7]) + "m" + text[c - 1];
    }
  }
  return out;
}

// Keeps the bulletin as written, and its picture form.
void KeepBulletin(const std::string& work, const std::string& name, const std::string& out,
                  const std::string& picture) {
  std::string bytes = ReadFile(work + "/" + name);
  WriteFile(out + "/" + name, bytes);
  WriteFile(out + "/" + picture + ".ans", AsShown(bytes, kBulletinLines));
}

int Main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: %s DOOR BANK OUTDIR [PAUSE_PERCENT]\n", argv[0]);
    return 2;
  }
  std::string door = std::filesystem::absolute(argv[1]).string();
  std::string bank = std::filesystem::absolute(argv[2]).string();
  std::string out = argv[3];
  int pause_percent = 10;
  if (argc == 5 && !ReadWholeNumber(argv[4], 0, 1000, &pause_percent)) {
    std::fprintf(stderr, "%s: PAUSE_PERCENT must be 0 to 1000, not %s\n", argv[0], argv[4]);
    return 2;
  }
  try {
    std::filesystem::create_directories(out);
    test::TempDir work;
    LayOutInstallation(work.path(), bank);
    FirstVisit(work.path(), door, bank, pause_percent, out);
    SecondVisit(work.path(), door, bank, pause_percent, out);
    KeepBulletin(work.path(), "HIGH15.ANS", out, "bulletin-ansi");
    KeepBulletin(work.path(), "HIGH15.ASC", out, "bulletin-ascii");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "capture_screens: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace fm::shots

int main(int argc, char** argv) {
  return fm::shots::Main(argc, argv);
}
