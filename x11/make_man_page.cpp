// make_man_page: writes pokona.6, the program's manual page, from the same
// tables as its --help: the program's own options and XScreenSaver's
// (x11/program_options.h) and every setting's option (the key table).
#include <fstream>
#include <iostream>

#include "linux/man_page.h"
#include "settings/setting_options.h"
#include "version.h"
#include "x11/program_options.h"

int main(int argc, char** argv) {
    using namespace pokona;
    if (argc != 2) {
        std::cerr << "usage: make_man_page OUTPUT.6\n";
        return 2;
    }
    std::ofstream page(argv[1], std::ios::binary);
    // Not hyphenated: option names and keys are typed as they stand.
    page << ".TH POKONA 6 \"\" \"pokona " POKONA_VERSION_TEXT "\" \"XScreenSaver\"\n.nh\n"
         << ".SH NAME\npokona \\- " << Roff(kProgramSummary) << "\n"
         << ".SH SYNOPSIS\n.B pokona\n"
         << "[\\fB\\-\\-window\\fR | \\fB\\-\\-root\\fR | \\fB\\-\\-window\\-id\\fR \\fIID\\fR] "
            "[\\fB\\-\\-settings\\fR \\fIFILE\\fR] [\\fB\\-\\-display\\fR \\fINAME\\fR] [\\fB\\-\\-fps\\fR] "
            "[\\fIsetting options\\fR]\n"
         << ".SH DESCRIPTION\n"
         << "Ocean sunfish swim across the screen over a plain colour, a picture stretched over each monitor "
            "or the desktop as it was, with an optional clock (the date and the time, in Japanese or English) "
            "and, now and then, a bubbly sound. It is the Windows screen saver pokona.scr as an X11 program "
            "for XScreenSaver, drawn by the same code.\n"
         << ".PP\n"
         << "It draws into the window it is given until it is told to end (SIGTERM or SIGINT, or the "
            "window's end), and takes no input. Its settings are its options; "
         << Roff("--settings") << " reads those of a Windows CONTROL.INI.\n"
         << ".PP\nOptions may be written with one dash or two, and a value after \"=\" or as the next "
            "argument. An unknown option, or one without its value, ends it with status 2.\n"
         << ".SH OPTIONS\n";
    for (const FrontEndOption& option : kProgramOptions)
        if (!option.help.empty()) ManOption(page, OptionUsage(option), option.help);
    ManOption(page, OptionUsage(kSettingsFileOption), kSettingsFileOption.help);
    page << ".SS \"XScreenSaver's options\"\nTaken as every XScreenSaver program takes them.\n";
    for (const FrontEndOption& option : kXScreenSaverOptions) ManOption(page, OptionUsage(option), option.help);
    ManSettingOptions(page);
    page << ".SH ENVIRONMENT\n"
         << ".TP\n.B DISPLAY\nthe X display to open, unless " << Roff("--display") << " names one.\n"
         << ".TP\n.B XSCREENSAVER_WINDOW\nthe window that " << Roff("--root")
         << " draws in, as XScreenSaver names it to its programs.\n"
         << ".SH FILES\n"
         << ".TP\n.I /usr/share/xscreensaver/config/pokona.xml\n"
            "its settings page for xscreensaver\\-settings.\n"
         << ".TP\n.I ~/.xscreensaver\nXScreenSaver's settings, whose programs list names it.\n"
         << ".SH \"ADDING IT TO XSCREENSAVER\"\n"
         << "XScreenSaver has no list that a package can add its programs to. Each user adds one line to "
            "the \\fBprograms:\\fR list in \\fI~/.xscreensaver\\fR (options may follow "
         << Roff("--root") << "):\n"
         << ".PP\n.nf\n.RS\nprograms: \\e\n  \"Pokona\" pokona \\-\\-root \\en\\e\n  ...\n.RE\n.fi\n"
         << ".PP\nxscreensaver\\-settings then lists it, with its settings page. MATE's screen saver finds "
            "it by its desktop file without that.\n"
         << ".SH \"SEE ALSO\"\n.BR xscreensaver (1),\n.BR xscreensaver\\-settings (1)\n"
         << ".SH AUTHOR\nThe pokona developers.\n";
    return page ? 0 : 1;
}
