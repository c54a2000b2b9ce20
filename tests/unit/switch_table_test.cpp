#include <gtest/gtest.h>

#include "core/messages.h"
#include "saver/switch_table.h"

namespace pokona {
namespace {

TEST(SwitchTable, FirstTwoCharactersAfterLeadingSpaces) {
    struct Case {
        const char* commandText;
        const char* theSwitch;
        SwitchAction action;
    };
    const Case cases[] = {
        {"", "", SwitchAction::ShowSettings},
        {"    ", "", SwitchAction::ShowSettings},
        {"/c", "/c", SwitchAction::ShowSettings},
        {"/C", "/C", SwitchAction::ShowSettings},
        {"/c:1234", "/c", SwitchAction::ShowSettings},
        {"/p 1234", "/p", SwitchAction::End},
        {"/P", "/P", SwitchAction::End},
        {"  /S", "/S", SwitchAction::RunSaver},
        {"/s", "/s", SwitchAction::RunSaver},
        {"/a", "/a", SwitchAction::PasswordMessage},
        {"/A", "/A", SwitchAction::PasswordMessage},
        {"/x", "/x", SwitchAction::UnknownSwitch},
        {"s", "s", SwitchAction::UnknownSwitch},
        {"\t/s", "\t/", SwitchAction::UnknownSwitch},
        {"/ss", "/s", SwitchAction::RunSaver},
        {"あいう", "あい", SwitchAction::UnknownSwitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandText);
        EXPECT_EQ(SwitchOf(c.commandText), c.theSwitch);
        EXPECT_EQ(ActionFor(SwitchOf(c.commandText)), c.action);
    }
}

TEST(SwitchTable, WindowNumberAfterTheSwitch) {
    struct Case {
        const char* commandText;
        std::optional<std::uint64_t> number;
    };
    const Case cases[] = {
        {"/p 1234", 1234},
        {"/p:1234", 1234},
        {"/c:66178", 66178},
        {"  /P   987  ", 987},
        {"/p 18446744073709551615", UINT64_MAX},
        {"/p 18446744073709551616", std::nullopt},  // beyond 64 bits
        {"/p", std::nullopt},
        {"/p ", std::nullopt},
        {"/p:", std::nullopt},
        {"/p1234", std::nullopt},
        {"/p: 1234", std::nullopt},
        {"/p 12x", std::nullopt},
        {"/p -5", std::nullopt},
        {"/p 12 34", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandText);
        EXPECT_EQ(WindowNumberOf(c.commandText), c.number);
    }
}

TEST(SwitchTable, PreviewRunsOnlyWithAWindowAndBesideOtherInstances) {
    EXPECT_EQ(ActionFor("/p", true), SwitchAction::RunPreview);
    EXPECT_EQ(ActionFor("/P", true), SwitchAction::RunPreview);
    EXPECT_EQ(ActionFor("/p", false), SwitchAction::End);
    // A window changes no other row.
    EXPECT_EQ(ActionFor("/c", true), SwitchAction::ShowSettings);
    EXPECT_EQ(ActionFor("/s", true), SwitchAction::RunSaver);
    EXPECT_EQ(ActionFor("/a", true), SwitchAction::PasswordMessage);
    EXPECT_EQ(ActionFor("/x", true), SwitchAction::UnknownSwitch);

    EXPECT_FALSE(TakesPartInSingleInstance(SwitchAction::RunPreview));
    for (SwitchAction action : {SwitchAction::RunSaver, SwitchAction::ShowSettings, SwitchAction::End,
                                SwitchAction::PasswordMessage, SwitchAction::UnknownSwitch})
        EXPECT_TRUE(TakesPartInSingleInstance(action));
}

TEST(SwitchTable, Messages) {
    EXPECT_EQ(SwitchMessage(SwitchAction::PasswordMessage, "/a"),
              "ポコナスクリーンセーバーはパスワード機能に対応していません。");
    EXPECT_EQ(SwitchMessage(SwitchAction::UnknownSwitch, "\t/"),
              "ごめんなさい。ポコナスクリーンセーバーの内部で不具合が発生してしまいました。"
              "作者にメールを送ってくださるとありがたいです。バグ番号:3001 [\t/]");
    EXPECT_EQ(SwitchMessage(SwitchAction::RunSaver, "/s"), "");
}

}  // namespace
}  // namespace pokona
