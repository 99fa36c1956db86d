// What a name that a user typed stands for: find_file, the case-blind lookup, and same_file, the
// test whether two names stand for one file.
#pragma once

#include <string>

#include "io/file_system.hpp"

namespace quorvex::io {

// The file a user's name stands for: the name itself when it exists; otherwise the one entry of
// its folder (each folder of the path likewise) whose name differs only in case (the first in
// name order when several do); otherwise a new file of the name as given, in the folder so
// found. DOS names were blind to case and menus upper-case what is typed.
std::string find_file(FileSystem& system, const std::string& name);
// The same on the machine's own file system.
std::string find_file(const std::string& name);

// True when the names `a` and `b`, each found as find_file finds it, are one existing file: the
// same device and inode after links, whatever the names look like (a hard link, a symbolic link,
// another case of the name, "./" or ".." in the path). A name that stands for no existing file
// is the same as nothing, not even itself.
bool same_file(FileSystem& system, const std::string& a, const std::string& b);

}  // namespace quorvex::io
