#include "settings/setting_options.h"

#include <cstdio>

#include "settings/setting_value.h"

namespace pokona {

namespace {

// The text a word stands for in a list "word=text word=text ...".
std::optional<std::string_view> WordText(std::string_view words, std::string_view word) {
    for (const auto& [listed, text] : OptionWords(words))
        if (listed == word) return text;
    return std::nullopt;
}

// The words of the list alone: "colour|picture|desktop".
std::string WordChoices(std::string_view words) {
    std::string choices;
    for (const auto& [word, text] : OptionWords(words)) {
        if (!choices.empty()) choices += '|';
        choices += word;
    }
    return choices;
}

// A number as the settings file would hold it: whole numbers plainly,
// anything else with every digit it needs.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

std::vector<std::pair<std::string_view, std::string_view>> OptionWords(std::string_view words) {
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    while (!words.empty()) {
        const std::size_t space = words.find(' ');
        const std::string_view pair = words.substr(0, space);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        if (space == std::string_view::npos) break;
        words.remove_prefix(space + 1);
    }
    return pairs;
}

const SettingKey* KeyOfOption(std::string_view name, bool* negated) {
    if (negated) *negated = false;
    for (const SettingKey* key : kSettingKeys) {
        const SettingOption& option = key->option;
        if (option.kind == OptionKind::NoOption) continue;
        if (name == option.name) return key;
        if (option.kind == OptionKind::Switch && name.starts_with("no-") && name.substr(3) == option.name) {
            if (negated) *negated = true;
            return key;
        }
    }
    return nullptr;
}

std::string OptionText(const SettingKey& key, std::string_view given) {
    switch (key.option.kind) {
        case OptionKind::Words:
            if (auto text = WordText(key.option.words, given)) return std::string(*text);
            return std::string(given);
        case OptionKind::FishCount:
            return NumberText(LeadingNumber(given) - 1);
        default:
            return std::string(given);
    }
}

std::string SwitchText(const SettingKey& key, bool on) {
    return std::string(WordText(key.option.words, on ? "on" : "off").value_or(""));
}

std::string OptionUsage(const SettingKey& key) {
    const SettingOption& option = key.option;
    const std::string name(option.name);
    switch (option.kind) {
        case OptionKind::NoOption: return {};
        case OptionKind::Number:
        case OptionKind::FishCount: return "--" + name + " N";
        case OptionKind::Words: return "--" + name + " " + WordChoices(option.words);
        case OptionKind::Switch: return "--" + name + ", --no-" + name;
        case OptionKind::Text: return "--" + name + (key.name == keys::FILEMEI.name ? " FILE" : " NAME");
    }
    return {};
}

std::string OptionUsage(const FrontEndOption& option) {
    std::string usage = "--";
    usage += option.name;
    if (option.takesValue) {
        usage += ' ';
        usage += option.valueName;
    }
    return usage;
}

CommandLine ReadCommandLine(std::span<const std::string> args, std::span<const FrontEndOption> frontEnd) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (!arg.starts_with('-') || arg == "-" || arg == "--") {
            line.error = "unexpected argument \"" + args[i] + "\"";
            return line;
        }
        arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
        std::optional<std::string> attached;
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            attached = std::string(arg.substr(equals + 1));
            arg = arg.substr(0, equals);
        }
        const std::string name(arg);
        // The option's value: after "=", else the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (attached) return attached;
            if (i + 1 < args.size()) return args[++i];
            line.error = "option --" + name + " needs a value";
            return std::nullopt;
        };
        auto noValue = [&] {
            if (attached) line.error = "option --" + name + " takes no value";
            return !attached;
        };

        if (name == kSettingsFileOption.name) {
            const auto file = value();
            if (!file) return line;
            line.settingsFile = *file;
            continue;
        }
        bool negated = false;
        if (const SettingKey* key = KeyOfOption(name, &negated)) {
            const std::string keyName(key->name);
            if (key->option.kind == OptionKind::Switch) {
                if (!noValue()) return line;
                line.settings[keyName] = SwitchText(*key, !negated);
            } else {
                const auto given = value();
                if (!given) return line;
                line.settings[keyName] = OptionText(*key, *given);
            }
            continue;
        }
        bool known = false;
        for (const FrontEndOption& option : frontEnd) {
            if (name != option.name) continue;
            known = true;
            if (option.takesValue) {
                const auto given = value();
                if (!given) return line;
                line.frontEnd.emplace_back(name, *given);
            } else {
                if (!noValue()) return line;
                line.frontEnd.emplace_back(name, "");
            }
            break;
        }
        if (!known) {
            line.error = "unknown option \"" + args[i] + "\"";
            return line;
        }
    }
    return line;
}

}  // namespace pokona
