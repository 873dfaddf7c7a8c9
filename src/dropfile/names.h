// Drop-file names: which format a name stands for, DORINFOx.DEF numbering by node, and
// finding a file in a directory whatever the case of its name.
#ifndef FIELDMARK_DROPFILE_NAMES_H_
#define FIELDMARK_DROPFILE_NAMES_H_

#include <ctime>
#include <string>
#include <string_view>

#include "dropfile/dropfile.h"

namespace fm {

// Files of one call are written within this many seconds of each other.
inline constexpr int kSameCallSeconds = 10;

// The format a bare name stands for exactly (any case); kNone otherwise.
DropFormat DropFormatForExactName(std::string_view file_name);

// Every name this door reads, for messages: "DOOR32.SYS, DOOR.SYS, ..., CHAIN.TXT".
std::string KnownDropFileNames();

// The part of a path's last component that names a drop file: all of it, or what follows
// a prefix that ends in a dot ("node1.door.sys"); "" when there is none.
std::string_view DropFileNamePart(std::string_view path);

// The node a DORINFOx.DEF name gives: 1-9 by digit, 0 for 10, a letter from A for 10 up to
// Z for 35 (a lower-case letter after an upper-case DORINFO counts from a for 11), or a
// decimal number; 0 when the name gives none.
int DorinfoNodeOfName(std::string_view file_name);
// How well a DORINFOx.DEF name fits node: 0 it is that node's (decimal, letter or 0-then-
// lower-case forms), 1 it is that node's in hexadecimal (DORINFO10.DEF for 16), 2 not.
int DorinfoFitForNode(std::string_view file_name, int node);

// The last part of a path.
std::string_view BaseName(std::string_view path);
// The directory part of a path ("." for a bare name).
std::string DirName(std::string_view path);

// The entry of dir whose name equals name without case; false when there is none.
bool FindNameNoCase(const std::string& dir, std::string_view name, std::string* path);
// The file's modification time; false when it cannot be read.
bool ModifiedTime(const std::string& path, std::time_t* when);

}  // namespace fm

#endif  // FIELDMARK_DROPFILE_NAMES_H_
