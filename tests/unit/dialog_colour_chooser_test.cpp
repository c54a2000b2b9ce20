#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/colour_chooser.h"
#include "fakes.h"

namespace pokona {
namespace {

using testing::DialogWorld;
using Writes = std::vector<std::pair<std::string, std::string>>;

TEST(DialogColourChooserLoad, ListsTheSixteenColourNamesAndIsCentred) {
    DialogWorld w;
    FormColorBox& box = w.app.Dialog<FormColorBox>();
    const auto& rows = box.List1.Rows();
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], "黒");
    EXPECT_EQ(rows[7], "銀色");
    EXPECT_EQ(rows[8], "灰色");
    EXPECT_EQ(rows[9], "青");
    EXPECT_EQ(rows[15], "白");
    EXPECT_EQ(box.Window().caption, "色を選んでください");
    EXPECT_EQ(box.Window().top, (16200 - 1845) / 2);
    EXPECT_EQ(box.Window().left, (28800 - 4215) / 2);
    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"HAIKEIQBCOLOR"}));
}

TEST(DialogColourChooserLoad, SelectsTheStoredRowAndOkWritesIt) {
    struct Case {
        std::optional<std::string> stored;
        int row;
    };
    const Case cases[] = {
        {std::nullopt, 9}, {"12", 12}, {"7", 7},    {"8", 8},      {"3abc", 3},   {"abc", 0},
        {"14.5", 14},      {"0.5", 0}, {"16", 9},   {"-1", 9},     {"15.5", 9},   {"99999", 9},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        if (c.stored) w.settings.values = {{"HAIKEIQBCOLOR", *c.stored}};
        FormColorBox& box = w.app.Dialog<FormColorBox>();
        SCOPED_TRACE(c.stored.value_or("(absent)"));
        EXPECT_EQ(box.List1.Selected(), c.row);
        EXPECT_TRUE(w.settings.writes.empty());
        box.Command1.Click();
        EXPECT_EQ(w.settings.writes, (Writes{{"HAIKEIQBCOLOR", std::to_string(c.row)}}));
        EXPECT_TRUE(box.Closed());
    }
}

TEST(DialogColourChooserOk, WritesTheRowTheUserPicked) {
    DialogWorld w;
    FormColorBox& box = w.app.Dialog<FormColorBox>();
    box.List1.Select(4);
    box.Ok();
    EXPECT_EQ(w.settings.writes, (Writes{{"HAIKEIQBCOLOR", "4"}}));
}

TEST(DialogColourChooserClose, CloseBoxAfterPickingWritesNothingAndNextOpeningLoadsAfresh) {
    DialogWorld w;
    w.settings.values = {{"HAIKEIQBCOLOR", "2"}};
    w.presenter.scripts[DialogIdOf<FormColorBox>] = [](DialogModel& dialog) {
        static_cast<FormColorBox&>(dialog).List1.Select(13);
        dialog.CloseBox();
    };
    w.app.ShowModal(DialogIdOf<FormColorBox>);
    EXPECT_TRUE(w.settings.writes.empty());
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FormColorBox>));
    EXPECT_EQ(w.app.Dialog<FormColorBox>().List1.Selected(), 2);
}

}  // namespace
}  // namespace pokona
