// questions build SOURCE OUT, questions dump BANK, questions check SOURCE|BANK.
#include <iostream>
#include <memory>

#include "base/whole_file.h"
#include "install/bank_file.h"
#include "install/bank_source.h"
#include "tools/bank_wording.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

namespace {

constexpr int kPlaceTool = 9001;

std::string ReadInputFile(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, kPlaceTool)) throw SysopError(path + ": no such file");
  return bytes;
}

// A source begins, after any blank space, with a comment or a block; a bank with a number.
bool LooksLikeSource(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  size_t first = bytes.find_first_not_of(" \r\n");
  return first == std::string_view::npos || bytes[first] == '[' || bytes[first] == '#';
}

void Report(const std::string& path, std::string_view unit, const std::vector<Diagnostic>& ds) {
  for (const Diagnostic& d : ds) {
    std::cerr << path;
    if (d.where != 0) std::cerr << (unit == "line" ? ":" : ": record ") << d.where;
    std::cerr << (d.error ? ": error: " : ": warning: ") << d.message << "\n";
  }
}

int Build(const std::string& source, const std::string& out) {
  BankContents bank = ParseBankSource(ReadInputFile(source));
  CheckWording(&bank);
  Report(source, "line", bank.diagnostics);
  if (size_t errors = ErrorCount(bank.diagnostics); errors > 0)
    throw SysopError("build refused: " + std::to_string(errors) + " error(s) in " + source + "; " +
                     out + " not written");
  WriteFileAtomically(out, BuildBank(bank.questions), kPlaceTool);
  std::cout << out << ": " << bank.questions.size() << " questions\n";
  return 0;
}

int Dump(const std::string& path) {
  BankContents bank = ReadBank(ReadInputFile(path));
  std::cout << DumpSource(bank);
  Report(path, "record", bank.diagnostics);
  return 0;
}

int Check(const std::string& path) {
  std::string bytes = ReadInputFile(path);
  bool source = LooksLikeSource(bytes);
  BankContents bank = source ? ParseBankSource(bytes) : ReadBank(bytes);
  CheckWording(&bank);
  Report(path, source ? "line" : "record", bank.diagnostics);
  size_t errors = ErrorCount(bank.diagnostics);
  std::cout << path << ": " << (source ? "source" : "bank") << " of " << bank.questions.size()
            << " questions, " << errors << " error(s), " << bank.diagnostics.size() - errors
            << " warning(s)\n";
  return errors == 0 ? 0 : 1;
}

}  // namespace

void DefineQuestionsCommand(CommandLine& command) {
  auto paths = std::make_shared<std::vector<std::string>>(2);

  CommandLine& build = command.Subcommand(
      "build", "Compile a question source into a bank; refuses a source with errors");
  build.Argument("SOURCE", &(*paths)[0], "The source text (UTF-8)");
  build.Argument("OUT", &(*paths)[1], "The bank to write, such as FMQUEST1.DAT");
  build.Runs([=] { return Build((*paths)[0], (*paths)[1]); });

  CommandLine& dump = command.Subcommand("dump", "Write a bank back as source on standard output");
  dump.Argument("BANK", &(*paths)[0], "The bank to read");
  dump.Runs([=] { return Dump((*paths)[0]); });

  CommandLine& check = command.Subcommand(
      "check", "Report every problem of a source or a bank; exits 1 when there are errors");
  check.Argument("FILE", &(*paths)[0], "A source or a bank");
  check.Runs([=] { return Check((*paths)[0]); });
}

}  // namespace fm::sysop
