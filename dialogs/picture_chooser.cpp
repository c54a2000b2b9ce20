#include "dialogs/picture_chooser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "dialogs/application.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {

constexpr WindowLayout kWindow{
    .caption = "背景の絵を選んでください",
    .width = 6105,
    .height = 4425,
    .font = kMsGothic9,
    .border = WindowBorder::FixedSingle,
};

constexpr int kHolderWidth = 855;   // twips, before the first picture
constexpr int kHolderHeight = 975;

constexpr std::array<std::string_view, 5> kPictureExtensions{".bmp", ".jpg", ".jpeg", ".gif", ".ico"};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool IsPictureFileName(const std::string& name) {
    std::string lower = Lower(name);
    return std::any_of(kPictureExtensions.begin(), kPictureExtensions.end(), [&](std::string_view ext) {
        return lower.ends_with(ext);
    });
}

std::vector<FolderRow> MakeFolderRows(const std::string& path, const std::vector<std::string>& subFolders) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FolderRow> rows;
    if (parts.empty()) return rows;
    std::string open = parts[0] + "\\";
    rows.push_back({open, open, 0, true});
    for (std::size_t i = 1; i < parts.size(); ++i) {
        open = JoinFolderAndFile(open, parts[i]);
        rows.push_back({parts[i], open, static_cast<int>(i), true});
    }
    for (const auto& name : subFolders) {
        rows.push_back({name, JoinFolderAndFile(open, name), static_cast<int>(parts.size()), false});
    }
    return rows;
}

std::string DriveOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return {};
}

FormPicView::FormPicView(Application& app)
    : DialogModel(app, kWindow), Label2("イメージ"), Picture1(kHolderWidth, kHolderHeight), Check1(1) {

    // The lists start as the platform's controls do: the drives with the
    // process's current drive, and that drive's current folder.
    FileSystem& files = app_.Platform().files;
    for (auto& drive : files.Drives()) Drive1.AddRow(std::move(drive));
    SelectDrive(files.CurrentDrive());
    Dir1.SetPath(files.DriveCurrentFolder(files.CurrentDrive()).value_or(""));
    Dir1Change();

    Dir1.onChange = [this] { Dir1Change(); };
    Drive1.onClick = [this] { Drive1Change(); };
    File1.onClick = [this] { File1Click(); };
    File1.onDoubleClick = [this] { Ok(); };
    Check1.onClick = [this] { ShowPreview(); };
    Image1.onDecoded = [this](const std::string& path, std::optional<PixelSize> size) { PictureReady(path, size); };
    Command1.onClick = [this] { Ok(); };
    Command2.onClick = [this] { Cancel(); };

    SetControlTable({
        {"Dir1", Dir1, "", 120, 120, 3615, 1560},      // folders
        {"File1", File1, "", 120, 1800, 3615, 1290},   // pictures in the folder
        {"Drive1", Drive1, "", 120, 3360, 3615, 300},  // drives
        // The candidate path.
        {"Label1", Label1, "", 120, 3840, 5895, 375, "", -1, kMsGothic9, kBorder | kWordWrap | kTransparent},
        // The candidate's size.
        {"Label2", Label2, "イメージ", 3840, 120, 2175, 255, "", -1, kMsGothic9, kTransparent},
        {"Image1", Image1, "", 3840, 360, 2175, 1575},  // preview
        {"Picture1", Picture1, "", 3840, 2640, kHolderWidth, kHolderHeight, "", -1, kMsGothic9,
         kBorder | kInvisible | kAutoSize},  // measures the picture, never shown
        {"Check1", Check1, "イメージ表示をする", 3840, 2160, 2175, 315},
        {"Command1", Command1, "OK", 4800, 2640, 1215, 495},
        {"Command2", Command2, "ｷｬﾝｾﾙ", 4800, 3240, 1215, 495},
    });
}

void FormPicView::Load() {
    // The check box shows 0, 1 and grey 2; the key's rule gives its default
    // for any other stored value (hand-edited).
    Check1.SetValue(ReadInt16Setting(app_.Settings(), keys::IMAGEPREVIEWCHECK, SettingReader::Dialog));
    Label1.SetCaption(app_.PendingPictureFile);
    CentreOnScreen();
    Dir1.SetPath(app_.Platform().program.ProgramFolder());
    ShowPreview();
}

void FormPicView::ShowPreview() {
    if (Check1.Value() == 1) {
        // The candidate is decoded meanwhile (PictureReady takes the outcome);
        // an empty path loads the empty picture, which blanks both views.
        const std::string& path = Label1.Caption();
        Image1.Request(path);
        if (path.empty()) {
            Image1.SetPicture("");
            Picture1.ClearPicture();
        }
        ShowHolderSize();
    } else {
        // The image view keeps the last picture it received; a decode under
        // way is dropped.
        Image1.Request("");
        Picture1.ClearPicture();
        Label2.SetCaption("イメージ ");
    }
}

void FormPicView::PictureReady(const std::string& path, std::optional<PixelSize> size) {
    // An outcome for a candidate no longer previewed changes nothing.
    if (Check1.Value() != 1 || path.empty() || path != Label1.Caption()) return;
    // A picture whose pixels cannot be decoded leaves both views as they
    // were, and the caption repeats the holder's size.
    if (size) {
        Image1.SetPicture(path);
        Screen& screen = app_.Platform().screen;
        int border = 2 * kHolderBorderPixels;
        Picture1.SetPicture(path, (size->width + border) * std::max(1, screen.TwipsPerPixelX()),
                            (size->height + border) * std::max(1, screen.TwipsPerPixelY()));
    }
    ShowHolderSize();
}

void FormPicView::ShowHolderSize() {
    Screen& screen = app_.Platform().screen;
    int twipsX = std::max(1, screen.TwipsPerPixelX());
    int twipsY = std::max(1, screen.TwipsPerPixelY());
    Label2.SetCaption("イメージ " + std::to_string(Picture1.Width() / twipsX) + " X " +
                      std::to_string(Picture1.Height() / twipsY));
}

void FormPicView::File1Click() {
    Label1.SetCaption(JoinFolderAndFile(File1.Folder(), File1.SelectedText()));
    ShowPreview();
}

void FormPicView::RefreshFolderRows() {
    Dir1.SetRows(MakeFolderRows(Dir1.Path(), app_.Platform().files.SubFolders(Dir1.Path())));
}

void FormPicView::Dir1Change() {
    RefreshFolderRows();
    File1.Clear();
    File1.SetFolder(Dir1.Path());
    for (auto& name : app_.Platform().files.Files(Dir1.Path())) {
        if (IsPictureFileName(name)) File1.AddRow(std::move(name));
    }
}

void FormPicView::SelectDrive(const std::string& drive) {
    std::string wanted = Lower(drive);
    const auto& rows = Drive1.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (Lower(DriveOf(rows[i])) == wanted) {
            Drive1.Select(static_cast<int>(i));
            return;
        }
    }
}

void FormPicView::Drive1Change() {
    // A drive that cannot be opened is not reported: the drive list goes back
    // to the directory list's drive, which is itself a drive change and
    // points the directory list at that drive's current folder.
    if (auto folder = app_.Platform().files.DriveCurrentFolder(Drive1.SelectedText())) {
        Dir1.SetPath(*folder);
    } else {
        SelectDrive(DriveOf(Dir1.Path()));
    }
}

void FormPicView::Ok() {
    if (!app_.Save({{keys::IMAGEPREVIEWCHECK, Check1.Value()}})) return;
    app_.PendingPictureFile = Label1.Caption();
    Close();
}

void FormPicView::Cancel() { Close(); }

}  // namespace pokona
