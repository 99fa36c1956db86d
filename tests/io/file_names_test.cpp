/*
 * Checks same_file on real files in a scratch folder: one file reached through a hard link, a
 * symbolic link, another letter case and a dotted path must match, while a twin with equal bytes
 * or a name that leads nowhere must not.
 */
#include "io/file_names.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/posix_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

TEST(SameFile, ComparesNamesAsFiles) {
  support::ScratchFolder folder;
  folder.make_folder("Field");
  folder.write("Field/obs.dat", "A\n");
  folder.write("Field/other.dat", "A\n");  // the same bytes, another file
  std::filesystem::create_hard_link(folder.path("Field/obs.dat"), folder.path("hard.dat"));
  // A relative link target is taken from the link's own folder, so this reaches the scratch copy.
  std::filesystem::create_symlink("Field/obs.dat", folder.path("soft.dat"));
  std::filesystem::create_symlink("nowhere.dat", folder.path("dangling.dat"));
  PosixFileSystem system;
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Field/obs.dat", "Field/obs.dat", true},
      {"FIELD/OBS.DAT", "field/Obs.dat", true},  // found blind to case
      {"hard.dat", "Field/obs.dat", true},
      {"SOFT.DAT", "hard.dat", true},
      {"Field/../Field/./obs.dat", "Field/obs.dat", true},
      {"Field/other.dat", "Field/obs.dat", false},
      {"Field/new.dat", "Field/obs.dat", false},  // not there yet
      {"Field/new.dat", "Field/new.dat", false},  // nothing is the same as nothing
      {"dangling.dat", "nowhere.dat", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_file(system, folder.path(c.a), folder.path(c.b)), c.same) << c.a << " " << c.b;
  }
  // Two cases asked about this name; a comparison must not create the file it looks for.
  EXPECT_FALSE(folder.exists("Field/new.dat"));
}

}  // namespace
}  // namespace quorvex::io
