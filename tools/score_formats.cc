#include "tools/score_formats.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/ansi.h"
#include "base/cp437.h"
#include "base/text.h"
#include "tools/ansi_html.h"

namespace fm::sysop {

namespace {

using json = nlohmann::ordered_json;

// A field as text for the web: trimmed, CP437 in UTF-8, no control byte.
std::string WebText(std::string_view cp437) {
  std::string out;
  for (char c : Trim(WithoutControlBytes(cp437)))
    AppendUtf8(&out, Cp437ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// A number field read the way the door reads it: a whole number when it is one.
json Number(std::string_view field) {
  double value = LeadingNumber(Trim(field));
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return static_cast<int64_t>(value);
  return value;
}

json PlayerJson(const ScorePlayer& p, size_t place) {
  const PlayerRecord& r = p.record;
  return {{"place", place},
          {"name", WebText(r.Name)},
          {"team", WebText(r.Team)},
          {"title", WebText(r.Title)},
          {"points", Number(r.Points)},
          {"percent", Number(r.Percent)},
          {"score", Number(r.Score)},
          {"last_played", WebText(r.LastPlayed)},
          {"owner", p.owner}};
}

bool IsCurrent(const OwnerRecord& r) {
  return Upper(Trim(r.Days)) == "C";
}

json TenureJson(const OwnerRecord& r) {
  return {{"name", WebText(r.Name)},
          {"team", WebText(r.Team)},
          {"points", Number(r.Points)},
          {"percent", Number(r.Percent)},
          {"score", Number(r.Score)},
          {"since", WebText(r.Since)},
          {"days", IsCurrent(r) ? json(nullptr) : Number(r.Days)},
          {"current", IsCurrent(r)}};
}

// The Owner history laid out as the Owner's list shows it, as ANSI text (CP437): a bright
// red heading, yellow column names, a light magenta line a tenure.
std::string OwnerHistoryAnsi(const std::vector<OwnerRecord>& owners) {
  std::string t = Sgr("0;1;31") + std::string(24, ' ') + "T h e   O w n e r ' s   L i s t\r\n\r\n";
  t += Sgr("33") + "Name" + std::string(24, ' ') + "Acquired   Days Per% Score   Team\r\n";
  t += Sgr("35");
  if (owners.empty()) t += "Nobody has ever been an Owner.\r\n";
  for (const OwnerRecord& r : owners)
    t += FitPrintable(r.Name, 27) + " " + FitPrintable(r.Since, 10) + " " +
         FitPrintable(r.Days, 4) + " " + FitPrintable(r.Percent, 3) + "% " +
         FitPrintable(r.Score, 7) + " " + Trim(FitPrintable(r.Team, 25)) + "\r\n";
  return t + kAnsiReset;
}

constexpr const char* kPageHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Fieldmark High Scores</title>
<style>
body { background: #000000; color: #aaaaaa; margin: 1em; }
pre { font-family: "DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace;
      font-size: 16px; line-height: 1.25; margin: 0 0 2em 0; }
</style>
</head>
<body>
)";

}  // namespace

std::string ScoresJson(const ScoreTable& table) {
  json players = json::array();
  for (size_t i = 0; i < table.players.size(); ++i)
    players.push_back(PlayerJson(table.players[i], i + 1));
  json owners = json::array();
  for (const OwnerRecord& r : table.owners) owners.push_back(TenureJson(r));
  json doc = {{"players", std::move(players)}, {"owners", std::move(owners)}};
  // A site may inline the document in a <script> block, which a "</script>" in a name would
  // end. "<" occurs only inside strings, where \u003c reads as the same character.
  std::string text;
  for (char c : doc.dump(2)) {
    if (c == '<') {
      text += "\\u003c";
    } else {
      text += c;
    }
  }
  return text + "\n";
}

std::string ScoresHtml(const ScoreTable& table) {
  std::string page = kPageHead;
  page += "<pre>";
  page += AnsiToHtml(table.ansi_bulletin);
  page += "</pre>\n<pre>";
  page += AnsiToHtml(OwnerHistoryAnsi(table.owners));
  page += "</pre>\n</body>\n</html>\n";
  return page;
}

}  // namespace fm::sysop
