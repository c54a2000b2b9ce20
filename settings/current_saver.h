// Which screen saver is the user's current one (Windows' SCRNSAVE.EXE), as
// the installer's actions change it: the package can make its saver the
// installing user's current saver and, when it is removed, give the user's
// earlier choice back. What was current before is kept in a memo of the
// package's own: absent while the package never replaced anything, empty
// when the user had no saver, else the earlier saver's path.
#pragma once

#include <optional>
#include <string>

namespace pokona {

// A saver's path as the user's profile holds it. An expandable path
// (REG_EXPAND_SZ, such as "%SystemRoot%\system32\scrnsave.scr") stays
// expandable wherever it is kept and given back: written as plain text it
// would no longer expand.
struct SaverPath {
    std::string path;
    bool expandable = false;
    bool operator==(const SaverPath&) const = default;
};

// What the user's choice is now, as the actions find it.
struct CurrentSaverState {
    std::optional<SaverPath> current;  // SCRNSAVE.EXE, if the user has one
    bool currentIsOurs = false;        // it names the installed saver
    std::optional<SaverPath> memo;     // the earlier saver, if remembered
};

// The memo to write when our saver is made current: the saver that is
// current now, as it is kept (an empty plain path for none). Nothing is
// written while ours is current already (installed again or upgraded), so
// the choice from before it stays remembered.
std::optional<SaverPath> MemoWhenMadeCurrent(const CurrentSaverState& state);

// What full removal does with SCRNSAVE.EXE. The memo is forgotten in every
// case.
struct GiveBack {
    enum class Step { LeaveAlone, Restore, Remove };
    Step step = Step::LeaveAlone;
    SaverPath saver;  // the saver that Restore makes current again, as the memo keeps it
    bool operator==(const GiveBack&) const = default;
};

// A saver chosen since ours (or none) is left alone. While ours is still
// current, the remembered earlier saver becomes current again; with none
// remembered, or none there before, SCRNSAVE.EXE goes, since it would name a
// file that no longer exists.
GiveBack GiveBackOnRemoval(const CurrentSaverState& state);

}  // namespace pokona
