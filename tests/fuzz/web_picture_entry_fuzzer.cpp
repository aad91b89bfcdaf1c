// Feeds arbitrary bytes to the web picture cache's entry reader, from memory and as an entry file
// the cache takes. Properties: both ways agree, and a refused entry file is removed; an accepted
// entry's pictures lie within its bytes and match its digests; the entry kept again by the cache
// reads as the same entry.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "gallery/web_picture_cache.h"
#include "util/content_digest.h"
#include "util/files.h"
#include "util/text_encoding.h"

namespace {

using namespace wexbo;
using fuzz::Check;

bool Within(std::string_view part, const std::string& bytes) {
    return part.data() >= bytes.data() && part.size() <= bytes.size() &&
           part.data() - bytes.data() <= static_cast<std::ptrdiff_t>(bytes.size() - part.size());
}

bool SameEntry(const WebPictureEntry& a, const WebPictureEntry& b) {
    const ConvertedPicture &p = a.pair.picture, &q = b.pair.picture;
    return p.source == q.source && p.sizes.overview == q.sizes.overview &&
           p.sizes.fullSize == q.sizes.fullSize && a.pair.overviewDigest == b.pair.overviewDigest &&
           a.pair.fullSizeDigest == b.pair.fullSizeDigest && a.overview == b.overview &&
           a.fullSize == b.fullSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<WebPictureEntry> entry = ParseWebPictureEntry(bytes);

    // The cache takes the same bytes from its file; only checking them, it writes no picture.
    const WebPictureCache cache(fuzz::ScratchFolder() + "cache/");
    EnsureFolder(fuzz::ScratchFolder() + "cache/");
    fuzz::WriteScratchFile("cache/input.webpair", data, size);
    const std::optional<CachedPair> taken = cache.Take("input", WebPictureJob{}, false);
    Check(taken.has_value() == entry.has_value(), "the cache takes exactly the entries the reader accepts");
    Check(entry.has_value() == FileExists(cache.EntryFile("input")), "a refused entry file is removed");
    if (!entry) return 0;

    Check(Within(entry->overview, bytes) && Within(entry->fullSize, bytes),
          "the pictures lie within the entry");
    Check(entry->pair.overviewDigest == ContentDigest(entry->overview) &&
              entry->pair.fullSizeDigest == ContentDigest(entry->fullSize),
          "the pictures match their digests");
    Check(taken->overviewDigest == entry->pair.overviewDigest &&
              taken->picture.source == entry->pair.picture.source,
          "the cache takes what the reader reads");

    const CachedPair kept =
        cache.Keep("kept", entry->pair.picture, std::string(entry->overview), std::string(entry->fullSize));
    std::string keptBytes;
    Check(ReadFileBytes(cache.EntryFile("kept"), keptBytes), "the entry kept is written");
    const std::optional<WebPictureEntry> again = ParseWebPictureEntry(keptBytes);
    Check(again.has_value(), "the entry kept reads again");
    Check(SameEntry(*again, *entry), "the entry kept reads as the same entry");
    Check(kept.overviewDigest == again->pair.overviewDigest &&
              kept.fullSizeDigest == again->pair.fullSizeDigest,
          "the digests kept are those read");
    return 0;
}
