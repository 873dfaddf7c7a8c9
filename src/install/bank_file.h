// The question bank as the door reads it (FMQUEST1.DAT): 246-byte records, the number plain
// and every other field scrambled with the door's key. Made from and turned back into the
// questions of a source (install/bank_source.h).
#ifndef FIELDMARK_INSTALL_BANK_FILE_H_
#define FIELDMARK_INSTALL_BANK_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "install/bank_source.h"

namespace fm {

// One record a question, in the given order.
std::string BuildBank(const std::vector<BankQuestion>& questions);
// Every whole record, where = its record number. Errors for what the door would stumble on:
// a number it never draws or matches, a bad right letter, unprintable text, a partial record
// at the end, a number used twice; warnings for the numbers with no question and for a right
// letter in lower case (which the door plays). Records whose number cannot be read are left
// out of questions.
BankContents ReadBank(std::string_view bytes);
// The questions of a bank as a source that build always takes back: each record without
// errors as a block (a bank BuildBank made comes back byte for byte), each record with an
// error as a comment that says why. The rebuilt bank then plays as the old one did, less the
// questions the door could not play right.
std::string DumpSource(const BankContents& bank);

}  // namespace fm

#endif  // FIELDMARK_INSTALL_BANK_FILE_H_
