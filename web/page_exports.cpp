// What the page's JavaScript (web/pokona_page.js) calls in the module: the
// scene's life, its settings, input and pictures, each on the PageScene that
// pokona_create made, and the picture header check and the frame benchmark,
// which need no scene.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "core/picture_header.h"
#include "web/frame_benchmark.h"
#include "web/page_scene.h"
#include "web/page_settings.h"

using pokona::PageScene;

extern "C" {

EMSCRIPTEN_KEEPALIVE PageScene* pokona_create() { return new PageScene(); }

// The settings from a query (the page's address, stored settings, or the
// panel's); returns the query the scene now runs with, valid until the next
// call.
EMSCRIPTEN_KEEPALIVE const char* pokona_use_settings(PageScene* scene, const char* query) {
    scene->UseSettings(pokona::ReadPageQuery(query));
    return scene->Settings().query.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* pokona_settings(PageScene* scene) { return scene->Settings().query.c_str(); }
EMSCRIPTEN_KEEPALIVE int pokona_keep_awake(PageScene* scene) { return scene->Settings().keepAwake; }
EMSCRIPTEN_KEEPALIVE int pokona_picture_wanted(PageScene* scene) { return scene->PictureWanted(); }

EMSCRIPTEN_KEEPALIVE void pokona_resize(PageScene* scene, int width, int height, double ratio) {
    scene->Resize(width, height, ratio);
}
EMSCRIPTEN_KEEPALIVE void pokona_restart(PageScene* scene) { scene->Restart(); }
EMSCRIPTEN_KEEPALIVE int pokona_frame(PageScene* scene, double seconds) { return scene->Frame(seconds); }
EMSCRIPTEN_KEEPALIVE void pokona_hidden(PageScene* scene, int hidden) { scene->Hidden(hidden != 0); }
EMSCRIPTEN_KEEPALIVE double pokona_passes(PageScene* scene) { return static_cast<double>(scene->Passes()); }

EMSCRIPTEN_KEEPALIVE void pokona_picture(PageScene* scene, const std::uint8_t* rgba, int width, int height,
                                         int ownWidth, int ownHeight) {
    scene->PictureArrived(rgba, width, height, {ownWidth, ownHeight});
}

EMSCRIPTEN_KEEPALIVE void pokona_watch(PageScene* scene, int watching) { scene->Watch(watching != 0); }
EMSCRIPTEN_KEEPALIVE int pokona_down(PageScene* scene, int code) { return scene->Down(code); }
EMSCRIPTEN_KEEPALIVE void pokona_up(PageScene* scene, int code) { scene->Up(code); }
EMSCRIPTEN_KEEPALIVE int pokona_pointer(PageScene* scene, double x, double y) { return scene->PointerAt(x, y); }

// The header-first judgement of a picture file from its first bytes (length
// of them, of a file of fileSize bytes): 0 a picture within the cap, 1 its
// header claims more pixels than the cap, 2 no picture the saver reads, 3
// more bytes are needed (at least out[0] from the file's start). out[1] and
// out[2] are its width and height when it was measured.
EMSCRIPTEN_KEEPALIVE int pokona_check_picture_header(const std::uint8_t* bytes, int length, double fileSize,
                                                     int* out) {
    const pokona::PictureHeader header =
        pokona::ReadPictureHeader(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(length)));
    out[0] = out[1] = out[2] = 0;
    switch (header.outcome) {
        case pokona::PictureHeader::Outcome::Measured:
            out[1] = static_cast<int>(std::min<std::uint64_t>(header.width, INT32_MAX));
            out[2] = static_cast<int>(std::min<std::uint64_t>(header.height, INT32_MAX));
            return pokona::PictureWithinCap(header.width, header.height) ? 0 : 1;
        case pokona::PictureHeader::Outcome::NeedMoreBytes:
            // The whole file given and still short: cut off, no picture.
            if (static_cast<double>(length) >= fileSize) return 2;
            // The next reading by the core's rule; a header that needs more
            // than is ever read is no picture.
            out[0] = static_cast<int>(pokona::NextHeaderRead(header, static_cast<std::size_t>(length)));
            return out[0] == 0 ? 2 : 3;
        case pokona::PictureHeader::Outcome::NotAPicture: break;
    }
    return 2;
}

// Milliseconds a frame of count fish takes at width x height, over frames
// frames (bench/web_frame.sh).
EMSCRIPTEN_KEEPALIVE double pokona_frame_benchmark(int count, int width, int height, int frames) {
    return pokona::FrameMilliseconds(count, width, height, frames);
}
// The same scene's pixels after frames frames as one number.
EMSCRIPTEN_KEEPALIVE unsigned pokona_frame_checksum(int count, int width, int height, int frames) {
    return pokona::FrameChecksum(count, width, height, frames);
}

}  // extern "C"
