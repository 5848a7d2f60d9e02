#include "store/FileConversion.h"

#include "TestApp.h"
#include "base/ErrorTrap.h"
#include "base/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A learning file of long texts that runs over several of the pieces a file
// is read in, with a line end at every offset of a piece sooner or later.
std::string longTextsFile(bool utf8)
{
    auto store = std::make_unique<RecordStore>();
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < 80; ++i) {
        std::string text1 = "Wort " + std::to_string(i) + " ";
        while (text1.size() < static_cast<std::size_t>(20'000 + 500 * i)) text1 += utf8 ? "Größe ώ " : "Größe  Äpfel ";
        records.emplace_back(std::move(text1), "word " + std::to_string(i));
    }
    fillStore(*store, "Deutsch", "Englisch", records);
    return writeLearnFileBytes(*store, 1, store->recordCount, CountMasks{3, 4, 5}, 5, "frei");
}

// In pieces of a megabyte and more the whole file is converted at once, in
// smaller ones a few lines at a time.
constexpr std::size_t kSmallPiece = 100'003;

ChosenFile readAsItGoes(const std::string& path, FileRole role, std::size_t pieceBytes = FileReading::kPieceBytes)
{
    FileReading file(path, kMaxFileBytes);
    ChosenFile chosen = readChosenReading(path, file, role, pieceBytes);
    EXPECT_EQ(file.bytesRead(), std::filesystem::file_size(path)) << "read to the end, for the stamp";
    return chosen;
}

}  // namespace

TEST(ChosenFileReading, ALearningFileReadAsItGoesGivesWhatItsBytesGive)
{
    TempDir folder;
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8 with its byte-order mark" : "code page 1252");
        const std::string bytes = longTextsFile(utf8);
        ASSERT_GT(bytes.size(), 20 * kSmallPiece);
        ASSERT_EQ(bytes.starts_with(kUtf8ByteOrderMark), utf8);
        const std::string path = folder.write("lang.LQO", bytes);
        for (const auto& [role, piece] : {std::pair{FileRole::Main, kSmallPiece}, std::pair{FileRole::Second, kSmallPiece},
                                          std::pair{FileRole::Main, FileReading::kPieceBytes}}) {
            SCOPED_TRACE(piece);
            const LearnFileContents expected = readLearnFileBytes(bytes, role);
            const ChosenFile chosen = readAsItGoes(path, role, piece);
            EXPECT_EQ(chosen.contents.status, expected.status);
            EXPECT_EQ(chosen.contents.encoding, expected.encoding);
            EXPECT_EQ(chosen.contents.definition1, expected.definition1);
            ASSERT_EQ(chosen.contents.records.size(), expected.records.size());
            for (std::size_t i = 0; i < expected.records.size(); ++i) {
                EXPECT_EQ(chosen.contents.records[i].text1, expected.records[i].text1) << "record " << i;
                EXPECT_EQ(chosen.contents.records[i].text2, expected.records[i].text2) << "record " << i;
            }
        }
        EXPECT_EQ(readAsItGoes(path, FileRole::Main).contents.status, ReadStatus::Complete);
    }
    // What is no learning file is read whole and taken as a table.
    const std::string table = folder.write("tabelle.txt", "Haus\thouse\nBaum\ttree\n");
    const ChosenFile chosen = readAsItGoes(table, FileRole::Main);
    EXPECT_TRUE(chosen.table);
    ASSERT_EQ(chosen.contents.records.size(), 2U);
    EXPECT_EQ(chosen.contents.records[1].text2, "tree");
}

// Texts of megabytes are converted many at a time: a line that is no UTF-8
// still ends the records read in full right before its own record.
TEST(ChosenFileReading, ALineThatIsNoUtf8EndsTheRecordsBeforeIt)
{
    TempDir folder;
    const std::string good = longTextsFile(true);
    for (const std::size_t broken : {0, 1, 41, 79}) {
        SCOPED_TRACE("record " + std::to_string(broken));
        // The first text of that record gets a byte that starts no UTF-8 character.
        std::string bytes = good;
        const std::size_t at = bytes.find("Wort " + std::to_string(broken) + " ");
        ASSERT_NE(at, std::string::npos);
        bytes[at + 1] = '\xFF';
        const std::string path = folder.write("kaputt.LQO", bytes);
        for (const LearnFileContents& contents :
             {readLearnFileBytes(bytes, FileRole::Main), readAsItGoes(path, FileRole::Main).contents,
              readAsItGoes(path, FileRole::Main, kSmallPiece).contents}) {
            EXPECT_EQ(contents.status, ReadStatus::Broken);
            ASSERT_EQ(contents.records.size(), broken);
            if (broken > 0) {
                EXPECT_EQ(contents.records.back().text2, "word " + std::to_string(broken - 1));
            }
        }
    }
}

// A learning file that is still being written, past the largest size a file
// may have, is no file at all: nothing of it is taken over, not even the
// records that had come in full.
TEST(ChosenFileReading, AFileThatGrowsPastTheLimitGivesNothing)
{
    TempDir folder;
    const std::string path = folder.path("wachsend.LQO");
    // The writer learns that the reader has gone from a failed write, not a signal.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::string start = longTextsFile(false);
    std::thread writer([&] {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return;
        std::fwrite(start.data(), 1, start.size(), out);
        const std::string more(1 << 20, 'x');
        // The reader stops at the limit and closes, which ends the writing.
        for (std::size_t written = start.size(); written <= kMaxFileBytes + more.size(); written += more.size())
            if (std::fwrite(more.data(), 1, more.size(), out) != more.size()) break;
        std::fclose(out);
    });
    std::optional<ChosenFile> chosen;
    bool failed = false;
    withErrorTrap(
        [&] {
            FileReading file(path, kMaxFileBytes);
            chosen = readChosenReading(path, file, FileRole::Main);
        },
        [&] { failed = true; });
    writer.join();
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(chosen.has_value());
}
