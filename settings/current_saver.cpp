#include "settings/current_saver.h"

namespace pokona {

std::optional<SaverPath> MemoWhenMadeCurrent(const CurrentSaverState& state) {
    if (state.currentIsOurs) return std::nullopt;
    return state.current.value_or(SaverPath{});
}

GiveBack GiveBackOnRemoval(const CurrentSaverState& state) {
    if (!state.current || !state.currentIsOurs) return {};
    if (state.memo && !state.memo->path.empty()) return {GiveBack::Step::Restore, *state.memo};
    return {GiveBack::Step::Remove, {}};
}

}  // namespace pokona
