#include "settings/current_saver.h"

#include <gtest/gtest.h>

namespace pokona {
namespace {

const std::string kOther = "C:\\Windows\\system32\\other.scr";
const std::string kOlder = "C:\\Windows\\system32\\older.scr";
const std::string kOurs = "C:\\Windows\\system32\\pokona.scr";

TEST(CurrentSaverTest, MakingOursCurrentRemembersTheSaverItReplaces) {
    struct Case {
        const char* what;
        CurrentSaverState state;
        std::optional<std::string> memo;
    };
    const Case cases[] = {
        {"another saver is current", {kOther, false, std::nullopt}, kOther},
        {"no saver is current", {std::nullopt, false, std::nullopt}, std::string()},
        {"another saver chosen since an earlier memo", {kOther, false, kOlder}, kOther},
        {"no saver since an earlier memo", {std::nullopt, false, kOlder}, std::string()},
        {"ours is current again (a reinstall or upgrade)", {kOurs, true, kOther}, std::nullopt},
        {"ours was chosen by hand", {kOurs, true, std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MemoWhenMadeCurrent(c.state), c.memo) << c.what;
}

TEST(CurrentSaverTest, RemovalGivesTheEarlierSaverBackOnlyWhileOursIsCurrent) {
    using Step = GiveBack::Step;
    struct Case {
        const char* what;
        CurrentSaverState state;
        GiveBack giveBack;
    };
    const Case cases[] = {
        {"ours replaced another", {kOurs, true, kOther}, {Step::Restore, kOther}},
        {"ours replaced none", {kOurs, true, std::string()}, {Step::Remove, {}}},
        {"ours chosen by hand, nothing remembered", {kOurs, true, std::nullopt}, {Step::Remove, {}}},
        {"another chosen since", {kOlder, false, kOther}, {Step::LeaveAlone, {}}},
        {"none chosen since", {std::nullopt, false, kOther}, {Step::LeaveAlone, {}}},
        {"never ours", {kOther, false, std::nullopt}, {Step::LeaveAlone, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(GiveBackOnRemoval(c.state), c.giveBack) << c.what;
}

}  // namespace
}  // namespace pokona
