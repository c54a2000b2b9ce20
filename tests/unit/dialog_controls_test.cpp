#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_controls.h"

namespace pokona {
namespace {

TEST(DialogControlsScrollBar, CodeChangesFireOnlyWhenTheClampedValueChanges) {
    struct Case {
        int start;
        int set;
        int value;
        bool fired;
    };
    const Case cases[] = {
        {30, 30, 30, false},    // same value: no change signalled
        {30, 31, 31, true},
        {30, 401, 400, true},   // beyond the maximum: clamped
        {400, 999, 400, false}, // clamped onto the value it already has
        {30, 3, 10, true},      // below the minimum: clamped
        {10, -5, 10, false},
    };
    for (const auto& c : cases) {
        ScrollBar bar(10, 400, 5, 50, c.start);
        bool fired = false;
        bar.onChange = [&] { fired = true; };
        bar.SetValue(c.set);
        EXPECT_EQ(bar.Value(), c.value) << c.start << " -> " << c.set;
        EXPECT_EQ(fired, c.fired) << c.start << " -> " << c.set;
    }
}

TEST(DialogControlsScrollBar, ArrowsAndTrackClicksMoveBySmallAndLargeChangeWithinRange) {
    ScrollBar bar(-1, 999, 1, 50, 1);
    bar.LineLeft();
    EXPECT_EQ(bar.Value(), 0);
    bar.PageRight();
    EXPECT_EQ(bar.Value(), 50);
    bar.LineRight();
    EXPECT_EQ(bar.Value(), 51);
    bar.PageLeft();
    bar.PageLeft();
    EXPECT_EQ(bar.Value(), -1);
}

TEST(DialogControlsScrollBar, DraggingFiresScrollWhileMovingAndChangeOnlyWhenReleasedElsewhere) {
    ScrollBar bar(0, 20, 1, 1, 5);
    std::vector<std::string> events;
    bar.onScroll = [&] { events.push_back("scroll " + std::to_string(bar.Value())); };
    bar.onChange = [&] { events.push_back("change " + std::to_string(bar.Value())); };

    bar.ThumbTrack(8);
    bar.ThumbTrack(30);
    bar.ThumbPosition(30);
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 8", "scroll 20", "change 20"}));

    events.clear();
    bar.ThumbTrack(3);
    bar.ThumbPosition(20);  // back where the drag started
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 3"}));
    EXPECT_EQ(bar.Value(), 20);
}

TEST(DialogControlsOptionGroup, SelectingFiresOnlyForANewButtonAndUnselectingFiresNothing) {
    OptionGroup group(3, 0);
    std::vector<int> clicks;
    group.onClick = [&](int index) { clicks.push_back(index); };

    group.Select(0);   // already selected
    group.Select(2);
    group.Select(3);   // no such button
    group.Select(-1);
    group.ClearSelection();
    EXPECT_FALSE(group.Selected().has_value());
    group.Select(2);   // selected again after the clearing
    EXPECT_EQ(clicks, (std::vector<int>{2, 2}));
    EXPECT_TRUE(group.IsSelected(2));
    EXPECT_FALSE(group.IsSelected(0));
}

TEST(DialogControlsCheckBox, CodeFiresOnChangeOnlyAndUserClickTogglesOnOff) {
    CheckBox box(1);
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    box.SetValue(1);
    box.SetValue(5);  // not a check box value
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(box.Value(), 1);

    box.SetValue(2);
    EXPECT_EQ(clicks, 1);
    box.Click();  // grey -> checked
    EXPECT_EQ(box.Value(), 1);
    box.Click();  // checked -> unchecked
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks, 3);
}

TEST(DialogControlsListControl, SelectingAnotherRowFiresAndMissingRowsAreNotTaken) {
    ListControl list;
    list.AddRow("a");
    list.AddRow("b");
    std::vector<std::string> events;
    list.onClick = [&] { events.push_back("click " + list.SelectedText()); };
    list.onDoubleClick = [&] { events.push_back("double " + list.SelectedText()); };

    list.DoubleClick();  // nothing selected yet
    list.Select(1);
    list.Select(1);
    list.Select(2);
    list.DoubleClick();
    EXPECT_EQ(events, (std::vector<std::string>{"click b", "double b"}));

    list.Clear();
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_FALSE(list.Selected().has_value());
    EXPECT_EQ(list.SelectedText(), "");
}

TEST(DialogControlsFileList, ThePickedRowIsTakenAgainWhenPickedAgain) {
    FileList list;
    list.AddRow("a.bmp");
    list.AddRow("b.bmp");
    std::vector<std::string> events;
    list.onClick = [&] { events.push_back(list.SelectedText()); };
    list.Pick(0);
    list.Pick(0);
    list.Pick(5);
    list.Select(0);  // from code: only a change counts
    list.Pick(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.bmp", "a.bmp", "b.bmp"}));
}

TEST(DialogControlsImageBox, EveryPictureSetIsALoadAlsoOfTheSameFile) {
    ImageBox image;
    EXPECT_EQ(image.Loads(), 0);
    image.SetPicture("C:\\a.bmp");
    image.SetPicture("C:\\a.bmp");
    EXPECT_EQ(image.Picture(), "C:\\a.bmp");
    EXPECT_EQ(image.Loads(), 2);
}

TEST(DialogControlsButton, DisabledButtonIgnoresClicks) {
    Button button(false);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.Click();
    button.SetEnabled(true);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST(DialogControlsDirectoryList, OpeningARowChangesThePathOnce) {
    DirectoryList dir;
    std::vector<std::string> changes;
    dir.onChange = [&] { changes.push_back(dir.Path()); };
    dir.SetPath("C:\\A");
    dir.SetRows({{"C:\\", "C:\\", 0, true}, {"A", "C:\\A", 1, true}, {"B", "C:\\A\\B", 2, false}});
    dir.OpenRow(2);
    dir.OpenRow(2);
    dir.OpenRow(7);
    EXPECT_EQ(changes, (std::vector<std::string>{"C:\\A", "C:\\A\\B"}));
}

}  // namespace
}  // namespace pokona
