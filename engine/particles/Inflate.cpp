/*
 * Unpacks a whole buffer through zlib in 16 KB chunks, with one status steering the loop and the
 * result: only a finished stream yields bytes, never a partial output.
 */
#include "engine/particles/Inflate.h"

#include <zlib.h>

namespace eng {

std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed, size_t limit) {
    z_stream stream{};
    // 32 added to the window bits: detect gzip or zlib headers.
    if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Checked after the append, so the buffer can pass the limit by up to one chunk; exactly
        // `limit` bytes still pass. This also overrides a stream that has just ended.
        if (out.size() > limit) status = Z_MEM_ERROR;
        // Input used up with room left in the chunk means the stream was cut short; a full chunk
        // may leave output pending in zlib, so the loop goes on.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace eng
