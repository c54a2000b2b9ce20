/*
 * Checks the two rules for the current screen saver. MemoWhenMadeCurrent decides what to remember
 * when this saver is made current, and GiveBackOnRemoval decides what to do with that memo on
 * removal. Each case builds a CurrentSaverState from the current path, whether that path is ours,
 * and any earlier memo.
 */
#include "settings/current_saver.h"

#include <gtest/gtest.h>

namespace pokona {
namespace {

const SaverPath kOther{"C:\\Windows\\system32\\other.scr"};
const SaverPath kOlder{"C:\\Windows\\system32\\older.scr"};
const SaverPath kOurs{"C:\\Windows\\system32\\pokona.scr"};
const SaverPath kExpandable{"%SystemRoot%\\system32\\scrnsave.scr", true};
const SaverPath kNone{};

TEST(CurrentSaverTest, MakingOursCurrentRemembersTheSaverItReplacesAsItIsKept) {
    struct Case {
        const char* what;
        CurrentSaverState state;
        std::optional<SaverPath> memo;
    };
    // While another saver or none is current, the memo becomes that saver's path as kept,
    // including its expandable flag, or an empty path if none is current, and it replaces any
    // earlier memo. When ours is already current, nullopt leaves the memo as it is.
    const Case cases[] = {
        {"another saver is current", {kOther, false, std::nullopt}, kOther},
        {"an expandable path stays expandable", {kExpandable, false, std::nullopt}, kExpandable},
        {"no saver is current", {std::nullopt, false, std::nullopt}, kNone},
        {"another saver chosen since an earlier memo", {kOther, false, kOlder}, kOther},
        {"no saver since an earlier memo", {std::nullopt, false, kExpandable}, kNone},
        {"ours is current again (a reinstall or upgrade)", {kOurs, true, kOther}, std::nullopt},
        {"ours was chosen by hand", {kOurs, true, std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MemoWhenMadeCurrent(c.state), c.memo) << c.what;
}

TEST(CurrentSaverTest, RemovalGivesTheEarlierSaverBackAsKeptOnlyWhileOursIsCurrent) {
    using Step = GiveBack::Step;
    struct Case {
        const char* what;
        CurrentSaverState state;
        GiveBack giveBack;
    };
    // Something is done only while ours is current. A non-empty memo is restored, and an empty
    // memo, even one marked expandable, or no memo at all gives Remove.
    const Case cases[] = {
        {"ours replaced another", {kOurs, true, kOther}, {Step::Restore, kOther}},
        {"ours replaced an expandable path", {kOurs, true, kExpandable}, {Step::Restore, kExpandable}},
        {"ours replaced none", {kOurs, true, kNone}, {Step::Remove, {}}},
        {"ours replaced none, an expandable empty memo", {kOurs, true, SaverPath{"", true}}, {Step::Remove, {}}},
        {"ours chosen by hand, nothing remembered", {kOurs, true, std::nullopt}, {Step::Remove, {}}},
        {"another chosen since", {kOlder, false, kOther}, {Step::LeaveAlone, {}}},
        {"none chosen since", {std::nullopt, false, kOther}, {Step::LeaveAlone, {}}},
        {"never ours", {kOther, false, std::nullopt}, {Step::LeaveAlone, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(GiveBackOnRemoval(c.state), c.giveBack) << c.what;
}

}  // namespace
}  // namespace pokona
