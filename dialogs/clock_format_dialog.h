// FormClockConfig, the clock format dialog: clock dial, text size, seconds,
// date and weekday style; OK writes all five keys at once. The clock font
// dialog reads its dial and seconds buttons for its preview, loading it
// hidden when it is not loaded.
#pragma once

#include <cstdint>

#include "dialogs/dialog_model.h"

namespace pokona {

class FormClockConfig final : public DialogModel {
public:

    // The buttons of the frame "時計表示形式", in their order on screen, as
    // indices of ClockFormat.
    static constexpr int kOption5 = 0;  // "24時間", dial 0
    static constexpr int kOption8 = 1;  // "12時間", dial 2
    static constexpr int kOption9 = 2;  // "30時間", dial 3
    static constexpr int kOption2 = 3;  // "29時間", dial 4

    explicit FormClockConfig(Application& app);

    void Load() override;
    // OK (Command1): the five writes, saved as one, then closes;
    // a save that fails leaves the dialog open.
    void Ok();

    // The dial of the first selected button of Option5, Option8, Option9,
    // Option2: 0, 2, 3 or 4.
    std::int16_t SelectedClockMode() const;
    // The index of the selected seconds button: 1 hides the seconds.
    std::int16_t SelectedHideSeconds() const;

    ScrollBar HScroll3;        // clock text size in points
    OptionGroup ClockFormat;   // Option5, Option8, Option9, Option2
    OptionGroup Option4;       // seconds: 0 "表示する", 1 "表示しない"
    OptionGroup Option1;       // date: 0 "表示する", 1 "表示しない"
    OptionGroup Option3;       // weekday: 0 "日本語表記", 1 "英語表記"
    Button Command1;           // "OK"
};

}  // namespace pokona
