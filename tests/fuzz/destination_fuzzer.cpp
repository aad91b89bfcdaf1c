// Feeds arbitrary bytes to the destination parser as an address typed or kept in the settings.
// Properties: a refused address says why; an accepted one names a folder ending in "/" (an absolute
// one for a local folder, "" or relative to the login folder with "/~/"), a server with a user and a
// host and a port in range; its address, as the program writes it, parses again to the same
// destination and is written the same way again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "publish/destination.h"

namespace {

using namespace wexbo;
using fuzz::Check;

bool Same(const Destination& a, const Destination& b) {
    return a.kind == b.kind && a.user == b.user && a.host == b.host && a.port == b.port && a.path == b.path &&
           a.relativeToHome == b.relativeToHome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Destination> destination = ParseDestination(address, error);
    if (!destination) {
        Check(!error.empty(), "a refused address says why");
        return 0;
    }
    const Destination& d = *destination;
    Check(d.port >= 0 && d.port <= 65535, "the port is in range");
    Check(d.PortOrDefault() >= 1 && d.PortOrDefault() <= 65535, "the port to connect to is in range");
    if (d.kind == DestinationKind::Folder) {
        Check(d.user.empty() && d.host.empty() && d.port == 0 && !d.relativeToHome,
              "a folder names no server");
        Check(d.path.size() >= 1 && d.path.front() == '/' && d.path.back() == '/', "a folder is absolute");
    } else {
        Check(!d.user.empty() && !d.host.empty(), "a server address names a user and a host");
        Check(d.user.find(':') == std::string::npos, "an address never keeps a password");
        Check(d.path.empty() ? d.relativeToHome : d.path.back() == '/', "a server folder ends in a slash");
    }
    const std::string written = d.Address();
    std::string againError;
    const std::optional<Destination> again = ParseDestination(written, againError);
    Check(again.has_value(), "the address written parses again");
    Check(Same(*again, d), "the address written parses to the same destination");
    Check(again->Address() == written, "the address is written the same way again");
    return 0;
}
