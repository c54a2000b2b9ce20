/*
 * Runs DecodePictureFile on one thread, started by the first Decode. Each request gets the next
 * number in newest_; the thread works whenever started_ lags newest_, copies the path and size
 * under the mutex, and decodes unlocked. A result is kept only while its number is still newest,
 * then posted to the window, and Take hands it over once.
 */
#include "win32/system/picture_worker.h"

#include <utility>

#include "win32/system/picture_file.h"
#include "win32/system/text.h"

namespace pokona {

// Clearing window_ under the lock means Work posts nothing more; stopping_ makes Current false, so
// a decode under way stops before its next band.
PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        window_ = nullptr;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PictureWorker::TellWindow(HWND window, UINT message) {
    std::lock_guard lock(mutex_);
    window_ = window;
    message_ = message;
    // A result that finished before any window was given is posted now; told_ keeps it from being
    // posted twice.
    if (window_ && resultReady_ && !told_) told_ = PostMessageW(window_, message_, newest_, 0) != FALSE;
}

std::uint64_t PictureWorker::Decode(const std::string& path, PixelSize shown) {
    std::uint64_t number;
    {
        std::lock_guard lock(mutex_);
        number = ++newest_;
        path_ = path;
        shown_ = shown;
        resultReady_ = false;
        told_ = false;
        result_.reset();
        // The thread starts with the first request: a window that never
        // asks for a picture has none.
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    }
    wake_.notify_all();
    return number;
}

void PictureWorker::Forget() {
    std::lock_guard lock(mutex_);
    started_ = ++newest_;  // nothing to begin: the thread stays asleep
    resultReady_ = false;
    result_.reset();
}

std::optional<std::optional<DecodedPicture>> PictureWorker::Take(std::uint64_t number) {
    std::lock_guard lock(mutex_);
    // The outer optional is empty for a stale or already taken number; an inner nullopt means the
    // file could not be used.
    if (number != newest_ || !resultReady_) return std::nullopt;
    resultReady_ = false;
    return std::exchange(result_, std::nullopt);
}

bool PictureWorker::Current(std::uint64_t number) {
    std::lock_guard lock(mutex_);
    return !stopping_ && number == newest_;
}

void PictureWorker::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || started_ != newest_; });
        if (stopping_) return;
        // started_ is set before unlocking, so a Decode arriving mid-decode makes the wait pass
        // again for it.
        const std::uint64_t number = started_ = newest_;
        const std::wstring path = Widen(path_);
        const PixelSize shown = shown_;
        // Current locks mutex_ from inside the decode, so holding the lock here would deadlock.
        lock.unlock();
        // Asked before each band: a newer request or the end gives it up.
        std::optional<DecodedPicture> picture =
            path.empty() ? std::nullopt
                         : DecodePictureFile(path, shown, kMaxPicturePixels, [this, number] { return Current(number); });
        lock.lock();
        if (stopping_) return;
        if (number != newest_) continue;  // superseded: dropped
        result_ = std::move(picture);
        resultReady_ = true;
        // With no window yet, told_ stays false and TellWindow posts later.
        told_ = window_ && PostMessageW(window_, message_, number, 0) != FALSE;
    }
}

}  // namespace pokona
