// Test doubles for the core's platform interfaces.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/messages.h"
#include "saver/random.h"
#include "settings/settings_store.h"

// For the dialogs' fakes below.
#include <functional>
#include "dialogs/application.h"
#include "dialogs/dialog_platform.h"

namespace pokona::testing {

// Settings held in a map; every read and write is recorded in order.
class MapSettings : public SettingsStore {
public:
    MapSettings() = default;
    MapSettings(std::initializer_list<std::pair<const std::string, std::string>> values) : values(values) {}

    std::string ReadSetting(const std::string& key, const std::string& defaultText) override {
        reads.push_back(key);
        auto it = values.find(key);
        return it == values.end() ? defaultText : it->second;
    }
    // Each write is logged in writes, a removal as the value kRemoved; while
    // refuseSaves is set, a save changes nothing and fails, as a read-only
    // file does, and is logged in refusedSaves.
    bool Save(const std::vector<SettingWrite>& save) override {
        if (refuseSaves) {
            ++refusedSaves;
            return false;
        }
        for (const SettingWrite& write : save) {
            writes.emplace_back(write.key, write.value.value_or(kRemoved));
            if (write.value) values[write.key] = *write.value;
            else values.erase(write.key);
        }
        ++saves;
        return true;
    }
    std::string SaveLocation() const override { return location; }

    static constexpr char kRemoved[] = "<removed>";

    std::map<std::string, std::string> values;
    std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> writes;
    int saves = 0;
    bool refuseSaves = false;
    int refusedSaves = 0;
    std::string location = "C:\\Users\\u\\AppData\\Roaming\\Pokona\\CONTROL.INI";
};

// Hands out a scripted sequence of draws; running out is a test failure
// reported through exhausted.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> draws) : draws(draws.begin(), draws.end()) {}
    void Seed(float seconds) override { seeds.push_back(seconds); }
    float Next() override {
        ++taken;
        if (draws.empty()) {
            exhausted = true;
            return fallback;
        }
        float r = draws.front();
        draws.pop_front();
        return r;
    }
    std::deque<float> draws;
    std::vector<float> seeds;
    float fallback = 0.5f;
    int taken = 0;
    bool exhausted = false;
};

// A clock that stands still, or hands out a scripted sequence of readings
// (the last one repeats); every reading is counted.
class FixedClock : public Clock {
public:
    FixedClock() = default;
    explicit FixedClock(LocalTime time) : readings{time} {}
    LocalTime Now() override {
        ++count;
        LocalTime t = readings.front();
        if (readings.size() > 1) readings.pop_front();
        return t;
    }
    void Set(LocalTime time) { readings = {time}; }
    std::deque<LocalTime> readings{LocalTime{}};
    int count = 0;
};

inline LocalTime At(int year, int month, int day, int weekday, int hour, int minute, int second) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.weekday = weekday;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

class RecordedMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// ------------------------------------------------------------- dialogs

// The dialogs' settings: a removal is logged in writes, in order with the
// writes, as the value kRemoved.
using DialogSettings = MapSettings;
inline constexpr const char* kRemoved = MapSettings::kRemoved;

// A 1920 x 1080 pixel screen at 15 twips per pixel.
class TwipsScreen : public Screen {
public:
    int WidthTwips() override { return width; }
    int HeightTwips() override { return height; }
    int TwipsPerPixelX() override { return twipsPerPixel; }
    int TwipsPerPixelY() override { return twipsPerPixel; }
    int width = 1920 * 15;
    int height = 1080 * 15;
    int twipsPerPixel = 15;
};

class FixedProgramFolder : public ProgramLocation {
public:
    std::string ProgramFolder() override { return folder; }
    std::string folder = "C:\\Pokona";
};

// The pictures that can be decoded, by path, with their pixel sizes (what a
// stand-in for the chooser's image view answers with).
class PictureSizes {
public:
    std::optional<PixelSize> PictureSize(const std::string& path) const {
        auto it = sizes.find(path);
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, PixelSize> sizes;
};

// Drives, folders and files held in maps; a drive without an entry in
// driveFolders cannot be opened.
class FakeFileSystem : public FileSystem {
public:
    std::vector<std::string> Drives() override { return drives; }
    std::string CurrentDrive() override { return currentDrive; }
    std::optional<std::string> DriveCurrentFolder(const std::string& drive) override {
        auto it = driveFolders.find(drive);
        if (it == driveFolders.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> SubFolders(const std::string& folder) override { return subFolders[folder]; }
    std::vector<std::string> Files(const std::string& folder) override { return files[folder]; }

    std::vector<std::string> drives{"C:"};
    std::string currentDrive = "C:";
    std::map<std::string, std::string> driveFolders{{"C:", "C:\\"}};
    std::map<std::string, std::vector<std::string>> subFolders;
    std::map<std::string, std::vector<std::string>> files;
};

// Font names in the platform's order; each name taken is logged as
// "font <index>" when log is set.
class FontNames : public FontCatalog {
public:
    int ScreenFontCount() override { return static_cast<int>(names.size()); }
    std::string ScreenFontName(int index) override {
        if (log) log->push_back("font " + std::to_string(index));
        return names.at(static_cast<std::size_t>(index));
    }
    std::vector<std::string> names{"ＭＳ 明朝"};
    std::vector<std::string>* log = nullptr;
};

// Letting events run logs "events" when log is set and runs onRun, which a
// test uses to deliver events (a timer tick, a click on another window).
class ScriptedEventPump : public EventPump {
public:
    void LetPendingEventsRun() override {
        if (log) log->push_back("events");
        if (onRun) onRun();
    }
    std::function<void()> onRun;
    std::vector<std::string>* log = nullptr;
};

class FixedTextSize : public TextMeasurer {
public:
    SizeTwips MeasureText(const std::string& text, const FontSpec&) override {
        measured.push_back(text);
        return size;
    }
    SizeTwips size{6000, 2000};
    std::vector<std::string> measured;
};

// Help calls as "Contents <path>" and "Quit <path>"; onQuit runs at a quit.
class RecordedHelp : public HelpViewer {
public:
    void Contents(const std::string& helpFile) override { calls.push_back("Contents " + helpFile); }
    void Quit(const std::string& helpFile) override {
        calls.push_back("Quit " + helpFile);
        if (onQuit) onQuit();
    }
    std::vector<std::string> calls;
    std::function<void()> onQuit;
};

// Shows a dialog by running the test's script for it (the user's actions);
// without a script the dialog is shown and left at once.
class ScriptedPresenter : public DialogPresenter {
public:
    void Loaded(DialogModel& dialog) override { loaded.push_back(dialog.Id()); }
    void ShowModal(DialogModel& dialog) override {
        shown.push_back(dialog.Id());
        auto it = scripts.find(dialog.Id());
        if (it != scripts.end() && it->second) it->second(dialog);
    }
    void Unloaded(DialogModel& dialog) override { unloaded.push_back(dialog.Id()); }

    std::map<DialogId, std::function<void(DialogModel&)>> scripts;
    std::vector<DialogId> loaded, shown, unloaded;
};

// The whole platform of the dialogs in fakes, and the application over it.
struct DialogWorld {
    DialogSettings settings;
    RecordedMessages messages;
    FixedClock clock{At(2001, 10, 18, 4, 13, 5, 7)};
    TwipsScreen screen;
    FixedProgramFolder program;
    PictureSizes pictures;
    FakeFileSystem files;
    FontNames fonts;
    ScriptedEventPump events;
    FixedTextSize text;
    RecordedHelp help;
    ScriptedPresenter presenter;
    DialogPlatform platform{settings, messages, clock, screen, program,
                            files,    fonts,    events, text,  help,   presenter};
    Application app{platform};
};

}  // namespace pokona::testing
