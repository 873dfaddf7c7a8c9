#include "tools/bank_wording.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/shown_text.h"

namespace fm::sysop {

namespace {

// CP437 letters: ASCII, the accented ones (0x80-0x9A, 0xA0-0xA5) and sharp s.
bool IsWordByte(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
         (b >= 0x80 && b <= 0x9A) || (b >= 0xA0 && b <= 0xA5) || b == 0xE1;
}

char LowerByte(unsigned char b) {
  switch (b) {
    case 0x80:
      return '\x87';  // Ç ç
    case 0x8E:
      return '\x84';  // Ä ä
    case 0x8F:
      return '\x86';  // Å å
    case 0x90:
      return '\x82';  // É é
    case 0x92:
      return '\x91';  // Æ æ
    case 0x99:
      return '\x94';  // Ö ö
    case 0x9A:
      return '\x81';  // Ü ü
    case 0xA5:
      return '\xA4';  // Ñ ñ
    default:
      return static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
  }
}

// An upper-case letter is one that has a lower-case form of its own.
bool IsUpperByte(unsigned char b) {
  return static_cast<unsigned char>(LowerByte(b)) != b;
}

std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text) out += LowerByte(static_cast<unsigned char>(c));
  return out;
}

bool StartsUpper(std::string_view word) {
  return !word.empty() && IsUpperByte(static_cast<unsigned char>(word[0]));
}

struct Token {
  std::string text;   // as written
  std::string lower;  // lower case
  bool after_space;   // one blank, and nothing else, since the previous token
};

// The words of a text: runs of letters and digits, without a possessive "'s".
std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> out;
  size_t i = 0, previous_end = 0;
  while (i < text.size()) {
    if (!IsWordByte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && IsWordByte(static_cast<unsigned char>(text[i]))) ++i;
    std::string_view word = text.substr(start, i - start);
    std::string_view gap = text.substr(previous_end, start - previous_end);
    previous_end = i;
    if (!out.empty() && gap == "'" && (word == "s" || word == "S")) continue;
    out.push_back({std::string(word), Lower(word), !out.empty() && gap == " "});
  }
  return out;
}

constexpr std::string_view kStopWords[] = {
    "a",      "about",   "after",  "against", "all",     "also",    "an",      "and",    "another",
    "any",    "are",     "as",     "at",      "be",      "beat",    "beating", "became", "become",
    "before", "between", "both",   "but",     "by",      "called",  "can",     "city",   "club",
    "could",  "country", "did",    "do",      "does",    "during",  "each",    "every",  "famous",
    "first",  "for",     "from",   "game",    "games",   "had",     "has",     "have",   "he",
    "her",    "his",     "how",    "if",      "in",      "into",    "is",      "it",     "its",
    "just",   "known",   "last",   "made",    "make",    "many",    "more",    "most",   "much",
    "named",  "new",     "no",     "not",     "of",      "on",      "only",    "or",     "other",
    "over",   "play",    "played", "player",  "players", "playing", "plays",   "record", "school",
    "season", "seasons", "second", "she",     "should",  "so",      "some",    "such",   "team",
    "teams",  "than",    "that",   "the",     "their",   "then",    "there",   "these",  "they",
    "third",  "this",    "those",  "to",      "very",    "was",     "were",    "what",   "when",
    "where",  "which",   "while",  "who",     "whom",    "whose",   "why",     "will",   "win",
    "wins",   "with",    "won",    "would",   "year",    "years"};

constexpr std::string_view kNumberWords[] = {"one",   "two",   "three", "four", "five",   "six",
                                             "seven", "eight", "nine",  "ten",  "eleven", "twelve"};

template <size_t N>
bool In(const std::string_view (&words)[N], std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// "1960", "1960s", "15th".
bool IsNumberish(std::string_view lower) {
  size_t digits = 0;
  while (digits < lower.size() && lower[digits] >= '0' && lower[digits] <= '9') ++digits;
  if (digits == 0) return false;
  std::string_view rest = lower.substr(digits);
  return rest.empty() || rest == "s" || rest == "st" || rest == "nd" || rest == "rd" ||
         rest == "th";
}

bool IsYear(std::string_view lower) {
  return lower.size() == 4 &&
         std::all_of(lower.begin(), lower.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         (lower.starts_with("18") || lower.starts_with("19") || lower.starts_with("20"));
}

// A word that can tell one answer or subject from another.
bool Distinctive(std::string_view lower) {
  return lower.size() >= 3 && !In(kStopWords, lower) && !In(kNumberWords, lower) &&
         !IsNumberish(lower);
}

// Plural and singular alike.
std::string Stem(std::string_view lower) {
  if (lower.size() > 3 && lower.back() == 's' && !lower.ends_with("ss")) lower.remove_suffix(1);
  return std::string(lower);
}

// What a text is about: its distinctive words, stemmed, and its years.
std::set<std::string> Subject(const std::vector<Token>& tokens) {
  std::set<std::string> out;
  for (const Token& t : tokens)
    if (Distinctive(t.lower) || IsYear(t.lower)) out.insert(Stem(t.lower));
  return out;
}

std::string QuestionText(const BankQuestion& q) {
  if (q.line1.empty()) return q.line2;
  if (q.line2.empty()) return q.line1;
  return q.line1 + " " + q.line2;
}

int RightIndex(char right) {
  if (right >= 'A' && right <= 'D') return right - 'A';
  if (right >= 'a' && right <= 'd') return right - 'a';
  return -1;
}

// Whether text names answer: the whole answer, or for a name of several words its last word
// (a surname, a team's nickname) when the choices do not share it and it does not follow a
// different capitalised word there ("Tom Dempsey" does not name "Jack Dempsey").
bool Names(const std::vector<Token>& text, const std::vector<Token>& answer,
           const std::set<std::string>& other_choices) {
  for (size_t i = 0; i + answer.size() <= text.size(); ++i) {
    bool whole = true;
    for (size_t k = 0; k < answer.size() && whole; ++k)
      whole = text[i + k].lower == answer[k].lower;
    if (whole) return true;
  }
  if (answer.size() < 2) return false;
  const Token& last = answer.back();
  if (!StartsUpper(last.text) || !Distinctive(last.lower) || other_choices.count(last.lower))
    return false;
  const std::string& before = answer[answer.size() - 2].text;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i].text != last.text) continue;
    bool other_name =
        i > 0 && text[i].after_space && StartsUpper(text[i - 1].text) && text[i - 1].text != before;
    if (!other_name) return true;
  }
  return false;
}

std::string Quoted(std::string_view cp437) {
  return "\"" + ShownText(cp437) + "\"";
}

void CheckGiveaways(BankContents* bank) {
  const std::vector<BankQuestion>& qs = bank->questions;
  std::vector<std::vector<Token>> texts;
  std::vector<std::set<std::string>> subjects;
  std::map<std::string, size_t> questions_with;  // subject word -> how many texts have it
  for (const BankQuestion& q : qs) {
    texts.push_back(Tokens(QuestionText(q)));
    subjects.push_back(Subject(texts.back()));
    for (const std::string& w : subjects.back()) ++questions_with[w];
  }
  // A word many questions use says little about what two of them share.
  const size_t common = std::max<size_t>(3, qs.size() / 30);
  for (size_t a = 0; a < qs.size(); ++a) {
    int right = RightIndex(qs[a].right);
    if (right < 0) continue;
    const std::string& answer_text = qs[a].choices[right];
    std::vector<Token> answer = Tokens(answer_text);
    if (std::none_of(answer.begin(), answer.end(),
                     [](const Token& t) { return Distinctive(t.lower); }))
      continue;
    std::set<std::string> other_choices, answer_words;
    for (int c = 0; c < 4; ++c)
      if (c != right)
        for (const Token& t : Tokens(qs[a].choices[c])) other_choices.insert(t.lower);
    for (const Token& t : answer) answer_words.insert(Stem(t.lower));
    // A one-word answer ("England") turns up in other questions more often by chance.
    const int needed = answer.size() >= 2 ? 2 : 3;
    for (size_t b = 0; b < qs.size(); ++b) {
      if (b == a || qs[b].number == qs[a].number || (qs[b].allowed & kCheckGiveaway)) continue;
      if (!Names(texts[b], answer, other_choices)) continue;
      std::vector<std::string> shared;
      int weight = 0;
      for (const std::string& w : subjects[a]) {
        if (!subjects[b].count(w) || answer_words.count(w)) continue;
        size_t uses = questions_with[w];
        if (uses > common) continue;
        weight += uses <= 3 ? 2 : 1;
        shared.push_back("\"" + ShownText(w) + "\"");
      }
      if (weight < needed) continue;
      std::string words;
      for (const std::string& w : shared) words += (words.empty() ? "" : ", ") + w;
      bank->diagnostics.push_back({qs[b].where, false,
                                   "question " + std::to_string(qs[b].number) + " names " +
                                       Quoted(answer_text) + ", the right answer of question " +
                                       std::to_string(qs[a].number) + ", and both speak of " +
                                       words + ": a caller who meets both is told the answer"});
    }
  }
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  for (size_t i = 0; i < line.size();) {
    size_t start = line.find_first_not_of(' ', i);
    if (start == std::string_view::npos) break;
    size_t end = std::min(line.find(' ', start), line.size());
    out.emplace_back(line.substr(start, end - start));
    i = end;
  }
  return out;
}

// A word that starts with a capital, after any opening quote or bracket.
bool Capitalised(std::string_view word) {
  size_t i = word.find_first_not_of("'\"(");
  return i != std::string_view::npos && IsUpperByte(static_cast<unsigned char>(word[i]));
}

bool EndsInLetterOrDigit(std::string_view word) {
  return !word.empty() && IsWordByte(static_cast<unsigned char>(word.back()));
}

bool EndsSentence(std::string_view word) {
  return !word.empty() && (word.back() == '.' || word.back() == '?' || word.back() == '!');
}

std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

std::string TrimToWord(std::string_view text) {
  size_t start = 0, end = text.size();
  while (start < end && !IsWordByte(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && !IsWordByte(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(start, end - start));
}

void CheckSplit(const BankQuestion& q, std::vector<Diagnostic>* out) {
  std::vector<std::string> first = Words(q.line1), second = Words(q.line2);
  if (first.empty() || second.empty()) return;
  // The capitalised words that end line 1, leaving out the first word of a sentence.
  size_t start = first.size();
  while (start > 0) {
    size_t i = start - 1;
    bool sentence_start = i == 0 || EndsSentence(first[i - 1]);
    if (!Capitalised(first[i]) || !EndsInLetterOrDigit(first[i]) || sentence_start) break;
    start = i;
  }
  if (start == first.size() || !Capitalised(second[0])) return;
  // The name goes on over the capitalised words that begin line 2.
  size_t end = 0;
  while (end < second.size() && Capitalised(second[end])) {
    if (!EndsInLetterOrDigit(second[end++])) break;
  }
  std::string name = TrimToWord(Join(first, start, first.size()) + " " + Join(second, 0, end));
  std::string line1 = Join(first, 0, start);
  std::string line2 = Join(first, start, first.size()) + " " + q.line2;
  std::string message =
      "question " + std::to_string(q.number) + ": the line break splits " + Quoted(name) + "; ";
  if (line2.size() > kQuestionLineWidth) {
    message += "breaking before " + Quoted(first[start]) + " makes the second line " +
               std::to_string(line2.size()) + " characters long, so reword it";
  } else {
    message +=
        "break before " + Quoted(first[start]) + ": " + Quoted(line1) + " / " + Quoted(line2);
  }
  out->push_back({q.where, false, message});
}

// Whether a choice is read with "an" before it (an Audible, an 8, an NFL team), by its
// spelling, with the common exceptions (a one, a union, an hour).
bool TakesAn(std::string_view choice) {
  std::vector<std::string> words = Words(choice);
  if (words.empty()) return false;
  std::string word = TrimToWord(words[0]);
  if (word.empty()) return false;
  std::string lower = Lower(word);
  if (lower[0] >= '0' && lower[0] <= '9') {
    std::string digits;
    for (char c : word)
      if (c >= '0' && c <= '9') {
        digits += c;
      } else if (c != ',') {
        break;
      }
    bool eleven_or_eighteen = digits.starts_with("11") || digits.starts_with("18");
    return digits[0] == '8' || (eleven_or_eighteen && (digits.size() == 2 || digits.size() == 5));
  }
  bool initials = word.size() >= 2 && std::all_of(word.begin(), word.end(), [](char c) {
                    return !IsWordByte(static_cast<unsigned char>(c)) ||
                           IsUpperByte(static_cast<unsigned char>(c));
                  });
  if (initials) return std::string_view("aefhilmnorsx").find(lower[0]) != std::string_view::npos;
  for (std::string_view prefix : {"one", "once", "uni", "use", "usu", "uti", "eu"})
    if (lower.starts_with(prefix)) return false;
  for (std::string_view prefix : {"hour", "honest", "honor", "honour", "heir"})
    if (lower.starts_with(prefix)) return true;
  // a, e, i, o, u, and the accented vowels of CP437.
  return std::string_view(
             "aeiou\x81\x82\x83\x84\x85\x86\x88\x89\x8A\x8B\x8C\x8D\x91\x93\x94"
             "\x95\x96\x97\xA0\xA1\xA2\xA3")
             .find(lower[0]) != std::string_view::npos;
}

void CheckArticle(const BankQuestion& q, std::vector<Diagnostic>* out) {
  std::vector<std::string> words = Words(QuestionText(q));
  if (words.empty()) return;
  std::string last = Lower(words.back());
  if (last != "a?" && last != "an?") return;
  bool an = last == "an?";
  int fits = 0, which = 0;
  for (int c = 0; c < 4; ++c)
    if (TakesAn(q.choices[c]) == an) {
      ++fits;
      which = c;
    }
  if (fits != 1) return;
  out->push_back({q.where, false,
                  "question " + std::to_string(q.number) + " ends with " + Quoted(words.back()) +
                      ", which fits only choice " + std::string(1, "ABCD"[which]) + " (" +
                      Quoted(q.choices[which]) + "): end it another way"});
}

}  // namespace

void CheckWording(BankContents* bank) {
  CheckGiveaways(bank);
  for (const BankQuestion& q : bank->questions) {
    if (!(q.allowed & kCheckSplit)) CheckSplit(q, &bank->diagnostics);
    if (!(q.allowed & kCheckArticle)) CheckArticle(q, &bank->diagnostics);
  }
  SortDiagnostics(&bank->diagnostics);
}

}  // namespace fm::sysop
