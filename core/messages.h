// The program's messages, each titled "ポコナSS". On Windows each is a modal
// box with a single OK button and no icon, and the caller goes on once it has
// been closed (the Control Panel's preview shows none); the Linux program
// writes them to standard error and goes on at once.
#pragma once

#include <set>
#include <string>

namespace pokona {

inline constexpr char kApplicationTitle[] = "ポコナSS";

// The apology that starts every internal-error message; a code follows it.
inline constexpr char BugMessage[] =
    "ごめんなさい。ポコナスクリーンセーバーの内部で不具合が発生してしまいました。"
    "作者にメールを送ってくださるとありがたいです。バグ番号:";

// A dialog's OK could not save its settings; the file's path follows on a
// line of its own. The dialog stays open with the choices as they are.
inline constexpr char SaveFailedMessage[] =
    "ごめんなさい。設定を保存できませんでした。"
    "設定ファイルが読み取り専用になっているか、そのフォルダーに書き込めないようです。"
    "設定ファイルは変わっていません。選んだ設定はこの画面に残っていますので、"
    "確かめてから、もう一度OKを押してください。";

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows text and returns when the user has closed the box (at once where
    // nothing waits for the user, as on standard error).
    virtual void ShowMessage(const std::string& text) = 0;
};

// Shows each text at most once and passes over it afterwards, as if it had
// been shown and closed at once. The saver raises its messages from inside
// set-up (one per fish) and from inside frames (every frame, every fish sent
// back in); shown each time, the same box would come back without end and
// keep the user from ever reaching the saver.
class MessagesShownOnce final : public MessageSink {
public:
    explicit MessagesShownOnce(MessageSink& sink) : sink_(sink) {}
    void ShowMessage(const std::string& text) override {
        if (shown_.insert(text).second) sink_.ShowMessage(text);
    }

private:
    MessageSink& sink_;
    std::set<std::string> shown_;
};

// BugMessage, the code, and the offending value between " [" and "]".
inline std::string BugMessageWithValue(const std::string& code, const std::string& value) {
    return std::string(BugMessage) + code + " [" + value + "]";
}

}  // namespace pokona
