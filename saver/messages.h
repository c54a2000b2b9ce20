// The program's messages: every one is a modal box titled "ポコナSS" with a
// single OK button and no icon; the caller goes on once it has been closed.
#pragma once

#include <string>

namespace pokona {

inline constexpr char kApplicationTitle[] = "ポコナSS";

// The apology that starts every internal-error message; a code follows it.
inline constexpr char BugMessage[] =
    "ごめんなさい。ポコナスクリーンセーバーの内部で不具合が発生してしまいました。"
    "作者にメールを送ってくださるとありがたいです。バグ番号:";

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows text and returns when the user has closed the box.
    virtual void ShowMessage(const std::string& text) = 0;
};

// BugMessage, the code, and the offending value between " [" and "]".
inline std::string BugMessageWithValue(const std::string& code, const std::string& value) {
    return std::string(BugMessage) + code + " [" + value + "]";
}

}  // namespace pokona
