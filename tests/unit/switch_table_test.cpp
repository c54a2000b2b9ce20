#include <gtest/gtest.h>

#include "saver/messages.h"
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
