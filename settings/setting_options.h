// The settings as command-line options, for a front end that is started with
// its settings on the command line (as XScreenSaver starts its programs).
// Each key's option comes from its row in setting_keys.h; an option gives
// the key a text, which then goes through the same readers and hand-edit
// rules as the same text in the settings file.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/setting_keys.h"

namespace pokona {

// The key whose option has this name (no dashes), or nullptr. For a Switch,
// "no-" and the name finds the key too, with negated set.
const SettingKey* KeyOfOption(std::string_view name, bool* negated = nullptr);

// A Words or Switch option's list "word=text word=text ..." as its words,
// each with the text it stands for, in the list's order.
std::vector<std::pair<std::string_view, std::string_view>> OptionWords(std::string_view words);

// The text a value option gives its key: a Words option's word stands for
// its number, a FishCount's number of fish is stored less one, anything
// else is the text as given (so "--background 9" or "--size abc" reach the
// readers as "HAIKEI=9" or "OOKISA=abc" in the file would).
std::string OptionText(const SettingKey& key, std::string_view given);

// The text a Switch gives its key when on ("--bold") or off ("--no-bold").
std::string SwitchText(const SettingKey& key, bool on);

// The option as --help shows it: "--background colour|picture|desktop",
// "--count N", "--[no-]clock".
std::string OptionUsage(const SettingKey& key);

// An option of the front end's own, beside the settings' options: its name,
// whether it takes a value, how its usage names the value ("ID"), and what
// it does (empty for an alias that is not listed).
struct FrontEndOption {
    std::string_view name;
    bool takesValue = false;
    std::string_view valueName = {};
    std::string_view help = {};
};

// "--settings FILE", read by ReadCommandLine for every front end.
inline constexpr FrontEndOption kSettingsFileOption{
    "settings", true, "FILE",
    "read the settings section of a Windows CONTROL.INI first; the options then win over it"};

// A front end's option as --help shows it: "--window-id ID", "--fps".
std::string OptionUsage(const FrontEndOption& option);

// A command line read: the settings' texts by key name (a later option wins
// over an earlier one), the file named by "--settings FILE" if any, and the
// front end's own options with their values (empty for one without), in
// order. error is empty when the line is well formed; otherwise it says what
// is wrong and nothing else is to be used.
struct CommandLine {
    std::map<std::string, std::string> settings;
    std::optional<std::string> settingsFile;
    std::vector<std::pair<std::string, std::string>> frontEnd;
    std::string error;
};

// Reads the arguments after the program's name. An option is written with
// one dash or two ("-root", "--count 3"), its value as the next argument or
// after "=" ("--count=3"). An unknown name, a missing value and a value
// given to an option without one are errors.
CommandLine ReadCommandLine(std::span<const std::string> args, std::span<const FrontEndOption> frontEnd);

}  // namespace pokona
