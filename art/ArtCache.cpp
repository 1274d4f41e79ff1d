/*
 * Keeps a set of painted images in one file and hands them back only when the file matches what
 * the caller would paint now. The key folds the descriptions into a 64-bit number, and the byte
 * sizes come from those descriptions through the same helpers on the reading and the writing side.
 * Reading tests the file size, header, size table and checksum before any pixels are returned.
 * Writing checks its input first, then goes through a temporary file, a flush and a rename.
 * Nothing is remembered between calls.
 */
#include "art/ArtCache.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <span>
#include <system_error>

#include "art/ArtSourcesHash.h"  // generated: ROWFALL_ART_SOURCES_HASH
#include "engine/core/DeadTemporaries.h"
#include "engine/core/DiskFaults.h"
#include "engine/core/UniqueFd.h"

namespace art {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'R', 'F', 'A', 'R', 'T', 'C', '1', '\n'};

// Written and read as raw memory, so the order of the fields and the machine's byte order are part
// of the file format.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t count;
    uint64_t checksum;  // of the size table and the pixels
};
// 8 + 3 * 8 = 32: there is no padding, which would otherwise land in the file and shift the size
// table behind it.
static_assert(sizeof(Header) == 32);

// Goes into the file as it lies in memory, 8 bytes per image, and the checksum runs over the same
// bytes.
struct Size {
    uint32_t width;
    uint32_t height;
};

// FNV-1a over the bytes of the key's fields.
struct KeyHash {
    uint64_t h = 14695981039346656037ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" would otherwise feed the same bytes.
    void Text(const std::string& s) {
        U64(s.size());
        Bytes(s.data(), s.size());
    }
    void U64(uint64_t v) { Bytes(&v, sizeof v); }
    void I32(int v) { Bytes(&v, sizeof v); }
    // Hashes the bit pattern, so 0.0 and -0.0 give different keys although they compare equal.
    void F32(float v) { U64(std::bit_cast<uint32_t>(v)); }
    void Colour(const engine::Color& c) { F32(c.r), F32(c.g), F32(c.b), F32(c.a); }
};

// A word at a time: a damaged or cut file is told apart, and 14 MB take a few milliseconds.
uint64_t Checksum(uint64_t h, std::span<const uint8_t> bytes) {
    // h carries the sum so far, which lets callers chain the size table and then each image; the
    // order of the calls is part of the result.
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        // Multiplying carries a difference only towards the higher bits; the shift brings it back
        // down to the lower ones.
        h ^= h >> 29;
    }
    // The last one to seven bytes: 20 bytes are two words and then four single steps.
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return (h ^ bytes.size()) * 0x9E3779B97F4A7C15ull;
}

std::vector<Size> Sizes(const std::vector<ArtDescription>& descriptions) {
    std::vector<Size> sizes;
    sizes.reserve(descriptions.size());
    // As the canvas makes them: at least one pixel each way.
    for (const ArtDescription& d : descriptions)
        sizes.push_back(
            {static_cast<uint32_t>(std::max(1, d.width)), static_cast<uint32_t>(std::max(1, d.height))});
    return sizes;
}

// Four bytes per pixel, widened before multiplying so the product is not cut to 32 bits: 128 by
// 128 gives 65536.
size_t Bytes(const Size& s) {
    return static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4;
}

std::span<const uint8_t> AsBytes(const std::vector<Size>& sizes) {
    return {reinterpret_cast<const uint8_t*>(sizes.data()), sizes.size() * sizeof(Size)};
}

std::string Failed(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// A read may return less than asked, so it goes on until size is reached. An interrupted call is
// repeated; the end of the file before that point counts as failure.
bool ReadAll(int fd, uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// On failure errno is still that of the write, and WriteArtCache reports it.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = engine::disk::Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

uint64_t ArtCacheKey(const std::vector<ArtDescription>& descriptions) {
    KeyHash k;
    k.U64(kArtGeneratorVersion);
    k.Text(ROWFALL_ART_SOURCES_HASH);
    k.Text(__VERSION__);  // another compiler may round the painters' floats otherwise
    k.U64(descriptions.size());
    // A new field of ArtDescription has to be fed in here too: without it, a change of that field
    // alone leaves the key as it was and the old pixels are accepted.
    for (const ArtDescription& d : descriptions) {
        k.Text(d.name);
        k.I32(static_cast<int>(d.kind));
        k.I32(d.width), k.I32(d.height);
        k.F32(d.pixelsPerUnit), k.F32(d.pivot.x), k.F32(d.pivot.y);
        k.Colour(d.base), k.Colour(d.accent), k.Colour(d.ink);
        k.Text(d.label), k.Text(d.subLabel), k.Text(d.symbol);
        k.I32(d.stars), k.I32(d.variant), k.I32(d.rank);
        k.I32(d.hat), k.I32(d.shadow);
    }
    return k.h;
}

std::optional<ArtImages> ReadArtCache(const fs::path& file, uint64_t key,
                                      const std::vector<ArtDescription>& descriptions, std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<ArtImages> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (why) why->clear();
    engine::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    // No file is the normal state of a first start, so it gives no reason; other failures to open
    // do.
    if (fd.get() < 0) return errno == ENOENT ? std::nullopt : refuse(Failed("open", errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return refuse(Failed("stat", errno));
    // A directory can be opened for reading as well, so a successful open proves little.
    if (!S_ISREG(st.st_mode)) return refuse("not a file");

    const std::vector<Size> sizes = Sizes(descriptions);
    // Two images of 128 by 128 make 32 + 2 * 8 + 2 * 65536 = 131120 bytes.
    size_t expected = sizeof(Header) + sizes.size() * sizeof(Size);
    for (const Size& s : sizes) expected += Bytes(s);
    // The size first: a cut or padded file is refused without reading it.
    if (static_cast<uintmax_t>(st.st_size) < sizeof(Header)) return refuse("too short");
    Header header{};
    if (!ReadAll(fd.get(), reinterpret_cast<uint8_t*>(&header), sizeof header)) return refuse("unreadable");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return refuse("not an art cache");
    if (header.key != key || header.count != descriptions.size()) return refuse("made for other art");
    // Tested after the key, so a file for other art is reported as that. The buffers below are
    // sized from the descriptions, not from numbers in the file.
    if (static_cast<uintmax_t>(st.st_size) != expected) return refuse("of the wrong size");

    std::vector<Size> stored(sizes.size());
    if (!ReadAll(fd.get(), reinterpret_cast<uint8_t*>(stored.data()), stored.size() * sizeof(Size)))
        return refuse("unreadable");
    // Equal totals do not prove equal shapes: 64 by 128 and 128 by 64 both take 32768 bytes.
    if (!std::equal(stored.begin(), stored.end(), sizes.begin(),
                    [](const Size& a, const Size& b) { return a.width == b.width && a.height == b.height; }))
        return refuse("made for other image sizes");
    uint64_t sum = Checksum(0, AsBytes(stored));
    ArtImages images(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        images[i].resize(Bytes(sizes[i]));
        if (!ReadAll(fd.get(), images[i].data(), images[i].size())) return refuse("unreadable");
        sum = Checksum(sum, images[i]);
    }
    // Known only once everything is read; on a mismatch the images are dropped whole.
    if (sum != header.checksum) return refuse("damaged");
    return images;
}

bool WriteArtCache(const fs::path& file, uint64_t key, const std::vector<ArtDescription>& descriptions,
                   const ArtImages& images, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const std::vector<Size> sizes = Sizes(descriptions);
    // The input is checked before the disk is touched, so a mismatch leaves the old file in place.
    if (images.size() != sizes.size()) return fail("not one image per description");
    uint64_t sum = Checksum(0, AsBytes(sizes));
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (images[i].size() != Bytes(sizes[i])) return fail("an image of the wrong size");
        sum = Checksum(sum, images[i]);
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.count = sizes.size();
    header.checksum = sum;

    engine::RemoveDeadTemporaries(file);
    fs::path tmp = file;
    // Beside the target, so the rename stays within one folder; the process id keeps two running
    // processes off the same temporary.
    tmp += ".tmp." + std::to_string(::getpid());
    // Never follow a link planted under the temporary name.
    engine::UniqueFd fd(
        engine::disk::OpenForWrite(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) return fail(Failed("open", errno));
    const char* failed = nullptr;
    bool written = WriteAll(fd.get(), {reinterpret_cast<const uint8_t*>(&header), sizeof header}) &&
                   WriteAll(fd.get(), AsBytes(sizes));
    for (size_t i = 0; written && i < images.size(); ++i) written = WriteAll(fd.get(), images[i]);
    if (!written)
        failed = "write";
    else if (engine::disk::Fsync(fd.get()) != 0)
        failed = "fsync";
    // Saved at once, because closing and unlinking may overwrite errno.
    int error = failed ? errno : 0;
    // The descriptor is closed either way, but its error counts only when nothing failed earlier.
    if (fd.Close() != 0 && !failed) failed = "close", error = errno;
    // Only a file that was written, flushed and closed without error may replace the old one.
    if (!failed && engine::disk::Rename(tmp.c_str(), file.c_str()) != 0) failed = "rename", error = errno;
    if (failed) {
        ::unlink(tmp.c_str());
        return fail(Failed(failed, error));
    }
    // The rename is a change of the folder, which needs its own flush. A failure here is ignored,
    // as the new file is already in place. A bare file name has an empty parent, hence ".".
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace art
