// FormPicView, the background picture chooser: browse drives, folders and
// picture files, preview the candidate with its size, and hand the chosen
// path back through PendingPictureFile. Only the preview switch
// (IMAGEPREVIEWCHECK) is written here, by OK.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/file_path.h"
#include "dialogs/dialog_model.h"

namespace pokona {

// Whether the name matches "*.bmp;*.jpg;*.jpeg;*.gif;*.ico", letter case
// ignored.
bool IsPictureFileName(const std::string& name);

// The directory list's rows for a folder: the open folders from the root
// down to it, then its subfolders.
std::vector<FolderRow> MakeFolderRows(const std::string& path, const std::vector<std::string>& subFolders);

// The drive a path lies on ("C:" for "C:\Windows"), empty when it names none.
std::string DriveOf(const std::string& path);

class FormPicView final : public DialogModel {
public:
    static constexpr int kHolderBorderPixels = 2;  // on each side

    explicit FormPicView(Application& app);

    void Load() override;

    // Asks the image view for the candidate (Label1) while Check1 is
    // checked, the caption showing the holder's size until the outcome
    // comes; otherwise clears the caption's figures.
    void ShowPreview();
    // The outcome of decoding path for the image view: the picture's own
    // size, or nothing when its pixels cannot be decoded. Shown in both views
    // and measured in the holder when path is still the candidate previewed.
    void PictureReady(const std::string& path, std::optional<PixelSize> size);
    // The user picked a file in the file list: it becomes the candidate.
    void File1Click();
    // The directory list's folder changed: the file list follows.
    void Dir1Change();
    // The drive list changed: the directory list follows it, and when the
    // drive cannot be opened the drive list goes back to the directory's.
    void Drive1Change();
    // OK (Command1, or a double click on a file): saves the preview check
    // box and takes the picture; a save that fails leaves the dialog open.
    void Ok();
    // Cancel (Command2): closes, nothing kept.
    void Cancel();

    DirectoryList Dir1;
    FileList File1;
    DriveList Drive1;
    Label Label1;          // the candidate path
    Label Label2;          // the size caption
    ImageBox Image1;
    PictureHolder Picture1;  // invisible, measures the picture
    CheckBox Check1;       // "イメージ表示をする"
    Button Command1;       // "OK"
    Button Command2;       // "ｷｬﾝｾﾙ"

private:
    void RefreshFolderRows();
    void ShowHolderSize();
    void SelectDrive(const std::string& drive);
};

}  // namespace pokona
