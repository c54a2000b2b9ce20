#include "web/page_settings.h"

#include <optional>
#include <utility>

namespace pokona {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A parameter as its option on a command line: "--name" or "--name=value".
// A switch written "name=" (as a form or URLSearchParams writes one without
// a value) is the switch alone.
std::string AsOption(const std::string& name, const std::optional<std::string>& value) {
    bool negated = false;
    const SettingKey* key = KeyOfOption(name, &negated);
    const bool isSwitch = key ? key->option.kind == OptionKind::Switch : false;
    if (!value || (value->empty() && (isSwitch || !key))) return "--" + name;
    return "--" + name + "=" + *value;
}

}  // namespace

std::string DecodeQueryPart(std::string_view part) {
    std::string text;
    text.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            text += ' ';
        } else if (c == '%' && i + 2 < part.size() && HexDigit(part[i + 1]) >= 0 && HexDigit(part[i + 2]) >= 0) {
            text += static_cast<char>(HexDigit(part[i + 1]) * 16 + HexDigit(part[i + 2]));
            i += 2;
        } else {
            text += c;
        }
    }
    return text;
}

std::string EncodeQueryPart(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string part;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            part += c;
        } else {
            part += '%';
            part += kHex[byte >> 4];
            part += kHex[byte & 15];
        }
    }
    return part;
}

PageSettings ReadPageQuery(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    PageSettings page;
    // The parameter taken for each key (by the key's name) and for each of
    // the page's own options.
    std::map<std::string, std::string> taken;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string name = DecodeQueryPart(pair.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos) value = DecodeQueryPart(pair.substr(equals + 1));

        // One parameter at a time through the command line's reader, so that
        // one the page cannot take leaves the others as they are.
        const std::string option = AsOption(name, value);
        const std::vector<std::string> args{option};
        const CommandLine line = ReadCommandLine(args, kPageOptions);
        if (!line.error.empty() || line.settingsFile) {
            page.ignored.push_back(name + ": " + (line.error.empty() ? "not a page's parameter" : line.error));
            continue;
        }
        for (const auto& [key, text] : line.settings) page.settings[key] = text;
        for (const auto& [own, given] : line.frontEnd)
            if (own == "keep-awake") page.keepAwake = true;
        const std::string written = option.substr(2);
        const std::size_t at = written.find('=');
        const std::string shown =
            at == std::string::npos ? written : written.substr(0, at + 1) + EncodeQueryPart(written.substr(at + 1));
        if (const SettingKey* key = KeyOfOption(name))
            taken[std::string(key->name)] = shown;
        else
            taken[name] = shown;
    }
    auto add = [&page](const std::string& parameter) {
        if (!page.query.empty()) page.query += '&';
        page.query += parameter;
    };
    for (const SettingKey* key : kSettingKeys)
        if (auto it = taken.find(std::string(key->name)); it != taken.end()) add(it->second);
    for (const FrontEndOption& own : kPageOptions)
        if (auto it = taken.find(std::string(own.name)); it != taken.end()) add(it->second);
    return page;
}

}  // namespace pokona
