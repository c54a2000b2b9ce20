// Exif data for test pictures: an APP1 segment "Exif\0\0" with a TIFF block
// of one IFD, built from its fields (wrong ones included), and a JPEG file's
// bytes with such a segment put right after the start-of-image marker. Plain
// C++, so the core's tests and both front ends' tests build their pictures
// alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pokona::testing {

struct ExifEntry {
    std::uint16_t tag = 0x0112;  // Orientation
    std::uint16_t type = 3;      // SHORT
    std::uint32_t count = 1;
    std::uint32_t value = 1;  // a SHORT in the value field's first two bytes, else all four
};

struct ExifData {
    bool bigEndian = false;
    std::uint32_t ifdOffset = 8;                             // as written; IFD0 itself always follows the header
    std::optional<std::uint16_t> entryCount = std::nullopt;  // as written; the entries' number when not given
    std::vector<ExifEntry> entries = {};
    std::uint32_t nextIfd = 0;
};

// The whole APP1 segment, its marker and length included.
inline std::vector<std::uint8_t> ExifSegment(const ExifData& data) {
    std::vector<std::uint8_t> segment{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    auto put16 = [&](std::uint32_t v) {
        if (data.bigEndian) {
            segment.push_back(static_cast<std::uint8_t>(v >> 8));
            segment.push_back(static_cast<std::uint8_t>(v));
        } else {
            segment.push_back(static_cast<std::uint8_t>(v));
            segment.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    };
    auto put32 = [&](std::uint32_t v) {
        if (data.bigEndian) {
            put16(v >> 16);
            put16(v & 0xFFFF);
        } else {
            put16(v & 0xFFFF);
            put16(v >> 16);
        }
    };
    // The TIFF header: the byte order, 42, IFD0's offset.
    put16(data.bigEndian ? 0x4D4D : 0x4949);
    put16(42);
    put32(data.ifdOffset);
    put16(data.entryCount.value_or(static_cast<std::uint16_t>(data.entries.size())));
    for (const ExifEntry& e : data.entries) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        if (e.type == 3) {
            put16(e.value);
            put16(0);
        } else {
            put32(e.value);
        }
    }
    put32(data.nextIfd);
    const std::size_t length = segment.size() - 2;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length & 0xFF);
    return segment;
}

// The Exif segment of a camera's photo: IFD0 holding the orientation.
inline std::vector<std::uint8_t> OrientationSegment(std::uint16_t orientation, bool bigEndian = false) {
    return ExifSegment({.bigEndian = bigEndian, .entries = {{.value = orientation}}});
}

// A JPEG file's bytes with the segment put right after its start-of-image
// marker, where a camera writes its Exif data.
inline std::vector<std::uint8_t> WithSegmentAfterStartOfImage(const std::vector<std::uint8_t>& jpeg,
                                                              const std::vector<std::uint8_t>& segment) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(jpeg.size() + segment.size());
    for (std::size_t i = 0; i < jpeg.size(); ++i) {
        if (i == 2)
            for (std::uint8_t b : segment) bytes.push_back(b);
        bytes.push_back(jpeg[i]);
    }
    return bytes;
}

}  // namespace pokona::testing
