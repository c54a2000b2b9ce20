#include "settings/saver_choice_snapshot.h"

#include <gtest/gtest.h>

namespace pokona {
namespace {

// "%SystemRoot%" as UTF-16LE with its terminator, as the registry keeps it.
StoredValue ExpandableText() {
    StoredValue value{2, {}};
    for (const char c : std::string("%SystemRoot%")) value.data.insert(value.data.end(), {std::uint8_t(c), 0});
    value.data.insert(value.data.end(), {0, 0});
    return value;
}

TEST(SaverChoiceSnapshotTest, EveryValueComesBackWithItsPresenceTypeAndBytes) {
    const StoredValue text{1, {'1', 0, 0, 0}};
    const StoredValue number{4, {0x01, 0x00, 0xFF, 0x7F}};  // a REG_DWORD left by another program
    const StoredValue empty{1, {}};
    const SaverChoiceSnapshot snapshots[] = {
        {},
        {ExpandableText(), text, std::nullopt},
        {std::nullopt, number, ExpandableText()},
        {empty, std::nullopt, StoredValue{1, {0, 0}}},
        {StoredValue{0xFFFFFFFFu, {0x00, 0xAB}}, empty, empty},
    };
    for (const SaverChoiceSnapshot& snapshot : snapshots) {
        const std::string text = EncodeSnapshot(snapshot);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find_first_of("[]{}"), std::string::npos) << "formatted by Windows Installer";
        EXPECT_EQ(DecodeSnapshot(text), snapshot);
    }
    EXPECT_EQ(EncodeSnapshot({ExpandableText(), std::nullopt, StoredValue{1, {}}}),
              "2:2500" "5300" "7900" "7300" "7400" "6500" "6d00" "5200" "6f00" "6f00" "7400" "2500" "0000|-|1:");
}

TEST(SaverChoiceSnapshotTest, TextThatIsNoSnapshotIsRefused) {
    const char* const texts[] = {
        "",          "-",          "-|-",         "-|-|-|-",  "-|-|",      "|-|-",     "1|-|-",
        ":00|-|-",   "x:00|-|-",   "1:0|-|-",     "1:0g|-|-", "1 :00|-|-", "-1:00|-|-", "4294967296:00|-|-",
        "1:00 |-|-", "1:00|-|-\n", "--|-|-",
    };
    for (const char* text : texts) EXPECT_EQ(DecodeSnapshot(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(DecodeSnapshot("1:AbCd|-|-"), (SaverChoiceSnapshot{StoredValue{1, {0xAB, 0xCD}}, {}, {}}));
}

}  // namespace
}  // namespace pokona
