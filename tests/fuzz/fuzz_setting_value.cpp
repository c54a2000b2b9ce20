// The setting values' readers over any texts a hand-edited file can hold:
// each of the twenty keys gets a text of the input, in the key table's
// order, and every reader of every key keeps the key's rule. The leading
// number and its 16-bit rounding hold their own bounds.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "settings/section_settings.h"
#include "settings/setting_value.h"

using namespace pokona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    std::map<std::string, std::string> values;
    for (const SettingKey* key : kSettingKeys) {
        if (input.Empty()) break;
        const std::string text = input.Text();
        const double number = LeadingNumber(text);
        POKONA_FUZZ_CHECK(!std::isnan(number));
        if (const std::optional<std::int16_t> whole = ToInt16(number)) {
            POKONA_FUZZ_CHECK(std::fabs(*whole - number) <= 0.5);
        } else {
            POKONA_FUZZ_CHECK(!(std::fabs(number) < 32767.5));
        }
        // A key absent from the file is the other case every reader meets.
        if (!text.empty()) values[std::string(key->name)] = text;
    }
    SectionSettings settings(values);
    fuzz::CheckReadsKeepTheirRules(settings);
    return 0;
}
