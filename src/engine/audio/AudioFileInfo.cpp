/*
 * Works out the rate, channels and frame count of a WAV or Ogg file from its structure, without
 * decoding a sample. ReadAudioFileInfo picks the parser by the first four bytes; ReadWav walks
 * chunks until it meets the data, ReadOgg walks pages to the last complete one. Both check what is
 * left of the buffer before they read from it and accept a file that was cut short. After a false
 * return the output may be partly filled and is not to be used.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstring>

namespace engine {

namespace {

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Put together byte by byte, so it works at any alignment and on any host byte order: 44 AC 00 00
// in hex gives 44100. The casts come before the shifts because a top byte of 0x80 or more shifted
// by 24 would not fit an int.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
int64_t I64(const uint8_t* p) {
    uint64_t v = 0;
    // Goes from the last byte to the first, as the lowest byte is stored first. Eight bytes of FF
    // give -1, the value ReadOgg skips as "no position".
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

// Returns false so that a parser can set the reason and leave in one statement; callers who want
// no reason pass null.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

bool ReadWav(const uint8_t* data, size_t size, AudioFileInfo& out, std::string* error) {
    if (size < 12 || std::memcmp(data + 8, "WAVE", 4) != 0) return Fail(error, "RIFF file that is not WAVE");
    bool haveFmt = false;
    uint16_t format = 0, channels = 0, blockAlign = 0;
    uint32_t rate = 0, byteRate = 0, factFrames = 0;
    bool haveFact = false;
    size_t pos = 12;
    // This condition also keeps `avail` below from wrapping: body is never past size.
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint32_t len = U32(chunk + 4);
        size_t body = pos + 8;
        size_t avail = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both the declared length and the bytes really there must cover the 16 bytes of
            // fields read below.
            if (len < 16 || avail < 16) return Fail(error, "WAV format chunk is too short");
            format = U16(data + body);
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            byteRate = U32(data + body + 8);
            blockAlign = U16(data + body + 12);
            haveFmt = true;
        } else if (std::memcmp(chunk, "fact", 4) == 0 && len >= 4 && avail >= 4) {
            // The count helps only if this chunk stands before the data chunk, where the walk
            // ends.
            factFrames = U32(data + body);
            haveFact = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt) return Fail(error, "WAV data chunk comes before its format chunk");
            if (channels == 0 || rate == 0 || blockAlign == 0) return Fail(error, "WAV format chunk has zero channels, rate or block size");
            // A file cut short (or written by a streaming recorder with an unfinished size)
            // plays what is there.
            uint64_t bytes = len > avail ? avail : len;
            out.container = AudioFileInfo::Container::Wav;
            out.frequency = int(rate);
            out.channels = int(channels);
            const bool pcmLike = format == 1 || format == 3 || format == 0xFFFE;
            // With blocks of fixed size the frames follow from the bytes: 176400 bytes in blocks
            // of 4 are 44100 frames. Other formats use the fact chunk's count, or else the average
            // byte rate: 22050 bytes at 11025 bytes a second and 22050 Hz are 44100 frames. A byte
            // rate of 0 takes the first way, which avoids dividing by it. The product fits, as
            // both factors are below 2^32 and it is computed in 64 bits.
            if (pcmLike || byteRate == 0) out.frames = int64_t(bytes / blockAlign);
            else if (haveFact) out.frames = factFrames;
            else out.frames = int64_t(bytes * rate / byteRate);
            return true;
        }
        // Chunks start at even offsets, so an odd length is followed by a pad byte: a body of 5
        // bytes moves on by 6.
        size_t next = body + size_t(len) + (len & 1u);
        // Where size_t has 32 bits a huge length can wrap; this stops the walk from going
        // backwards for ever.
        if (next <= pos) break;
        pos = next;
    }
    return Fail(error, haveFmt ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

bool ReadOgg(const uint8_t* data, size_t size, AudioFileInfo& out, std::string* error) {
    // Walks the pages of the first logical stream: the first packet tells the codec and rate,
    // the last page's granule position the length in samples.
    size_t pos = 0;
    bool first = true;
    uint32_t serial = 0;
    int64_t lastGranule = -1;
    int64_t preSkip = 0;
    while (pos + 27 <= size && std::memcmp(data + pos, "OggS", 4) == 0) {
        const uint8_t* page = data + pos;
        int segments = page[26];
        // The segment table has to be inside the buffer before its bytes are added up into the
        // body length.
        if (pos + 27 + size_t(segments) > size) break;
        size_t bodyLen = 0;
        for (int i = 0; i < segments; ++i) bodyLen += page[27 + i];
        size_t body = pos + 27 + size_t(segments);
        if (body + bodyLen > size) break;  // truncated last page: use what came before
        int64_t granule = I64(page + 6);
        uint32_t pageSerial = U32(page + 14);
        if (first) {
            serial = pageSerial;
            const uint8_t* p = data + body;
            // The 16 bytes reach just to the end of the rate field at 12; the Opus branch likewise
            // asks for its minimum length before reading.
            if (bodyLen >= 16 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
                out.container = AudioFileInfo::Container::OggVorbis;
                out.channels = p[11];
                out.frequency = int(U32(p + 12));
            } else if (bodyLen >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
                out.container = AudioFileInfo::Container::OggOpus;
                out.channels = p[9];
                preSkip = U16(p + 10);
                out.frequency = 48000;  // Opus granules always count 48 kHz samples
            } else {
                return Fail(error, "Ogg stream is neither Vorbis nor Opus");
            }
            if (out.channels <= 0 || out.frequency <= 0) return Fail(error, "Ogg header has zero channels or rate");
            first = false;
        }
        // Pages of other streams mixed into the file do not count, nor does a page on which no
        // packet ends (-1). The last one that passes holds the total so far.
        if (pageSerial == serial && granule >= 0) lastGranule = granule;
        pos = body + bodyLen;
    }
    if (first) return Fail(error, "Ogg file has no complete first page");
    if (lastGranule < 0) return Fail(error, "Ogg file has no page with a sample position");
    // The skipped samples at the start are counted in the position but not heard: 96312 less 312
    // is 96000 frames, 2 seconds at 48000. A very short or cut file could come out below zero and
    // is taken as empty.
    out.frames = lastGranule - preSkip;
    if (out.frames < 0) out.frames = 0;
    return true;
}

}  // namespace

// The signature decides, not the file's extension, so an Ogg file named .wav is still read. The
// output is reset first, so nothing from an earlier use shows through.
bool ReadAudioFileInfo(const uint8_t* data, size_t size, AudioFileInfo& out, std::string* error) {
    out = AudioFileInfo{};
    if (!data || size < 4) return Fail(error, "file is too short to be a sound");
    if (std::memcmp(data, "RIFF", 4) == 0) return ReadWav(data, size, out, error);
    if (std::memcmp(data, "OggS", 4) == 0) return ReadOgg(data, size, out, error);
    return Fail(error, "not a WAV or Ogg file");
}

}  // namespace engine
