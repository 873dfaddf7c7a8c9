// Text from the door's files on its way to the sysop's terminal: CP437 turned into UTF-8,
// and every control byte shown as <1B>, so that a damaged or hostile record cannot send the
// sysop's terminal an escape sequence.
#ifndef FIELDMARK_INSTALL_SHOWN_TEXT_H_
#define FIELDMARK_INSTALL_SHOWN_TEXT_H_

#include <string>
#include <string_view>

namespace fm {

std::string ShownText(std::string_view cp437);
// How many columns a ShownText takes: its UTF-8 characters.
size_t ShownWidth(std::string_view shown);

}  // namespace fm

#endif  // FIELDMARK_INSTALL_SHOWN_TEXT_H_
