// What the Linux programs' manual pages share, each written at build time
// from the tables that its --help reads: text as roff prints it, an option
// as a tagged paragraph, and every setting's option from the key table.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace pokona {

// Text as roff prints it: a backslash printed, a dash that starts a word a
// minus (options are typed so), and a line that would start with a control
// character kept as text.
std::string Roff(std::string_view text);

// An option in its usage as a tagged paragraph: the name bold, the value's
// name italic, then what it does.
void ManOption(std::ostream& page, const std::string& usage, std::string_view help);

// The "Settings" subsection: how a value is read, then every setting's
// option with its key, in the key table's order.
void ManSettingOptions(std::ostream& page);

}  // namespace pokona
