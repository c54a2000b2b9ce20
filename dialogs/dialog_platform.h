// What the dialog models ask of the platform, each as a small interface that
// the Win32 layer implements, a test replaces with a fake, and the settings
// pages made outside the dialogs (option_controls.h) fill with blanks to read
// the dialogs' captions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/messages.h"
#include "core/picture_header.h"
#include "dialogs/dialog_controls.h"
#include "settings/settings_store.h"

namespace pokona {

class DialogModel;

// The screen: its size in twips and its twips per pixel, rounded to whole
// numbers (15 at 96 dots per inch).
class Screen {
public:
    virtual ~Screen() = default;
    virtual int WidthTwips() = 0;
    virtual int HeightTwips() = 0;
    virtual int TwipsPerPixelX() = 0;
    virtual int TwipsPerPixelY() = 0;
};

// The folder that holds the program file, as the platform spells it
// ("C:\Program Files\Pokona", or "C:\" for a drive's root).
class ProgramLocation {
public:
    virtual ~ProgramLocation() = default;
    virtual std::string ProgramFolder() = 0;
};

// Drives, folders and files. Drives are named "C:", paths use "\".
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The machine's drives in the platform's order.
    virtual std::vector<std::string> Drives() = 0;
    // The drive that is current for the process.
    virtual std::string CurrentDrive() = 0;
    // The drive's current folder, or nothing when the drive cannot be opened
    // (no medium, not ready, cannot be reached).
    virtual std::optional<std::string> DriveCurrentFolder(const std::string& drive) = 0;
    // The names of a folder's subfolders and of its files, in the order to
    // show; empty when the folder cannot be read.
    virtual std::vector<std::string> SubFolders(const std::string& folder) = 0;
    virtual std::vector<std::string> Files(const std::string& folder) = 0;
};

// The installed screen fonts, by position in the platform's order.
class FontCatalog {
public:
    virtual ~FontCatalog() = default;
    virtual int ScreenFontCount() = 0;
    virtual std::string ScreenFontName(int index) = 0;
};

// Lets the window events queued so far run (timers, input), then returns.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void LetPendingEventsRun() = 0;
};

struct SizeTwips {
    int width = 0;
    int height = 0;
};

// The size of a label that sizes itself to its text: carriage returns break
// lines, no word wrap.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual SizeTwips MeasureText(const std::string& text, const FontSpec& font) = 0;
};

// The help viewer: open the help file at its contents, and close whatever
// this program opened for it.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void Contents(const std::string& helpFile) = 0;
    virtual void Quit(const std::string& helpFile) = 0;
};

// The dialog windows. The owner tells the view when a dialog model is made
// (before its load steps run, so a view may create its window hidden and
// start its timers) and when it is dropped; ShowModal shows the dialog over
// the program's other windows and returns once the model has closed.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual void Loaded(DialogModel&) {}
    virtual void ShowModal(DialogModel& dialog) = 0;
    virtual void Unloaded(DialogModel&) {}
};

// Everything the dialogs use from outside, handed to the application object
// by the entry.
struct DialogPlatform {
    SettingsStore& settings;
    MessageSink& messages;
    Clock& clock;
    Screen& screen;
    ProgramLocation& program;
    FileSystem& files;
    FontCatalog& fonts;
    EventPump& events;
    TextMeasurer& text;
    HelpViewer& help;
    DialogPresenter& presenter;
};

}  // namespace pokona
