// Feeds arbitrary bytes to the reader of an output folder's record, the file in the data folder
// that names what the program wrote there. Properties: every file name read is a plain name (not
// "", ".", ".." and without "/"), since the record alone lets a run delete a file of the output
// folder; the record written back reads again as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "gallery/gallery_publish.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wexbo;
    using fuzz::Check;
    const PublishRecord record = ReadPublishRecord(fuzz::WriteScratchFile("record.txt", data, size));
    for (const auto& [name, written] : record)
        Check(!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos,
              "a recorded name is a plain file name");
    const std::string file = fuzz::ScratchFolder() + "galleries/written.txt";
    WritePublishRecord(file, "/home/fuzz/gallery/", record);
    Check(ReadPublishRecord(file) == record, "the record written reads back as the same record");
    return 0;
}
