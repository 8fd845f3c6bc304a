/*
 * Tests of the text streams: the reader copies text mode over bytes from memory or from a file, so
 * that CR LF becomes LF and 0x1A ends the input, and it gives the same text whatever the size of
 * each read. The writer turns each LF into CR LF in writeText but leaves writeBinary bytes alone,
 * refuses to open a file that already exists, and its temporary files beside a target take the
 * target's place through replaceFile. TempDir, readFile and writeFile from test_files.hpp set up
 * and check the files on disk.
 */
#include "io/files.hpp"
#include "io/text_reader.hpp"
#include "io/text_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_files.hpp"

namespace tarnwick {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The span points into text's own bytes, so text must outlive any reader opened on it.
std::span<const unsigned char> bytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// Calls readText until it returns 0, asking for at most piece bytes each time; with piece 1,
// "a\r\nb" comes one byte per call, so a CR LF is split across calls.
std::string readAll(TextReader& reader, std::size_t piece) {
    std::string all;
    std::string buffer(piece, '\0');
    while (std::size_t got = readText(reader, buffer.data(), piece)) {
        all.append(buffer, 0, got);
    }
    return all;
}

struct ReadCase {
    std::string raw;
    std::string text;
};

TEST(TextStreamRead, TextModeIsEmulated) {
    // Only a CR followed at once by LF is joined: a lone CR stays, "\r\r\n" gives "\r\n", and in
    // "\r\x1A\n" the 0x1A ends the input before the LF, so the CR stays a CR.
    const ReadCase cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\rb"},
        {"\r\r\n", "\r\n"},
        {"end\r", "end\r"},
        {"ab\x1A"
         "cd",
         "ab"},
        {"\r\x1A\n", "\r"},
        {"\n\n", "\n\n"},
        {"", ""},
    };
    for (const ReadCase& c : cases) {
        // Whatever the size of the reads, the text is the same.
        for (std::size_t piece : {1, 2, 3, 64}) {
            TextReader reader;
            openTextReader(reader, bytesOf(c.raw));
            EXPECT_EQ(readAll(reader, piece), c.text) << "raw " << c.raw << " piece " << piece;
        }
    }
}

// Runs of plain bytes of every length up to and past two of the reader's
// blocks of sixteen, each ended by a byte that text mode translates.
TEST(TextStreamRead, LongRunsKeepEveryByte) {
    for (std::size_t run = 1; run <= 40; ++run) {
        std::string plain;
        for (std::size_t n = 0; n < run; ++n) {
            // Even positions take ASCII letters and odd ones take bytes from 0xA2 up to 0xC8, so
            // no run holds a CR, an LF or 0x1A of its own.
            plain += static_cast<char>(n % 2 == 0 ? 'a' + n % 26 : 0xA1 + n);
        }
        std::string raw = plain + "\r\n" + plain + "\r" + plain + "\n" + plain + "\x1A" + plain;
        // The expected text: CR LF becomes LF, the lone CR and the LF stay, and the 0x1A drops the
        // fifth run.
        std::string text = plain + "\n" + plain + "\r" + plain + "\n" + plain;
        for (std::size_t piece : {1, 16, 17, 1000}) {
            TextReader reader;
            openTextReader(reader, bytesOf(raw));
            EXPECT_EQ(readAll(reader, piece), text) << "run " << run << " piece " << piece;
        }
    }
}

TEST(TextStreamRead, CrLfAcrossTheFileBufferIsOneLineEnd) {
    TempDir dir;
    // With ReadBufferSize - 1 letters, the CR is the last byte of the first buffer fill and the LF
    // the first byte of the next, so the join has to hold across a refill.
    std::string raw(ReadBufferSize - 1, 'a');
    raw += "\r\nz";
    writeFile(dir.file("f"), raw);
    TextReader reader;
    ASSERT_TRUE(openTextReader(reader, dir.file("f").c_str()));
    std::string line;
    ASSERT_TRUE(readLine(reader, line));
    // readLine keeps the line's LF; the last line, which has none, comes back without one.
    EXPECT_EQ(line, std::string(ReadBufferSize - 1, 'a') + "\n");
    ASSERT_TRUE(readLine(reader, line));
    EXPECT_EQ(line, "z");
    EXPECT_FALSE(readLine(reader, line));
    // Reaching the end makes readLine return false without setting failed.
    EXPECT_FALSE(reader.failed);
    closeTextReader(reader);
}

TEST(TextStreamRead, LinesAreWholeWhateverTheirLength) {
    std::string raw = std::string(300000, 'x') + "\r\nlast";
    TextReader reader;
    openTextReader(reader, bytesOf(raw));
    std::string line;
    ASSERT_TRUE(readLine(reader, line));
    // 300,000 letters and the LF that the CR LF became.
    EXPECT_EQ(line.size(), 300001u);
    ASSERT_TRUE(readLine(reader, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(readLine(reader, line));
}

TEST(TextStreamRead, DirectoriesAndMissingFilesDoNotOpen) {
    TempDir dir;
    TextReader reader;
    EXPECT_FALSE(openTextReader(reader, dir.path().string().c_str()));
    EXPECT_FALSE(openTextReader(reader, dir.file("missing").c_str()));
}

TEST(TextStreamWrite, LineFeedsLeaveAsCrLfAndBinaryIsUntouched) {
    TempDir dir;
    TextWriter writer;
    ASSERT_EQ(createTextWriter(writer, dir.file("out").c_str()), CreateResult::Created);
    writeText(writer, "one\ntwo\n\n");
    // The bytes given to writeBinary go out as they are, and the run of y longer than
    // WriteBufferSize makes the writer flush in the middle of a write.
    writeBinary(writer, "\n\r");
    writeText(writer, std::string(WriteBufferSize + 10, 'y'));
    ASSERT_TRUE(closeTextWriter(writer));
    EXPECT_EQ(readFile(dir.file("out")),
              "one\r\ntwo\r\n\r\n\n\r" + std::string(WriteBufferSize + 10, 'y'));
}

TEST(TextStreamWrite, AnExistingFileIsNeverOpened) {
    TempDir dir;
    writeFile(dir.file("mine"), "keep me");
    TextWriter writer;
    EXPECT_EQ(createTextWriter(writer, dir.file("mine").c_str()), CreateResult::Exists);
    EXPECT_EQ(readFile(dir.file("mine")), "keep me");
    // A path whose directory is missing gives Failed, not Exists.
    EXPECT_EQ(createTextWriter(writer, dir.file("no/such/dir").c_str()), CreateResult::Failed);
}

TEST(TextStreamWrite, TemporaryFileReplacesTheTarget) {
    TempDir dir;
    std::string target = dir.file("page.htm");
    writeFile(target, "old");
    TextWriter first;
    TextWriter second;
    std::string firstPath;
    std::string secondPath;
    ASSERT_EQ(createTemporaryBeside(first, target, firstPath), CreateResult::Created);
    ASSERT_EQ(createTemporaryBeside(second, target, secondPath), CreateResult::Created);
    // Two temporaries beside one target get different paths, so neither overwrites the other.
    EXPECT_NE(firstPath, secondPath);
    writeText(first, "new\n");
    ASSERT_TRUE(closeTextWriter(first));
    ASSERT_TRUE(closeTextWriter(second));
    EXPECT_TRUE(removeFile(secondPath.c_str()));
    ASSERT_TRUE(replaceFile(firstPath.c_str(), target.c_str()));
    EXPECT_EQ(readFile(target), "new\r\n");
    // After the removal and the replacement only the target is left, with no temporary beside it.
    EXPECT_EQ(testing::listDirectory(dir.path()), "page.htm");
}

// Nothing is lost when a writer is left to close itself, and a reader opened
// again starts afresh, whatever it was doing before.
TEST(TextStreamScope, StreamsCloseThemselves) {
    TempDir dir;
    {
        TextWriter writer;
        ASSERT_EQ(createTextWriter(writer, dir.file("left").c_str()), CreateResult::Created);
        writeText(writer, "kept\n");
    }
    // The writer closed at the end of its scope still flushed "kept" with its CR LF.
    EXPECT_EQ(readFile(dir.file("left")), "kept\r\n");

    writeFile(dir.file("f"), "a\x1A");
    TextReader reader;
    ASSERT_TRUE(openTextReader(reader, dir.file("f").c_str()));
    EXPECT_EQ(readAll(reader, 4), "a");  // ended by the 0x1A
    // Opening again on the reader that stopped at 0x1A starts fresh on the new bytes.
    openTextReader(reader, bytesOf("\nb"));
    EXPECT_EQ(readAll(reader, 4), "\nb");
}

TEST(TextStreamTarget, States) {
    TempDir dir;
    writeFile(dir.file("file"), "x");
    EXPECT_EQ(targetState(dir.file("file").c_str()), TargetState::Writable);
    EXPECT_EQ(targetState(dir.file("missing").c_str()), TargetState::Missing);
    // A directory is NotWritable, and a target that does not exist yet is Missing rather than
    // NotWritable.
    EXPECT_EQ(targetState(dir.path().string().c_str()), TargetState::NotWritable);
}

}  // namespace
}  // namespace tarnwick
