#include "checker/resume_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include "checker/decision.h"
#include "test_support.h"

namespace {

const JournalHeader HEADER{"1.2.3", 69, 0xce62aa37c0ef1251ull, "mode=text enc=utf8 len=2 math=1 percent=1"};
const std::vector<JournalRecord> RECORDS = {
    {RecordKind::decided, 1, "Teh", DEC_REPLACE, "The", ""},
    {RecordKind::decided, 7, "qzxv", DEC_MARK, "qzxvQQ", ""},
    {RecordKind::undo_asked, 9, "wrdz", 0, "", ""},
    {RecordKind::undo_choice, 7, "qzxv", 2, "", ""},
    {RecordKind::back_from_end, 12, "", 0, "", ""},
    {RecordKind::decided, 20, "FLIMP", DEC_REPLACE_ALL_ADD_USER_FORM, "Plimp", "plimp"},
    {RecordKind::decided, 21, "caf\x82 d'x", DEC_IGNORE, "", ""},  // any bytes, blanks and digits too
};

std::string journal_bytes() {
  std::string b = format_header(HEADER);
  for (const JournalRecord& r : RECORDS) b += format_record(r);
  return b;
}

TEST(ResumeJournal, WhatIsWrittenIsReadBack) {
  JournalContents c = parse_journal(journal_bytes());
  ASSERT_EQ(c.status, JournalContents::Status::usable) << c.why;
  EXPECT_EQ(c.header.version, HEADER.version);
  EXPECT_EQ(c.header.size, HEADER.size);
  EXPECT_EQ(c.header.hash, HEADER.hash);
  EXPECT_EQ(c.header.settings, HEADER.settings);
  EXPECT_EQ(c.records, RECORDS);
  EXPECT_FALSE(c.torn);
  EXPECT_EQ(c.whole_length, journal_bytes().size());
  EXPECT_EQ(parse_journal("").status, JournalContents::Status::empty);
}

// A kill may cut the file at any byte: what is read back is the header and
// the records before the cut, each whole, never part of one; a header cut
// short holds no answer at all.
TEST(ResumeJournal, ACutAtAnyByteKeepsTheWholeRecordsBeforeIt) {
  const std::string b = journal_bytes();
  const std::size_t header = format_header(HEADER).size();
  for (std::size_t n = 0; n < b.size(); ++n) {
    JournalContents c = parse_journal(b.substr(0, n));
    if (n < header) {
      EXPECT_EQ(c.status, JournalContents::Status::empty) << n;
      continue;
    }
    ASSERT_EQ(c.status, JournalContents::Status::usable) << n << " " << c.why;
    std::size_t whole = 0, end = header;
    while (whole < RECORDS.size() && end + format_record(RECORDS[whole]).size() <= n)
      end += format_record(RECORDS[whole++]).size();
    EXPECT_EQ(c.records, std::vector<JournalRecord>(RECORDS.begin(), RECORDS.begin() + whole)) << n;
    EXPECT_EQ(c.torn, n != end) << n;
    EXPECT_EQ(c.whole_length, end) << n;
  }
}

// Any other damage refuses the whole journal; a change that makes the last
// record look cut short leaves the records before it. Never is a record
// read that was not written.
TEST(ResumeJournal, ADamagedByteRefusesTheJournal) {
  const std::string b = journal_bytes();
  for (std::size_t i = 0; i < b.size(); ++i) {
    for (unsigned char bit : {0x01, 0x10, 0x40}) {
      std::string d = b;
      d[i] = static_cast<char>(d[i] ^ bit);
      JournalContents c = parse_journal(d);
      if (c.status == JournalContents::Status::refused) continue;
      ASSERT_EQ(c.status, JournalContents::Status::usable) << i;
      EXPECT_TRUE(c.torn) << i;
      ASSERT_LT(c.records.size(), RECORDS.size()) << i;
      EXPECT_EQ(c.records, std::vector<JournalRecord>(RECORDS.begin(), RECORDS.begin() + c.records.size())) << i;
    }
  }
  const std::pair<std::string, const char*> refused[] = {
      {"not a journal\n", "it is not a kavlin journal, or it is damaged"},
      {b + "\n", "it is damaged"},                        // a blank line after the records
      {b + format_header(HEADER), "it is damaged"},       // a second header
      {std::string("H 14:kavlin-journal 1:2") + b.substr(b.find(" 5:1.2.3")), "it is not a kavlin journal, or it is damaged"},
  };
  for (const auto& [bytes, why] : refused) {
    JournalContents c = parse_journal(bytes);
    EXPECT_EQ(c.status, JournalContents::Status::refused) << bytes.substr(0, 30);
    EXPECT_EQ(c.why, why);
  }
}

// The record's CRC-32, as the journal seals it, for a record written here
// by hand.
std::string sealed(const std::string& body) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : body) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  char crc[16];
  std::snprintf(crc, sizeof crc, " %08x\n", c ^ 0xFFFFFFFFu);
  return body + crc;
}

// A journal of another format version is refused as such; one of another
// document, program version or settings does not fit.
TEST(ResumeJournal, WhatAJournalMustMatch) {
  const std::string later = sealed("H 14:kavlin-journal 1:2 5:1.2.3 2:69 16:ce62aa37c0ef1251 4:mode");
  ASSERT_EQ(parse_journal(format_header(HEADER)).status, JournalContents::Status::usable);
  JournalContents c = parse_journal(later + format_record(RECORDS[0]));
  EXPECT_EQ(c.status, JournalContents::Status::refused);
  EXPECT_EQ(c.why, "it was written by another version of kavlin");

  JournalHeader now = HEADER;
  EXPECT_EQ(journal_mismatch(HEADER, now), "");
  now.hash ^= 1;
  EXPECT_EQ(journal_mismatch(HEADER, now), "the file has changed since");
  now = HEADER, now.size += 1;
  EXPECT_EQ(journal_mismatch(HEADER, now), "the file has changed since");
  now = HEADER, now.version = "1.2.4";
  EXPECT_EQ(journal_mismatch(HEADER, now), "it was written by kavlin 1.2.3");
  now = HEADER, now.settings = "mode=md enc=utf8 len=2 math=1 percent=1";
  EXPECT_EQ(journal_mismatch(HEADER, now), "it was written with other settings (" + HEADER.settings + ")");
}

TEST(ResumeJournal, NamesAndFiles) {
  TempDir dir;
  EXPECT_EQ(journal_name_for("/home/u/paper.tex"), "/home/u/.paper.tex.kavlin-journal");
  EXPECT_EQ(journal_aside_name_for(dir.file("doc.txt")), dir.file("doc.txt.kavlin-journal"));
  write_file(dir.file("doc.txt.kavlin-journal"), "");
  EXPECT_EQ(journal_aside_name_for(dir.file("doc.txt")), dir.file("doc.txt.kavlin-journal-2"));

  EXPECT_EQ(read_journal(dir.file("none")).status, JournalContents::Status::absent);
  write_file(dir.file("j"), journal_bytes());
  EXPECT_EQ(read_journal(dir.file("j")).records, RECORDS);
  ASSERT_EQ(::symlink(dir.file("j").c_str(), dir.file("link").c_str()), 0);
  EXPECT_EQ(read_journal(dir.file("link")).status, JournalContents::Status::refused);  // never followed

  write_file(dir.file("doc"), "Teh cat sat on the mat.\n");
  int fd = ::open(dir.file("doc").c_str(), O_RDONLY);
  std::uint64_t size = 0, hash = 0, again = 0;
  ASSERT_TRUE(document_fingerprint(fd, size, hash));
  EXPECT_EQ(size, 24u);
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0);  // the reading is left where it was
  ::close(fd);
  write_file(dir.file("doc"), "Teh cat sat on the mat!\n");
  fd = ::open(dir.file("doc").c_str(), O_RDONLY);
  ASSERT_TRUE(document_fingerprint(fd, size, again));
  ::close(fd);
  EXPECT_NE(hash, again);
}

}  // namespace
