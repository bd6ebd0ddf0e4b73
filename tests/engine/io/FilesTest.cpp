/*
 * Runs the file functions on real files in a temporary folder and checks what is left on disk as
 * well as the result returned. The fixture's three paths play the parts of a save: new text goes
 * to the temp file, then Replace turns the main file into the backup and the temp file into the
 * main one. Later tests put links, pipes, folders and oversized files under those names with POSIX
 * calls. Failures come back as false or as a ReadStatus. The persistent data path is shared by the
 * whole process, so the test that changes it puts it back.
 */
#include "engine/io/Files.h"

#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using engine::Files;
using engine::ReadStatus;

namespace {

class FilesTest : public ::testing::Test {
protected:
    // A failed read is recorded with its path, but the test goes on with whatever text came back.
    // It uses ReadAllText, so a leading byte order mark would not show up in a comparison.
    std::string Read(const std::string& path) {
        std::string text;
        EXPECT_TRUE(Files::ReadAllText(path, text)) << path;
        return text;
    }

    // The folder must be declared before the paths: members are built in the order of declaration,
    // and each path is made from it.
    enginetest::TempFolder folder;
    const std::string mainPath = folder.File("saveData.json");
    const std::string backupPath = folder.File("saveData.bak.json");
    const std::string tempPath = folder.File("saveData.tmp");
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
    const std::string text = "{\"Name\":\"Caf\xC3\xA9 \xF0\x9F\x8E\xAE\"}\n\0tail";
    ASSERT_TRUE(Files::WriteAllText(mainPath, text));
    EXPECT_EQ(Read(mainPath), text);
    ASSERT_TRUE(Files::WriteAllText(mainPath, "short"));
    EXPECT_EQ(Read(mainPath), "short"); // overwrite truncates
}

TEST_F(FilesTest, ReadDropsALeadingByteOrderMark) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "\xEF\xBB\xBF{}"));
    // Three mark bytes and two characters were passed in, and two characters come back.
    EXPECT_EQ(Read(mainPath), "{}");
}

TEST_F(FilesTest, FailuresAreReportedNotThrown) {
    // The old text proves that a failed read empties the output, so a caller who ignores the
    // result cannot mistake earlier content for the file's.
    std::string out = "stale";
    EXPECT_FALSE(Files::ReadAllText(folder.File("missing"), out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Files::ReadAllText(folder.Path(), out)); // a folder is not a file
    // Writing does not create missing parent folders; a caller has to use CreateDirectory first.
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
    // The parent here is a regular file, so no folder can be made below it and the call must
    // report that.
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
    EXPECT_FALSE(Files::Copy(mainPath, backupPath, false));
    EXPECT_EQ(Read(backupPath), "old");
    EXPECT_TRUE(Files::Copy(mainPath, backupPath, true));
    EXPECT_EQ(Read(backupPath), "main");

    EXPECT_FALSE(Files::Move(mainPath, backupPath));
    // A refused move has to leave the source in place; Move takes no overwrite flag, so a caller
    // must clear the target first.
    EXPECT_EQ(Read(mainPath), "main");
    EXPECT_TRUE(Files::Move(mainPath, tempPath));
    EXPECT_FALSE(Files::Exists(mainPath));
    EXPECT_EQ(Read(tempPath), "main");
}

TEST_F(FilesTest, ReplaceKeepsOldMainAsBackupOverwritingAnOlderOne) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "second"));
    ASSERT_TRUE(Files::WriteAllText(backupPath, "first"));
    ASSERT_TRUE(Files::WriteAllText(tempPath, "third"));
    // Each text moves along one place: "third" from temp to main, "second" from main to backup,
    // and "first" is dropped. The temp name is free again for the next save.
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, backupPath));
    EXPECT_EQ(Read(mainPath), "third");
    EXPECT_EQ(Read(backupPath), "second");
    EXPECT_FALSE(Files::Exists(tempPath));

    // The backup is a file of its own: writing the main file later must not change it.
    ASSERT_TRUE(Files::WriteAllText(tempPath, "fourth"));
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, backupPath));
    EXPECT_EQ(Read(backupPath), "third");
    ASSERT_TRUE(Files::WriteAllText(mainPath, "edited in place"));
    EXPECT_EQ(Read(backupPath), "third");
}

TEST_F(FilesTest, CopyOntoABackupThatIsASecondNameOfTheSourceWorks) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "old"));
    ASSERT_TRUE(Files::WriteAllText(tempPath, "new"));
    ASSERT_TRUE(Files::Replace(tempPath, mainPath, backupPath));
    ASSERT_TRUE(Files::WriteAllText(tempPath, "newer"));
    // The next save copies the main file over the backup first; after the replace above they can be one file.
    ASSERT_TRUE(Files::Copy(mainPath, backupPath, true));
    // If both names stand for one file, a copy that emptied its target before reading the source
    // would wipe both, so both are read back.
    EXPECT_EQ(Read(backupPath), "new");
    EXPECT_EQ(Read(mainPath), "new");
}

TEST_F(FilesTest, ReplaceWithoutMainJustRenamesTheTempFile) {
    ASSERT_TRUE(Files::WriteAllText(tempPath, "first"));
    // This is the very first save: with no main file there is nothing to back up, and that counts
    // as success.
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

TEST_F(FilesTest, ReplaceWithMissingTempLeavesMainAndBackupAlone) {
    ASSERT_TRUE(Files::WriteAllText(mainPath, "main"));
    ASSERT_TRUE(Files::WriteAllText(backupPath, "backup"));
    // The missing temp file must be noticed before anything is renamed. Moving main to the backup
    // first would destroy the older backup and leave no main file.
    EXPECT_FALSE(Files::Replace(tempPath, mainPath, backupPath));
    EXPECT_EQ(Read(mainPath), "main");
    EXPECT_EQ(Read(backupPath), "backup");
}

TEST_F(FilesTest, PersistentDataPathIsWhatTheAppSet) {
    const std::string before = Files::PersistentDataPath();
    Files::SetPersistentDataPath(folder.Path());
    // EXPECT and not ASSERT, so the old path is restored below even if this check fails.
    EXPECT_EQ(Files::PersistentDataPath(), folder.Path());
    Files::SetPersistentDataPath(before);
}

// Whatever sits under a data-file name, a read answers at once and reads only a regular file of its own.
TEST_F(FilesTest, ReadDataFileReadsOnlyRegularFilesUpToTheCap) {
    // Eight bytes, to sit right on the limit: a cap of 8 still reads the file, a cap of 7 makes it
    // too large. This file is also the link's target.
    ASSERT_TRUE(Files::WriteAllText(backupPath, "12345678"));
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
        std::size_t cap;
        ReadStatus expected;
    };
    // Opening a pipe for reading normally blocks until a writer turns up, and /dev/zero never
    // ends, so the kind of entry has to be settled before reading. A link is refused even when its
    // target is a small regular file.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, 8, ReadStatus::Missing},
        {"a file at the cap", [&](const std::string& p) { Files::Copy(backupPath, p, true); }, 8,
         ReadStatus::Read},
        {"a file one byte over", [&](const std::string& p) { Files::Copy(backupPath, p, true); }, 7,
         ReadStatus::TooLarge},
        // Sparse: costs no disk, and an old read would have tried to hold all of it.
        {"a 100 MB file",
         [](const std::string& p) {
             // Growing an empty file with truncate gives it a size of 104,857,600 bytes without
             // writing any data.
             ASSERT_TRUE(Files::WriteAllText(p, ""));
             ASSERT_EQ(::truncate(p.c_str(), 100 << 20), 0);
         },
         Files::MaxDataFileBytes, ReadStatus::TooLarge},
        {"a link to a file",
         [&](const std::string& p) { ASSERT_EQ(::symlink(backupPath.c_str(), p.c_str()), 0); }, 8,
         ReadStatus::NotRegularFile},
        {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         Files::MaxDataFileBytes, ReadStatus::NotRegularFile},
        {"a pipe without writer", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 8,
         ReadStatus::NotRegularFile},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, 8,
         ReadStatus::NotRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files::Delete(mainPath);
        // Clears what the case before planted, including a folder. remove_all removes a link
        // itself and not its target, so backupPath survives for the cases that still need it.
        std::filesystem::remove_all(mainPath);
        c.plant(mainPath);
        std::string out = "stale";
        EXPECT_EQ(Files::ReadDataFile(mainPath, out, c.cap), c.expected);
        // Only a full read fills the output; each other status must leave it empty, with no
        // partial text and no "stale".
        EXPECT_EQ(out, c.expected == ReadStatus::Read ? "12345678" : "");
    }
}

// A write under a name that is a link replaces the link and leaves its target alone, whether it is
// written directly, copied onto, or made by a copy that must not overwrite.
TEST_F(FilesTest, WritesNeverGoThroughALink) {
    const std::string target = folder.File("elsewhere.txt");
    ASSERT_TRUE(Files::WriteAllText(target, "untouched"));
    ASSERT_TRUE(Files::WriteAllText(backupPath, "copied"));
    ASSERT_EQ(::symlink(target.c_str(), mainPath.c_str()), 0);
    // Exists asks for a regular file and does not count a link, while EntryExists asks whether the
    // name is taken by anything at all.
    EXPECT_FALSE(Files::Exists(mainPath)) << "a link to a file is no file of ours";
    EXPECT_TRUE(Files::EntryExists(mainPath));
    EXPECT_FALSE(Files::Copy(backupPath, mainPath, false)) << "the link counts as an existing name";
    ASSERT_TRUE(Files::WriteAllText(mainPath, "written"));
    EXPECT_EQ(Read(mainPath), "written");
    Files::Delete(mainPath);
    // The write above turned the link into a regular file, so it is deleted and the link planted
    // again for Copy; symlink fails on a name that exists.
    ASSERT_EQ(::symlink(target.c_str(), mainPath.c_str()), 0);
    ASSERT_TRUE(Files::Copy(backupPath, mainPath, true));
    EXPECT_EQ(Read(mainPath), "copied");
    EXPECT_EQ(Read(target), "untouched");

    const std::string dangling = folder.File("dangling");
    // The link's target does not exist. A check that followed the link would call the name free,
    // and the copy would then create made-through-link.
    ASSERT_EQ(::symlink(folder.File("made-through-link").c_str(), dangling.c_str()), 0);
    EXPECT_FALSE(Files::Copy(backupPath, dangling, false));
    EXPECT_FALSE(Files::EntryExists(folder.File("made-through-link")));
}

// The set-aside names never run out, the newest few copies stay and the oldest go.
TEST_F(FilesTest, AsideNamesNeverRunOutAndKeepTheNewestFew) {
    struct Case {
        std::vector<int> present;
        int next;
        std::vector<int> keptAfter;
    };
    const auto range = [](int from, int to) {
        std::vector<int> out;
        for (int n = from; n <= to; ++n)
            out.push_back(n);
        return out;
    };
    // The next number is one past the highest present, not the first gap: 2 and 7 give 8. Four
    // older copies stay, so 3, 10, 11, 12, 40, 41 give 42 and lose 3 and 10.
    const Case cases[] = {
        {{}, 1, {}},
        {{1, 2}, 3, {1, 2}},
        {{2, 7}, 8, {2, 7}},
        {range(1, 999), 1000, range(996, 999)},
        {{3, 10, 11, 12, 40, 41}, 42, {11, 12, 40, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        enginetest::TempFolder dir;
        const std::string path = dir.File("saveData.json");
        for (int n : c.present)
            ASSERT_TRUE(Files::WriteAllText(path + ".corrupt-" + std::to_string(n), "x", false));
        // Its suffix is no number, so it must neither count towards the next name nor be cleaned
        // up.
        ASSERT_TRUE(Files::WriteAllText(path + ".corrupt-note", "not a copy of ours", false));
        EXPECT_EQ(Files::MakeAsideName(path), path + ".corrupt-" + std::to_string(c.next));
        std::vector<int> kept;
        // The range includes 1000, the highest name handed out, so this also shows that
        // MakeAsideName removes old copies but does not create the new file.
        for (int n = 1; n <= 1000; ++n)
            if (Files::EntryExists(path + ".corrupt-" + std::to_string(n))) kept.push_back(n);
        EXPECT_EQ(kept, c.keptAfter);
        EXPECT_TRUE(Files::Exists(path + ".corrupt-note"));
    }
}

} // namespace
