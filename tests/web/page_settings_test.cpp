// The page's settings from its address (web/page_settings.h), natively: the
// same readers as the Linux program's command line, one parameter at a time.
#include "web/page_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "settings/section_settings.h"
#include "settings/setting_value.h"

namespace pokona {
namespace {

struct QueryCase {
    const char* query;
    std::map<std::string, std::string> settings;  // the texts the keys get
    const char* taken;                            // the query the page runs with
    std::size_t ignored;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << '"' << c.query << '"'; }

class PageQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PageQuery, GivesTheOptionsTexts) {
    const QueryCase& c = GetParam();
    const PageSettings page = ReadPageQuery(c.query);
    EXPECT_EQ(page.settings, c.settings);
    EXPECT_EQ(page.query, c.taken);
    EXPECT_EQ(page.ignored.size(), c.ignored);
    // What the page runs with reads back to the same settings.
    EXPECT_EQ(ReadPageQuery(page.query).settings, page.settings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageQuery,
    ::testing::Values(
        QueryCase{"", {}, "", 0},
        QueryCase{"?background=colour&background-colour=12&count=20&clock",
                  {{"HAIKEI", "6"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "19"}, {"TOKEIWOHYOUJISURUKA", "0"}},
                  "background=colour&background-colour=12&count=20&clock", 0},
        // In the key table's order, the last of a key's parameters winning.
        QueryCase{"clock=&count=3&no-clock&count=5", {{"KAZU", "4"}, {"TOKEIWOHYOUJISURUKA", "1"}},
                  "count=5&no-clock", 0},
        // Bad values reach the readers as the file's would; unknown names, a
        // value option without its value, a switch with one, and the
        // settings file are left out.
        QueryCase{"count=abc&size=9999&utm_source=x&speed&bold=yes&settings=C:/CONTROL.INI&keep-awake",
                  {{"KAZU", "-1"}, {"OOKISA", "9999"}}, "count=abc&size=9999&keep-awake", 4},
        // Words, and a word the option does not have, taken as its text.
        QueryCase{"background=banana&direction=roaming", {{"HAIKEI", "banana"}, {"DERUICHI", "3"}},
                  "background=banana&direction=roaming", 0},
        // Decoded: "%E6%98%8E%E6%9C%9D" and "+" for a space, encoded again.
        QueryCase{"clock-font=MS+%E6%98%8E%E6%9C%9D", {{"TOKEIFONT", "MS 明朝"}},
                  "clock-font=MS%20%E6%98%8E%E6%9C%9D", 0}));

TEST(PageQuery, KeepAwakeOnlyWhenGiven) {
    EXPECT_FALSE(ReadPageQuery("count=3").keepAwake);
    EXPECT_TRUE(ReadPageQuery("count=3&keep-awake").keepAwake);
}

// The hand-edit rules are the readers': the page's texts give what the same
// texts in CONTROL.INI give.
TEST(PageQuery, HandEditedValuesFollowTheReaders) {
    SectionSettings store(ReadPageQuery("count=5000&size=2&background-colour=99&speed=70000").settings);
    EXPECT_EQ(ReadInt16Setting(store, keys::KAZU, SettingReader::Saver), 4999);  // the arrays hold it later
    EXPECT_EQ(ReadInt16Setting(store, keys::OOKISA, SettingReader::Saver), 10);
    EXPECT_EQ(ReadInt16Setting(store, keys::HAIKEIQBCOLOR, SettingReader::Saver), 9);
    EXPECT_EQ(ReadInt16Setting(store, keys::SWIMSPEED, SettingReader::Saver), 100);
}

TEST(QueryPart, DecodesAndEncodes) {
    EXPECT_EQ(DecodeQueryPart("a%2Bb+c%zz%4"), "a+b c%zz%4");
    EXPECT_EQ(EncodeQueryPart("a b&c=日"), "a%20b%26c%3D%E6%97%A5");
    EXPECT_EQ(DecodeQueryPart(EncodeQueryPart("ＭＳ 明朝 & ?")), "ＭＳ 明朝 & ?");
}

}  // namespace
}  // namespace pokona
