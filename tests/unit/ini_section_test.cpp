// The settings section read out of a Windows CONTROL.INI as the profile
// routines read it, from the encodings the Windows saver and the earlier
// program write.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "settings/ini_section.h"
#include "settings/section_settings.h"
#include "settings/settings_store.h"

namespace pokona {
namespace {

std::string Utf16Le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

TEST(IniSection, KeysAndValuesAsTheProfileRoutinesReadThem) {
    const std::string text =
        "[Other]\r\nKAZU=99\r\n"
        "[ screen saver.pokonass ]\r\n"
        "  kazu =  12  \r\n"
        "TOKEIFONT=\"ＭＳ 明朝\"\r\n"
        "KAZU=13\r\n"          // the first of a key given twice wins
        "no equals sign\r\n"
        "FILEMEI=C:\\pics\\海.jpg\r\n"
        "EMPTY=\r\n"
        "[Later]\r\nOOKISA=50\r\n";
    const std::map<std::string, std::string> expected{
        {"KAZU", "12"}, {"TOKEIFONT", "ＭＳ 明朝"}, {"FILEMEI", "C:\\pics\\海.jpg"}, {"EMPTY", ""}};
    EXPECT_EQ(ReadIniSection(text, kSettingsSection), expected);
}

// The section as it stands, for carrying it over into a new file: nothing
// of it dropped or changed, whatever its size, and nothing of other sections.
TEST(IniSection, LinesOfTheSectionAsTheyStandOfAnySize) {
    const std::string text =
        "[Other]\r\nKAZU=99\r\n"
        "[ screen saver.pokonass ]\r\n"
        "  kazu =  12  \r\n"
        "\r\n"
        "TOKEIFONT=\"ＭＳ 明朝\"\r\n"
        "KAZU=13\r\n"
        "; a note\n"
        "[Later]\r\nOOKISA=50\r\n"
        "[Screen Saver.POKONASS]\r\nSOUND=3";
    EXPECT_EQ(IniSectionLines(text, kSettingsSection),
              (std::vector<std::string>{"kazu =  12", "TOKEIFONT=\"ＭＳ 明朝\"", "KAZU=13", "; a note", "SOUND=3"}));

    // 150 long keys before ours: far beyond the profile routines' 32,767
    // characters of a section.
    std::string big = "[Screen Saver.POKONASS]\r\n";
    std::vector<std::string> lines;
    for (int i = 0; i < 150; ++i) lines.push_back("LONGKEY" + std::to_string(i) + "=" + std::string(300, 'x'));
    for (const char* line : {"HAIKEI=4", "KAZU=8", "FILEMEI=C:\\絵\\海.jpg", "TOKEIFONT=ＭＳ 明朝", "SOUND=20"})
        lines.push_back(line);
    for (const std::string& line : lines) big += line + "\r\n";
    ASSERT_GT(big.size(), 32767u * 1.3);
    EXPECT_EQ(IniSectionLines(big, kSettingsSection), lines);
    EXPECT_EQ(ReadIniSection(big, kSettingsSection).at("SOUND"), "20");
}

TEST(IniSection, FileTextFromEachEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"UTF-16LE with its mark, as the saver writes it", Utf16Le(u"[A]\nF=ＭＳ 明朝 \U0001F41F"),
         "[A]\nF=ＭＳ 明朝 \U0001F41F"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[A]\nF=海", "[A]\nF=海"},
        {"plain ASCII", "[A]\nKAZU=3", "[A]\nKAZU=3"},
        {"code page 932: for the caller", "[A]\nF=\x8A\x43", std::nullopt},  // 海 in Shift JIS
        {"a lone surrogate", Utf16Le(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b"},
        // Marked as UTF-8 and still the text is: each stray byte a U+FFFD.
        {"UTF-8 with its mark and stray bytes", "\xEF\xBB\xBF\xBB[A]\nF=\xE6\xB5", "\xEF\xBF\xBD[A]\nF=\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Without a mark, only well-formed UTF-8 is taken as UTF-8.
        {"an overlong form", "F=\xE0\x80\xAF", std::nullopt},
        {"a surrogate in UTF-8", "F=\xED\xA0\x80", std::nullopt},
        {"past U+10FFFF", "F=\xF4\x90\x80\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniFileText(c.bytes), c.text);
    }
}

TEST(SectionSettings, KeysInAnyCaseAndLaterValuesWin) {
    SectionSettings settings({{"kazu", "3"}, {"OOKISA", "40"}});
    settings.Set({{"KAZU", "5"}});
    EXPECT_EQ(settings.ReadSetting("KAZU", "0"), "5");
    EXPECT_EQ(settings.ReadSetting("ookisa", "30"), "40");
    EXPECT_EQ(settings.ReadSetting("SOUND", "0"), "0");
}

}  // namespace
}  // namespace pokona
