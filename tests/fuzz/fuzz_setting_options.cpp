// The Linux program's command line over any arguments: a line read without
// an error names only known keys and options, a switch gives one of its two
// texts, and every value the options gave keeps its key's hand-edit rule
// through the same readers as the settings file's texts.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "settings/section_settings.h"
#include "settings/setting_options.h"

using namespace pokona;

namespace {
// Options of a front end's own beside the settings' options: one without a
// value and one with.
constexpr FrontEndOption kFrontEnd[] = {{"flag", false}, {"value", true}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    std::vector<std::string> args;
    while (!input.Empty() && args.size() < 64) args.push_back(input.Text());

    for (const std::string& arg : args) {
        bool negated = false;
        const std::string_view name = std::string_view(arg).substr(arg.starts_with("--") ? 2 : 0);
        if (const SettingKey* key = KeyOfOption(name, &negated)) {
            POKONA_FUZZ_CHECK(name == (negated ? "no-" + std::string(key->option.name) : key->option.name));
            POKONA_FUZZ_CHECK(!negated || key->option.kind == OptionKind::Switch);
        }
    }

    const CommandLine line = ReadCommandLine(args, kFrontEnd);
    if (!line.error.empty()) return 0;
    for (const auto& [name, text] : line.settings) {
        const SettingKey* key = nullptr;
        for (const SettingKey* row : kSettingKeys)
            if (row->name == name) key = row;
        POKONA_FUZZ_CHECK(key != nullptr && key->option.kind != OptionKind::NoOption);
        if (key->option.kind == OptionKind::Switch)
            POKONA_FUZZ_CHECK(text == SwitchText(*key, true) || text == SwitchText(*key, false));
    }
    for (const auto& [name, value] : line.frontEnd) {
        bool known = false;
        for (const FrontEndOption& option : kFrontEnd)
            if (name == option.name) known = !(value.size() > 0 && !option.takesValue);
        POKONA_FUZZ_CHECK(known);
    }
    SectionSettings settings(line.settings);
    fuzz::CheckReadsKeepTheirRules(settings);
    return 0;
}
