// The question bank as the door reads it (FMQUEST1.DAT): 246-byte records, the number plain
// and every other field scrambled with the door's key. Made from and turned back into the
// questions of a source (tools/bank_source.h).
#ifndef FIELDMARK_TOOLS_BANK_FILE_H_
#define FIELDMARK_TOOLS_BANK_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "tools/bank_source.h"

namespace fm::sysop {

// One record a question, in the given order.
std::string BuildBank(const std::vector<BankQuestion>& questions);
// Every whole record, where = its record number. Errors for what the door would stumble on:
// a number it never draws or matches, a bad right letter, unprintable text, a partial record
// at the end, a number used twice; a warning for the numbers with no question. Records whose
// number cannot be read are left out of questions.
BankContents ReadBank(std::string_view bytes);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_BANK_FILE_H_
