#include "dialogs/credits_screen.h"

#include <algorithm>

#include "dialogs/application.h"
#include "version.h"

namespace pokona {

namespace {

constexpr WindowLayout kWindow{
    .caption = "Form3",
    .width = 0,  // maximised: the screen's size
    .height = 0,
    .font = kMsGothic9,
    .border = WindowBorder::None,
    .maximised = true,
    .background = Rgb{0, 0, 0},
};

constexpr FontSpec kCreditsFont{"ＭＳ 明朝", 15.75};
constexpr Rgb kBlack{0, 0, 0};

}  // namespace

std::string CreditsText() {
    return std::string("ポコナスクリーンセーバー Version ") + std::to_string(POKONA_VERSION_MAJOR) + "." +
           std::to_string(POKONA_VERSION_MINOR) + "\r" +
           "Copyright (C) ポコナスクリーンセーバーの作者\r"
           "マンボウを愛するすべての人に感謝します\r"
           "ポコナスクリーンセーバーはフリーソフトです\r"
           "\r"
           "ポコナユーザーのみんなに感謝の気持ちを込めて・・・\r";
}

Form3::Form3(Application& app)
    : DialogModel(app, kWindow),
      Label1("Presented by", std::string(kCreditsFont.name), kCreditsFont.points, false, false, kBlack),
      Timer1(100) {
    Screen& screen = app_.Platform().screen;
    window_.width = screen.WidthTwips();
    window_.height = screen.HeightTwips();
    window_.left = 0;
    window_.top = 0;
    Label1.visible = false;
    Timer1.onTick = [this] { TimerTick(); };
    SetControlTable({
        {"Label1", Label1, "Presented by", 0, 0, 0, 0, "", -1, kCreditsFont, kAutoSize},  // the credits
        {"Timer1", Timer1, "", 0, 0, 0, 0},                                               // the fade
    });
}

void Form3::Activate() {
    if (activated_) return;
    activated_ = true;
    // The label sizes itself to its text; the block is centred as a whole.
    Label1.caption = CreditsText();
    SizeTwips size = app_.Platform().text.MeasureText(Label1.caption, kCreditsFont);
    Label1.width = size.width;
    Label1.height = size.height;
    Label1.left = window_.width / 2 - size.width / 2;
    Label1.top = window_.height / 2 - size.height / 2;
    Label1.colour = kBlack;
    Label1.visible = true;
}

void Form3::TimerTick() {
    if (FadeStep == 0) FadeStep = kFadeStep;
    FadeLevel += FadeStep;
    auto grey = static_cast<std::uint8_t>(std::clamp(FadeLevel, 0, 255));
    Label1.colour = Rgb{grey, grey, grey};
    if (FadeLevel >= 256) {
        Delay(1);
        FadeStep = -FadeStep;
    } else if (FadeLevel <= 0) {
        // Set back so that the next showing starts from black again.
        FadeStep = 0;
        FadeLevel = 0;
        Timer1.SetEnabled(false);
        Close();
    }
}

void Form3::Delay(float Byou) {
    Clock& clock = app_.Platform().clock;
    auto start = static_cast<float>(clock.Now().SecondsSinceMidnight());
    float now = start;
    do {
        now = static_cast<float>(clock.Now().SecondsSinceMidnight());
        if (now < start) now += 86400.0f;
    } while (!(now - start > Byou));
}

}  // namespace pokona
