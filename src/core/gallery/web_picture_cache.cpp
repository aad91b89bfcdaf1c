/*
 * Stores each converted pair of web pictures as one entry file under a digest key, and reads it
 * back only when every byte still matches its digests. KeysOf derives keys from the source file's
 * stat data plus every conversion setting, so any edit or setting change gives a new key. Take
 * reads and parses an entry, removes a damaged one, and copies the pictures to the job's files.
 * Keep writes the layout that ParseWebPictureEntry reads. Trim relies on Take refreshing each
 * entry's modification time, deleting non-current entries oldest first until the folder fits the
 * limit.
 */
#include "gallery/web_picture_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "util/content_digest.h"
#include "util/files.h"
#include "util/strings.h"
#include "util/text_encoding.h"

namespace fs = std::filesystem;

namespace wexbo {

namespace {

// Changes whenever the conversion's pixels or the entry's layout change, so an update never takes
// pictures made by older code.
constexpr const char* kConversionVersion = "webpair 2; bicubic; jpeg 24 bit, quality factor 4";
constexpr std::string_view kMagic = "WEXBO WEB PICTURES 2\n";

// The encoder's settings where they are not the classic ones.
std::string JpegKeyPart(const char* name, const JpegSettings& jpeg) {
    // Default settings add nothing to the key, so keys for default-encoded pictures equal those
    // made before these settings existed.
    if (jpeg == JpegSettings{}) return {};
    return std::string(" | ") + name + " " + std::to_string(jpeg.quality) +
           (jpeg.progressive ? " progressive" : " baseline") +
           (jpeg.colourAtHalfHeight ? " 4:2:0" : " 4:2:2") + (jpeg.greyscale ? " grey" : "");
}

// Folds a timestamp into one count, e.g. 2 s and 5 ns gives 2000000005, so edits within the same
// second still change the key.
long long Nanoseconds(const timespec& time) { return time.tv_sec * 1000000000ll + time.tv_nsec; }

}  // namespace

// The entry: the magic line, one line of numbers (source width and height, both web pictures' widths
// and heights, the two files' lengths), one line with the two files' digests, then the overview
// picture's bytes and the full-size picture's bytes.
std::optional<WebPictureEntry> ParseWebPictureEntry(const std::string& bytes) {
    std::string_view rest = bytes;
    // Anything without the exact magic line, including an empty file or one from another format
    // version, is rejected.
    if (rest.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    rest.remove_prefix(kMagic.size());
    const std::size_t numbersEnd = rest.find('\n');
    if (numbersEnd == std::string_view::npos) return std::nullopt;
    const std::string numbers(rest.substr(0, numbersEnd));
    rest.remove_prefix(numbersEnd + 1);
    const std::size_t digestsEnd = rest.find('\n');
    if (digestsEnd == std::string_view::npos) return std::nullopt;
    const std::string digests(rest.substr(0, digestsEnd));
    rest.remove_prefix(digestsEnd + 1);
    // The six sizes are ints where the cache writes them: a larger one is damage, never a size.
    long long value[8] = {};
    // Words are counted from 1; a missing word, a negative number or an oversized size fails the
    // whole entry.
    for (std::size_t i = 0; i < 8; ++i)
        if (!ParseInt(NthWord(i + 1, numbers, " "), value[i]) || value[i] < 0 ||
            (i < 6 && value[i] > std::numeric_limits<int>::max()))
            return std::nullopt;
    // The two lengths must account for exactly the bytes that remain: with 1000 and 5000, the rest
    // must be 6000 bytes, so truncation and trailing junk both fail. Summing as unsigned keeps two
    // large values from overflowing.
    if (static_cast<std::uint64_t>(value[6]) + static_cast<std::uint64_t>(value[7]) != rest.size())
        return std::nullopt;
    WebPictureEntry entry;
    // The views point into `bytes`, so the entry is only usable while the caller's string lives.
    entry.overview = rest.substr(0, static_cast<std::size_t>(value[6]));
    entry.fullSize = rest.substr(static_cast<std::size_t>(value[6]));
    entry.pair.overviewDigest = NthWord(1, digests, " ");
    entry.pair.fullSizeDigest = NthWord(2, digests, " ");
    // Every byte is checked: a damaged entry is never trusted.
    if (entry.pair.overviewDigest != ContentDigest(entry.overview) ||
        entry.pair.fullSizeDigest != ContentDigest(entry.fullSize))
        return std::nullopt;
    ConvertedPicture& picture = entry.pair.picture;
    picture.source = {static_cast<int>(value[0]), static_cast<int>(value[1])};
    picture.sizes.overview = {static_cast<int>(value[2]), static_cast<int>(value[3])};
    picture.sizes.fullSize = {static_cast<int>(value[4]), static_cast<int>(value[5])};
    return entry;
}

// folder_ is joined to the key by plain concatenation in EntryFile.
WebPictureCache::WebPictureCache(std::string folder, std::uint64_t limitBytes)
    : folder_(AddTrailingBackslash(std::move(folder))), limit_(limitBytes) {}

std::string WebPictureCache::KeyOf(const std::string& source, const WebPictureOptions& options, int density) {
    // Density 2 takes keys[1]; a density of 1 or below leaves a single key, which back() returns.
    return KeysOf(source, options, density).back();
}

std::vector<std::string> WebPictureCache::KeysOf(const std::string& source, const WebPictureOptions& options,
                                                 int densities) {
    // At least one slot, so KeyOf's back() always has an element.
    std::vector<std::string> keys(static_cast<std::size_t>(std::max(densities, 1)));
    struct stat status {};
    // A missing or non-regular source yields all-empty keys, which Take treats as a miss and Keep
    // does not store.
    if (::stat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return keys;
    const std::string shared =
        std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + " " +
        std::to_string(status.st_size) + " " + std::to_string(Nanoseconds(status.st_mtim)) + " " +
        std::to_string(Nanoseconds(status.st_ctim)) + " | " + std::to_string(options.overviewSetting) + " " +
        std::to_string(options.fullSizeSetting) + " " + (options.frame ? "frame " : "plain ") +
        std::to_string(options.backgroundColor) + " | " + kConversionVersion +
        // The classic pictures' keys stay those older versions wrote.
        JpegKeyPart("jpeg", options.jpeg) + JpegKeyPart("overview jpeg", options.overviewJpeg);
    for (std::size_t d = 0; d < keys.size(); ++d)
        keys[d] = StableDigest(d == 0 ? shared : shared + " | density " + std::to_string(d + 1));
    return keys;
}

std::optional<CachedPair> WebPictureCache::Take(const std::string& key, const WebPictureJob& job,
                                                bool writeFiles) const {
    // An empty key comes from a source that could not be examined, so there is no entry to look
    // for.
    if (key.empty()) return std::nullopt;
    const std::string file = EntryFile(key);
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) return std::nullopt;
    const std::optional<WebPictureEntry> entry = ParseWebPictureEntry(bytes);
    std::error_code ec;
    if (!entry) {
        // A damaged entry is deleted so later runs do not re-read it; the removal error is
        // ignored.
        fs::remove(file, ec);
        return std::nullopt;
    }
    // The work folder is the run's own: nobody reads a file there half-written.
    if (writeFiles && (!WriteNewFile(job.overviewFile, std::string(entry->overview)) ||
                       !WriteNewFile(job.fullSizeFile, std::string(entry->fullSize))))
        return std::nullopt;  // the conversion that follows reports what is wrong with the folder
    ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0);  // used now: the last to go when the cache is full
    return entry->pair;
}

CachedPair WebPictureCache::Keep(const std::string& key, const ConvertedPicture& picture,
                                 const std::string& overview, const std::string& fullSize) const {
    // Digests are computed before the key check so callers get them even when nothing is stored.
    CachedPair pair{picture, {}, {}};
    pair.overviewDigest = ContentDigest(overview);
    pair.fullSizeDigest = ContentDigest(fullSize);
    if (key.empty()) return pair;
    const ConvertedPicture& p = picture;
    std::string bytes(kMagic);
    // Six dimensions, then the two byte lengths, all space-separated on one line, matching the
    // eight words ParseWebPictureEntry reads.
    for (long long value : {p.source.width, p.source.height, p.sizes.overview.width, p.sizes.overview.height,
                            p.sizes.fullSize.width, p.sizes.fullSize.height})
        bytes += std::to_string(value) + " ";
    bytes += std::to_string(overview.size()) + " " + std::to_string(fullSize.size()) + "\n";
    bytes += pair.overviewDigest + " " + pair.fullSizeDigest + "\n";
    bytes.reserve(bytes.size() + overview.size() + fullSize.size());
    bytes += overview;
    bytes += fullSize;
    EnsureFolder(folder_);
    // Folder creation and write results are ignored: a failed write only means the pair is
    // converted again later.
    WriteFileAtomically(EntryFile(key), bytes);
    return pair;
}

void WebPictureCache::Trim(const std::vector<std::string>& inUse) const {
    std::set<std::string> current;
    // In-use keys become entry paths so they can be matched against the directory listing.
    for (const std::string& key : inUse) current.insert(EntryFile(key));
    struct Kept {
        bool current;
        long long used;
        std::uint64_t size;
        std::string path;
    };
    std::vector<Kept> entries;
    std::uint64_t total = 0;
    std::error_code ec;
    // A listing error ends the scan, leaving the total from what was read so far.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        struct stat status {};
        // Only .webpair files count toward the total; a file that vanished or cannot be stat'ed is
        // skipped.
        if (!EndsWithIgnoreCase(path, ".webpair") || ::stat(path.c_str(), &status) != 0) continue;
        entries.push_back({current.count(path) > 0, Nanoseconds(status.st_mtim),
                           static_cast<std::uint64_t>(status.st_size), path});
        total += static_cast<std::uint64_t>(status.st_size);
    }
    // Under the limit nothing is removed, so the sort is skipped.
    if (total <= limit_) return;
    // false sorts before true, so entries not in use come first, oldest modification time first;
    // in-use entries are removed only if the rest do not free enough.
    std::sort(entries.begin(), entries.end(), [](const Kept& a, const Kept& b) {
        return std::tie(a.current, a.used) < std::tie(b.current, b.used);
    });
    for (const Kept& entry : entries) {
        if (total <= limit_) break;
        // The total drops only when removal succeeds; a file that cannot be removed still counts,
        // and the loop moves on to the next.
        if (fs::remove(entry.path, ec)) total -= entry.size;
    }
}

}  // namespace wexbo
