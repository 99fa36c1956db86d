#include "support/memory_file_system.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/posix_file_system.hpp"
#include "io/units.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

using Names = std::vector<std::string>;

// Everything an open file reads from its position on.
std::string rest_of(File& file) {
  std::string bytes;
  char buffer[7];  // small, so a read is done in several pieces
  std::size_t got = 0;
  while (file.read(buffer, sizeof buffer, got) == 0 && got > 0) bytes.append(buffer, got);
  return bytes;
}

std::string contents(const MemoryFileSystem& system, const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(system.get(path, bytes)) << path;
  return bytes;
}

TEST(MemoryFileSystem, OpensReadsWritesAndCutsFiles) {
  MemoryFileSystem system;
  std::unique_ptr<File> file;
  ASSERT_EQ(system.open("f", Access::read_write, file), 0);
  ASSERT_EQ(file->write("one\ntwo\n"), 0);
  ASSERT_EQ(file->truncate(4), 0);
  ASSERT_EQ(file->seek(0), 0);
  EXPECT_EQ(rest_of(*file), "one\n");

  // Writing past the end and extending with truncate both fill with NULs.
  ASSERT_EQ(file->seek(6), 0);
  ASSERT_EQ(file->write("x"), 0);
  ASSERT_EQ(file->truncate(9), 0);
  const std::string expected("one\n\0\0x\0\0", 9);
  EXPECT_EQ(contents(system, "f"), expected);
  FileInfo info;
  ASSERT_EQ(file->info(info), 0);
  EXPECT_EQ(info.size, 9);
  EXPECT_TRUE(info.regular);
  EXPECT_EQ(info.permissions, 0644u);

  // "./f" is the same file, and sees the other's writes without a flush.
  std::unique_ptr<File> reader;
  ASSERT_EQ(system.open("./f", Access::read, reader), 0);
  FileInfo other;
  ASSERT_EQ(reader->info(other), 0);
  EXPECT_TRUE(other.same_file(info));
  EXPECT_EQ(rest_of(*reader), expected);
  EXPECT_EQ(reader->write("no"), EBADF);  // opened for reading
  EXPECT_EQ(reader->truncate(0), EINVAL);
  ASSERT_EQ(file->seek(9), 0);
  ASSERT_EQ(file->write("yz"), 0);
  EXPECT_EQ(rest_of(*reader), "yz");
  EXPECT_EQ(file->seek(-1), EINVAL);

  EXPECT_EQ(file->close(), 0);
  EXPECT_EQ(file->close(), 0);  // a second close does nothing
  EXPECT_EQ(file->write("late"), EBADF);
  EXPECT_EQ(system.paths(), (Names{"/dev/null", "f"}));
}

// A file of megabytes, as a plot is, written record by record, overwritten, cut and extended
// across the blocks it is held in, reads as the same operations on one string give.
TEST(MemoryFileSystem, AFileOfManyBlocksReadsAsOneString) {
  MemoryFileSystem system;
  std::unique_ptr<File> file;
  ASSERT_EQ(system.open("big", Access::read_write, file), 0);
  std::string expected;
  for (int i = 0; expected.size() < 300000; ++i) {
    const std::string record = "PU" + std::to_string(i * 7919 % 100003) + ";\n";
    ASSERT_EQ(file->write(record), 0);
    expected += record;
  }
  // Over the end of the first block and past the end of the file.
  ASSERT_EQ(file->seek(65530), 0);
  ASSERT_EQ(file->write("ACROSS"), 0);
  expected.replace(65530, 6, "ACROSS");
  ASSERT_EQ(file->seek(int64_t(expected.size()) + 70000), 0);
  ASSERT_EQ(file->write("END"), 0);
  expected += std::string(70000, '\0') + "END";
  EXPECT_EQ(contents(system, "big"), expected);
  ASSERT_EQ(file->seek(0), 0);
  EXPECT_EQ(rest_of(*file), expected);
  // Cut in the middle of a block, then extended: NULs, not the bytes that were cut.
  ASSERT_EQ(file->truncate(131072 + 100), 0);
  ASSERT_EQ(file->truncate(200000), 0);
  expected = expected.substr(0, 131072 + 100) + std::string(200000 - 131072 - 100, '\0');
  EXPECT_EQ(contents(system, "big"), expected);
  EXPECT_EQ(system.bytes(), expected.size());
  system.put("big", "small");
  EXPECT_EQ(contents(system, "big"), "small");
  ASSERT_EQ(file->seek(0), 0);
  EXPECT_EQ(rest_of(*file), "small");
}

TEST(MemoryFileSystem, ATemporaryRenamedOverTheTargetLeavesOpenFilesTheOldBytes) {
  MemoryFileSystem system;
  system.put("data/LOC.DAT", "old\n");
  std::unique_ptr<File> old_file;
  ASSERT_EQ(system.open("data/LOC.DAT", Access::read, old_file), 0);
  FileInfo old_info;
  ASSERT_EQ(old_file->info(old_info), 0);

  std::string real;
  ASSERT_EQ(system.resolve("./data/LOC.DAT", real), 0);
  EXPECT_EQ(real, "data/LOC.DAT");
  std::string temporary;
  std::unique_ptr<File> file;
  ASSERT_EQ(system.create_temporary(real, 0604, temporary, file), 0);
  EXPECT_EQ(temporary.rfind("data/.LOC.DAT.", 0), 0u) << temporary;
  ASSERT_EQ(file->write("new records\n"), 0);
  ASSERT_EQ(file->sync(), 0);
  FileInfo made;
  ASSERT_EQ(file->info(made), 0);
  EXPECT_EQ(made.permissions, 0604u);
  EXPECT_FALSE(made.same_file(old_info));
  EXPECT_EQ(system.bytes(), 4u + 12u);
  EXPECT_EQ(system.temporaries(), 1u);

  ASSERT_EQ(system.rename(temporary, real), 0);
  EXPECT_EQ(system.temporaries(), 0u);  // under the target's name now
  EXPECT_EQ(contents(system, real), "new records\n");
  Names names;
  ASSERT_EQ(system.list("data", names), 0);
  EXPECT_EQ(names, Names{"LOC.DAT"});
  FileInfo named;
  ASSERT_EQ(system.info(real, named), 0);
  EXPECT_TRUE(named.same_file(made));
  // The old file has no name now, but its open file still reads it, and it takes space until
  // it is closed.
  EXPECT_EQ(rest_of(*old_file), "old\n");
  EXPECT_EQ(system.bytes(), 4u + 12u);
  old_file->close();
  EXPECT_EQ(system.bytes(), 12u);

  // A removed file stays readable and writable through its open file; its name is gone.
  ASSERT_EQ(system.remove(real), 0);
  EXPECT_FALSE(system.exists(real));
  ASSERT_EQ(file->write("more\n"), 0);
  ASSERT_EQ(file->seek(0), 0);
  EXPECT_EQ(rest_of(*file), "new records\nmore\n");
  file->close();
  EXPECT_EQ(system.bytes(), 0u);
  EXPECT_EQ(system.paths(), Names{"/dev/null"});
}

TEST(MemoryFileSystem, ListsFoldersAndRefusesWhatIsNotThere) {
  MemoryFileSystem system;
  system.put("a/b/c.dat", "x");
  system.put("Z", "z\n");
  system.make_folder("empty/inner");

  const std::map<std::string, Names> listings = {
      {"", {"Z", "a", "empty"}}, {".", {"Z", "a", "empty"}}, {"./a", {"b"}},
      {"a/b/", {"c.dat"}},       {"empty/inner", {}},        {"/", {"dev"}},
      {"/dev", {"null"}},
  };
  for (const auto& [folder, expected] : listings) {
    Names names{"stale"};
    ASSERT_EQ(system.list(folder, names), 0) << folder;
    EXPECT_EQ(names, expected) << folder;
  }
  EXPECT_TRUE(system.exists("./Z"));
  EXPECT_TRUE(system.exists("a/b"));
  EXPECT_FALSE(system.exists("z"));  // names are kept as they are; find_file is blind to case
  FileInfo info;
  ASSERT_EQ(system.info("a/b", info), 0);
  EXPECT_FALSE(info.regular);

  // /dev/null takes every write and reads empty.
  std::unique_ptr<File> null;
  ASSERT_EQ(system.open("/dev/null", Access::read_write, null), 0);
  ASSERT_EQ(null->write("PU;PA0,0;"), 0);
  ASSERT_EQ(null->seek(0), 0);
  EXPECT_EQ(rest_of(*null), "");
  ASSERT_EQ(null->info(info), 0);
  EXPECT_FALSE(info.regular);
  EXPECT_EQ(system.bytes(), 3u);

  ASSERT_EQ(system.set_permissions("Z", 0444), 0);
  std::unique_ptr<File> file;
  std::string path;
  Names names;
  const struct {
    const char* call;
    std::function<int()> run;
    int status;
  } refusals[] = {
      {"read a missing file", [&] { return system.open("missing", Access::read, file); }, ENOENT},
      {"create in a missing folder", [&] { return system.open("no/x", Access::read_write, file); },
       ENOENT},
      {"create in a file", [&] { return system.open("Z/x", Access::read_write, file); }, ENOTDIR},
      {"open a folder", [&] { return system.open("a/b/", Access::read, file); }, EISDIR},
      {"write a folder", [&] { return system.open("a", Access::read_write, file); }, EISDIR},
      {"write a read-only file", [&] { return system.open("Z", Access::read_write, file); },
       EACCES},
      {"open no name", [&] { return system.open("", Access::read_write, file); }, ENOENT},
      {"info of a missing file", [&] { return system.info("missing", info); }, ENOENT},
      {"list a missing folder", [&] { return system.list("no", names); }, ENOENT},
      {"list a file", [&] { return system.list("Z", names); }, ENOTDIR},
      {"rename a missing file", [&] { return system.rename("missing", "y"); }, ENOENT},
      {"rename into a missing folder", [&] { return system.rename("Z", "no/Z"); }, ENOENT},
      {"rename onto a folder", [&] { return system.rename("Z", "a"); }, EISDIR},
      {"remove a missing file", [&] { return system.remove("missing"); }, ENOENT},
      {"remove a folder", [&] { return system.remove("a"); }, EISDIR},
      {"temporary in a missing folder",
       [&] { return system.create_temporary("no/x", 0644, path, file); }, ENOENT},
      {"resolve a missing file", [&] { return system.resolve("missing", path); }, ENOENT},
  };
  for (const auto& refusal : refusals) EXPECT_EQ(refusal.run(), refusal.status) << refusal.call;
  // No refusal made or changed a file.
  EXPECT_EQ(system.paths(), (Names{"/dev/null", "Z", "a/b/c.dat"}));
  EXPECT_EQ(contents(system, "Z"), "z\n");
  ASSERT_EQ(system.open("Z", Access::read, file), 0);  // a read-only file is still read
  EXPECT_EQ(rest_of(*file), "z\n");
}

TEST(MemoryFileSystem, AWriteThatWouldPassTheCapacityFailsAndWritesNothing) {
  MemoryFileSystem system(10);
  std::unique_ptr<File> a, b, temporary;
  ASSERT_EQ(system.open("a", Access::read_write, a), 0);
  ASSERT_EQ(a->write("123456"), 0);
  EXPECT_EQ(a->write("78901"), ENOSPC);
  EXPECT_EQ(contents(system, "a"), "123456");
  ASSERT_EQ(a->seek(2), 0);
  EXPECT_EQ(a->write("xy"), 0);  // over bytes that are there: no growth
  ASSERT_EQ(system.open("b", Access::read_write, b), 0);
  ASSERT_EQ(b->write("1234"), 0);
  EXPECT_EQ(system.bytes(), 10u);
  EXPECT_EQ(b->write("5"), ENOSPC);
  EXPECT_EQ(b->truncate(5), ENOSPC);
  ASSERT_EQ(b->seek(20), 0);
  EXPECT_EQ(b->write("far"), ENOSPC);
  std::string path;
  ASSERT_EQ(system.create_temporary("a", 0644, path, temporary), 0);
  EXPECT_EQ(temporary->write("t"), ENOSPC);
  EXPECT_EQ(contents(system, "a"), "12xy56");
  EXPECT_EQ(contents(system, "b"), "1234");

  // Cutting frees space; a removed file frees it at its last close.
  ASSERT_EQ(a->truncate(2), 0);
  ASSERT_EQ(b->seek(4), 0);
  ASSERT_EQ(b->write("5678"), 0);
  ASSERT_EQ(system.remove("b"), 0);
  EXPECT_EQ(system.bytes(), 10u);
  b->close();
  EXPECT_EQ(system.bytes(), 2u);
}

// A session of the unit table through every mode: an input found blind to case and replaced
// through another unit while the first still reads it, an append onto a last line without its
// end, a replace of a new file with a commit and an abandon, an end-file that empties a file, a
// plotter on NUL, and two names that cannot be opened. `at` makes the path of a name on the file
// system under test. Returns what the session saw: each status, record and path.
std::string session(FileSystem& system, const std::function<std::string(const char*)>& at) {
  ScriptedInput keyboard("");
  CapturedOutput screen;
  Console console(keyboard, screen);
  Units units(console, system);
  std::string seen, record;
  auto status = [&](const char* step, int value) {
    seen += std::string(step) + " " + std::to_string(value) + "\n";
  };
  auto read = [&](int32_t unit) {
    const int got = units.read(unit, record);
    seen += "read " + std::to_string(unit) + " " + std::to_string(got) + " " + record + "\n";
  };

  status("open 8", units.open(8, at("FOX.LOC")));
  seen += "found " + units.path(8).substr(units.path(8).size() - 7) + "\n";
  read(8);
  status("open 11", units.open(11, at("fox.loc"), OpenMode::replace));
  status("same", units.same_file(8, 11));
  status("write 11", units.write(11, "new 1"));
  status("write 11", units.write(11, "new 2"));
  read(8);
  status("commit 11", units.commit(11));
  status("same", units.same_file(8, 11));
  read(8);  // the old file, which has no name now
  status("write 11", units.write(11, "lost"));
  status("abandon 11", units.abandon(11));
  read(11);
  status("close 11", units.close(11));
  status("write 8", units.write(8, "on the old file"));
  status("close 8", units.close(8));

  status("open 9", units.open(9, at("OBS.DAT"), OpenMode::append));
  status("write 9", units.write(9, "A 3"));
  status("flush 9", units.flush(9));
  status("close 9", units.close(9));

  status("open 10", units.open(10, at("out.dat"), OpenMode::replace));
  status("write 10", units.write(10, "r1"));
  status("rewind 10", units.rewind(10));
  read(10);
  status("write 10", units.write(10, "r2"));
  status("write 10", units.write(10, "r3"));
  status("close 10", units.close(10));

  status("open 12", units.open(12, at("KEEP.DAT"), OpenMode::replace));
  status("endfile 12", units.endfile(12));
  status("close 12", units.close(12));

  status("open 13", units.open(13, at("Part.dat")));
  read(13);
  status("write 13", units.write(13, "c"));
  status("close 13", units.close(13));

  status("open 50", units.open(50, "/dev/null", OpenMode::replace));
  status("write 50", units.write(50, "PU;"));
  status("close 50", units.close(50));

  status("open 14", units.open(14, at("nowhere/x.dat"), OpenMode::replace));
  status("open 14", units.open(14, at("SUB"), OpenMode::in_place));
  return seen;
}

constexpr const char* SEEDS[][2] = {
    {"Fox.Loc", "old 1\nold 2\nold 3\n"},
    {"obs.dat", "A 1\nA 2"},
    {"keep.dat", "kept\n"},
    {"Part.dat", "a\nb\n"},
};

TEST(MemoryFileSystem, UnitsSessionLeavesTheFilesAPosixDiskWould) {
  support::ScratchFolder folder;
  PosixFileSystem disk;
  MemoryFileSystem memory;
  folder.make_folder("sub");
  memory.make_folder("sub");
  for (const auto& [name, bytes] : SEEDS) {
    folder.write(name, bytes);
    memory.put(name, bytes);
  }
  const std::string on_disk = session(disk, [&](const char* name) { return folder.path(name); });
  const std::string in_memory = session(memory, [](const char* name) { return name; });
  EXPECT_EQ(in_memory, on_disk);

  const std::map<std::string, std::string> expected = {
      {"Fox.Loc", "new 1\nnew 2\n"},  {"Part.dat", "a\nc\n"},  {"keep.dat", ""},
      {"obs.dat", "A 1\nA 2\nA 3\n"}, {"out.dat", "r2\nr3\n"},
  };
  std::map<std::string, std::string> disk_files, memory_files;
  for (const std::string& name : folder.names()) {
    if (name != "sub") disk_files[name] = folder.read(name);
  }
  Names names;
  ASSERT_EQ(memory.list("", names), 0);
  for (const std::string& name : names) {
    if (name != "sub") memory_files[name] = contents(memory, name);
  }
  EXPECT_EQ(memory_files, disk_files);  // no temporary is left behind on either
  EXPECT_EQ(memory_files, expected);
  EXPECT_EQ(memory.temporaries(), 0u);
}

TEST(MemoryFileSystem, UnitsOnAFullDiskLeaveTheTargetWhole) {
  MemoryFileSystem memory(40);
  memory.put("LOC.DAT", "old 1\nold 2\n");
  ScriptedInput keyboard("");
  CapturedOutput screen;
  Console console(keyboard, screen);
  Units units(console, memory);
  ASSERT_EQ(units.open(10, "loc.dat", OpenMode::replace), 0);
  int status = 0;
  for (int record = 0; record < 10 && status == 0; ++record) status = units.write(10, "new record");
  EXPECT_EQ(status, ENOSPC);
  EXPECT_EQ(units.close(10), ENOSPC);
  EXPECT_EQ(contents(memory, "LOC.DAT"), "old 1\nold 2\n");
  EXPECT_EQ(memory.paths(), (Names{"/dev/null", "LOC.DAT"}));
  EXPECT_EQ(memory.bytes(), 12u);
}

}  // namespace
}  // namespace quorvex::io
