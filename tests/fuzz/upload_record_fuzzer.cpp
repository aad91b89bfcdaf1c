// Feeds arbitrary bytes to the upload record reader as the record file of a destination in the
// data folder. Properties: every file name read is a plain name (not "", ".", ".." and without "/"),
// since the record alone decides what an upload deletes on the server; the record written back
// reads again as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "publish/upload_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wexbo;
    using fuzz::Check;
    const UploadRecord record = ReadUploadRecord(fuzz::WriteScratchFile("record.txt", data, size));
    for (const auto& [name, uploaded] : record)
        Check(!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos,
              "a recorded name is a plain file name");
    Destination destination;
    destination.kind = DestinationKind::Sftp;
    destination.user = "fuzz";
    destination.host = "example.org";
    destination.path = "/srv/gallery/";
    const std::string written = fuzz::ScratchFolder() + "uploads/written.txt";
    WriteUploadRecord(written, destination, record);
    Check(ReadUploadRecord(written) == record, "the record written reads back as the same record");
    return 0;
}
