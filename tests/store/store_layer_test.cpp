// The store layer over the object store: order, passes that rewrite and delete, nested passes,
// values that round-trip, missing stores, durability, transactions and a second process.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/objectstore.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"

extern char** environ;

namespace qv {
namespace {

using testing::DeviceFolderTest;
using StoreLayerTest = DeviceFolderTest;

const std::wstring kStore = L"Quorvel_Test";

// What a pass does with each key, and what it must have met and left behind.
struct PassCase {
  const char* name;
  std::vector<std::wstring> keys;
  std::wstring rewriteKey;  // rewritten to key + "+", which must not be met again
  std::wstring deleteKey;   // deleted when read; the pass goes on with the next record
  std::wstring stopKey;     // the pass stops after this record
  std::vector<std::wstring> met;
  std::vector<std::wstring> after;
};

TEST_F(StoreLayerTest, PassMeetsEachRecordOnceInInsertionOrder) {
  const std::vector<PassCase> cases = {
      {"insertion order", {L"c", L"a", L"b"}, L"", L"", L"", {L"c", L"a", L"b"}, {L"c", L"a", L"b"}},
      {"rewrite keeps its place", {L"a", L"b", L"c"}, L"b", L"", L"",
       {L"a", L"b", L"c"}, {L"a", L"b+", L"c"}},
      {"rewrite of the last record", {L"a", L"b"}, L"b", L"", L"", {L"a", L"b"}, {L"a", L"b+"}},
      {"delete goes on with the next", {L"a", L"b", L"c"}, L"", L"b", L"",
       {L"a", L"b", L"c"}, {L"a", L"c"}},
      {"delete of the first record", {L"a", L"b"}, L"", L"a", L"", {L"a", L"b"}, {L"b"}},
      {"stop ends the pass", {L"a", L"b", L"c"}, L"a", L"", L"b", {L"a", L"b"}, {L"a+", L"b", L"c"}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyStore(kStore);
    std::vector<RecordValues> records;
    for (const std::wstring& k : c.keys) records.push_back({k, L"x"});
    Fill(kStore, records);
    std::vector<std::wstring> met;
    bool ok = StorePass(kStore, [&](ObjectId, RecordValues& v) {
      met.push_back(v[0]);
      if (v[0] == c.stopKey) return PassAction::Stop;
      if (v[0] == c.deleteKey) return PassAction::Delete;
      if (v[0] != c.rewriteKey) return PassAction::Keep;
      v[0] += L"+";
      return PassAction::Rewrite;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(met, c.met);
    EXPECT_EQ(Keys(kStore), c.after);
  }
}

// Passes that span many read-ahead chunks: every record rewritten, then every other deleted.
TEST_F(StoreLayerTest, LongPassesKeepOrderAcrossChunks) {
  const int n = 3000;
  {
    StoreTransaction group;
    std::vector<RecordValues> records;
    for (int i = 0; i < n; ++i) records.push_back({std::to_wstring(i)});
    Fill(kStore, records);
    ASSERT_TRUE(group.Commit());
  }
  int seen = 0;
  EXPECT_TRUE(StorePass(kStore, [&](ObjectId, RecordValues& v) {
    EXPECT_EQ(v[0], std::to_wstring(seen));
    ++seen;
    v.push_back(L"r");
    return PassAction::Rewrite;
  }));
  EXPECT_EQ(seen, n);
  int index = 0;
  EXPECT_TRUE(StorePass(kStore, [&](ObjectId, RecordValues&) {
    return index++ % 2 ? PassAction::Delete : PassAction::Keep;
  }));
  std::vector<RecordValues> left = ReadAllRecords(kStore);
  ASSERT_EQ(left.size(), static_cast<std::size_t>(n / 2));
  for (int i = 0; i < n / 2; ++i) EXPECT_EQ(left[i], (RecordValues{std::to_wstring(2 * i), L"r"}));
}

TEST_F(StoreLayerTest, ValuesRoundTripWithEveryProperty) {
  std::wstring nul = L"a";
  nul.push_back(L'\0');
  nul += L"b";
  std::vector<RecordValues> records = {
      {L""},
      {L"", L"", L""},
      {L"1", L"", L"middle", L""},
      {L"Zoë Ångström", L"日本語", L"\U0001F600", nul, std::wstring(500, L'w')},
      {},
  };
  RecordValues thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back(i % 3 ? std::to_wstring(i) : L"");
  records.push_back(thirty);
  // Texts of every length up to 40, plain and with one character beyond U+00FF at their end,
  // so that each length is read and written both one byte and four bytes per character.
  RecordValues lengths;
  for (int n = 0; n <= 40; ++n) {
    std::wstring text;
    for (int i = 0; i < n; ++i) text.push_back(static_cast<wchar_t>(L'a' + i % 26 + (i % 7 == 0 ? 0x80 : 0)));
    lengths.push_back(text);
    lengths.push_back(text + L"\u20AC");
  }
  lengths.push_back(L"\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF");
  lengths.push_back(std::wstring(70, L'x') + L"\u0100" + std::wstring(70, L'y'));
  records.push_back(lengths);
  Fill(kStore, records);
  EXPECT_EQ(ReadAllRecords(kStore), records);
  ce::CloseObjectStore();  // and from the file, not from anything kept in memory
  EXPECT_EQ(ReadAllRecords(kStore), records);
}

// A record at the bounds of a record is written, added by a rebuild and read back; one past
// either bound is neither written nor added, and the store keeps what it held.
TEST_F(StoreLayerTest, ARecordPastTheBoundsOfARecordIsNeverWritten) {
  const std::wstring longest(ce::kLongestProperty, L'\u20AC');  // four bytes a character
  struct Case {
    const char* name;
    RecordValues record;
    bool fits;
  };
  const Case cases[] = {
      {"the most properties", RecordValues(ce::kMostRecordProperties, L"p"), true},
      {"one property more", RecordValues(ce::kMostRecordProperties + 1, L"p"), false},
      {"the longest properties", RecordValues(3, longest), true},
      {"a property one character longer", {L"a", longest + L"x"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ce::CloseObjectStore();
    std::filesystem::remove_all(root_ / "quorvel");
    Fill(kStore, {{L"before"}});
    StoreHandle h = OpenStore(kStore);
    EXPECT_EQ(WriteNewRecord(h, c.record), c.fits);
    CloseStore(h);
    const std::vector<RecordValues> written =
        c.fits ? std::vector<RecordValues>{{L"before"}, c.record} : std::vector<RecordValues>{{L"before"}};
    EXPECT_EQ(ReadAllRecords(kStore), written);
    StoreFileRebuild rebuild;
    ASSERT_TRUE(rebuild.Begun());
    ASSERT_TRUE(rebuild.StartStore(kStore));
    EXPECT_EQ(rebuild.AddRecord(c.record), c.fits);
  }
}

TEST_F(StoreLayerTest, CharactersThatAreNoUnicodeScalarValueAreStoredAsReplacement) {
  std::wstring odd = L"a";
  odd.push_back(static_cast<wchar_t>(0xD800));
  odd.push_back(static_cast<wchar_t>(0x110000));
  odd += L"b";
  Fill(kStore, {{odd}});
  EXPECT_EQ(ReadAllRecords(kStore), (std::vector<RecordValues>{{L"a\uFFFD\uFFFDb"}}));
}

// Records written to several stores in turn each keep their own store's insertion order.
TEST_F(StoreLayerTest, InterleavedWritesKeepEachStoresOrder) {
  CreateStore(L"Left");
  CreateStore(L"Right");
  for (int i = 0; i < 5; ++i) {
    for (const wchar_t* name : {L"Left", L"Right"}) {
      StoreHandle h = OpenStore(name);
      ASSERT_TRUE(WriteNewRecord(h, {std::wstring(name) + std::to_wstring(i)}));
      CloseStore(h);
    }
  }
  EXPECT_EQ(Keys(L"Left"), (std::vector<std::wstring>{L"Left0", L"Left1", L"Left2", L"Left3", L"Left4"}));
  EXPECT_EQ(Keys(L"Right"),
            (std::vector<std::wstring>{L"Right0", L"Right1", L"Right2", L"Right3", L"Right4"}));
}

TEST_F(StoreLayerTest, MissingStoreReadsEmpty) {
  EXPECT_EQ(OpenStore(L"Quorvel_Nothing"), nullptr);
  int visits = 0;
  EXPECT_TRUE(StorePass(L"Quorvel_Nothing", [&](ObjectId, RecordValues&) {
    ++visits;
    return PassAction::Keep;
  }));
  EXPECT_EQ(visits, 0);
  EXPECT_TRUE(ReadAllRecords(L"Quorvel_Nothing").empty());
  EXPECT_TRUE(EmptyStore(L"Quorvel_Nothing"));
  ObjectId id = 7;
  RecordValues values{L"stale"};
  EXPECT_FALSE(ReadNextRecord(nullptr, id, values));
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(WriteNewRecord(nullptr, {L"x"}));
}

// A device folder that cannot be made: every store reads empty, every pass reports that it
// could not read, and no write claims success.
TEST_F(StoreLayerTest, UnopenableDeviceFolderReadsEmptyAndRefusesWrites) {
  Fill(kStore, {{L"kept"}});
  std::filesystem::path blocker = root_ / "blocker";
  { std::ofstream(blocker) << "a file where a folder should be"; }
  setenv("XDG_DATA_HOME", blocker.c_str(), 1);
  ce::CloseObjectStore();
  EXPECT_FALSE(CreateStore(kStore));
  EXPECT_EQ(OpenStore(kStore), nullptr);
  EXPECT_TRUE(ReadAllRecords(kStore).empty());
  std::vector<RecordValues> records{{L"stale"}};
  EXPECT_FALSE(ReadAllRecords(kStore, records));
  EXPECT_TRUE(records.empty());
  EXPECT_FALSE(StorePass(L"Quorvel_Nothing", [](ObjectId, RecordValues&) { return PassAction::Keep; }));
  StoreTransaction group;
  EXPECT_FALSE(group.Commit());
  setenv("XDG_DATA_HOME", root_.c_str(), 1);
  ce::CloseObjectStore();
  EXPECT_EQ(Keys(kStore), std::vector<std::wstring>{L"kept"});
}

TEST_F(StoreLayerTest, CreateStoreOnExistingStoreChangesNothing) {
  EXPECT_TRUE(CreateStore(kStore));
  Fill(kStore, {{L"1", L"a"}, {L"2", L""}});
  EXPECT_FALSE(CreateStore(kStore));
  ce::CloseObjectStore();
  EXPECT_FALSE(CreateStore(kStore));
  EXPECT_EQ(ReadAllRecords(kStore), (std::vector<RecordValues>{{L"1", L"a"}, {L"2", L""}}));
  EXPECT_TRUE(CreateStore(L"Quorvel_Other"));  // names are distinct stores
  EXPECT_TRUE(ReadAllRecords(L"Quorvel_Other").empty());
}

// A pass inside a pass: over another store, and over the same store writing records that the
// outer pass has not reached yet, which it must then meet as they are now.
TEST_F(StoreLayerTest, NestedPasses) {
  Fill(L"Outer", {{L"o1"}, {L"o2"}});
  Fill(L"Inner", {{L"i1"}, {L"i2"}});
  std::vector<std::wstring> met;
  StorePass(L"Outer", [&](ObjectId, RecordValues& outer) {
    RecordValues before = outer;
    StorePass(L"Inner", [&](ObjectId, RecordValues& inner) {
      met.push_back(outer[0] + L"/" + inner[0]);
      inner[0] += L"+";
      return PassAction::Rewrite;
    });
    EXPECT_EQ(outer, before);  // the inner pass's reads leave the outer copy alone
    return PassAction::Keep;
  });
  EXPECT_EQ(met, (std::vector<std::wstring>{L"o1/i1", L"o1/i2", L"o2/i1+", L"o2/i2+"}));
  EXPECT_EQ(Keys(L"Inner"), (std::vector<std::wstring>{L"i1++", L"i2++"}));

  Fill(L"Same", {{L"a"}, {L"b"}, {L"c"}, {L"d"}});
  met.clear();
  StorePass(L"Same", [&](ObjectId, RecordValues& v) {
    met.push_back(v[0]);
    if (v[0] != L"a") return PassAction::Keep;
    StorePass(L"Same", [&](ObjectId, RecordValues& w) {
      if (w[0] == L"b") return PassAction::Delete;
      if (w[0] != L"c") return PassAction::Keep;
      w[0] = L"c2";
      return PassAction::Rewrite;
    });
    return PassAction::Keep;
  });
  EXPECT_EQ(met, (std::vector<std::wstring>{L"a", L"c2", L"d"}));
}

TEST_F(StoreLayerTest, RecordsAddedDuringAPassAreNotPartOfIt) {
  Fill(kStore, {{L"a"}, {L"b"}});
  std::vector<std::wstring> met;
  StorePass(kStore, [&](ObjectId, RecordValues& v) {
    met.push_back(v[0]);
    StoreHandle h = OpenStore(kStore);
    WriteNewRecord(h, {v[0] + L"-copy"});
    CloseStore(h);
    return PassAction::Keep;
  });
  EXPECT_EQ(met, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(Keys(kStore), (std::vector<std::wstring>{L"a", L"b", L"a-copy", L"b-copy"}));

  // The last record deleted ahead of the pass and a new one added: the new one is still not met.
  EmptyStore(kStore);
  Fill(kStore, {{L"a"}, {L"b"}});
  met.clear();
  StorePass(kStore, [&](ObjectId, RecordValues& v) {
    met.push_back(v[0]);
    if (v[0] != L"a") return PassAction::Keep;
    StorePass(kStore, [](ObjectId, RecordValues& w) {
      return w[0] == L"b" ? PassAction::Delete : PassAction::Keep;
    });
    StoreHandle h = OpenStore(kStore);
    WriteNewRecord(h, {L"c"});
    CloseStore(h);
    return PassAction::Keep;
  });
  EXPECT_EQ(met, (std::vector<std::wstring>{L"a"}));
  EXPECT_EQ(Keys(kStore), (std::vector<std::wstring>{L"a", L"c"}));
}

// A filtered pass visits exactly the records whose property is the text, in store order, and
// can rewrite and delete them as a full pass can.
TEST_F(StoreLayerTest, FilteredPassVisitsOnlyTheRecordsThatHoldTheText) {
  struct Case {
    const char* name;
    int property;
    std::wstring text;
    std::vector<std::wstring> met;
  };
  const std::vector<Case> cases = {
      {"plain text", 2, L"Acme", {L"1", L"3"}},
      {"exact, not a prefix or another case", 2, L"acme", {L"4"}},
      {"text beyond Latin-1", 2, L"\u65E5\u672C", {L"5"}},
      {"a missing property is empty", 3, L"", {L"1", L"2", L"6"}},
      {"a property past every record", 9, L"", {L"1", L"2", L"3", L"4", L"5", L"6"}},
      {"nothing holds it", 2, L"Nobody", {}},
  };
  Fill(kStore, {{L"1", L"Acme"},
                {L"2", L"Acme Ltd", L""},
                {L"3", L"Acme", L"x"},
                {L"4", L"acme", L"y"},
                {L"5", L"\u65E5\u672C", L"z"},
                {L"6"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::wstring> met;
    EXPECT_TRUE(StorePassWhere(kStore, c.property, c.text, [&](ObjectId, RecordValues& v) {
      met.push_back(v[0]);
      return PassAction::Keep;
    }));
    EXPECT_EQ(met, c.met);
  }
  // A rewrite that keeps the text is not met again; a delete goes on with the next holder.
  std::vector<std::wstring> met;
  EXPECT_TRUE(StorePassWhere(kStore, 2, L"Acme", [&](ObjectId, RecordValues& v) {
    met.push_back(v[0]);
    if (v[0] == L"3") return PassAction::Delete;
    v.push_back(L"again");
    return PassAction::Rewrite;
  }));
  EXPECT_EQ(met, (std::vector<std::wstring>{L"1", L"3"}));
  EXPECT_EQ(Keys(kStore), (std::vector<std::wstring>{L"1", L"2", L"4", L"5", L"6"}));
  EXPECT_EQ(ReadAllRecords(kStore)[0], (RecordValues{L"1", L"Acme", L"again"}));
}

// A read pass decodes only the properties it names: the others read as empty text, and each
// record keeps its number of properties. It never writes: a Rewrite or Delete ends it, reports
// failure and leaves the store as it was.
TEST_F(StoreLayerTest, ReadPassDecodesOnlyTheNamedPropertiesAndNeverWrites) {
  const std::vector<RecordValues> stored = {{L"1", L"Acme", L"x", L"y"},
                                            {L"2", L"\u65E5\u672C"},
                                            {L"3"},
                                            {L"4", L"", L"zz", L"w", L"last"}};
  Fill(kStore, stored);
  struct Case {
    const char* name;
    std::vector<int> properties;
  };
  const Case cases[] = {
      {"one property", {2}},
      {"several, in any order", {4, 1}},
      {"a property past every record", {9}},
      {"none", {}},
      {"numbers that name no property", {0, -3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RecordValues> expected = stored;
    for (RecordValues& record : expected)
      for (std::size_t i = 0; i < record.size(); ++i)
        if (std::find(c.properties.begin(), c.properties.end(), static_cast<int>(i + 1)) ==
            c.properties.end())
          record[i].clear();
    std::vector<RecordValues> read;
    EXPECT_TRUE(StoreReadPass(kStore, c.properties, [&](ObjectId, const RecordValues& values) {
      read.push_back(values);
      return PassAction::Keep;
    }));
    EXPECT_EQ(read, expected);
  }
  for (PassAction refused : {PassAction::Rewrite, PassAction::Delete}) {
    int met = 0;
    EXPECT_FALSE(StoreReadPass(kStore, {1}, [&](ObjectId, const RecordValues&) {
      ++met;
      return met == 2 ? refused : PassAction::Keep;
    }));
    EXPECT_EQ(met, 2) << "the refused action ends the pass";
    EXPECT_EQ(ReadAllRecords(kStore), stored);
  }
  int met = 0;
  EXPECT_TRUE(StoreReadPass(kStore, {2}, [&](ObjectId, const RecordValues&) {
    ++met;
    return met == 3 ? PassAction::Stop : PassAction::Keep;
  }));
  EXPECT_EQ(met, 3);
}

TEST_F(StoreLayerTest, HandlesAreForOneOperation) {
  Fill(kStore, {{L"a"}});
  StoreHandle first = OpenStore(kStore);
  StoreHandle second = OpenStore(kStore);
  EXPECT_NE(first, second);
  CloseStore(first);
  ObjectId id = 0;
  RecordValues v;
  EXPECT_FALSE(ReadNextRecord(first, id, v));  // a closed handle reads nothing
  EXPECT_FALSE(WriteNewRecord(first, {L"b"}));
  EXPECT_EQ(ce::CloseHandle(first), ce::FALSE);
  ASSERT_TRUE(ReadNextRecord(second, id, v));
  EXPECT_FALSE(DeleteRecord(second, id + 1000));  // no such record
  EXPECT_FALSE(RewriteRecord(second, 0, {L"x"}));
  CloseStore(second);
  EXPECT_EQ(Keys(kStore), std::vector<std::wstring>{L"a"});
}

// Each row: what the nested groups do, and whether their writes must survive a reopen.
TEST_F(StoreLayerTest, TransactionsLandTogetherOrNotAtAll) {
  struct Case {
    const char* name;
    bool commitInner;
    bool commitOuter;
    bool outerCommitSucceeds;
    std::vector<std::wstring> after;
  };
  const std::vector<Case> cases = {
      {"both commit", true, true, true, {L"base", L"outer", L"inner"}},
      {"inner rolls back", false, true, false, {L"base"}},
      {"outer rolls back", true, false, false, {L"base"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyStore(kStore);
    Fill(kStore, {{L"base"}});
    {
      StoreTransaction outer;
      Fill(kStore, {{L"outer"}});
      {
        StoreTransaction inner;
        Fill(kStore, {{L"inner"}});
        if (c.commitInner) {
          EXPECT_TRUE(inner.Commit());
        }
      }
      if (c.commitOuter) {
        EXPECT_EQ(outer.Commit(), c.outerCommitSucceeds);
      }
    }
    ce::CloseObjectStore();
    EXPECT_EQ(Keys(kStore), c.after);
  }
}

// A pass that read ahead inside a group that is rolled back must not hand out undone values.
TEST_F(StoreLayerTest, RollbackDuringAPassReadsTheStoreAsItIs) {
  Fill(kStore, {{L"a"}, {L"b"}});
  std::vector<std::wstring> met;
  StorePass(kStore, [&](ObjectId, RecordValues& v) {
    met.push_back(v[0]);
    if (v[0] == L"a") {
      StoreTransaction group;
      StorePass(kStore, [](ObjectId, RecordValues& w) {
        w[0] += L"!";
        return PassAction::Rewrite;
      });
    }
    return PassAction::Keep;
  });
  EXPECT_EQ(met, (std::vector<std::wstring>{L"a", L"b"}));
}

// The child half of the second-process test; it runs only when the parent starts it.
TEST(SecondProcessChild, ReadsTheParentsWritesAndAddsOne) {
  if (!std::getenv("QUORVEL_SECOND_PROCESS")) {
    GTEST_SKIP() << "run by SecondProcessSeesTheOthersWrites";
  }
  ASSERT_EQ(DeviceFolderTest::Keys(kStore), std::vector<std::wstring>{L"from parent"});
  StoreHandle h = OpenStore(kStore);
  ASSERT_TRUE(WriteNewRecord(h, {L"from child"}));
  CloseStore(h);
}

TEST_F(StoreLayerTest, SecondProcessSeesTheOthersWrites) {
  Fill(kStore, {{L"from parent"}});
  setenv("QUORVEL_SECOND_PROCESS", "1", 1);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=SecondProcessChild.*";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  int spawned = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ);
  unsetenv("QUORVEL_SECOND_PROCESS");
  ASSERT_EQ(spawned, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // This process kept its connection open all along and still sees the child's record.
  EXPECT_EQ(Keys(kStore), (std::vector<std::wstring>{L"from parent", L"from child"}));
}

}  // namespace
}  // namespace qv
