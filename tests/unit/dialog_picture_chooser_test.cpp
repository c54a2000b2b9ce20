#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/picture_chooser.h"
#include "fakes.h"

namespace pokona {
namespace {

using testing::DialogWorld;
using Writes = std::vector<std::pair<std::string, std::string>>;

// Drives A: (no medium), C: and D:; the program in C:\Pokona beside a few
// pictures, of which fish.BMP (100 x 80) and D:\top.gif (20 x 10) load.
struct PictureWorld : DialogWorld {
    PictureWorld() {
        files.drives = {"A:", "C:", "D:"};
        files.currentDrive = "C:";
        files.driveFolders = {{"C:", "C:\\Users"}, {"D:", "D:\\"}};
        files.subFolders["C:\\Pokona"] = {"art"};
        files.files["C:\\Pokona"] = {"fish.BMP", "readme.txt", "sea.jpg", "wave.jpeg", "a.gif", "icon.ico", "b.png"};
        files.files["C:\\Pokona\\art"] = {"deep.bmp"};
        files.files["D:\\"] = {"top.gif"};
        pictures.sizes["C:\\Pokona\\fish.BMP"] = {100, 80};
        pictures.sizes["D:\\top.gif"] = {20, 10};
    }
    FormPicView& Open() { return app.Dialog<FormPicView>(); }
    // Stands for the image view once its decode is done: answers the
    // chooser's newest request, if not answered yet, with the size of a
    // picture that loads (nothing for any other). A superseded request is
    // never answered, as the view never answers one.
    void Decode(FormPicView& view) {
        if (view.Image1.Requests() == answered) return;
        answered = view.Image1.Requests();
        const std::string path = view.Image1.Requested();
        if (!path.empty()) view.Image1.Decoded(path, pictures.PictureSize(path));
    }
    int answered = 0;
};

int RowOf(const FormPicView& view, const std::string& file) {
    const auto& rows = view.File1.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == file) return static_cast<int>(i);
    }
    return -1;
}

TEST(DialogPictureChooserLoad, OpensOnThePendingPathInTheProgramsFolder) {
    PictureWorld w;
    w.app.PendingPictureFile = "\\Windows\\花見.bmp";
    FormPicView& view = w.Open();

    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"IMAGEPREVIEWCHECK"}));
    EXPECT_TRUE(w.settings.writes.empty());
    EXPECT_EQ(view.Check1.Value(), 1);
    EXPECT_EQ(view.Label1.Caption(), "\\Windows\\花見.bmp");
    EXPECT_EQ(view.Dir1.Path(), "C:\\Pokona");
    EXPECT_EQ(view.File1.Folder(), "C:\\Pokona");
    EXPECT_EQ(view.File1.Rows(),
              (std::vector<std::string>{"fish.BMP", "sea.jpg", "wave.jpeg", "a.gif", "icon.ico"}));
    EXPECT_EQ(view.Drive1.SelectedText(), "C:");
    // The default picture does not load: the holder's initial 855 x 975 twips.
    EXPECT_EQ(view.Label2.Caption(), "イメージ 57 X 65");
    w.Decode(view);
    EXPECT_EQ(view.Label2.Caption(), "イメージ 57 X 65");
    EXPECT_EQ(view.Image1.Picture(), "");
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(view.Window().top, (16200 - 4425) / 2);
    EXPECT_EQ(view.Window().left, (28800 - 6105) / 2);
}

TEST(DialogPictureChooserPreview, MeasuresThePictureWithTheHoldersBorderOnceDecoded) {
    PictureWorld w;
    w.app.PendingPictureFile = "C:\\Pokona\\fish.BMP";
    FormPicView& view = w.Open();
    // Asked for, not shown yet: the holder's initial size meanwhile.
    EXPECT_EQ(view.Image1.Requested(), "C:\\Pokona\\fish.BMP");
    EXPECT_EQ(view.Image1.Picture(), "");
    EXPECT_EQ(view.Label2.Caption(), "イメージ 57 X 65");
    w.Decode(view);
    EXPECT_EQ(view.Label2.Caption(), "イメージ 104 X 84");
    EXPECT_EQ(view.Image1.Picture(), "C:\\Pokona\\fish.BMP");
    EXPECT_EQ(view.Picture1.Width(), 104 * 15);
    EXPECT_EQ(view.Picture1.Height(), 84 * 15);
}

TEST(DialogPictureChooserPreview, UnloadablePickKeepsTheLastPictureAndItsSize) {
    PictureWorld w;
    FormPicView& view = w.Open();
    view.File1.Select(RowOf(view, "fish.BMP"));
    w.Decode(view);
    view.File1.Select(RowOf(view, "sea.jpg"));
    w.Decode(view);
    EXPECT_EQ(view.Label1.Caption(), "C:\\Pokona\\sea.jpg");
    EXPECT_EQ(view.Image1.Picture(), "C:\\Pokona\\fish.BMP");
    EXPECT_EQ(view.Label2.Caption(), "イメージ 104 X 84");
}

TEST(DialogPictureChooserPreview, UncheckingKeepsTheImageAndCheckingAgainMeasuresAgain) {
    PictureWorld w;
    FormPicView& view = w.Open();
    view.File1.Select(RowOf(view, "fish.BMP"));
    w.Decode(view);
    view.Check1.Click();
    EXPECT_EQ(view.Check1.Value(), 0);
    EXPECT_EQ(view.Label2.Caption(), "イメージ ");
    EXPECT_EQ(view.Image1.Picture(), "C:\\Pokona\\fish.BMP");
    EXPECT_EQ(view.Picture1.Picture(), "");

    // Picked while unchecked: the candidate changes, nothing is previewed.
    view.File1.Select(RowOf(view, "a.gif"));
    w.Decode(view);
    EXPECT_EQ(view.Image1.Picture(), "C:\\Pokona\\fish.BMP");

    view.Dir1.SetPath("D:\\");
    view.File1.Select(RowOf(view, "top.gif"));
    view.Check1.Click();
    w.Decode(view);
    EXPECT_EQ(view.Label2.Caption(), "イメージ 24 X 14");
    EXPECT_EQ(view.Image1.Picture(), "D:\\top.gif");
}

TEST(DialogPictureChooserPreview, EmptyPathBlanksBothViewsAndShowsTheHoldersSize) {
    PictureWorld w;
    w.app.PendingPictureFile = "C:\\Pokona\\fish.BMP";
    FormPicView& view = w.Open();
    w.Decode(view);
    view.Label1.SetCaption("");
    view.ShowPreview();
    EXPECT_EQ(view.Image1.Picture(), "");
    EXPECT_EQ(view.Picture1.Picture(), "");
    EXPECT_EQ(view.Label2.Caption(), "イメージ 104 X 84");
}

TEST(DialogPictureChooserPreview, OnlyTheOutcomeForTheCandidateStillPreviewedIsShown) {
    // Each row: the picks and clicks made while fish.BMP decodes, then the
    // outcome for fish.BMP arrives late, then the newest request's outcome.
    struct Case {
        const char* name;
        std::function<void(FormPicView&)> meanwhile;
        const char* lateCaption;  // after fish.BMP's late outcome
        const char* picture;      // shown once everything is answered
        const char* caption;
    };
    const Case cases[] = {
        {"a newer choice supersedes",
         [](FormPicView& v) {
             v.Dir1.SetPath("D:\\");
             v.File1.Select(RowOf(v, "top.gif"));
         },
         "イメージ 57 X 65", "D:\\top.gif", "イメージ 24 X 14"},
        {"a newer choice that cannot be decoded", [](FormPicView& v) { v.File1.Select(RowOf(v, "sea.jpg")); },
         "イメージ 57 X 65", "", "イメージ 57 X 65"},
        {"unchecked meanwhile", [](FormPicView& v) { v.Check1.Click(); }, "イメージ ", "", "イメージ "},
        {"an empty path meanwhile",
         [](FormPicView& v) {
             v.Label1.SetCaption("");
             v.ShowPreview();
         },
         "イメージ 57 X 65", "", "イメージ 57 X 65"},
    };
    for (const auto& c : cases) {
        PictureWorld w;
        w.app.PendingPictureFile = "C:\\Pokona\\fish.BMP";
        FormPicView& view = w.Open();
        c.meanwhile(view);
        view.Image1.Decoded("C:\\Pokona\\fish.BMP", PixelSize{100, 80});
        EXPECT_EQ(view.Image1.Picture(), "") << c.name;
        EXPECT_EQ(view.Picture1.Picture(), "") << c.name;
        EXPECT_EQ(view.Label2.Caption(), c.lateCaption) << c.name;
        w.Decode(view);
        EXPECT_EQ(view.Image1.Picture(), c.picture) << c.name;
        EXPECT_EQ(view.Label2.Caption(), c.caption) << c.name;
    }
}

TEST(DialogPictureChooserPreview, TheSameCandidateAskedAgainIsShownOnceItsNewOutcomeComes) {
    PictureWorld w;
    w.app.PendingPictureFile = "C:\\Pokona\\fish.BMP";
    FormPicView& view = w.Open();
    w.Decode(view);
    const int loads = view.Image1.Loads();
    view.Check1.Click();
    view.Check1.Click();
    EXPECT_EQ(view.Image1.Requested(), "C:\\Pokona\\fish.BMP");
    EXPECT_EQ(view.Label2.Caption(), "イメージ 104 X 84");
    EXPECT_EQ(view.Image1.Loads(), loads);
    w.Decode(view);
    EXPECT_EQ(view.Image1.Loads(), loads + 1);
    EXPECT_EQ(view.Label2.Caption(), "イメージ 104 X 84");
}

TEST(DialogPictureChooserFiles, PickedPathHasExactlyOneSeparator) {
    struct Case {
        const char* folder;
        const char* path;
    };
    const Case cases[] = {
        {"C:\\", "C:\\deep.bmp"},
        {"C:\\Pokona\\art", "C:\\Pokona\\art\\deep.bmp"},
        {"D:\\写真", "D:\\写真\\deep.bmp"},
    };
    for (const auto& c : cases) {
        PictureWorld w;
        w.files.files[c.folder] = {"deep.bmp"};
        FormPicView& view = w.Open();
        view.Dir1.SetPath(c.folder);
        view.File1.Select(0);
        EXPECT_EQ(view.Label1.Caption(), c.path);
        EXPECT_EQ(JoinFolderAndFile(c.folder, "deep.bmp"), c.path);
    }
}

TEST(DialogPictureChooserFiles, DirectoryChangeMovesTheFileListButKeepsTheCandidate) {
    PictureWorld w;
    w.app.PendingPictureFile = "E:\\kept.bmp";
    FormPicView& view = w.Open();
    ASSERT_EQ(view.Dir1.Rows().size(), 3u);  // C:\, Pokona, art
    view.Dir1.OpenRow(2);
    EXPECT_EQ(view.Dir1.Path(), "C:\\Pokona\\art");
    EXPECT_EQ(view.File1.Folder(), "C:\\Pokona\\art");
    EXPECT_EQ(view.File1.Rows(), (std::vector<std::string>{"deep.bmp"}));
    EXPECT_EQ(view.Label1.Caption(), "E:\\kept.bmp");
}

TEST(DialogPictureChooserFiles, FolderRowsRunFromTheRootDownThenTheSubfolders) {
    auto rows = MakeFolderRows("C:\\Pokona\\art", {"deep", "sea"});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, "C:\\");
    EXPECT_EQ(rows[0].path, "C:\\");
    EXPECT_EQ(rows[2].name, "art");
    EXPECT_EQ(rows[2].path, "C:\\Pokona\\art");
    EXPECT_EQ(rows[2].depth, 2);
    EXPECT_TRUE(rows[2].open);
    EXPECT_EQ(rows[4].path, "C:\\Pokona\\art\\sea");
    EXPECT_EQ(rows[4].depth, 3);
    EXPECT_FALSE(rows[4].open);

    auto root = MakeFolderRows("D:\\", {"photos"});
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root[1].path, "D:\\photos");
}

TEST(DialogPictureChooserDrives, DriveChangeMovesTheFoldersAndAFailingDriveGoesBackSilently) {
    PictureWorld w;
    FormPicView& view = w.Open();
    view.Drive1.Select(2);  // D:
    EXPECT_EQ(view.Dir1.Path(), "D:\\");
    EXPECT_EQ(view.File1.Rows(), (std::vector<std::string>{"top.gif"}));

    view.Dir1.SetPath("C:\\Pokona");
    view.Drive1.Select(0);  // A: cannot be opened
    // Back to the directory's drive, which points the folders at that
    // drive's current folder.
    EXPECT_EQ(view.Drive1.SelectedText(), "C:");
    EXPECT_EQ(view.Dir1.Path(), "C:\\Users");
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(DialogPictureChooserOk, HandsThePathBackAndStoresTheSwitch) {
    struct Case {
        const char* action;
        const char* pending;
        Writes writes;
    };
    const Case cases[] = {
        {"ok without a pick", "\\Windows\\花見.bmp", {{"IMAGEPREVIEWCHECK", "1"}}},
        {"double click", "C:\\Pokona\\a.gif", {{"IMAGEPREVIEWCHECK", "1"}}},
        {"unchecked then ok", "C:\\Pokona\\sea.jpg", {{"IMAGEPREVIEWCHECK", "0"}}},
        {"cancel", "\\Windows\\花見.bmp", {}},
        {"close box", "\\Windows\\花見.bmp", {}},
    };
    for (const auto& c : cases) {
        PictureWorld w;
        w.app.PendingPictureFile = "\\Windows\\花見.bmp";
        w.presenter.scripts[DialogIdOf<FormPicView>] = [&c](DialogModel& dialog) {
            auto& view = static_cast<FormPicView&>(dialog);
            std::string action = c.action;
            if (action == "ok without a pick") {
                view.Command1.Click();
            } else if (action == "double click") {
                view.File1.Select(RowOf(view, "a.gif"));
                view.File1.DoubleClick();
            } else if (action == "unchecked then ok") {
                view.File1.Select(RowOf(view, "sea.jpg"));
                view.Check1.Click();
                view.Command1.Click();
            } else if (action == "cancel") {
                view.File1.Select(RowOf(view, "sea.jpg"));
                view.File1.Select(RowOf(view, "a.gif"));
                view.Command2.Click();
            } else {
                view.Check1.Click();
                view.File1.Select(RowOf(view, "a.gif"));
                view.CloseBox();
            }
            EXPECT_TRUE(view.Closed());
        };
        w.app.ShowModal(DialogIdOf<FormPicView>);
        EXPECT_EQ(w.app.PendingPictureFile, c.pending) << c.action;
        EXPECT_EQ(w.settings.writes, c.writes) << c.action;
        EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FormPicView>));
    }
}

TEST(DialogPictureChooserLoad, StoredPreviewSwitchSetsTheCheckBox) {
    struct Case {
        const char* stored;
        int value;
        const char* caption;
    };
    const Case cases[] = {
        {"1", 1, "イメージ 104 X 84"}, {"0", 0, "イメージ "}, {"2", 2, "イメージ "},  // grey previews like unchecked
        {"7", 1, "イメージ 104 X 84"}, {"-1", 1, "イメージ 104 X 84"}, {"70000", 1, "イメージ 104 X 84"},
        {"0.5", 0, "イメージ "},
    };
    for (const auto& c : cases) {
        PictureWorld w;
        w.settings.values = {{"IMAGEPREVIEWCHECK", c.stored}};
        w.app.PendingPictureFile = "C:\\Pokona\\fish.BMP";
        FormPicView& view = w.Open();
        w.Decode(view);
        EXPECT_EQ(view.Check1.Value(), c.value) << c.stored;
        EXPECT_EQ(view.Label2.Caption(), c.caption) << c.stored;
        EXPECT_EQ(view.Image1.Picture(), c.value == 1 ? "C:\\Pokona\\fish.BMP" : "") << c.stored;
        view.Ok();
        EXPECT_EQ(w.settings.writes, (Writes{{"IMAGEPREVIEWCHECK", std::to_string(c.value)}})) << c.stored;
    }
}

}  // namespace
}  // namespace pokona
