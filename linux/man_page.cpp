/*
 * Writes man-page roff. Roff escapes text, ManOption makes one tagged paragraph from a usage
 * string and its help, and ManSettingOptions does that for each key in the table that has an
 * option.
 */
#include "linux/man_page.h"

#include "settings/section_settings.h"
#include "settings/setting_keys.h"
#include "settings/setting_options.h"

namespace pokona {

std::string Roff(std::string_view text) {
    std::string out;
    char before = ' ';
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && (before == ' ' || before == '-' || before == '[' || before == '(' || before == '|'))
            out += "\\-";
        else
            out += c;
        before = c;
    }
    return out;
}

void ManOption(std::ostream& page, const std::string& usage, std::string_view help) {
    page << ".TP\n";
    std::string_view rest = usage;
    std::string tag;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        if (!tag.empty()) tag += " ";
        // "--name", "--bold," and "--no-bold" are typed as they stand; a
        // value's name or its words are put in their place.
        const bool typed = word.starts_with("-");
        // For example, "--width N" becomes "\fB\-\-width\fR \fIN\fR".
        tag += (typed ? "\\fB" : "\\fI") + Roff(word) + "\\fR";
        // With no space left, the last word takes the rest of the string and the loop ends.
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    }
    page << tag << "\n" << Roff(help) << "\n";
}

void ManSettingOptions(std::ostream& page) {
    page << ".SS Settings\nA value is read as the same value of the key in brackets in the [" << kSettingsSection
         << "] section of CONTROL.INI would be: a number out of its range gives the key's default or its "
            "nearest end, as the Windows saver reads it.\n";
    for (const SettingKey* key : kSettingKeys) {
        if (key->option.kind == OptionKind::NoOption) continue;
        // Keys without an option are skipped. Each help text ends with its key's name in brackets.
        ManOption(page, OptionUsage(*key), std::string(key->option.help) + " [" + std::string(key->name) + "]");
    }
}

}  // namespace pokona
