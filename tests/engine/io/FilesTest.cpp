/*
 * Runs the text-file helpers against real files on disk. The fixture owns a fresh temporary folder
 * and three fixed paths in it: a main file, its backup and a temporary file. A test plants some of
 * these, runs an operation and reads the results back, so both the return value and what is left
 * on disk are checked. The Replace tests follow a save: new text goes to the temporary file, takes
 * the main file's place, and the old main becomes the backup.
 */
#include "engine/io/Files.h"

#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

using engine::Files;

namespace {

class FilesTest : public ::testing::Test {
protected:
    // Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a failed
    // read the test therefore goes on with whatever text holds, and the path in the message says
    // which file it was.
    std::string Read(const std::string& path) {
        std::string text;
        EXPECT_TRUE(Files::ReadAllText(path, text)) << path;
        return text;
    }

    // Must stay above the paths: members are initialised in declaration order, and the paths are
    // built from this folder.
    enginetest::TempFolder folder;
    const std::string mainPath = folder.File("saveData.json");
    const std::string backupPath = folder.File("saveData.bak.json");
    const std::string tempPath = folder.File("saveData.tmp");
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
    // Contains multi-byte UTF-8 characters, so a change of encoding on the way to disk or back
    // would break the comparison.
    const std::string text = "{\"Name\":\"Caf\xC3\xA9 \xF0\x9F\x8E\xAE\"}\n\0tail";
    ASSERT_TRUE(Files::WriteAllText(mainPath, text));
    EXPECT_EQ(Read(mainPath), text);
    ASSERT_TRUE(Files::WriteAllText(mainPath, "short"));
    EXPECT_EQ(Read(mainPath), "short"); // overwrite truncates
}

TEST_F(FilesTest, ReadDropsALeadingByteOrderMark) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "\xEF\xBB\xBF{}"));
    EXPECT_EQ(Read(mainPath), "{}");
}

TEST_F(FilesTest, FailuresAreReportedNotThrown) {
    // Starts non-empty so the check after the failed read proves that the output is cleared, not
    // just left as it was.
    std::string out = "stale";
    EXPECT_FALSE(Files::ReadAllText(folder.File("missing"), out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Files::ReadAllText(folder.Path(), out)); // a folder is not a file
    // Writing does not create missing parent folders; CreateDirectory has to come first.
    EXPECT_FALSE(Files::WriteAllText(folder.File("no/such/folder/file"), "x"));
    EXPECT_FALSE(Files::Copy(folder.File("missing"), mainPath, true));
    EXPECT_FALSE(Files::Move(folder.File("missing"), mainPath));
    EXPECT_FALSE(Files::Delete(folder.File("missing")));
    EXPECT_FALSE(Files::Replace(tempPath, mainPath, backupPath));
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndExistsTellsFilesFromFolders) {
    const std::string deep = Files::Combine(folder.Path(), "a/b/c");
    EXPECT_TRUE(Files::CreateDirectory(deep));
    EXPECT_TRUE(Files::CreateDirectory(deep)); // already there is fine
    EXPECT_TRUE(Files::DirectoryExists(deep));
    EXPECT_FALSE(Files::Exists(deep));
    ASSERT_TRUE(Files::WriteAllText(mainPath, "x"));
    EXPECT_TRUE(Files::Exists(mainPath));
    EXPECT_FALSE(Files::DirectoryExists(mainPath));
    // The parent is a regular file here, so no folder can be made beneath it.
    EXPECT_FALSE(Files::CreateDirectory(Files::Combine(mainPath, "sub")));
}

TEST_F(FilesTest, CombineJoinsWithOneSeparator) {
    EXPECT_EQ(Files::Combine("/data", "saveData.json"), "/data/saveData.json");
    EXPECT_EQ(Files::Combine("/data/", "saveData.json"), "/data/saveData.json");
    EXPECT_EQ(Files::Combine("", "saveData.json"), "saveData.json");
}

TEST_F(FilesTest, CopyRespectsOverwriteAndMoveNeverReplaces) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "main"));
    ASSERT_TRUE(Files::WriteAllText(backupPath, "old"));
    // A refused copy must leave the target as it was, hence the read of "old" right after it.
    EXPECT_FALSE(Files::Copy(mainPath, backupPath, false));
    EXPECT_EQ(Read(backupPath), "old");
    EXPECT_TRUE(Files::Copy(mainPath, backupPath, true));
    EXPECT_EQ(Read(backupPath), "main");

    // Move has no overwrite flag. With the target taken it fails and the source stays in place;
    // the next move succeeds because tempPath is still free.
    EXPECT_FALSE(Files::Move(mainPath, backupPath));
    EXPECT_EQ(Read(mainPath), "main");
    EXPECT_TRUE(Files::Move(mainPath, tempPath));
    EXPECT_FALSE(Files::Exists(mainPath));
    EXPECT_EQ(Read(tempPath), "main");
}

// The texts move up one place: from backup "first", main "second" and temp "third", Replace leaves
// main "third" and backup "second". "first" is gone and the temporary name is free for the next
// round.
TEST_F(FilesTest, ReplaceKeepsOldMainAsBackupOverwritingAnOlderOne) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "second"));
    ASSERT_TRUE(Files::WriteAllText(backupPath, "first"));
    ASSERT_TRUE(Files::WriteAllText(tempPath, "third"));
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, backupPath));
    EXPECT_EQ(Read(mainPath), "third");
    EXPECT_EQ(Read(backupPath), "second");
    EXPECT_FALSE(Files::Exists(tempPath));

    // The backup is a file of its own: writing the main file later must not change it.
    ASSERT_TRUE(Files::WriteAllText(tempPath, "fourth"));
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, backupPath));
    EXPECT_EQ(Read(backupPath), "third");
    // This write bypasses Replace. If the backup shared its data with the main file, as a hard
    // link does, the edit would show up in both.
    ASSERT_TRUE(Files::WriteAllText(mainPath, "edited in place"));
    EXPECT_EQ(Read(backupPath), "third");
}

TEST_F(FilesTest, CopyOntoABackupThatIsASecondNameOfTheSourceWorks) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "old"));
    ASSERT_TRUE(Files::WriteAllText(tempPath, "new"));
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, backupPath));
    // No Replace follows, so "newer" must appear in neither of the files read below.
    ASSERT_TRUE(Files::WriteAllText(tempPath, "newer"));
    // The next save copies the main file over the backup first; after the replace above they can be one file.
    ASSERT_TRUE(Files::Copy(mainPath, backupPath, true));
    // Both files are read because, with two names for one file, emptying the target before reading
    // the source would lose the text under both names.
    EXPECT_EQ(Read(backupPath), "new");
    EXPECT_EQ(Read(mainPath), "new");
}

// Covers a first save: there is no old main file to keep, so no backup may appear, yet the call
// still succeeds.
TEST_F(FilesTest, ReplaceWithoutMainJustRenamesTheTempFile) {
    ASSERT_TRUE(Files::WriteAllText(tempPath, "first"));
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, backupPath));
    EXPECT_EQ(Read(mainPath), "first");
    EXPECT_FALSE(Files::Exists(backupPath));
    EXPECT_FALSE(Files::Exists(tempPath));
}

TEST_F(FilesTest, ReplaceWithoutBackupNameKeepsNoBackup) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "old"));
    ASSERT_TRUE(Files::WriteAllText(tempPath, "new"));
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, ""));
    EXPECT_EQ(Read(mainPath), "new");
    EXPECT_FALSE(Files::Exists(backupPath));
}

// The missing temporary file has to be noticed before anything is moved. Moving main to the backup
// first would destroy "backup" and leave no main file.
TEST_F(FilesTest, ReplaceWithMissingTempLeavesMainAndBackupAlone) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "main"));
    ASSERT_TRUE(Files::WriteAllText(backupPath, "backup"));
    EXPECT_FALSE(Files::Replace(tempPath, mainPath, backupPath));
    EXPECT_EQ(Read(mainPath), "main");
    EXPECT_EQ(Read(backupPath), "backup");
}

TEST_F(FilesTest, PersistentDataPathIsWhatTheAppSet) {
    // The path is static state that outlives this test, and the folder it points to is about to be
    // removed, so the old value is put back. The check in between is an EXPECT, so a failure there
    // does not skip this.
    const std::string before = Files::PersistentDataPath();
    Files::SetPersistentDataPath(folder.Path());
    EXPECT_EQ(Files::PersistentDataPath(), folder.Path());
    Files::SetPersistentDataPath(before);
}

} // namespace
