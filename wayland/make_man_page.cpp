// make_man_page: writes pokona-wayland.6, the program's manual page, from
// the same tables as its --help: the program's own options
// (wayland/program_options.h) and every setting's option (the key table).
#include <fstream>
#include <iostream>

#include "linux/man_page.h"
#include "settings/setting_options.h"
#include "version.h"
#include "wayland/program_options.h"

// Writes the manual page to the one path it is given. The summary and the option lists come from
// the same tables that PrintHelp uses, so the page and --help name the same options. All other
// text is fixed roff, where "\\-" is a literal minus and "\\fB…\\fR" sets bold.
int main(int argc, char** argv) {
    using namespace pokona;
    // Any count other than exactly one argument is a usage error, status 2, and no file is opened.
    if (argc != 2) {
        std::cerr << "usage: make_man_page OUTPUT.6\n";
        return 2;
    }
    // Binary mode writes each "\n" as it stands, as roff expects, even where text mode would
    // translate line ends. A path that cannot be opened leaves the stream failed, so every later
    // write is dropped and the status at the end is 1.
    std::ofstream page(argv[1], std::ios::binary);
    // Not hyphenated: option names and keys are typed as they stand.
    page << ".TH POKONA\\-WAYLAND 6 \"\" \"pokona " POKONA_VERSION_TEXT "\" \"Wayland\"\n.nh\n"
         << ".SH NAME\npokona\\-wayland \\- " << Roff(kProgramSummary) << "\n"
         << ".SH SYNOPSIS\n.B pokona\\-wayland\n"
         << "[\\fB\\-\\-window\\fR | \\fB\\-\\-idle\\fR \\fISECONDS\\fR] [\\fB\\-\\-settings\\fR \\fIFILE\\fR] "
            "[\\fIsetting options\\fR]\n"
         << ".SH DESCRIPTION\n"
         << "Ocean sunfish swim across every output of a Wayland desktop over a plain colour or a picture "
            "stretched over each output, with an optional clock (the date and the time, in Japanese or English) "
            "on the first output and, now and then, a bubbly sound. It is the Windows screen saver pokona.scr "
            "as a program for Wayland compositors, drawn by the same code.\n"
         << ".PP\n"
         << "It covers each output with a surface of its own on the layer shell's overlay layer, each with a "
            "scene of its own; an output that comes while it runs is covered too. A key, a mouse button, a "
            "touch or a real movement of the pointer on any output ends it (a wheel turn alone does not, nor "
            "a key or button held since before it began), and so do SIGTERM, SIGINT and the compositor closing "
            "one of its surfaces; it then ends with status 0. It does not lock the session: a locker is "
            "started beside it.\n"
         << ".PP\n"
         << "The background \"desktop as it was\" is not offered to Wayland clients: the plain colour shows "
            "there. Its settings are its options; "
         << Roff("--settings") << " reads those of a Windows CONTROL.INI.\n"
         << ".PP\nOptions may be written with one dash or two, and a value after \"=\" or as the next "
            "argument. An unknown option, or one without its value, ends it with status 2; a compositor it "
            "cannot reach, or one without an idle protocol that "
         << Roff("--idle") << " needs, with status 1.\n"
         << ".SH OPTIONS\n";
    // Options with empty help are skipped, as PrintHelp skips them, so an option hidden from
    // --help stays off the page too.
    for (const FrontEndOption& option : kProgramOptions)
        if (!option.help.empty()) ManOption(page, OptionUsage(option), option.help);
    // The settings-file option comes after the program's own options, followed by one entry per
    // setting, in the same order as --help.
    ManOption(page, OptionUsage(kSettingsFileOption), kSettingsFileOption.help);
    ManSettingOptions(page);
    // The examples sit between .nf and .fi so their lines keep their breaks and indentation;
    // "\\(aq" prints a straight apostrophe for the quoted command.
    page << ".SH \"STARTING IT\"\n"
         << "An idle daemon starts it after the idle time. With swayidle (in sway's config, after "
            "\\fBexec\\fR, or on its own):\n"
         << ".PP\n.RS\n.nf\nswayidle \\-w timeout 300 \\(aqpokona\\-wayland\\(aq\n.fi\n.RE\n"
         << ".PP\nWith hypridle, in \\fI~/.config/hypr/hypridle.conf\\fR:\n"
         << ".PP\n.RS\n.nf\nlistener {\n    timeout = 300\n    on\\-timeout = pokona\\-wayland\n"
            "    on\\-resume = true\n}\n.fi\n.RE\n"
         << ".PP\nThe saver ends itself on input, so there is nothing left to do on resume. Options go after "
            "its name, as in \\fBpokona\\-wayland \\-\\-count 20 \\-\\-no\\-clock\\fR.\n"
         << ".PP\nWithout an idle daemon, \\fBpokona\\-wayland \\-\\-idle 300\\fR waits for the idle time "
            "itself, shows the saver, hides it again on input and waits for the next idle time, until SIGTERM "
            "or SIGINT ends it.\n"
         << ".SH GNOME\n"
         << "GNOME's compositor has no layer shell. There it opens one fullscreen window per monitor instead, "
            "which GNOME keeps above other windows only while it has the focus. GNOME has no idle daemon that "
            "runs programs, nor an idle protocol that "
         << Roff("--idle") << " needs, so there it is a saver to start by hand or from a keyboard shortcut.\n"
         << ".SH ENVIRONMENT\n"
         << ".TP\n.B WAYLAND_DISPLAY\nthe compositor to reach. A window of its own ("
         << Roff("--window") << ") opens on the X display of \\fBDISPLAY\\fR where there is no compositor.\n"
         << ".SH \"SEE ALSO\"\n.BR swayidle (1),\n.BR pokona (6)\n"
         << ".SH AUTHOR\nThe pokona developers.\n";
    // The stream's state after the last write decides the status: 0 if the open and every write so
    // far succeeded, 1 otherwise.
    return page ? 0 : 1;
}
