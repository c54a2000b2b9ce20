// The page's settings from its address: every setting is a parameter named
// as the Linux program's option (settings/setting_options.h), written as a
// URL's query ("background=colour&background-colour=12&count=20&clock"), and
// each goes through the same readers and hand-edit rules as that option on
// the Linux program's command line. A page may carry parameters of others
// (a host's own): a parameter that names no option, or is not written as its
// option takes it, is left out and said, and the rest still count.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings/setting_options.h"

namespace pokona {

// The page's own parameters beside the settings'.
inline constexpr std::array<FrontEndOption, 1> kPageOptions{{
    {"keep-awake", false, {}, "keep the screen awake while the page shows (the Screen Wake Lock API)"},
}};

struct PageSettings {
    // The settings' texts by key name, as ReadCommandLine gives them.
    std::map<std::string, std::string> settings;
    // "keep-awake" was given.
    bool keepAwake = false;
    // The parameters taken, one for each key (the last given wins) and then
    // the page's own, in the key table's order: the query the page runs
    // with, which reads back to the same settings.
    std::string query;
    // Each parameter left out, with why.
    std::vector<std::string> ignored;
};

// A query ("a=1&b", with or without its "?"), its parts URL-decoded
// ("%E3%81%82" and "+" for a space).
PageSettings ReadPageQuery(std::string_view query);

// A part of a query decoded: "%XX" as the byte XX and "+" as a space; a "%"
// without two hexadecimal digits stays as it is.
std::string DecodeQueryPart(std::string_view part);
// A text as a part of a query: every byte but letters, digits and "-_.~"
// as "%XX".
std::string EncodeQueryPart(std::string_view text);

}  // namespace pokona
