// Pictures decoded on a thread of their own (DecodePictureFile), so that the
// window that shows them keeps answering meanwhile: the chooser's image view
// and the Control Panel's preview. One decode runs at a time; a newer
// request supersedes the one under way, which is given up before its next
// band and whose result is dropped. Once the newest picture is decoded (or
// found unusable), a message is posted to the window, which then takes the
// result on its own thread.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/image.h"
#include "core/picture_header.h"

namespace pokona {

class PictureWorker {
public:
    PictureWorker() = default;
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;
    // Stops: a decode under way is given up before its next band, and the
    // thread is joined; no message is posted after this.
    ~PictureWorker();

    // The window told of each result, by message with the request's number
    // as its WPARAM; nullptr: nobody yet (a result that comes meanwhile
    // waits, and is told of once a window is given).
    void TellWindow(HWND window, UINT message);
    // Decodes the file at the size it is shown (0 x 0: its own size), under
    // the picture cap; supersedes any earlier request. The request's number.
    std::uint64_t Decode(const std::string& path, PixelSize shown);
    // Drops the request under way, if any, without a new one (the window
    // shows no picture now); its result is never told.
    void Forget();
    // The result of request number, once its message has come: the decoded
    // picture or nothing when the file cannot be used. Nothing at all when
    // number is not the newest request (superseded: its result is dropped)
    // or its result was taken already.
    std::optional<std::optional<DecodedPicture>> Take(std::uint64_t number);

private:
    void Work();
    bool Current(std::uint64_t number);

    std::mutex mutex_;
    std::condition_variable wake_;
    HWND window_ = nullptr;
    UINT message_ = 0;
    bool stopping_ = false;
    std::uint64_t newest_ = 0;    // the newest request's number
    std::uint64_t started_ = 0;   // the newest request the thread has begun
    std::string path_;
    PixelSize shown_;
    bool resultReady_ = false;
    bool told_ = false;
    std::optional<DecodedPicture> result_;
    std::thread thread_;
};

}  // namespace pokona
